#pragma once

#include "uitext.h"

// Words several areas show alike: one source, one translation.
namespace commontexts {

inline constexpr UiText kHint{"Common", QT_TRANSLATE_NOOP("Common", "提示")};
inline constexpr UiText kSaved{"Common", QT_TRANSLATE_NOOP("Common", "保存成功！")};
inline constexpr UiText kSaveFailed{"Common", QT_TRANSLATE_NOOP("Common", "保存失败，无法写入配置文件！")};
// Between the items of a list in a message ("5、7").
inline constexpr UiText kListSeparator{"Common", QT_TRANSLATE_NOOP("Common", "、")};

} // namespace commontexts

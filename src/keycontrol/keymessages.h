#pragma once

#include <QString>

#include "takemessages.h"
#include "uitext.h"

// Texts of the message boxes the keyboard window shows.
namespace keypad::msg {

inline constexpr UiText kCaptionLabel{QT_TRANSLATE_NOOP("xbar", "提示！")};
using take::msg::kNoInput;
inline constexpr UiText kNoChannel{QT_TRANSLATE_NOOP("xbar", "没有选择对应的通道")};
inline constexpr UiText kEmptyLabel{QT_TRANSLATE_NOOP("xbar", "保存标签不能为空")};
// A label is one line of the label file: line breaks and other control
// characters would add lines of their own.
inline constexpr UiText kBadLabel{QT_TRANSLATE_NOOP("xbar", "标签不能包含换行或控制字符")};
inline constexpr UiText kLabelTooLong{QT_TRANSLATE_NOOP("xbar", "标签最多%1个字符")};
// A permission file that cannot be read withholds every channel from an
// ordinary user rather than grant them all.
inline constexpr UiText kPermitUnreadable{QT_TRANSLATE_NOOP("xbar", "权限文件无法读取，所有通道已禁用，请联系管理员。\n"
                   "The permission file cannot be read: every channel is withheld. Ask the administrator.")};
using take::msg::kOutputProtected;
using take::msg::kOutputsProtected;
using take::msg::OutputsProtected;
// Said at sign-in while the file of protected outputs cannot be read.
inline constexpr UiText kProtectionsUnreadable{QT_TRANSLATE_NOOP(
    "xbar",
    "锁定保护文件 protected_outputs.ini 无法读取，所有输出均按已锁定保护处理，请联系管理员。\n"
    "protected_outputs.ini cannot be read: every output is treated as protected until it can be read. "
    "The administrator can release outputs (UNLOCK).")};
// Beside a protected output wherever it is shown.
using take::msg::kProtectedTip;
inline constexpr UiText kLabelNotSaved{QT_TRANSLATE_NOOP("xbar", "标签保存失败，请检查label_name.ini是否可写")};

// Tooltips that name each key's keyboard shortcut (the switching keypad's too).
using take::msg::kTakeTip;
inline constexpr UiText kClearTip{QT_TRANSLATE_NOOP("xbar", "取消 Clear the selection (Esc)")};
inline constexpr UiText kPreviousPageTip{QT_TRANSLATE_NOOP("xbar", "上一页 Previous page (PgUp)")};
inline constexpr UiText kNextPageTip{QT_TRANSLATE_NOOP("xbar", "下一页 Next page (PgDn)")};

} // namespace keypad::msg

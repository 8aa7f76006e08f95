#pragma once

#include <QString>

#include "takemessages.h"
#include "uitext.h"

// Texts of the message boxes the keyboard window shows.
namespace keypad::msg {

inline constexpr UiText kCaptionLabel{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "提示！")};
using take::msg::kNoInput;
inline constexpr UiText kNoChannel{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "没有选择对应的通道")};
inline constexpr UiText kEmptyLabel{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "保存标签不能为空")};
// A label is one line of the label file: line breaks and other control
// characters would add lines of their own.
inline constexpr UiText kBadLabel{"CKeyControl",
                                  QT_TRANSLATE_NOOP("CKeyControl", "标签不能包含换行或控制字符")};
inline constexpr UiText kLabelTooLong{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "标签最多%1个字符")};
// A permission file that cannot be read withholds every channel from an
// ordinary user rather than grant them all.
inline constexpr UiText kPermitUnreadable{
    "CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "权限文件无法读取，所有通道已禁用，请联系管理员。")};
using take::msg::kOutputProtected;
using take::msg::kOutputsProtected;
using take::msg::OutputsProtected;
// Said at sign-in while the file of protected outputs cannot be read.
inline constexpr UiText kProtectionsUnreadable{
    "ProtectedOutputs",
    QT_TRANSLATE_NOOP(
        "ProtectedOutputs",
        "锁定保护文件 protected_outputs.ini 无法读取，所有输出均按已锁定保护处理，请联系管理员。")};
// Beside a protected output wherever it is shown.
using take::msg::kProtectedTip;
inline constexpr UiText kLabelNotSaved{
    "CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "标签保存失败，请检查label_name.ini是否可写")};

// Tooltips that name each key's keyboard shortcut (the switching keypad's too).
using take::msg::kTakeTip;
inline constexpr UiText kClearTip{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "取消 (Esc)")};
inline constexpr UiText kPreviousPageTip{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "上一页 (PgUp)")};
inline constexpr UiText kNextPageTip{"CKeyControl", QT_TRANSLATE_NOOP("CKeyControl", "下一页 (PgDn)")};

} // namespace keypad::msg

#pragma once

#include <QString>
#include <cstddef>

#include "uitext.h"

// Why a TAKE was refused, in the words every window shows.
namespace take::msg {

// Who changed a route the matrix reported on its own, beside user names.
inline constexpr UiText kMatrixCause{QT_TRANSLATE_NOOP("xbar", "matrix")};
inline constexpr UiText kNoInput{QT_TRANSLATE_NOOP("xbar", "未选择输入源！")};
// Protected outputs, listed as "5、7": refused by every way of switching.
inline constexpr UiText kOutputProtected{
    QT_TRANSLATE_NOOP("xbar", "输出 %1 已锁定保护，未发送！\nOutput %1 is protected; nothing was sent.")};
inline constexpr UiText kOutputsProtected{
    QT_TRANSLATE_NOOP("xbar", "输出 %1 已锁定保护，未发送！\nOutputs %1 are protected; nothing was sent.")};
// Channels the account may not use (inputs first, then outputs, as "5、7").
inline constexpr UiText kInputWithheld{QT_TRANSLATE_NOOP("xbar", "无权使用输入 %1，未发送！")};
inline constexpr UiText kOutputsWithheld{QT_TRANSLATE_NOOP("xbar", "无权使用输出 %1，未发送！")};
// A channel number past the matrix (the number, the channels per side).
inline constexpr UiText kInputOutOfRange{QT_TRANSLATE_NOOP(
    "xbar",
    "输入通道%1超出矩阵范围（1–%2），未发送！ Input %1 is outside the matrix (1–%2); nothing was sent.")};
inline constexpr UiText kOutputOutOfRange{QT_TRANSLATE_NOOP(
    "xbar",
    "输出通道%1超出矩阵范围（1–%2），未发送！ Output %1 is outside the matrix (1–%2); nothing was sent.")};

// The mark of a protected output, and the TAKE key's tooltip, on every view.
inline constexpr UiText kProtectedTip{
    QT_TRANSLATE_NOOP("xbar", "已锁定保护 Protected: 本控制台不切换此输出")};
inline constexpr UiText kTakeTip{QT_TRANSLATE_NOOP("xbar", "切换 TAKE (Enter)")};

// The refusal for `count` outputs listed as `list`.
inline QString OutputsProtected(const QString& list, size_t count) {
    return (count == 1 ? kOutputProtected : kOutputsProtected).arg(list);
}

} // namespace take::msg

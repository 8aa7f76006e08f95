#pragma once

#include <QString>
#include <cstddef>

#include "uitext.h"

// Why a TAKE was refused, in the words every window shows.
namespace take::msg {

// Who changed a route the matrix reported on its own, beside user names.
inline constexpr UiText kMatrixCause{"Routing", QT_TRANSLATE_NOOP("Routing", "matrix")};
inline constexpr UiText kNoInput{"CConsoleSession", QT_TRANSLATE_NOOP("CConsoleSession", "未选择输入源！")};
// Protected outputs, listed as "5、7": refused by every way of switching.
inline constexpr UiText kOutputProtected{
    "ProtectedOutputs", QT_TRANSLATE_NOOP3("ProtectedOutputs", "输出 %1 已锁定保护，未发送！", "one output")};
inline constexpr UiText kOutputsProtected{
    "ProtectedOutputs",
    QT_TRANSLATE_NOOP3("ProtectedOutputs", "输出 %1 已锁定保护，未发送！", "several outputs")};
// Channels the account may not use (inputs first, then outputs, as "5、7").
inline constexpr UiText kInputWithheld{"CConsoleSession",
                                       QT_TRANSLATE_NOOP("CConsoleSession", "无权使用输入 %1，未发送！")};
inline constexpr UiText kOutputsWithheld{"CConsoleSession",
                                         QT_TRANSLATE_NOOP("CConsoleSession", "无权使用输出 %1，未发送！")};
// A channel number past the matrix (the number, the channels per side).
inline constexpr UiText kInputOutOfRange{
    "CConsoleSession", QT_TRANSLATE_NOOP("CConsoleSession", "输入通道%1超出矩阵范围（1–%2），未发送！")};
inline constexpr UiText kOutputOutOfRange{
    "CConsoleSession", QT_TRANSLATE_NOOP("CConsoleSession", "输出通道%1超出矩阵范围（1–%2），未发送！")};

// The mark of a protected output, and the TAKE key's tooltip, on every view.
inline constexpr UiText kProtectedTip{
    "ProtectedOutputs", QT_TRANSLATE_NOOP("ProtectedOutputs", "已锁定保护：本控制台不切换此输出")};
inline constexpr UiText kTakeTip{"Common", QT_TRANSLATE_NOOP("Common", "切换 (Enter)")};

// The refusal for `count` outputs listed as `list`.
inline QString OutputsProtected(const QString& list, size_t count) {
    return (count == 1 ? kOutputProtected : kOutputsProtected).arg(list);
}

} // namespace take::msg

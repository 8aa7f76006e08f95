#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include "labelstore.h"
#include "routingmodel.h"
#include "takemessages.h"
#include "uitext.h"

// How routing is put in words wherever it is shown: the routing page, the
// switching keypad's tally and the keyboard window.
namespace routingtexts {

inline constexpr UiText kUnknown{QT_TRANSLATE_NOOP("xbar", "unknown")};
inline constexpr UiText kLastKnown{QT_TRANSLATE_NOOP("xbar", "last known")};
// The input before a change the matrix undid, until the matrix reports it.
inline constexpr UiText kAfterUndo{QT_TRANSLATE_NOOP("xbar", "after undo")};
using take::msg::kMatrixCause; // who changed a route, beside user names
inline const QString kArrow = QStringLiteral("←");

// "hh:mm:ss" of today's changes, the date too for older ones; "last known"
// before it while the matrix has not confirmed a kept routing; empty if never seen.
QString When(const routing::OutputState& state);
// "admin", "matrix", or empty when no change was seen.
QString By(const routing::OutputState& state);
// "last known" or "after undo": why a routing is not confirmed.
QString Unconfirmed(const routing::OutputState& state);
// "12 ← 3 CAM-3", "12 ← unknown"; "last known" or "after undo" added while unconfirmed.
QString Tally(int output, const routing::OutputState& state, const labelstore::Labels& labels);
// The input an output key carries in the keyboard window: "← 3", or empty when unknown.
QString KeyTally(const routing::OutputState& state);
// Text colour of what is not confirmed.
QColor DimColour();
// What marks a protected output wherever it is shown: a word in the tallies,
// a small red badge with it in the list and the grid.
inline constexpr UiText kProtectedMark{QT_TRANSLATE_NOOP("xbar", "锁定")};
inline constexpr UiText kProtectedSign{QT_TRANSLATE_NOOP("xbar", "锁")}; // where room is short

// The routing page's words.
inline constexpr UiText kSideInput{QT_TRANSLATE_NOOP("xbar", "输入 input")};
inline constexpr UiText kSideOutput{QT_TRANSLATE_NOOP("xbar", "输出 output")};
inline constexpr UiText kFilterHint{QT_TRANSLATE_NOOP("xbar", "筛选 Filter: 通道号或标签 number or label")};
inline constexpr UiText kTake{QT_TRANSLATE_NOOP("xbar", "TAKE")};
inline constexpr UiText kImport{QT_TRANSLATE_NOOP("xbar", "导入标签 Import labels")};
inline constexpr UiText kImportTip{QT_TRANSLATE_NOOP("xbar", "CSV: channel, side (input/output), label")};
inline constexpr UiText kExport{QT_TRANSLATE_NOOP("xbar", "导出标签 Export labels")};
inline constexpr UiText kInputCaption{QT_TRANSLATE_NOOP("xbar", "输入 Input")};
// Outputs chosen ("3,5" or "-"), input chosen.
inline constexpr UiText kSelection{QT_TRANSLATE_NOOP("xbar", "输出 Outputs: %1   输入 Input: %2")};
inline constexpr UiText kCannotRead{QT_TRANSLATE_NOOP("xbar", "无法读取该文件 The file cannot be read as a label list:\n%1")};
// Rows refused, then the rows.
inline constexpr UiText kNothingImported{
    QT_TRANSLATE_NOOP("xbar", "未导入任何标签，%1 行有误 Nothing was imported. Rows refused: %1\n%2")};
inline constexpr UiText kNoLabelChanges{QT_TRANSLATE_NOOP("xbar", "标签没有变化 The file changes no label.")};
inline constexpr UiText kImportChanges{
    QT_TRANSLATE_NOOP("xbar", "导入将修改 %1 个标签 Labels the import changes: %1\n%2")};
inline constexpr UiText kLabelsNotWritten{
    QT_TRANSLATE_NOOP("xbar", "标签文件无法写入 The labels file could not be written.")};
inline constexpr UiText kCouldNotWrite{QT_TRANSLATE_NOOP("xbar", "无法写入 Could not write:\n%1")};
// The routing list's column headings.
inline constexpr UiText kOutColumn{QT_TRANSLATE_NOOP("xbar", "输出 Out")};
inline constexpr UiText kOutLabelColumn{QT_TRANSLATE_NOOP("xbar", "输出标签")};
inline constexpr UiText kInColumn{QT_TRANSLATE_NOOP("xbar", "输入 In")};
inline constexpr UiText kInLabelColumn{QT_TRANSLATE_NOOP("xbar", "输入标签")};
inline constexpr UiText kWhenColumn{QT_TRANSLATE_NOOP("xbar", "时间 When")};
inline constexpr UiText kByColumn{QT_TRANSLATE_NOOP("xbar", "来源 By")};

QPixmap ProtectedBadge(int height);

} // namespace routingtexts

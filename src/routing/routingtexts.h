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

inline constexpr UiText kUnknown{"Routing", QT_TRANSLATE_NOOP("Routing", "unknown")};
inline constexpr UiText kLastKnown{"Routing", QT_TRANSLATE_NOOP("Routing", "last known")};
// The input before a change the matrix undid, until the matrix reports it.
inline constexpr UiText kAfterUndo{"Routing", QT_TRANSLATE_NOOP("Routing", "after undo")};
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
inline constexpr UiText kProtectedMark{"Routing", QT_TRANSLATE_NOOP("Routing", "锁定")};
inline constexpr UiText kProtectedSign{"Routing", QT_TRANSLATE_NOOP("Routing", "锁")}; // where room is short

// The routing page's words.
inline constexpr UiText kSideInput{"CRoutingPage",
                                   QT_TRANSLATE_NOOP3("CRoutingPage", "输入", "side of a channel")};
inline constexpr UiText kSideOutput{"CRoutingPage",
                                    QT_TRANSLATE_NOOP3("CRoutingPage", "输出", "side of a channel")};
inline constexpr UiText kFilterHint{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "筛选：通道号或标签")};
inline constexpr UiText kTake{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "TAKE")};
inline constexpr UiText kImport{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "导入标签")};
inline constexpr UiText kImportTip{
    "CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "CSV: channel, side (input/output), label")};
inline constexpr UiText kExport{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "导出标签")};
inline constexpr UiText kInputCaption{"CRoutingPage", QT_TRANSLATE_NOOP3("CRoutingPage", "输入", "caption")};
// Outputs chosen ("3,5" or "-"), input chosen.
inline constexpr UiText kSelection{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "输出：%1   输入：%2")};
inline constexpr UiText kCannotRead{"CRoutingPage",
                                    QT_TRANSLATE_NOOP("CRoutingPage", "无法读取该文件：\n%1")};
// Rows refused, then the rows.
inline constexpr UiText kNothingImported{"CRoutingPage",
                                         QT_TRANSLATE_NOOP("CRoutingPage", "未导入任何标签，%1 行有误\n%2")};
inline constexpr UiText kNoLabelChanges{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "标签没有变化")};
inline constexpr UiText kImportChanges{"CRoutingPage",
                                       QT_TRANSLATE_NOOP("CRoutingPage", "导入将修改 %1 个标签\n%2")};
inline constexpr UiText kLabelsNotWritten{"CRoutingPage",
                                          QT_TRANSLATE_NOOP("CRoutingPage", "标签文件无法写入")};
inline constexpr UiText kCouldNotWrite{"CRoutingPage", QT_TRANSLATE_NOOP("CRoutingPage", "无法写入：\n%1")};
// The routing list's column headings.
inline constexpr UiText kOutColumn{"CRoutingTableModel", QT_TRANSLATE_NOOP("CRoutingTableModel", "输出")};
inline constexpr UiText kOutLabelColumn{"CRoutingTableModel",
                                        QT_TRANSLATE_NOOP("CRoutingTableModel", "输出标签")};
inline constexpr UiText kInColumn{"CRoutingTableModel", QT_TRANSLATE_NOOP("CRoutingTableModel", "输入")};
inline constexpr UiText kInLabelColumn{"CRoutingTableModel",
                                       QT_TRANSLATE_NOOP("CRoutingTableModel", "输入标签")};
inline constexpr UiText kWhenColumn{"CRoutingTableModel", QT_TRANSLATE_NOOP("CRoutingTableModel", "时间")};
inline constexpr UiText kByColumn{"CRoutingTableModel", QT_TRANSLATE_NOOP("CRoutingTableModel", "来源")};

QPixmap ProtectedBadge(int height);

} // namespace routingtexts

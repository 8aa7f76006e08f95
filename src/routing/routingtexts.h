#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include "labelstore.h"
#include "routingmodel.h"

// How routing is put in words wherever it is shown: the routing page, the
// switching keypad's tally and the keyboard window.
namespace routingtexts {

inline const QString kUnknown = QStringLiteral("unknown");
inline const QString kLastKnown = QStringLiteral("last known");
inline const QString kArrow = QStringLiteral("←");

// "hh:mm:ss" of today's changes, the date too for older ones; "last known"
// before it while the matrix has not confirmed a kept routing; empty if never seen.
QString When(const routing::OutputState& state);
// "admin", "matrix", or empty when no change was seen.
QString By(const routing::OutputState& state);
// "12 ← 3 CAM-3", "12 ← unknown"; "last known" added while unconfirmed.
QString Tally(int output, const routing::OutputState& state, const labelstore::Labels& labels);
// The input an output key carries in the keyboard window: "← 3", or empty when unknown.
QString KeyTally(const routing::OutputState& state);
// Text colour of what is not confirmed.
QColor DimColour();
// What marks a protected output wherever it is shown: a word in the tallies,
// a small red badge with it in the list and the grid.
inline const QString kProtectedMark = QStringLiteral("锁定");
inline const QString kProtectedSign = QStringLiteral("锁"); // where room is short

QPixmap ProtectedBadge(int height);

} // namespace routingtexts

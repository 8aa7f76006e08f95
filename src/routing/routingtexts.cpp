#include "routingtexts.h"

#include <QDateTime>

namespace routingtexts {

QString When(const routing::OutputState& state) {
    if (state.changedMs == 0)
        return {};
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(state.changedMs);
    const QString time = at.date() == QDate::currentDate() ? at.toString(QStringLiteral("HH:mm:ss"))
                                                           : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return state.confirmed ? time : kLastKnown + QLatin1Char(' ') + time;
}

QString By(const routing::OutputState& state) {
    switch (state.cause) {
    case routing::Cause::Console:
        return state.user;
    case routing::Cause::Matrix:
        return QStringLiteral("matrix");
    case routing::Cause::None:
        break;
    }
    return {};
}

QString Tally(int output, const routing::OutputState& state, const labelstore::Labels& labels) {
    QString text = QStringLiteral("%1 %2 ").arg(output).arg(kArrow);
    if (!state.IsKnown())
        return text + kUnknown;
    text += QString::number(state.input);
    const QString& label = labels.Of(labels::Side::Input, state.input);
    if (!label.isEmpty())
        text += QLatin1Char(' ') + label;
    if (!state.confirmed)
        text += QStringLiteral(" (%1)").arg(kLastKnown);
    return text;
}

QString KeyTally(const routing::OutputState& state) {
    return state.IsKnown() ? kArrow + QLatin1Char(' ') + QString::number(state.input) : QString();
}

QColor DimColour() { return QColor(0x8a, 0x93, 0x9e); }

} // namespace routingtexts

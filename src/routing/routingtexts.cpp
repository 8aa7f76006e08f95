/*
 * Turns the state of one output into the texts, colour and badge that the views show. Nothing is
 * kept between calls, so a text is as current as the state passed in. When and Tally both take the
 * reason for an unconfirmed routing from Unconfirmed, which keeps the wording alike.
 */
#include "routingtexts.h"

#include <QDateTime>
#include <QFont>
#include <QPainter>

namespace routingtexts {

QString When(const routing::OutputState& state) {
    if (state.changedMs == 0)
        return {};
    // Shown in local time; today is judged at each call, so a text made before midnight and one
    // made after it differ in form.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(state.changedMs);
    const QString time = at.date() == QDate::currentDate() ? at.toString(QStringLiteral("HH:mm:ss"))
                                                           : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return state.confirmed ? time : Unconfirmed(state) + QLatin1Char(' ') + time;
}

QString Unconfirmed(const routing::OutputState& state) {
    return state.afterUndo ? kAfterUndo.Str() : kLastKnown.Str();
}

// A console change with no user recorded gives an empty text as well.
QString By(const routing::OutputState& state) {
    switch (state.cause) {
    case routing::Cause::Console:
        return state.user;
    case routing::Cause::Matrix:
        return kMatrixCause;
    case routing::Cause::None:
        break;
    }
    return {};
}

QString Tally(int output, const routing::OutputState& state, const labelstore::Labels& labels) {
    // Built by concatenation, not arg(): every key's tooltip is built again
    // when a matrix reports "All".
    QString text = QString::number(output) + QLatin1Char(' ') + kArrow + QLatin1Char(' ');
    if (!state.IsKnown())
        return text + kUnknown.Str();
    text += QString::number(state.input);
    const QString& label = labels.Of(labels::Side::Input, state.input);
    if (!label.isEmpty())
        text += QLatin1Char(' ') + label;
    if (!state.confirmed)
        text += QStringLiteral(" (%1)").arg(Unconfirmed(state));
    return text;
}

QString KeyTally(const routing::OutputState& state) {
    return state.IsKnown() ? kArrow + QLatin1Char(' ') + QString::number(state.input) : QString();
}

QColor DimColour() { return QColor(0x8a, 0x93, 0x9e); }

QPixmap ProtectedBadge(int height) {
    QPixmap badge(height, height);
    // A new pixmap holds undefined pixels, and the rounded corners must stay see-through.
    badge.fill(Qt::transparent);
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x3a, 0x3a));
    p.drawRoundedRect(QRectF(0, 0, height, height), 3, 3);
    QFont font;
    // Whole-number arithmetic: a height of 14 gives letters of 10 pixels.
    font.setPixelSize(height * 3 / 4);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, height, height), Qt::AlignCenter, kProtectedSign);
    return badge;
}

} // namespace routingtexts

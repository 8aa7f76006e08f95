/*
 * Builds the section names, keys and one-line text values under which output states and scenes are
 * stored, and reads those values back. The encoders check nothing, while the decoders check each
 * number and cause name and give nothing at the first bad one, so a caller gets a complete value
 * or none. CauseName serves both directions, since CauseOf searches through it. No state is kept
 * between calls.
 */
#include "routingstate.h"

#include <QStringList>
#include <limits>

namespace routing::state {

namespace {

QLatin1String CauseName(Cause cause) {
    switch (cause) {
    case Cause::Console:
        return QLatin1String("console");
    case Cause::Matrix:
        return QLatin1String("matrix");
    case Cause::None:
        break;
    }
    // Cause::None is written as an empty field, and CauseOf reads an empty field back as None, not
    // as an error.
    return QLatin1String("");
}

std::optional<Cause> CauseOf(const QString& name) {
    for (Cause cause : {Cause::None, Cause::Console, Cause::Matrix})
        if (name == CauseName(cause))
            return cause;
    return std::nullopt;
}

// A whole decimal number from `low` to `high`, or nothing.
std::optional<qint64> WholeNumber(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong would take a leading plus, which the encoders never write. An empty text fails
    // through `ok`.
    if (!ok || value < low || value > high || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

} // namespace

QString MatrixKey(const QString& linkStyle, const QString& comPort, const QString& ip, const QString& port,
                  int size) {
    const QString link = linkStyle == QLatin1String("NET")
                             ? QStringLiteral("NET %1:%2").arg(ip.trimmed(), port.trimmed())
                             : QStringLiteral("COM %1").arg(comPort.trimmed());
    return QStringLiteral("%1 %2").arg(link).arg(size);
}

namespace {
QString Section(QLatin1String base, const QString& matrixKey) {
    return matrixKey.isEmpty() ? QString(base) : base + QLatin1Char(' ') + matrixKey;
}
} // namespace

QString RoutesSection(const QString& matrixKey) {
    return Section(kRoutesSection, matrixKey);
}
QString ScenesSection(const QString& matrixKey) {
    return Section(kScenesSection, matrixKey);
}

QString OutputKey(int out) { return QStringLiteral("out%1").arg(out); }
QString SceneKey(int scene) { return QStringLiteral("F%1").arg(scene); }

QString EncodeOutput(const OutputState& state) {
    // Both texts go in through one arg call, which fills them in a single pass, so a "%4" inside
    // the user name stays as it is.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(state.input)
        .arg(state.changedMs)
        .arg(CauseName(state.cause), state.user);
}

std::optional<OutputState> DecodeOutput(const QString& value) {
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 4)
        return std::nullopt;
    const auto input = WholeNumber(fields[0], 0, kMaxChannels);
    const auto changed = WholeNumber(fields[1], 0, std::numeric_limits<qint64>::max());
    const auto cause = CauseOf(fields[2]);
    if (!input || !changed || !cause)
        return std::nullopt;
    OutputState state;
    state.input = int(*input);
    state.changedMs = *changed;
    state.cause = *cause;
    // Puts a user with commas together again: "5,1700,matrix,a,b" splits into five fields, and the
    // last two become "a,b".
    state.user = fields.mid(3).join(QLatin1Char(','));
    return state;
}

QString EncodeScene(const SceneRouting& routing) {
    QStringList inputs;
    for (size_t out = 1; out < routing.size(); ++out)
        inputs << QString::number(routing[out]);
    return inputs.join(QLatin1Char(','));
}

std::optional<SceneRouting> DecodeScene(const QString& value) {
    // Slot 0 is a filler so that output k sits at index k: "5,0,12" becomes {0, 5, 0, 12}.
    SceneRouting routing(1, 0);
    for (const QString& field : value.split(QLatin1Char(','))) {
        const auto input = WholeNumber(field, 0, kMaxChannels);
        // The size counts the filler, so it exceeds kMaxChannels once that many outputs are held,
        // and one more field fails the whole scene.
        if (!input || routing.size() > size_t(kMaxChannels))
            return std::nullopt;
        routing.push_back(int(*input));
    }
    return routing;
}

} // namespace routing::state

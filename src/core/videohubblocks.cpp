/*
 * Builds the text blocks for clients out of a Snapshot, keeping no state of its own. Apart from
 * the short answers and the end mark of the prelude, a block begins with its header from Head and
 * closes with an empty line. FullBlock picks one block by kind, StateBlocks joins all but the
 * preamble, and Prelude puts the preamble before them and the end mark after. Channels count from
 * 1 throughout and are lowered by one only when written out.
 */
#include "videohubblocks.h"

namespace videohub {

namespace {

QByteArray Head(Block which) {
    const std::string_view header = Header(which);
    QByteArray block(header.data(), qsizetype(header.size()));
    block += '\n';
    return block;
}

// A label is one line: a line break inside would end the client's block.
QByteArray OneLine(const QString& text) {
    // Replacing single bytes after the conversion is sound because UTF-8 never uses the values of
    // CR or LF inside a longer character. A CR LF pair becomes two spaces.
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        if (c == '\n' || c == '\r')
            c = ' ';
    return bytes;
}

QByteArray Yes(bool value) {
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

template <typename T> T At(const std::vector<T>& list, int channel, T otherwise) {
    // The lists may be shorter than the channel count. A channel below 1 or past the end gives
    // `otherwise`, and the range test must come first because channel - 1 is used as an index.
    return channel >= 1 && size_t(channel) <= list.size() ? list[size_t(channel - 1)] : otherwise;
}

} // namespace

QByteArray Ack() {
    return QByteArrayLiteral("ACK\n\n");
}

QByteArray Nak() {
    return QByteArrayLiteral("NAK\n\n");
}

QByteArray PreambleBlock() {
    return Head(Block::Preamble) + "Version: " + kVersion + "\n\n";
}

QByteArray DeviceBlock(const Snapshot& state) {
    const QByteArray n = QByteArray::number(state.channels);
    return Head(Block::Device) + "Device present: " + Yes(state.present) +
           "\nModel name: " + OneLine(state.modelName) + "\nFriendly name: " + OneLine(state.friendlyName) +
           "\nUnique ID: " + OneLine(state.uniqueId) + "\nVideo inputs: " + n +
           "\nVideo processing units: 0\nVideo outputs: " + n +
           "\nVideo monitoring outputs: 0\nSerial ports: 0\n\n";
}

QByteArray LabelsBlock(Block which, const Snapshot& state) {
    const bool input = which == Block::InputLabels;
    const std::vector<QString>& labels = input ? state.inputLabels : state.outputLabels;
    const QString plain = input ? QStringLiteral("Input %1") : QStringLiteral("Output %1");
    QByteArray block = Head(which);
    for (int channel = 1; channel <= state.channels; ++channel) {
        QString label = At(labels, channel, QString());
        // A missing label and an empty one are treated alike. The default name keeps the channel
        // number while the line starts with the protocol number, so an unnamed input 3 is sent as
        // "2 Input 3".
        if (label.isEmpty())
            label = plain.arg(channel);
        block += QByteArray::number(channel - 1) + ' ' + OneLine(label) + '\n';
    }
    return block + '\n';
}

QByteArray LocksBlock(const Snapshot& state, const std::vector<int>& outputs) {
    QByteArray block = Head(Block::OutputLocks);
    const auto line = [&](int out) {
        // An output past the end of the `locked` list counts as unlocked.
        block += QByteArray::number(out - 1) + (At(state.locked, out, false) ? " L\n" : " U\n");
    };
    if (outputs.empty()) {
        for (int out = 1; out <= state.channels; ++out)
            line(out);
    } else {
        for (int out : outputs)
            if (out >= 1 && out <= state.channels)
                line(out);
    }
    return block + '\n';
}

QByteArray RoutingBlock(const Snapshot& state, const std::vector<int>& outputs) {
    QByteArray lines;
    const auto line = [&](int out) {
        const int input = At(state.routing, out, 0);
        // Input 0 fails the range test, which leaves out outputs that were never reported. Output
        // 12 fed by input 3 is written as "11 2".
        if (out >= 1 && out <= state.channels && input >= 1 && input <= state.channels)
            lines += QByteArray::number(out - 1) + ' ' + QByteArray::number(input - 1) + '\n';
    };
    if (outputs.empty()) {
        for (int out = 1; out <= state.channels; ++out)
            line(out);
    } else {
        for (int out : outputs)
            line(out);
    }
    // When particular outputs were asked for and none gave a line, nothing at all is returned, not
    // even a header. When all outputs were asked for, the header and the closing empty line are
    // returned even without routes, so a request for the full block still gets its block.
    return lines.isEmpty() && !outputs.empty() ? QByteArray() : Head(Block::OutputRouting) + lines + '\n';
}

QByteArray ConfigurationBlock() {
    return Head(Block::Configuration) + "Take Mode: false\n\n";
}

QByteArray FullBlock(Block which, const Snapshot& state) {
    // There is no default case, so the compiler can warn when a new Block has no branch here.
    switch (which) {
    case Block::Preamble:
        return PreambleBlock();
    case Block::Device:
        return DeviceBlock(state);
    case Block::InputLabels:
    case Block::OutputLabels:
        return LabelsBlock(which, state);
    case Block::OutputLocks:
        return LocksBlock(state);
    case Block::OutputRouting:
        return RoutingBlock(state);
    case Block::Configuration:
        return ConfigurationBlock();
    }
    return {};
}

QByteArray StateBlocks(const Snapshot& state) {
    return DeviceBlock(state) + LabelsBlock(Block::InputLabels, state) +
           LabelsBlock(Block::OutputLabels, state) + LocksBlock(state) + RoutingBlock(state) +
           ConfigurationBlock();
}

QByteArray Prelude(const Snapshot& state) {
    return PreambleBlock() + StateBlocks(state) + "END PRELUDE:\n\n";
}

} // namespace videohub

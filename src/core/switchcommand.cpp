#include "switchcommand.h"

#include "leadingint.h"

namespace protocol {

int KeyIndex(const std::array<std::string_view, kKeyCount>& table, const QString& name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (name == QLatin1StringView(table[i].data(), table[i].size()))
            return i;
    return -1;
}

QString AppendDigit(const QString& field, int digit) {
    if (field.size() >= 3)
        return QString::number(digit);
    return field + QString::number(digit);
}

QString FormatCommand(std::string_view format, std::initializer_list<QString> texts,
                      std::initializer_list<int> numbers) {
    QString out;
    auto text = texts.begin();
    auto number = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's' && text != texts.end()) {
                out += *text++;
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && number != numbers.end()) {
                out += QString::number(*number++);
                ++i;
                continue;
            }
        }
        out += QLatin1Char(format[i]);
    }
    return out;
}

SwitchCommand BuildSwitchCommand(int function, const QString& in, const QString& out, int matrixSize) {
    if (function < 0 || function >= kKeyCount || !kSwitchFunctions[function].format)
        return {SwitchCommand::Result::NoCommand, {}};
    const SwitchFunctionDef& def = kSwitchFunctions[function];
    // Every scene format continues IN with a non-digit, so IN alone gives the
    // number the command text starts with.
    if (def.sceneNumber && text::ReadLeadingInt(in) > kMaxScene)
        return {SwitchCommand::Result::SceneTooLarge, {}};
    // A number past the last channel names no channel of this matrix: the
    // operator hears of it before anything goes out.
    if (matrixSize > 0) {
        if (const int n = text::ReadLeadingInt(in); def.inChannel && n > matrixSize)
            return {SwitchCommand::Result::InputOutOfRange, {}, n};
        if (const int n = text::ReadLeadingInt(out); def.outChannel && n > matrixSize)
            return {SwitchCommand::Result::OutputOutOfRange, {}, n};
    }
    return {SwitchCommand::Result::Send, FormatCommand(def.format, {in, out})};
}

} // namespace protocol

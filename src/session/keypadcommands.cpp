/*
 * Turns a routing request into command texts without sending anything. Scattered outputs of a
 * single input are rewritten as pairs and share the grouping code that mixed inputs use, so both
 * follow the same rest rule.
 */
#include "keypadcommands.h"

#include "switchcommand.h"

namespace keypad {

namespace {

bool IsUnbrokenRun(const std::vector<int>& outputs) {
    for (size_t i = 1; i < outputs.size(); ++i)
        if (outputs[i] != outputs[i - 1] + 1)
            return false;
    return true;
}

} // namespace

std::vector<Command> BuildSwitchCommands(int input, const std::vector<int>& outputs) {
    std::vector<Command> commands;
    if (outputs.empty())
        return commands;
    const auto& format = protocol::kSwitchFunctions[0].format; // "%s,%s,Y"
    const QString in = QString::number(input);
    if (outputs.size() == 1) {
        commands.push_back({protocol::FormatCommand(format, {in, QString::number(outputs.front())}), 0});
        return commands;
    }
    // Outputs 3, 4, 5 for input 2 become "2,3~5,Y"; outputs 3, 4, 6 fall through to pairs.
    if (IsUnbrokenRun(outputs)) {
        const QString run = QStringLiteral("%1~%2").arg(outputs.front()).arg(outputs.back());
        commands.push_back({protocol::FormatCommand(format, {in, run}), 0});
        return commands;
    }
    std::vector<std::pair<int, int>> pairs;
    for (int out : outputs)
        pairs.emplace_back(input, out);
    return BuildPairCommands(pairs);
}

std::vector<Command> BuildPairCommands(const std::vector<std::pair<int, int>>& pairs) {
    std::vector<Command> commands;
    QString text;
    int count = 0;
    for (const auto& [in, out] : pairs) {
        text += QString::number(in) + QLatin1Char(',') + QString::number(out) + QLatin1Char(',');
        // Five pairs give one full command with the rest, then a second holding the fifth pair
        // with none.
        if (++count == kPairsPerGroup) {
            commands.push_back({text + QLatin1Char('Y'), kGroupRestMs});
            text.clear();
            count = 0;
        }
    }
    // Empty after an exact multiple of four pairs, so no bare "Y" is added.
    if (!text.isEmpty())
        commands.push_back({text + QLatin1Char('Y'), 0});
    return commands;
}

} // namespace keypad

#pragma once

#include <QString>
#include <utility>
#include <vector>

// The commands one "sure_switch" of the keyboard window sends: one input to a
// set of outputs. No widget code here.
namespace keypad {

// Several scattered outputs go out as pairs, four pairs to a command; the
// matrix needs a rest after each full group before it takes the next command.
inline constexpr int kPairsPerGroup = 4;
inline constexpr int kGroupRestMs = 100;

struct Command {
    QString text;
    int restAfterMs = 0; // how long the link stays quiet after this command
};

// `outputs` ascending. No output gives no command; one output or an unbroken
// run gives one "%s,%s,Y" command (the run as "first~last"); otherwise the
// pairs "in,out," in groups of four, each closed with "Y".
std::vector<Command> BuildSwitchCommands(int input, const std::vector<int>& outputs);

// Input and output pairs in the grouped form above, whatever the inputs:
// "i1,o1,i2,o2,…Y", four pairs to a command with the rest after each full
// group. For what has no command of its own once outputs are left out (a 1:1
// that spares some outputs).
std::vector<Command> BuildPairCommands(const std::vector<std::pair<int, int>>& pairs);

} // namespace keypad

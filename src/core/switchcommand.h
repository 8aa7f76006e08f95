#pragma once

#include <QString>
#include <array>
#include <string_view>

// Keypad names and the switching and scene commands of the matrix protocol.
namespace protocol {

constexpr int kKeyCount = 10;

// Key at position i types digit (i + 1) % 10. The output family is named in
// reverse: "choose_out1" types 0 and "choose_out0" types 1.
constexpr std::array<std::string_view, kKeyCount> kInputDigitKeys = {
    "choose_in1", "choose_in2", "choose_in3", "choose_in4", "choose_in5",
    "choose_in6", "choose_in7", "choose_in8", "choose_in9", "choose_in0"};
constexpr std::array<std::string_view, kKeyCount> kOutputDigitKeys = {
    "choose_out0", "choose_out9", "choose_out8", "choose_out7", "choose_out6",
    "choose_out5", "choose_out4", "choose_out3", "choose_out2", "choose_out1"};
constexpr int DigitAt(int position) { return (position + 1) % 10; }

struct SwitchFunctionDef {
    std::string_view key;
    const char* format;  // null: no command for this key
    bool sceneNumber;    // IN is a scene number, checked against kMaxScene
    bool inChannel;      // IN is an input channel, checked against the matrix size
    bool outChannel;     // OUT is an output channel, checked against the matrix size
};

// Indexed by the function number kept in m_nSwitchFunction.
constexpr std::array<SwitchFunctionDef, kKeyCount> kSwitchFunctions = {{
    {"switch_choose", "%s,%s,Y", false, true, true},
    {"all_choose", "%s,Y", false, true, false},
    {"one_to_one_choose", "All;", false, false, false},
    {"delete_choose", nullptr, false, false, false},
    {"reback_choose", "Undo.", false, false, false},
    {"save_choose", "%s,S", true, false, false},
    {"call_choose", "%s,R", true, false, false},
    {"clear_choose", "Clear%s.", true, false, false},
    {"lock_choose", nullptr, false, false, false},
    {"unlock_choose", nullptr, false, false, false},
}};
constexpr int kDeleteFunction = 3;
constexpr int kMaxScene = 20;

// Position of `name` in a key table, or -1.
int KeyIndex(const std::array<std::string_view, kKeyCount>& table, const QString& name);

// The field after a digit key: a full field (3 or more characters) starts over.
QString AppendDigit(const QString& field, int digit);

// Replaces each "%s" of `format` with the next argument and each "%d" with the
// next number, in order. Arguments are inserted whole, never cut to a buffer.
QString FormatCommand(std::string_view format, std::initializer_list<QString> texts,
                      std::initializer_list<int> numbers = {});

struct SwitchCommand {
    enum class Result { Send, NoCommand, SceneTooLarge, InputOutOfRange, OutputOutOfRange };
    Result result;
    QString text;    // the command when result is Send
    int channel = 0; // the number refused when a channel is out of range
};

// The command of function `function` for the typed fields IN and OUT. With a
// known `matrixSize`, a channel number above it is refused (input first);
// empty fields and 0 go out as typed, the matrix answers them.
SwitchCommand BuildSwitchCommand(int function, const QString& in, const QString& out, int matrixSize = 0);

} // namespace protocol

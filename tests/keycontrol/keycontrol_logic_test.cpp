// The keyboard window's pure rules: commands and label keys.
#include <gtest/gtest.h>

#include "keypadcommands.h"
#include "labelfile.h"

namespace {

using keypad::Command;

// An empty `sent` means no command goes out, as for an input with no outputs.
struct CommandCase {
    int input;
    std::vector<int> outputs;
    std::vector<std::pair<const char*, int>> sent; // text, rest after it
};

class SwitchCommandTable : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SwitchCommandTable, TextsAndRests) {
    const CommandCase& c = GetParam();
    const std::vector<Command> got = keypad::BuildSwitchCommands(c.input, c.outputs);
    // Stops here on a count mismatch, since the loop indexes `c.sent` by the size of `got`.
    ASSERT_EQ(got.size(), c.sent.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, QString::fromLatin1(c.sent[i].first)) << i;
        EXPECT_EQ(got[i].restAfterMs, c.sent[i].second) << i;
    }
}

// One unbroken run becomes a range, so 5,6,7,8 gives "5~8"; a gap, as in 2,3,5, makes every output
// its own pair. Pairs go four to a command, and a full command rests 100 ms even when it is the
// last: six outputs rest 100 then 0, eight rest 100 twice.
INSTANTIATE_TEST_SUITE_P(
    Keypad, SwitchCommandTable,
    ::testing::Values(
        CommandCase{3, {}, {}}, CommandCase{3, {5}, {{"3,5,Y", 0}}},
        CommandCase{3, {5, 6, 7, 8}, {{"3,5~8,Y", 0}}}, CommandCase{3, {1, 4}, {{"3,1,3,4,Y", 0}}},
        CommandCase{3, {1, 3, 5, 7}, {{"3,1,3,3,3,5,3,7,Y", 100}}},
        CommandCase{3, {1, 3, 5, 7, 9, 11}, {{"3,1,3,3,3,5,3,7,Y", 100}, {"3,9,3,11,Y", 0}}},
        CommandCase{7, {2, 3, 5}, {{"7,2,7,3,7,5,Y", 0}}}, CommandCase{12, {1, 2}, {{"12,1~2,Y", 0}}},
        CommandCase{144,
                    {1, 3, 5, 7, 9, 11, 13, 15},
                    {{"144,1,144,3,144,5,144,7,Y", 100}, {"144,9,144,11,144,13,144,15,Y", 100}}}));

TEST(LabelFile, KeysAndStorableTexts) {
    EXPECT_EQ(keypad::LabelKey("input12"), "inputname12");
    EXPECT_EQ(keypad::LabelKey("output3"), "outputname3");
    EXPECT_EQ(keypad::LabelKey("sure_switch"), "");
    // Characters with meaning in an ini file are storable, and so is an empty text.
    for (const char* ok : {"Camera 1", "演播室", "a=b;[c]", ""})
        EXPECT_TRUE(keypad::IsStorableLabel(QString::fromUtf8(ok))) << ok;
    // The last text holds one NUL character, so it is not the empty text accepted above.
    for (const QString& bad : {QStringLiteral("a\nb"), QStringLiteral("a\r"), QStringLiteral("\tx"),
                               QString(QChar(0x2028)), QString(QChar(0))})
        EXPECT_FALSE(keypad::IsStorableLabel(bad));
}

} // namespace

// The keyboard window's pure rules: commands, paging, label keys.
#include <gtest/gtest.h>

#include "channelpaging.h"
#include "keymessages.h"
#include "keypadcommands.h"
#include "labelfile.h"

namespace {

using keypad::Command;

struct CommandCase {
    int input;
    std::vector<int> outputs;
    std::vector<std::pair<const char*, int>> sent; // text, rest after it
};

class SwitchCommandTable : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SwitchCommandTable, TextsAndRests) {
    const CommandCase& c = GetParam();
    const std::vector<Command> got = keypad::BuildSwitchCommands(c.input, c.outputs);
    ASSERT_EQ(got.size(), c.sent.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, QString::fromLatin1(c.sent[i].first)) << i;
        EXPECT_EQ(got[i].restAfterMs, c.sent[i].second) << i;
    }
}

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

struct PageCase {
    const char* what;
    keypad::PageMove move;
    int page;
    QString message;
};

TEST(ChannelPaging, Moves) {
    const PageCase cases[] = {
        {"back from the first page", keypad::PreviousPage(0), -1, keypad::msg::kFirstPage},
        {"back from page 2", keypad::PreviousPage(2), 1, {}},
        {"on from the last of 64", keypad::NextPage(1, 64), -1, keypad::msg::kLastPage},
        {"on from the first of 64", keypad::NextPage(0, 64), 1, {}},
        {"on with 32 channels", keypad::NextPage(0, 32), -1, keypad::msg::kLastPage},
        {"on from page 4 of 144", keypad::NextPage(4, 144), -1, keypad::msg::kLastPage},
        {"on from page 3 of 144", keypad::NextPage(3, 144), 4, {}},
        {"jump, empty", keypad::JumpToPage("", 144), -1, keypad::msg::kEmptyPage},
        {"jump, one page only", keypad::JumpToPage("3", 16), 0, keypad::msg::kLastPage},
        {"jump to 2 of 64", keypad::JumpToPage("2", 64), 1, {}},
        {"jump to 3 of 64", keypad::JumpToPage("3", 64), -1, keypad::msg::kPageOutOfRange},
        {"jump to 5 of 144", keypad::JumpToPage(" 5", 144), 4, {}},
        {"jump, leading digits", keypad::JumpToPage("3rd", 128), 2, {}},
        {"jump, no digits", keypad::JumpToPage("x", 144), -1, keypad::msg::kPageOutOfRange},
        {"jump, zero", keypad::JumpToPage("0", 144), -1, keypad::msg::kPageOutOfRange},
        {"jump, negative", keypad::JumpToPage("-1", 144), -1, keypad::msg::kPageOutOfRange},
        // Past the int range the number saturates instead of wrapping onto a page.
        {"jump, huge", keypad::JumpToPage("4294967297", 144), -1, keypad::msg::kPageOutOfRange},
        {"jump, huge negative", keypad::JumpToPage("-4294967295", 144), -1, keypad::msg::kPageOutOfRange},
    };
    for (const PageCase& c : cases) {
        EXPECT_EQ(c.move.page, c.page) << c.what;
        EXPECT_EQ(c.move.message, c.message) << c.what;
    }
}

TEST(ChannelPaging, CountsBySize) {
    const std::tuple<int, int, int> cases[] = {{8, 8, 0},    {16, 16, 0},   {32, 144, 0},  {64, 144, 1},
                                               {96, 144, 2}, {128, 144, 3}, {144, 144, 4}, {0, 144, 4}};
    for (auto [size, buttons, last] : cases) {
        EXPECT_EQ(keypad::ButtonCount(size), buttons) << size;
        EXPECT_EQ(keypad::LastPageIndex(size), last) << size;
    }
}

TEST(LabelFile, KeysAndStorableTexts) {
    EXPECT_EQ(keypad::LabelKey("input12"), "inputname12");
    EXPECT_EQ(keypad::LabelKey("output3"), "outputname3");
    EXPECT_EQ(keypad::LabelKey("sure_switch"), "");
    for (const char* ok : {"Camera 1", "演播室", "a=b;[c]", ""})
        EXPECT_TRUE(keypad::IsStorableLabel(QString::fromUtf8(ok))) << ok;
    for (const QString& bad : {QStringLiteral("a\nb"), QStringLiteral("a\r"), QStringLiteral("\tx"),
                               QString(QChar(0x2028)), QString(QChar(0))})
        EXPECT_FALSE(keypad::IsStorableLabel(bad));
}

} // namespace

// Page arithmetic shared by the paged device views.
#include <gtest/gtest.h>

#include "pagemath.h"

using namespace devices;

namespace {

// Checks the arithmetic that turns matrix sizes, typed page numbers and control names into places
// on a page. The tables rest on two units: a full page holds 8 cards and a card carries 4
// channels, so a page covers 32 channels. The first value of a page counts cards from zero, while
// typed pages, cards, channels and positions count from one.
TEST(PageMathTest, PagesByMatrixSize) {
    // A part-filled page counts as a page: 33 channels need a second one, and 144 channels are 36
    // cards, so the fifth page starts at 32 and holds four cards. Size 0 still gives one page.
    const std::tuple<int, int, int> cases[] = {{0, 0, 1},  {8, 0, 1},   {16, 0, 1},   {32, 0, 1},  {33, 8, 2},
                                               {64, 8, 2}, {96, 16, 3}, {128, 24, 4}, {144, 32, 5}};
    for (auto [size, last, pages] : cases) {
        EXPECT_EQ(LastPageFirst(size), last) << size;
        EXPECT_EQ(PageCount(size), pages) << size;
    }
}

TEST(PageMathTest, TypedPageNumbers) {
    struct Case {
        const char* text;
        int size;
        int first; // -1: out of range
    };
    // Page n yields (n - 1) * 8. Leading space, a plus sign and trailing letters are tolerated,
    // but a number must not wrap: 4294967297 is 2^32 + 1 and would pass for page 1 in 32 bits.
    const Case cases[] = {
        {"1", 144, 0},
        {"5", 144, 32},
        {"6", 144, -1},
        {"0", 144, -1},
        {"", 144, -1},
        {"abc", 144, -1},
        {"-1", 144, -1},
        {" 2", 64, 8},
        {"+2x", 64, 8},
        {"3", 64, -1},
        {"2", 8, -1},
        {"1", 8, 0},
        {"1", 0, 0},
        {"4294967297", 144, -1},
        {"-4294967295", 144, -1},
        {"99999999999999999999", 144, -1},
        {"3", 96, 16},
        {"4", 128, 24},
    };
    for (const Case& c : cases) {
        // No valid page has a negative first, so -1 can stand for the empty optional.
        const std::optional<int> first = PageFirstForText(QString::fromLatin1(c.text), c.size);
        EXPECT_EQ(first.value_or(-1), c.first) << '"' << c.text << "\" on " << c.size;
    }
}

TEST(PageMathTest, SlotsAndPositions) {
    EXPECT_EQ(SlotsPerPage(2), 2);
    EXPECT_EQ(SlotsPerPage(4), 4);
    for (int other : {0, 8, 3, -1})
        EXPECT_EQ(SlotsPerPage(other), 8) << other;
    const std::pair<int, int> res[] = {{8, 2}, {16, 4}, {32, 8}, {144, 8}, {0, 8}};
    for (auto [size, slotCount] : res)
        EXPECT_EQ(ResSlotsPerPage(size), slotCount) << size;

    // The channel is first * 4 + p, so 32 and 17 give 145. No matrix size is passed, hence no
    // clamping at 144.
    const std::tuple<int, int, int> channels[] = {{0, 1, 1},     {0, 32, 32},   {8, 1, 33},
                                                  {32, 16, 144}, {32, 17, 145}, {32, 32, 160}};
    for (auto [first, p, c] : channels)
        EXPECT_EQ(ChannelAt(first, p), c);

    const std::pair<int, int> edid[] = {{8, 2},   {16, 4},   {32, 8},   {64, 16},
                                        {96, 24}, {128, 32}, {144, 36}, {0, 36}};
    for (auto [size, cards] : edid)
        EXPECT_EQ(EdidCardCount(size), cards) << size;
}

TEST(PageMathTest, PresenceBeyondTheAnswerIsAbsent) {
    struct Case {
        const char* presence;
        int card;
        bool present;
    };
    // Only a capital Y counts as present, and card numbers below one are absent too.
    const Case cases[] = {{"YYYY", 1, true}, {"YYYY", 4, true}, {"YYYY", 5, false}, {"YNY", 2, false},
                          {"YyY", 2, false}, {"", 1, false},    {"Y", 0, false},    {"Y", -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CardPresent(c.presence, c.card), c.present) << c.presence << " card " << c.card;
}

TEST(PageMathTest, PositionsFromControlNames) {
    struct Case {
        const char* name;
        const char16_t* prefix;
        int position;
    };
    // A position is 1 to 32, written as digits directly after a prefix that starts the name; 0
    // reports everything else.
    const Case cases[] = {{"res_5", u"res_", 5},
                          {"res_32", u"res_", 32},
                          {"res_33", u"res_", 0},
                          {"res_0", u"res_", 0},
                          {"res_", u"res_", 0},
                          {"res_txt5", u"res_", 0},
                          {"res_type_goto_page_num", u"res_", 0},
                          {"audio12", u"audio", 12},
                          {"card_in8", u"card_in", 8},
                          {"card_in_txt1", u"card_in", 0},
                          {"xres_5", u"res_", 0},
                          {"res_-1", u"res_", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PositionFromName(QString::fromLatin1(c.name), QStringView(c.prefix)), c.position) << c.name;
}

} // namespace

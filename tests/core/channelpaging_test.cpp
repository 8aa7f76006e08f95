// The channel windows' paging, shared by the keyboard and the permission window.
#include <gtest/gtest.h>

#include <tuple>

#include "channelpaging.h"

namespace {

using paging::msg::kEmptyPage;
using paging::msg::kFirstPage;
using paging::msg::kLastPage;
using paging::msg::kPageOutOfRange;

// The last index counts from 0 with 32 channels to a page: 64 gives 1, 128 gives 3, and 144 needs
// a fifth, partly filled page, so 4. An unlisted size such as 48 is not rounded to a neighbour but
// treated like 144. From 32 up the channel count is 144 whatever the size.
TEST(ChannelPaging, CountsBySize) {
    // 0 and other unknown sizes take the generic layout of five pages.
    const std::tuple<int, int, int> cases[] = {{8, 8, 0},    {16, 16, 0},   {32, 144, 0},  {64, 144, 1},
                                               {96, 144, 2}, {128, 144, 3}, {144, 144, 4}, {0, 144, 4},
                                               {-8, 144, 4}, {48, 144, 4}};
    for (auto [size, channels, last] : cases) {
        EXPECT_EQ(paging::ChannelCount(size), channels) << size;
        EXPECT_EQ(paging::LastPageIndex(size), last) << size;
    }
}

TEST(ChannelPaging, PreviousAndNext) {
    // A page of -1 means stay where you are, and the message says why; a real move comes with an
    // empty message. Pages count from 0 here, so 64 channels end at page 1.
    struct Case {
        const char* what;
        paging::PageMove move;
        int page;
        QString message;
    };
    const Case cases[] = {
        {"back from the first page", paging::PreviousPage(0), -1, kFirstPage},
        {"back from page 2", paging::PreviousPage(2), 1, {}},
        {"on from the last of 64", paging::NextPage(1, 64), -1, kLastPage},
        {"on from the first of 64", paging::NextPage(0, 64), 1, {}},
        {"on with 32 channels", paging::NextPage(0, 32), -1, kLastPage},
        {"on with 8 channels", paging::NextPage(0, 8), -1, kLastPage},
        {"on from page 4 of 144", paging::NextPage(4, 144), -1, kLastPage},
        {"on from page 3 of 144", paging::NextPage(3, 144), 4, {}},
        {"on from page 3, unknown size", paging::NextPage(3, 0), 4, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.move.page, c.page) << c.what;
        EXPECT_EQ(c.move.message, c.message) << c.what;
    }
}

// The checks have an order: empty text is refused first, even with 8 channels, then a size with
// one page answers page 0 whatever was typed, and only then is the number compared with the range.
// Typed numbers count from 1 and pages from 0, so "5" becomes 4. Leading digits are enough, as in
// "3rd"; text without them ends like a typed 0.
TEST(ChannelPaging, TypedPageNumbers) {
    struct Case {
        const char* typed;
        int size;
        int page;
        QString message;
    };
    // Both ten-digit numbers lie a multiple of 2^32 away from 1: 4294967297 - 4294967296 and
    // -4294967295 + 4294967296. Cut to 32 bits, each would open the first page.
    const Case cases[] = {
        {"", 144, -1, kEmptyPage},
        {"", 8, -1, kEmptyPage},
        // One page only: that page, and it is the last, whatever was typed.
        {"3", 16, 0, kLastPage},
        {"2", 32, 0, kLastPage},
        {"x", 16, 0, kLastPage},
        {"1", 144, 0, {}},
        {"5", 144, 4, {}},
        {" 5", 144, 4, {}},
        {" 2", 64, 1, {}},
        {"2", 64, 1, {}},
        {"3rd", 128, 2, {}},
        {"3abc", 144, 2, {}},
        {"5", 0, 4, {}},
        {"6", 144, -1, kPageOutOfRange},
        {"3", 64, -1, kPageOutOfRange},
        {"x", 144, -1, kPageOutOfRange},
        {"abc", 96, -1, kPageOutOfRange},
        {"0", 144, -1, kPageOutOfRange},
        {"-1", 144, -1, kPageOutOfRange},
        // Past the int range the number saturates instead of wrapping onto a page.
        {"4294967297", 144, -1, kPageOutOfRange},
        {"-4294967295", 144, -1, kPageOutOfRange},
        {"99999999999999999999", 144, -1, kPageOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(c.size));
        const paging::PageMove move = paging::JumpToPage(QString::fromLatin1(c.typed), c.size);
        EXPECT_EQ(move.page, c.page);
        EXPECT_EQ(move.message, c.message);
    }
}

} // namespace

namespace {

// The sizes below one page have layouts of their own; all others share the largest's.
TEST(ChannelPaging, LayoutsBySize) {
    // 12 lies between two sizes with their own file and still takes the shared one, so the match
    // is exact.
    const std::pair<int, const char*> cases[] = {{8, "main_ui/keyboard_control_8.xml"},
                                                 {16, "main_ui/keyboard_control_16.xml"},
                                                 {32, "main_ui/keyboard_control.xml"},
                                                 {144, "main_ui/keyboard_control.xml"},
                                                 {0, "main_ui/keyboard_control.xml"},
                                                 {12, "main_ui/keyboard_control.xml"}};
    for (auto [size, file] : cases)
        EXPECT_EQ(paging::ChannelLayout("keyboard_control", size), QString::fromLatin1(file)) << size;
}

} // namespace

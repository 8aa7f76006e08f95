#include <gtest/gtest.h>

#include "permitpaging.h"

namespace {

using permitpaging::Jump;

TEST(PermitPagingTest, PagesAndOptionsBySize) {
    struct Case {
        int size, options, pages;
    };
    for (const Case& c : {Case{8, 8, 1}, Case{16, 16, 1}, Case{32, 144, 1}, Case{64, 144, 2},
                          Case{96, 144, 3}, Case{128, 144, 4}, Case{144, 144, 5}, Case{0, 144, 5}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(permitpaging::OptionCount(c.size), c.options);
        EXPECT_EQ(permitpaging::PageCount(c.size), c.pages);
    }
    EXPECT_EQ(permitpaging::LayoutForSize(8), "main_ui/main_ui_permit_8.xml");
    EXPECT_EQ(permitpaging::LayoutForSize(16), "main_ui/main_ui_permit_16.xml");
    EXPECT_EQ(permitpaging::LayoutForSize(64), "main_ui/main_ui_permit.xml");
}

TEST(PermitPagingTest, TypedPageNumbers) {
    struct Case {
        const char* typed;
        int size;
        Jump kind;
        int page;
    };
    const Case cases[] = {
        {"", 144, Jump::Empty, 0},
        {"", 8, Jump::Empty, 0},
        {"2", 32, Jump::SinglePage, 0},
        {"x", 16, Jump::SinglePage, 0},
        {"1", 144, Jump::Go, 0},
        {"5", 144, Jump::Go, 4},
        {"3abc", 144, Jump::Go, 2},
        {" 2", 64, Jump::Go, 1},
        {"6", 144, Jump::OutOfRange, 0},
        {"0", 144, Jump::OutOfRange, 0},
        {"3", 64, Jump::OutOfRange, 0},
        {"-1", 144, Jump::OutOfRange, 0},
        {"abc", 96, Jump::OutOfRange, 0},
        {"99999999999999999999", 144, Jump::OutOfRange, 0},
        {"4294967297", 144, Jump::OutOfRange, 0}, // would wrap to 1 in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(c.size));
        const auto jump = permitpaging::ResolveJump(QString::fromLatin1(c.typed), c.size);
        EXPECT_EQ(jump.kind, c.kind);
        EXPECT_EQ(jump.page, c.page);
    }
}

} // namespace

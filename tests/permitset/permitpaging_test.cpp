/*
 * Checks that sizes 8 and 16 get numbered layout files while 64 gets the one without a number.
 */
#include <gtest/gtest.h>

#include "permitpaging.h"

namespace {

TEST(PermitPagingTest, LayoutBySize) {
    EXPECT_EQ(permitpaging::LayoutForSize(8), "main_ui/main_ui_permit_8.xml");
    EXPECT_EQ(permitpaging::LayoutForSize(16), "main_ui/main_ui_permit_16.xml");
    EXPECT_EQ(permitpaging::LayoutForSize(64), "main_ui/main_ui_permit.xml");
}

} // namespace

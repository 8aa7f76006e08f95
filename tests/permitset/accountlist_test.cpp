#include <gtest/gtest.h>

#include "accountlist.h"

namespace {

// Names in other letter case are one account, as they are one key of the file.
TEST(AccountListTest, OneEntryPerNameInAnyLetterCase) {
    const AccountMap users =
        accounts::LoadAccounts({QString::fromUtf8("\xC3\xA9mile=1"), "bob=2",
                                QString::fromUtf8("\xC3\x89MILE=3"), "BOB=4", "carol=5"});
    EXPECT_EQ(users.keys(), QStringList({"bob", "carol", QString::fromUtf8("\xC3\xA9mile")}));
    EXPECT_EQ(users.value("bob"), "4");
    EXPECT_EQ(users.value(QString::fromUtf8("\xC3\xA9mile")), "3");
    EXPECT_EQ(accounts::Find(users, "CAROL").key(), "carol");
    EXPECT_EQ(accounts::Find(users, "caro"), users.constEnd());
}

} // namespace

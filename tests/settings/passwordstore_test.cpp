/*
 * These tests fix the rules for stored passwords, first on strings alone and then through an ini
 * file. A value is either a salted hash or plain text from older files, and Matches has to tell
 * them apart by the value itself. The file tests write with SetPassword and read back through
 * CIniFile.
 */
#include <gtest/gtest.h>

#include "cinifile.h"
#include "passwordstore.h"
#include "testdir.h"

namespace {

TEST(PasswordStoreTest, HashVerifiesOnlyTheSamePassword) {
    const QString stored = PasswordStore::Hash(QStringLiteral("Pa55w0rd"));
    ASSERT_TRUE(PasswordStore::IsHashed(stored));
    EXPECT_LE(stored.size(), 259) << "the stored form must survive the settings read";
    EXPECT_TRUE(PasswordStore::Matches(QStringLiteral("Pa55w0rd"), stored));
    // Near misses: other letter case, one character short, a trailing blank, and nothing typed.
    for (const char* typed : {"pa55w0rd", "PA55W0RD", "Pa55w0r", "Pa55w0rd ", ""})
        EXPECT_FALSE(PasswordStore::Matches(QString::fromLatin1(typed), stored)) << typed;
    EXPECT_NE(PasswordStore::Hash(QStringLiteral("Pa55w0rd")), stored) << "every hash has its own salt";
    const QString chinese = QString::fromUtf8("密码");
    EXPECT_TRUE(PasswordStore::Matches(chinese, PasswordStore::Hash(chinese)));
}

TEST(PasswordStoreTest, LegacyPlainValuesCompareWholeAndExact) {
    struct Case {
        const char* typed;
        const char* stored;
        bool matches;
    };
    // An empty stored value matches nothing, not even empty input. `$argon2i` lacks the full hash
    // prefix and is compared as plain text; `$argon2id$` has it, so it counts as a hash and typing
    // the same text does not open it.
    for (const Case& c : {Case{"abc", "abc", true}, Case{"ABC", "abc", false}, Case{"ab", "abc", false},
                          Case{"abcd", "abc", false}, Case{"", "", false}, Case{"x", "", false},
                          Case{"$argon2i", "$argon2i", true}, Case{"$argon2id$", "$argon2id$", false}}) {
        EXPECT_EQ(PasswordStore::Matches(QString::fromLatin1(c.typed), QString::fromLatin1(c.stored)), c.matches)
            << c.typed << " vs " << c.stored;
    }
}

class PasswordFileTest : public TempDirTest {};

TEST_F(PasswordFileTest, SetPasswordStoresAHashTheLoginReadFinds) {
    WriteFile("app_data.ini", "[Link]\nIP=192.168.0.80\n[AllUser]\nbob=legacy\n");
    // The backslash path must reach the same file as `app_data.ini`, which the checks below read
    // by its plain name.
    ASSERT_TRUE(PasswordStore::SetPassword(QStringLiteral(".\\app_data.ini"), "admin", "s3cret"));
    const CIniFile ini(QStringLiteral(".\\app_data.ini"));
    QString stored;
    ini.ReadString("AllUser", "ADMIN", stored);
    EXPECT_TRUE(PasswordStore::IsHashed(stored));
    EXPECT_TRUE(PasswordStore::Matches("s3cret", stored));
    EXPECT_FALSE(ReadFile("app_data.ini").contains("s3cret"));
    EXPECT_EQ(ini.ReadString("Link", "IP"), "192.168.0.80");
    // The new account is added after the existing one, whose plain value stays as it is.
    EXPECT_EQ(ini.ReadSectionEntries("AllUser").first(), "bob=legacy");

    ASSERT_TRUE(PasswordStore::SetPassword(QStringLiteral("fresh.ini"), "op", "1"));
    EXPECT_TRUE(PasswordStore::Matches("1", CIniFile("fresh.ini").ReadString("AllUser", "op")));
    EXPECT_FALSE(PasswordStore::SetPassword(QStringLiteral("fresh.ini"), "", "1"));
    EXPECT_FALSE(PasswordStore::SetPassword(QStringLiteral("fresh.ini"), "op2", ""));
    // Still only `op`: the two refused calls left no entry behind.
    EXPECT_EQ(CIniFile("fresh.ini").ReadSectionEntries("AllUser").size(), 1);
}

} // namespace

/*
 * Pins the account-name rules with a table that maps sample names to the fault Check reports, and
 * shows which spellings IsAdministrator accepts.
 */
#include <gtest/gtest.h>

#include "accountname.h"

namespace {

using accountname::Fault;

TEST(AccountNameTest, RuleTable) {
    struct Case {
        QString name;
        Fault fault;
    };
    // Eight characters pass and nine are TooLong. The characters ';' and '#' are faults only in
    // front: "a;b#" passes while ";bob" does not. U+0085, U+00A0, U+3000 and U+2028 extend the
    // control and blank rules beyond ASCII.
    const std::vector<Case> cases = {
        {"admin", Fault::None},
        {"bob", Fault::None},
        {"a b", Fault::None}, // the accounts page keeps such names; the login refuses them
        {QString::fromUtf8("\xC3\xA9mile"), Fault::None},
        {QString::fromUtf8("张三"), Fault::None},
        {"a;b#", Fault::None},
        {"12345678", Fault::None},
        {"", Fault::Empty},
        {"123456789", Fault::TooLong},
        {"[bob", Fault::Bracket},
        {"bo]b", Fault::Bracket},
        {"a=b", Fault::EqualsSign},
        {";bob", Fault::CommentStart},
        {"#bob", Fault::CommentStart},
        {"bo\tb", Fault::ControlCharacter},
        {"bo\nb", Fault::ControlCharacter},
        {"bob" + QString(QChar(0x85)), Fault::ControlCharacter},
        {" bob", Fault::SurroundingBlank},
        {"bob" + QString(QChar(0x00A0)), Fault::SurroundingBlank},
        {"bob" + QString(QChar(0x3000)), Fault::SurroundingBlank},
        {QString(QChar(0x2028)) + "bob", Fault::SurroundingBlank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(accountname::Check(c.name), c.fault);
        // Ties text to outcome both ways: a fault without a message fails here, and so does a
        // message for None.
        EXPECT_EQ(accountname::Message(c.fault).isEmpty(), c.fault == Fault::None);
    }
}

TEST(AccountNameTest, AdministratorInAnyLetterCaseOnly) {
    for (const char* name : {"admin", "ADMIN", "aDmIn"})
        EXPECT_TRUE(accountname::IsAdministrator(QString::fromLatin1(name))) << name;
    // A trailing blank, ASCII or U+3000, is not trimmed before the comparison, so such a name is
    // not the administrator.
    for (const QString& name : {QStringLiteral("admin "), QStringLiteral("admins"), QStringLiteral("adm1n"),
                                QString("admin" + QString(QChar(0x3000)))})
        EXPECT_FALSE(accountname::IsAdministrator(name)) << name.toStdString();
}

} // namespace

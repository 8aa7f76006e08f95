/*
 * Tests a name against the storage rules in a fixed order and reports the first one broken as a
 * Fault. Explain() and Message() turn that value into text for the command line and the accounts
 * page, so a new fault needs a case in both. Names are judged as given, never trimmed or
 * corrected.
 */
#include "accountname.h"

#include "ininame.h"

#include "uitext.h"
namespace accountname {

Fault Check(const QString& name) {
    // Has to come first: front() and back() below need at least one character.
    if (name.isEmpty())
        return Fault::Empty;
    // size() counts UTF-16 units, so an emoji outside the basic plane takes two: four of them fill
    // the limit of 8, a fifth is refused.
    if (name.size() > kMaxChars)
        return Fault::TooLong;
    if (name.contains(u'[') || name.contains(u']'))
        return Fault::Bracket;
    if (name.contains(u'='))
        return Fault::EqualsSign;
    // Only the first character counts: "#ab" is refused, "a#b" passes.
    if (name.front() == u';' || name.front() == u'#')
        return Fault::CommentStart;
    // Runs before the blank test, so a leading tab is reported as a control character although it
    // is white space too.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return Fault::ControlCharacter;
    // isSpace() is Unicode White_Space: no-break and ideographic spaces too.
    if (name.front().isSpace() || name.back().isSpace())
        return Fault::SurroundingBlank;
    return Fault::None;
}

const char* Explain(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "the name is valid";
    case Fault::Empty:
        return "the user name is empty";
    case Fault::TooLong:
        // The 8 is written out here and in Message(); both texts must follow kMaxChars.
        return "user names have at most 8 characters";
    case Fault::Bracket:
        return "user names cannot contain '[' or ']'";
    case Fault::EqualsSign:
        return "user names cannot contain '='";
    case Fault::CommentStart:
        return "user names cannot start with ';' or '#'";
    case Fault::ControlCharacter:
        return "user names cannot contain control characters (tab, line breaks)";
    case Fault::SurroundingBlank:
        return "user names cannot start or end with a blank of any kind";
    }
    return "invalid user name";
}

QString Message(Fault fault) {
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Empty:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名不能为空！")};
    case Fault::TooLong:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名最多8个字符！")};
    case Fault::Bracket:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名不能包含“[”或“]”！")};
    case Fault::EqualsSign:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名不能包含“=”！")};
    case Fault::CommentStart:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名不能以“;”或“#”开头！")};
    case Fault::ControlCharacter:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名不能包含控制字符！")};
    case Fault::SurroundingBlank:
        return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名首尾不能有空白字符！")};
    }
    return UiText{"AccountName", QT_TRANSLATE_NOOP("AccountName", "用户名无效！")};
}

bool IsAdministrator(const QString& name) {
    // The same comparison the settings files use for non-ASCII keys, so "ADMIN" counts as well.
    return ininame::Same(name, kAdministrator);
}

} // namespace accountname

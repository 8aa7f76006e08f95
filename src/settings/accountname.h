#pragma once

#include <QString>

// The rule an account name must meet to be stored as a key of "AllUser" and of
// the permission files and read back as the same name. The password tool and
// the accounts page both refuse names through it.
namespace accountname {

inline constexpr qsizetype kMaxChars = 8; // what the name fields hold
inline constexpr QLatin1String kAdministrator{"admin"};
// Adding is refused once this many accounts exist (the accounts page and
// xbar-passwd); a file that already holds more keeps them all.
inline constexpr int kMaxAccounts = 9;

enum class Fault {
    None,
    Empty,
    TooLong,          // more than kMaxChars characters
    Bracket,          // '[' or ']' (would read as a section header)
    EqualsSign,       // '=' (would split key and value)
    CommentStart,     // leading ';' or '#' (would read as a comment)
    ControlCharacter, // tab, line breaks and every other control character
    SurroundingBlank, // leading or trailing white space of any kind
};

// The first rule `name` breaks, or Fault::None.
Fault Check(const QString& name);
// One English line for the command-line tool.
const char* Explain(Fault fault);
// The message the accounts page shows.
QString Message(Fault fault);

// The administrator is the account named "admin" in any letter case.
bool IsAdministrator(const QString& name);

} // namespace accountname

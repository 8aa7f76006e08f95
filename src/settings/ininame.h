#pragma once

#include <QString>

// How section and key names of the INI files are matched, in one place: the
// surrounding blanks that are dropped are ASCII space and tab only (the INI
// parser drops no others, so any other white space is part of the name), and
// letter case is ignored for every letter, not only ASCII ones. Account names
// are matched the same way everywhere (login, account list, password tool).
namespace ininame {

QString TrimBlanks(const QString& name);
// Equal after Unicode case folding (names are compared as given, not trimmed).
bool Same(const QString& a, const QString& b);

} // namespace ininame

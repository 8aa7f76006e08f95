#pragma once

#include <QString>

namespace ui {
// Applies "style.qss" of the resource folder to the whole program, if present,
// and the skin's base font.
bool ApplySkinStyleSheet();

// The same with only the rules the login window can use ("login.qss", made
// from "style.qss" when the layouts are generated), falling back to the whole
// sheet when that file is missing. The program starts with it: the sheet's
// other rules, for the main, keyboard and permission windows, are a third of
// the work of showing the login. CompleteSkinStyleSheet() brings in the whole
// sheet before the first of those windows is built.
bool ApplyLoginStyleSheet();

// Applies the whole sheet if the login's part is the one in force; otherwise
// (the whole sheet or none applied) leaves the program's sheet alone.
void CompleteSkinStyleSheet();
} // namespace ui

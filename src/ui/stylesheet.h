#pragma once

#include <QString>

class QWidget;

namespace ui {
// Applies "style.qss" of the resource folder to the whole program, if present,
// and the skin's base font.
bool ApplySkinStyleSheet();

// The same with only the rules the login window can use ("login.qss", made
// from "style.qss" when the layouts are generated), falling back to the whole
// sheet when that file is missing. The program starts with it: reading and
// matching the sheet's other rules, for the main, keyboard and permission
// windows, was about 5 % of the login's start-up instructions.
bool ApplyLoginStyleSheet();

// While the login's part is the program's sheet, gives `window` (before its
// layout is loaded) the whole sheet as its own: it and the windows it opens
// look as under the whole program sheet, and the login window, already on
// screen, is not restyled. Otherwise does nothing.
void GiveWholeStyleSheet(QWidget* window);
} // namespace ui

#pragma once

#include <QString>

namespace ui {
// Applies "style.qss" of the resource folder to the whole program, if present,
// and the skin's base font.
bool ApplySkinStyleSheet();
} // namespace ui

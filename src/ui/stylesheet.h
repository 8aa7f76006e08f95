#pragma once

#include <QString>

namespace ui {
// Applies "style.qss" of the resource folder to the whole program, if present.
bool ApplySkinStyleSheet();
} // namespace ui

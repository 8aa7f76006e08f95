#pragma once

namespace ui {
// Limits the process's font configuration to the folders of the skin's fonts
// (Noto Sans CJK, DejaVu), read from the system's font cache. Call before the
// QApplication is made. Returns false, leaving the system's configuration in
// place, when those fonts are not installed there.
bool UseSkinFonts();
} // namespace ui

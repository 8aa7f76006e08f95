#pragma once

#include <QString>

namespace ui {
// The family of the program's own CJK face: the glyphs of every text the
// program shows by itself, cut from Noto Sans CJK SC at build time
// (tools/subset-font.py) and kept in the fonts folder beside the program.
inline constexpr char kOwnFamily[] = "XBAR Desk UI";
// The system face it is cut from, the fallback for what users type.
inline constexpr char kSystemFamily[] = "Noto Sans CJK SC";
// The file the build writes into that folder.
inline constexpr char kOwnFontFile[] = "xbar-desk-ui.otf";

// Where the program's own face is looked for: "fonts" beside the program,
// else share/xbar-desk/fonts of the installed tree.
QString OwnFontFolder();

// Limits the process's font configuration to the folders of the skin's fonts
// (the program's own face when `ownFonts` holds it, then Noto Sans CJK and
// DejaVu from the system's font cache). Call before the QApplication is made.
// Returns false, leaving the system's configuration in place, when the system
// fonts are not installed.
bool UseSkinFonts(const QString& ownFonts);
bool UseSkinFonts();

// The family the skin's texts are drawn with: the program's own face when
// UseSkinFonts found it, else the system's.
QString SkinFamily();
} // namespace ui

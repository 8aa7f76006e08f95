#include "skinfonts.h"

#include <QDir>
#include <QFileInfo>
#include <fontconfig/fontconfig.h>

#include "workfolder.h"

namespace ui {
namespace {
// The system configuration parses some fifty XML files and lists every
// installed font before the first text is drawn: about a third of the login
// window's start-up. The skin draws with two families only; the cache folders
// are the system's, so nothing is scanned when the caches are current.
// The rendering defaults are the ones the system's configuration adds
// (Debian's 10-hinting-slight, 10-yes-antialias, 11-lcdfilter-default):
// without them fontconfig falls back to full hinting, and the text is drawn
// differently from every other program on the desktop.
// Bold CJK text is drawn from the regular face, emboldened as Qt does for a
// family without a bold face (and as desktops do for most CJK fonts): a second
// Noto Sans CJK face costs some 3 M instructions to open, several hundred KB
// of FreeType's tables and 5-6 MiB of the 20 MB file mapped in, for a handful
// of bold labels. Its look is nearly the same, a little wider.
// The program's own face, cut from Noto Sans CJK SC at build time, comes
// first when it is there: the system face's 19 MB file then stays unread
// (some 7 MiB of its pages were resident, with FreeType's and HarfBuzz's
// tables sized by its 65,000 glyphs). The system face is the fallback for
// characters the program's own texts do not have, such as labels users type,
// and every other family falls back to the two faces in that order.
constexpr const char kOwnFolder[] = "  <dir>%1</dir>\n";
constexpr const char kOwnFallback[] = R"(  <match target="pattern">
    <edit name="family" mode="append_last" binding="strong"><string>%1</string></edit>
    <edit name="family" mode="append_last" binding="strong"><string>%2</string></edit>
  </match>
)";
constexpr const char kConfig[] = R"(<?xml version="1.0"?>
<fontconfig>
%1  <dir>/usr/share/fonts/opentype/noto</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <rejectfont>
      <glob>*/NotoSerif*</glob>
      <glob>*/NotoSansCJK-Bold*</glob>
      <glob>*/DejaVuSerif*</glob>
      <glob>*/DejaVuSansCondensed*</glob>
      <glob>*/DejaVuSans-ExtraLight*</glob>
      <glob>*/DejaVuMath*</glob>
      <pattern><patelt name="family"><string>Noto Sans CJK JP</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans CJK KR</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans CJK TC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans CJK HK</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK SC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK JP</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK KR</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK TC</string></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans Mono CJK HK</string></patelt></pattern>
    </rejectfont>
  </selectfont>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
%2  <match target="pattern">
    <test qual="any" name="family"><string>sans-serif</string></test>
    <edit name="family" mode="assign" binding="same"><string>%3</string></edit>
  </match>
  <match target="pattern">
    <test qual="any" name="family"><string>monospace</string></test>
    <edit name="family" mode="assign" binding="same"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)";

bool HasFamily(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// Set once, before the QApplication is made, and only read after.
bool g_ownFace = false;
} // namespace

QString OwnFontFolder() {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir folder = QFileInfo(program).absoluteDir();
    const QString beside = folder.filePath(QStringLiteral("fonts"));
    if (QFileInfo(QDir(beside).filePath(QLatin1String(kOwnFontFile))).isFile())
        return beside;
    return QDir::cleanPath(
        folder.filePath(QStringLiteral("../share/%1/fonts").arg(QLatin1String(workfolder::kAppFolderName))));
}

bool UseSkinFonts(const QString& ownFonts) {
    const bool own =
        !ownFonts.isEmpty() && QFileInfo(QDir(ownFonts).filePath(QLatin1String(kOwnFontFile))).isFile();
    const QString text = QLatin1String(kConfig).arg(
        own ? QLatin1String(kOwnFolder).arg(QDir(ownFonts).absolutePath().toHtmlEscaped()) : QString(),
        own ? QLatin1String(kOwnFallback).arg(QLatin1String(kOwnFamily), QLatin1String(kSystemFamily))
            : QString(),
        QLatin1String(own ? kOwnFamily : kSystemFamily));
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const QByteArray utf8 = text.toUtf8();
    const bool ok =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(utf8.constData()), FcFalse) &&
        FcConfigBuildFonts(config) && HasFamily(config, kSystemFamily) &&
        HasFamily(config, "DejaVu Sans Mono");
    // A file that fontconfig cannot read is as if it were not there.
    const bool ownFace = ok && own && HasFamily(config, kOwnFamily);
    if (!ok || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    g_ownFace = ownFace;
    return true;
}

bool UseSkinFonts() {
    return UseSkinFonts(OwnFontFolder());
}

QString SkinFamily() {
    return QLatin1String(g_ownFace ? kOwnFamily : kSystemFamily);
}
} // namespace ui

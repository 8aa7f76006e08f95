#include "stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include "optionlook.h"
#include "resourcepath.h"
#include "skinfonts.h"

namespace ui {
namespace {
// The application carries the login's part it was given and the file of the
// whole sheet of the same folder (the skin folder may change before the main
// window is built); both are cleared when the whole sheet replaces the part.
constexpr char kLoginPartProperty[] = "xbarLoginStyleSheet";
constexpr char kWholeSheetProperty[] = "xbarWholeStyleSheetFile";

QString ReadSheet(const QString& file, bool* ok) {
    QFile f(file);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}

bool ApplySheetFile(const QString& name, QString* applied = nullptr) {
    // The base font is the application's rather than a "*" rule of the sheet:
    // a sheet font is set on each widget separately, and each combo box then
    // builds its popup list at once (a third of the time of a large window).
    QFont font(SkinFamily());
    font.setPixelSize(13);
    if (QApplication::font() != font)
        QApplication::setFont(font);
    bool ok = false;
    const QString sheet = ReadSheet(ResolveResource(name), &ok);
    if (!ok)
        return false;
    // The style that draws the options' indicators goes with the sheets.
    UseOptionStyle();
    // Setting the same text again would still restyle every widget.
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
    if (applied)
        *applied = sheet;
    return true;
}
} // namespace

bool ApplySkinStyleSheet() {
    if (!ApplySheetFile(QStringLiteral("style.qss")))
        return false;
    qApp->setProperty(kLoginPartProperty, QVariant());
    qApp->setProperty(kWholeSheetProperty, QVariant());
    return true;
}

bool ApplyLoginStyleSheet() {
    QString part;
    if (!ApplySheetFile(QStringLiteral("login.qss"), &part))
        return ApplySkinStyleSheet();
    qApp->setProperty(kLoginPartProperty, part);
    qApp->setProperty(kWholeSheetProperty, ResolveResource(QStringLiteral("style.qss")));
    return true;
}

void GiveWholeStyleSheet(QWidget* window) {
    const QString part = qApp->property(kLoginPartProperty).toString();
    if (!window || part.isEmpty() || qApp->styleSheet() != part)
        return;
    const QString file = qApp->property(kWholeSheetProperty).toString();
    // Every rule of the program's sheet is in the whole one too, and a
    // window's own sheet takes precedence: the whole sheet decides alone.
    bool ok = false;
    const QString whole = ReadSheet(file, &ok);
    if (ok)
        window->setStyleSheet(whole);
}
} // namespace ui

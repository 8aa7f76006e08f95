#include "stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QFont>

#include "resourcepath.h"

namespace ui {
namespace {
// The login's part as last applied; empty once the whole sheet replaced it.
QString g_loginSheet;

bool ApplySheetFile(const QString& name, QString* applied = nullptr) {
    // The base font is the application's rather than a "*" rule of the sheet:
    // a sheet font is set on each widget separately, and each combo box then
    // builds its popup list at once (a third of the time of a large window).
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    if (QApplication::font() != font)
        QApplication::setFont(font);
    QFile f(ResolveResource(name));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromUtf8(f.readAll());
    // Setting the same text again would still restyle every widget.
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
    if (applied)
        *applied = sheet;
    return true;
}
} // namespace

bool ApplySkinStyleSheet() {
    g_loginSheet.clear();
    return ApplySheetFile(QStringLiteral("style.qss"));
}

bool ApplyLoginStyleSheet() {
    return ApplySheetFile(QStringLiteral("login.qss"), &g_loginSheet) || ApplySkinStyleSheet();
}

void CompleteSkinStyleSheet() {
    if (!g_loginSheet.isEmpty() && qApp->styleSheet() == g_loginSheet)
        ApplySkinStyleSheet();
}
} // namespace ui

#include "stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QFont>

#include "resourcepath.h"

namespace ui {
bool ApplySkinStyleSheet() {
    // The base font is the application's rather than a "*" rule of the sheet:
    // a sheet font is set on each widget separately, and each combo box then
    // builds its popup list at once (a third of the time of a large window).
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    if (QApplication::font() != font)
        QApplication::setFont(font);
    QFile f(ResolveResource(QStringLiteral("style.qss")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
    return true;
}
} // namespace ui

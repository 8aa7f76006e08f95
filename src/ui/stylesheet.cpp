#include "stylesheet.h"

#include <QApplication>
#include <QFile>

#include "resourcepath.h"

namespace ui {
bool ApplySkinStyleSheet() {
    QFile f(ResolveResource(QStringLiteral("style.qss")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
    return true;
}
} // namespace ui

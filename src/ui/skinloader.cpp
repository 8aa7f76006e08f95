#include "skinloader.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QStackedWidget>

#include "optionhooks.h"

std::unique_ptr<CSkinLoader> CSkinLoader::Make() {
    // QUiLoader's constructor loads every plugin in <library path>/designer;
    // without library paths for that moment it loads none. Plugins found
    // before stay known, so restoring the paths scans nothing again.
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    std::unique_ptr<CSkinLoader> loader(new CSkinLoader);
    QCoreApplication::setLibraryPaths(paths);
    return loader;
}

QWidget* CSkinLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
    QWidget* w = nullptr;
    if (className == QLatin1String("QRadioButton"))
        w = new ui::detail::CHookRadio(parent);
    else if (className == QLatin1String("QCheckBox"))
        w = new ui::detail::CHookCheck(parent);
    else if (className == QLatin1String("QPushButton"))
        w = new ui::detail::CHookPush(parent);
    else if (className == QLatin1String("QPlainTextEdit"))
        w = new ui::detail::CLimitedPlainTextEdit(parent);
    if (w) {
        w->setObjectName(name);
        return w;
    }
    w = QUiLoader::createWidget(className, parent, name);
    // The base builds a page of a stacked widget without a parent, and the
    // scroll area moves its content into its viewport: give the page its
    // final parent while it is still empty. Adding it later then moves nothing.
    if (!w)
        return nullptr;
    if (auto* stack = qobject_cast<QStackedWidget*>(parent); stack && !w->parentWidget())
        w->setParent(stack);
    else if (auto* scroll = qobject_cast<QScrollArea*>(parent); scroll && w->parentWidget() == scroll)
        w->setParent(scroll->viewport());
    return w;
}

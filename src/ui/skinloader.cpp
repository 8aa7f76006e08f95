#include "skinloader.h"

#include "optionhooks.h"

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
    if (!w)
        return QUiLoader::createWidget(className, parent, name);
    w->setObjectName(name);
    return w;
}

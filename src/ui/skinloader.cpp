#include "skinloader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QScrollArea>
#include <QStackedWidget>

#include "cellgrid.h"
#include "choicecombo.h"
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

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The layout without the line breaks and indentation between its tags: the
// XML reader hands every such run to the builder as text, and in the large
// layouts they are a third of the file.
QByteArray WithoutIndentation(const QByteArray& xml) {
    QByteArray out(xml.size(), Qt::Uninitialized);
    const char* in = xml.constData();
    const char* const inEnd = in + xml.size();
    char* const first = out.data();
    char* o = first;
    while (in < inEnd) {
        if ((*in == '\n' || *in == '\r') && o > first && o[-1] == '>') {
            const char* next = in;
            while (next < inEnd && IsSpace(*next))
                ++next;
            if (next < inEnd && *next == '<') {
                in = next;
                continue;
            }
        }
        *o++ = *in++;
    }
    out.truncate(o - first);
    return out;
}

} // namespace

QWidget* CSkinLoader::LoadLayout(const QByteArray& xml, QWidget* parent) {
    QByteArray compact = WithoutIndentation(xml);
    QBuffer buffer(&compact);
    buffer.open(QIODevice::ReadOnly);
    return load(&buffer, parent);
}

QWidget* CSkinLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
    QWidget* w = nullptr;
    if (className == QLatin1String("QRadioButton"))
        w = new CSkinRadio(parent);
    else if (className == QLatin1String("QCheckBox"))
        w = new CSkinCheck(parent);
    else if (className == QLatin1String("QPushButton"))
        w = new ui::detail::CHookPush(parent);
    else if (className == QLatin1String("QComboBox"))
        w = new ui::detail::CChoiceCombo(parent);
    else if (className == QLatin1String("QPlainTextEdit"))
        w = new ui::detail::CLimitedPlainTextEdit(parent);
    else if (className == QLatin1String("CCellGrid"))
        w = new CCellGrid(parent);
    if (w) {
        w->setObjectName(name);
    } else {
        w = QUiLoader::createWidget(className, parent, name);
        if (!w)
            return nullptr;
        // The base builds a page of a stacked widget without a parent, and the
        // scroll area moves its content into its viewport: give the page its
        // final parent while it is still empty. Adding it later then moves nothing.
        if (auto* stack = qobject_cast<QStackedWidget*>(parent); stack && !w->parentWidget())
            w->setParent(stack);
        else if (auto* scroll = qobject_cast<QScrollArea*>(parent); scroll && w->parentWidget() == scroll)
            w->setParent(scroll->viewport());
    }
    if (m_created)
        m_created(w);
    return w;
}

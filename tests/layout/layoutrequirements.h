#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// What each layout must provide, written from the window code's point of view
// (names, kinds, counts per matrix size), independently of the generator.
namespace layoutreq {

enum class Kind {
    Button,    // QPushButton, not checkable
    Option,    // checkable button: radio, check box or checkable push button
    Combo,     // QComboBox
    Line,      // QLineEdit: edits and one-line rich edits
    Text,      // QPlainTextEdit: the multi-line rich edits
    Label,     // QLabel
    List,      // QTreeWidget
    Tab,       // QStackedWidget
    Container, // any QWidget
};

struct Control {
    QString name;
    Kind kind;
};

// Control `name` lies on page `page` of tab layout `stack`.
struct Placement {
    QString stack;
    int page;
    QString name;
};

struct Layout {
    QString file; // as the program names it, relative to the resource folder
    std::vector<Control> controls;
    std::vector<QStringList> groups;                 // options that form one exclusive group each
    QStringList ungrouped;                           // options that toggle on their own
    std::vector<std::pair<QString, int>> stackPages; // tab layout and its page count
    std::vector<Placement> placements;
    QSize maxSize; // the window must fit in this
};

Layout LoginLayout();
Layout MainLayout(int matrixSize);
Layout PermitLayout(int options);
Layout KeyboardLayout(int options);
std::vector<Layout> AllLayouts();

const char* KindName(Kind kind);
// Names a layout in test output.
void PrintTo(const Layout& layout, std::ostream* os);

} // namespace layoutreq

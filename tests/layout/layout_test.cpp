// Reads every generated layout through the UI layer and checks it against the
// controls the windows rely on: names, kinds, per-size counts, option groups,
// pages, window attributes and size.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "cellgrid.h"
#include "layoutrequirements.h"
#include "resourcepath.h"
#include "skinwindow.h"
#include "stylesheet.h"
#include "testdir.h"

using layoutreq::Kind;
using layoutreq::Layout;

namespace {

// The empty Notify drops whatever the base window reports, so a click made by a test changes only
// the state the buttons keep themselves and starts no window logic.
class CProbeWindow : public CSkinWindow {
protected:
    void Notify(const QString&, QWidget*) override {}
};

// Each case tests by inheritance, so a subclass of the expected widget passes too. A null widget
// fails for every kind, because qobject_cast returns null for null and Container compares with
// nullptr. The checkable flag separates Button from Option: a checkable QPushButton is an Option
// and never a Button, while an Option may also be a check box or radio button.
bool HasKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Kind::Button: {
        auto* b = qobject_cast<QPushButton*>(w);
        return b && !b->isCheckable();
    }
    case Kind::Option: {
        auto* b = qobject_cast<QAbstractButton*>(w);
        return b && b->isCheckable();
    }
    case Kind::Combo:
        return qobject_cast<QComboBox*>(w);
    case Kind::Line:
        return qobject_cast<QLineEdit*>(w);
    case Kind::Text:
        return qobject_cast<QPlainTextEdit*>(w);
    case Kind::Label:
        return qobject_cast<QLabel*>(w);
    case Kind::List:
        return qobject_cast<QTreeWidget*>(w);
    case Kind::Tab:
        return qobject_cast<QStackedWidget*>(w);
    case Kind::Container:
        return w != nullptr;
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new Kind is left out.
    return false;
}

// Qt offers two ways to make options exclusive: autoExclusive, which works among siblings under
// one parent, and membership of an exclusive QButtonGroup. Either counts, so a layout may use
// whichever suits where its buttons sit.
bool IsGrouped(const QAbstractButton* b) {
    return b->autoExclusive() || (b->group() && b->group()->exclusive());
}

// Names the generator gives to structure, and Qt's own inner widgets.
bool IsInternalName(const QString& name) {
    return name.isEmpty() || name.startsWith(QLatin1String("__")) || name.startsWith(QLatin1String("qt_"));
}

// Builds a fresh window from the parameter's file for each test, so clicks made in one test never
// reach the next. The tests look controls up by name through m_window and compare them with the
// lists in GetParam().
class LayoutTest : public TempDirTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        m_window = std::make_unique<CProbeWindow>();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // m_window and m_root without checking them again.
        ASSERT_TRUE(m_window->Create(GetParam().file)) << qPrintable(GetParam().file);
        // An empty name matches any child, so this takes the first direct child widget, which
        // holds the layout's size and window attributes.
        m_root = m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(m_root, nullptr);
    }

    // Returns null both when the name is missing and when the control is not a button, so callers
    // must assert on the result before using it.
    QAbstractButton* Option(const QString& name) const {
        return qobject_cast<QAbstractButton*>(m_window->FindControl(name));
    }

    // Checked state of every option of the window.
    QHash<QAbstractButton*, bool> OptionStates() const {
        // The search is recursive and ignores visibility, so options on stack pages that are not
        // current are included. The keys are plain pointers and hold only while m_window lives.
        QHash<QAbstractButton*, bool> states;
        for (auto* b : m_window->findChildren<QAbstractButton*>())
            if (b->isCheckable())
                states.insert(b, b->isChecked());
        return states;
    }

    std::unique_ptr<CProbeWindow> m_window;
    // Owned by m_window as its child; it must not be deleted here.
    QWidget* m_root = nullptr;
};

TEST_P(LayoutTest, ProvidesEveryControlWithItsKind) {
    // Faults are gathered and reported together, so one run lists everything wrong with a layout
    // instead of stopping at the first.
    QStringList faults;
    for (const auto& c : GetParam().controls) {
        QWidget* w = m_window->FindControl(c.name);
        // The null check must come first, since the later branches use w. The window is never
        // shown here, so isVisible() would be false throughout; isHidden() tells only of a control
        // that is itself hidden, not of one whose parent is off screen.
        if (!w)
            faults << c.name + " missing";
        else if (!HasKind(w, c.kind))
            faults << QString("%1 is a %2, not a %3")
                          .arg(c.name, w->metaObject()->className(), layoutreq::KindName(c.kind));
        else if (w->isHidden())
            faults << c.name + " is hidden";
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join('\n'));
}

// Handlers match names by parts ("res_", "audio", "v" and "_", "input"), so a
// stray named control could be taken for one of theirs.
TEST_P(LayoutTest, NamesAreUniqueAndNoneStray) {
    // The required names are put in a set for the stray check below. Names that are required but
    // absent are left to the test above.
    QSet<QString> required;
    for (const auto& c : GetParam().controls)
        required.insert(c.name);
    QHash<QString, int> seen;
    QStringList faults;
    for (auto* o : m_window->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // A new key starts at 0, so the count equals 2 exactly once and a name used three times is
        // still reported once. This covers all objects, including layouts and button groups, and
        // names beginning with "__" as well.
        if (++seen[name] == 2)
            faults << name + " appears more than once";
        // Only widgets can be stray controls. Structural names are exempt here although they had
        // to be unique above.
        if (o->isWidgetType() && !IsInternalName(name) && !required.contains(name))
            faults << name + " is not a control of this window";
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join('\n'));
}

// Clicks each member of each group in turn and compares all options of the window before and
// after. A layout without groups, such as the login window, passes with nothing to do.
TEST_P(LayoutTest, GroupedOptionsSelectOneAtATime) {
    for (const auto& group : GetParam().groups) {
        std::vector<QAbstractButton*> members;
        for (const auto& name : group) {
            auto* b = Option(name);
            ASSERT_NE(b, nullptr) << qPrintable(name);
            EXPECT_TRUE(IsGrouped(b)) << qPrintable(name) << " is not in an exclusive group";
            members.push_back(b);
        }
        for (auto* m : members) {
            // Taken anew before each click, because the previous member's click has already moved
            // the selection.
            auto before = OptionStates();
            // click() needs no visible window but does nothing on a disabled button, so a disabled
            // option that was not already selected fails the next check.
            m->click();
            EXPECT_TRUE(m->isChecked()) << qPrintable(m->objectName());
            auto after = OptionStates();
            for (auto it = after.begin(); it != after.end(); ++it) {
                if (it.key() == m)
                    continue;
                // Other members of the group must be off whatever they were before; options
                // outside it must keep the state they had, which shows that two groups are not
                // joined by mistake.
                if (group.contains(it.key()->objectName()))
                    EXPECT_FALSE(it.value()) << qPrintable(it.key()->objectName())
                                             << " stays selected beside " << qPrintable(m->objectName());
                else
                    EXPECT_EQ(it.value(), before.value(it.key()))
                        << "selecting " << qPrintable(m->objectName()) << " changed "
                        << qPrintable(it.key()->objectName());
            }
        }
    }
}

// Clicks each option twice: the first click must change it and nothing else, the second must bring
// it back. The window is thus in its earlier state again before the next name is tried.
TEST_P(LayoutTest, UngroupedOptionsToggleAlone) {
    for (const auto& name : GetParam().ungrouped) {
        auto* b = Option(name);
        ASSERT_NE(b, nullptr) << qPrintable(name);
        EXPECT_FALSE(IsGrouped(b)) << qPrintable(name) << " is grouped";
        const auto before = OptionStates();
        b->click();
        auto after = OptionStates();
        EXPECT_NE(after.value(b), before.value(b)) << qPrintable(name) << " did not toggle";
        // The clicked option is the one entry allowed to differ, so it is taken out before the
        // rest are compared.
        after.remove(b);
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_EQ(it.value(), before.value(it.key()))
                << "toggling " << qPrintable(name) << " changed " << qPrintable(it.key()->objectName());
        b->click();
        EXPECT_EQ(b->isChecked(), before.value(b)) << qPrintable(name) << " did not toggle back";
    }
}

// Checks the page counts and the starting page first, then the place of each listed control.
TEST_P(LayoutTest, ControlsLieOnTheirPages) {
    for (const auto& [stackName, pages] : GetParam().stackPages) {
        auto* stack = qobject_cast<QStackedWidget*>(m_window->FindControl(stackName));
        ASSERT_NE(stack, nullptr) << qPrintable(stackName);
        EXPECT_EQ(stack->count(), pages) << qPrintable(stackName);
        EXPECT_EQ(stack->currentIndex(), 0) << qPrintable(stackName);
    }
    for (const auto& p : GetParam().placements) {
        auto* stack = qobject_cast<QStackedWidget*>(m_window->FindControl(p.stack));
        QWidget* w = m_window->FindControl(p.name);
        ASSERT_TRUE(stack && w) << qPrintable(p.name);
        // widget() returns null for an index past the last page, and the next check calls through
        // that pointer, so a page number out of range has to end the test here.
        ASSERT_LT(p.page, stack->count()) << qPrintable(p.name);
        // isAncestorOf accepts any depth, so containers between the page and the control do not
        // matter.
        EXPECT_TRUE(stack->widget(p.page)->isAncestorOf(w))
            << qPrintable(p.name) << " is not on page " << p.page << " of " << qPrintable(p.stack);
    }
}

TEST_P(LayoutTest, FitsTheScreenAndCarriesTheFrameAttributes) {
    const QSize limit = GetParam().maxSize;
    // Sizes as the program shows them: with its style sheet and font.
    const QFont font = QApplication::font();
    ASSERT_TRUE(ui::ApplySkinStyleSheet());
    // Has to be measured while the sheet is in force, since padding and font change what the
    // content needs. The sheet and font belong to the whole application, so they are put back
    // before the remaining checks and the next test.
    const QSize least = m_root->minimumSizeHint();
    qApp->setStyleSheet(QString());
    QApplication::setFont(font);

    for (const char* attr : {"captionHeight", "sizeBox", "roundCorner"}) {
        bool ok = false;
        // toInt clears ok for a property that does not exist as well as for text that is no
        // number, which a plain 0 could not tell apart.
        m_root->property(attr).toInt(&ok);
        EXPECT_TRUE(ok) << attr << " missing or not a number";
    }
    EXPECT_GT(m_window->CaptionHeight(), 0);
    // Integer division: under a root 720 high the caption may be at most 179.
    EXPECT_LT(m_window->CaptionHeight(), m_root->height() / 4);
    EXPECT_GE(m_window->SizeBox(), 0);
    EXPECT_GE(m_window->RoundCorner(), 0);

    EXPECT_LE(m_root->width(), limit.width());
    EXPECT_LE(m_root->height(), limit.height());
    // The layout must be able to shrink to the window's size, or the window
    // would grow past the screen when shown.
    EXPECT_LE(least.width(), m_root->width()) << "content needs " << least.width() << " px";
    EXPECT_LE(least.height(), m_root->height()) << "content needs " << least.height() << " px";
}

// googletest allows only letters, digits and underscores in these names and wants them unique, so
// the folder and extension are cut off: ".\\main_ui\\main_ui_16.xml" becomes "main_ui_16".
std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
    QString name = info.param.file;
    name.remove(QLatin1String(".\\main_ui\\")).remove(QLatin1String(".xml"));
    return name.toStdString();
}

// Runs the six parameterised tests above once for each of the fourteen layouts, 84 tests in all.
INSTANTIATE_TEST_SUITE_P(Generated, LayoutTest, ::testing::ValuesIn(layoutreq::AllLayouts()), LayoutName);

class LayoutDetailTest : public TempDirTest {};

// The output keys are named in reverse; each shows the digit it types.
TEST_F(LayoutDetailTest, KeypadKeysShowTheDigitsTheyType) {
    CProbeWindow w;
    ASSERT_TRUE(w.Create(".\\main_ui\\main_ui_16.xml"));
    // The output key named n shows (11 - n) mod 10: choose_out9 shows 2, choose_out1 shows 0 and
    // choose_out0 shows 1. Input keys show the digit in their name.
    const struct {
        const char* input;
        const char* output;
        const char* digit;
    } keys[] = {{"choose_in1", "choose_out0", "1"}, {"choose_in2", "choose_out9", "2"},
                {"choose_in3", "choose_out8", "3"}, {"choose_in4", "choose_out7", "4"},
                {"choose_in5", "choose_out6", "5"}, {"choose_in6", "choose_out5", "6"},
                {"choose_in7", "choose_out4", "7"}, {"choose_in8", "choose_out3", "8"},
                {"choose_in9", "choose_out2", "9"}, {"choose_in0", "choose_out1", "0"}};
    for (const auto& k : keys) {
        auto* in = w.FindControlAs<QPushButton>(k.input);
        auto* out = w.FindControlAs<QPushButton>(k.output);
        ASSERT_TRUE(in && out) << k.input;
        EXPECT_EQ(in->text(), k.digit) << k.input;
        EXPECT_EQ(out->text(), k.digit) << k.output;
    }
}

TEST_F(LayoutDetailTest, PasswordFieldsHideAndUserListHasTwoColumns) {
    CProbeWindow login;
    ASSERT_TRUE(login.Create("login.xml"));
    auto* password = login.FindControlAs<QLineEdit>("password");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // isVisibleTo asks whether the control would appear if the window were shown, so a hidden
    // container between the two fails as well and the window need not be opened.
    for (const char* name : {"matrix_type", "matrix_type_txt", "username", "password", "login", "close_login",
                             "exit", "changeskinbtn", "insertimagebtn", "testrichedit"})
        EXPECT_TRUE(login.FindControl(name)->isVisibleTo(&login)) << name;

    CProbeWindow main;
    ASSERT_TRUE(main.Create(".\\main_ui\\main_ui_144.xml"));
    auto* list = main.FindControlAs<QTreeWidget>("userlist");
    ASSERT_NE(list, nullptr);
    // Fatal, because the header texts below are read by column.
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8("用户名"));
    EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("权限"));
    EXPECT_FALSE(list->rootIsDecorated());
}

// The channel cells of the paged pages have no widget of their own: their grid
// draws them, in the colours its skin's sheet gives it. Each skin's cells are
// drawn in the cell colour, and the gaps between them are not.
TEST_F(LayoutDetailTest, ChannelCellsAreDrawnInEachSkinsColours) {
    const QString start = ui::GetResourcePath();
    // Runs on every way out, including a failed ASSERT. The path and font are copied before a skin
    // is applied, so later tests get back the starting state.
    const auto restore = qScopeGuard([start, font = QApplication::font()] {
        ui::SetResourcePath(start);
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    QList<QColor> backgrounds;
    // The dark skin, and the light one of the program's folder.
    for (const QString& skin : {start, QStringLiteral(XBAR_RUNTIME_DIR)}) {
        SCOPED_TRACE(skin.toStdString());
        ui::SetResourcePath(skin);
        ASSERT_TRUE(ui::ApplySkinStyleSheet());
        CProbeWindow w;
        ASSERT_TRUE(w.Create(".\\main_ui\\main_ui_144.xml"));
        auto* stack = w.FindControlAs<QStackedWidget>("switch");
        ASSERT_NE(stack, nullptr);
        // Qt applies a sheet to a widget when it is polished, at the latest on first showing. The
        // window is therefore shown here and each page made current below before its grid's
        // colours are read.
        w.show();
        int grids = 0;
        for (int page = 0; page < stack->count(); ++page) {
            stack->setCurrentIndex(page);
            for (auto* grid : stack->widget(page)->findChildren<CCellGrid*>()) {
                ++grids;
                const QColor cell = grid->cellBackground;
                ASSERT_TRUE(cell.isValid() && grid->cellBorder.isValid());
                backgrounds << cell;
                const QList<QRect> cells = grid->CellRects();
                // A 144 matrix shows 8 card slots of 4 channels on a page, so each grid has 32
                // cells.
                ASSERT_EQ(cells.size(), 32) << qPrintable(grid->parentWidget()->objectName());
                const QImage image = grid->grab().toImage();
                // Inside the first cell, left of its number, and below it in
                // the gap between two rows.
                const QRect first = cells.first();
                EXPECT_EQ(image.pixelColor(first.left() + 5, first.center().y()), cell);
                EXPECT_NE(image.pixelColor(first.left() + 5, first.bottom() + 4), cell);
            }
        }
        // Resolutions, the audio of both sides, VGA out and VGA in.
        EXPECT_EQ(grids, 5);
    }
    // Five grids in each of two skins. With the count settled, the first entry belongs to the
    // first skin and the last to the second, so comparing them shows that the colour follows the
    // skin.
    ASSERT_EQ(backgrounds.size(), 10);
    EXPECT_NE(backgrounds.first(), backgrounds.last());
}

// Qt reports a sheet it cannot read only as a warning, at polish time, and a
// "qproperty-" for a control without that property likewise.
QStringList g_styleWarnings;

// Qt takes a plain function pointer as handler, so the result goes to a variable outside the
// function. While it is installed, messages that do not match are dropped.
void CollectStyleWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && (message.contains(QLatin1String("style"), Qt::CaseInsensitive) ||
                                 message.contains(QLatin1String("does not have a property"))))
        g_styleWarnings << message;
}

TEST_F(LayoutDetailTest, StyleSheetParsesForEveryWindow) {
    const QFont font = QApplication::font();
    g_styleWarnings.clear();
    // Installed before the sheet is applied, so that warnings given during that call are caught
    // too.
    const QtMessageHandler previous = qInstallMessageHandler(CollectStyleWarnings);
    ASSERT_TRUE(ui::ApplySkinStyleSheet());
    for (const char* file : {"login.xml", ".\\main_ui\\main_ui_144.xml", ".\\main_ui\\keyboard_control.xml",
                             ".\\main_ui\\main_ui_permit.xml"}) {
        // Made and destroyed within the loop while the collector is in place; grab() renders the
        // window, and so polishes its widgets, without showing it.
        CProbeWindow w;
        ASSERT_TRUE(w.Create(file)) << file;
        (void)w.grab();
    }
    qApp->setStyleSheet(QString());
    QApplication::setFont(font);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_styleWarnings.isEmpty()) << qPrintable(g_styleWarnings.join('\n'));
}

} // namespace

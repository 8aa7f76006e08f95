// Notification orders of the UI layer against real Qt widgets.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

#include "controls.h"
#include "layoutpages.h"
#include "recorders.h"
#include "resourcepath.h"
#include "skinwindow.h"
#include "testdir.h"

namespace {

// Layout of the fixture's window; the tests look controls up by these names. It covers several
// kinds of selectable button: opt_a and opt_b are radio buttons that exclude each other because
// they share a parent, tick and key stand alone, and in1 and in2 sit in different parents, so only
// the named button group __inputs ties them together. Moving one of them to another container can
// change what a test proves.
const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Probe</class>
 <widget class="QWidget" name="probe_root">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>
  <property name="captionHeight" stdset="0"><number>30</number></property>
  <layout class="QVBoxLayout">
   <item><widget class="QWidget" name="__group">
     <layout class="QHBoxLayout">
      <item><widget class="QRadioButton" name="opt_a"><property name="text"><string>A</string></property></widget></item>
      <item><widget class="QRadioButton" name="opt_b"><property name="text"><string>B</string></property></widget></item>
     </layout>
   </widget></item>
   <item><widget class="QCheckBox" name="tick"/></item>
   <item><widget class="QPushButton" name="key">
     <property name="checkable"><bool>true</bool></property>
   </widget></item>
   <item><widget class="QPushButton" name="plain"/></item>
   <item><widget class="QComboBox" name="combo"/></item>
   <item><widget class="QTreeWidget" name="list">
     <property name="columnCount"><number>2</number></property>
   </widget></item>
   <item><widget class="QLineEdit" name="edit"/></item>
   <item><widget class="QPlainTextEdit" name="area"/></item>
   <item><widget class="QWidget" name="__page1">
     <layout class="QHBoxLayout">
      <item><widget class="QPushButton" name="in1">
        <property name="checkable"><bool>true</bool></property>
        <attribute name="buttonGroup"><string notr="true">__inputs</string></attribute>
      </widget></item>
     </layout>
   </widget></item>
   <item><widget class="QWidget" name="__page2">
     <layout class="QHBoxLayout">
      <item><widget class="QPushButton" name="in2">
        <property name="checkable"><bool>true</bool></property>
        <attribute name="buttonGroup"><string notr="true">__inputs</string></attribute>
      </widget></item>
     </layout>
   </widget></item>
  </layout>
 </widget>
 <buttongroups><buttongroup name="__inputs"/></buttongroups>
</ui>
)";

// One notification together with the sender's selection at the moment it was delivered. The flag
// must be stored then, because it can change straight after: a click on an unselected option
// records false, and the selectchanged that follows records true.
struct Event {
    QString type;
    QString sender;
    bool selectedAtThatMoment;
    // Lets a test compare whole vectors of events, so a missing, extra or reordered notification
    // fails just as a wrong one does.
    bool operator==(const Event& o) const {
        return type == o.type && sender == o.sender && selectedAtThatMoment == o.selectedAtThatMoment;
    }
};

// Makes gtest print an event readably when a comparison fails, for example click:opt_b:0. It has
// to stay in the namespace of Event, since gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.type.toStdString() << ":" << e.sender.toStdString() << ":" << e.selectedAtThatMoment;
}

// A window that keeps every notification it gets in order of arrival, so that tests can check
// sequences and not just end states.
class CProbeWindow : public CSkinWindow {
public:
    std::vector<Event> events;
    // Optional reaction of a test to a notification, run inside Notify. When left empty, events
    // are only recorded.
    std::function<void(const QString&, QWidget*)> onNotify;

protected:
    // The sender is dereferenced, so it must not be null, whatever the type of the notification.
    void Notify(const QString& type, QWidget* sender) override {
        // Recorded before onNotify runs, so a handler that changes the selection does not alter
        // the flag stored for the event it is reacting to.
        events.push_back({type, sender->objectName(), ui::IsSelected(sender)});
        if (onNotify)
            onNotify(type, sender);
    }
};

class SkinWindowTest : public TempDirTest {
protected:
    // The order matters: the base class comes first, then the layout file is written and the
    // resource path set to its folder, because Create is given a bare file name that has to
    // resolve there.
    void SetUp() override {
        TempDirTest::SetUp();
        WriteFile("probe.xml", kLayout);
        ui::SetResourcePath(m_dir.path());
        ASSERT_TRUE(wnd.Create("probe.xml"));
        wnd.ShowWindow(true);
        // The first show delivers windowinit; dropping it lets each test start from an empty list.
        wnd.events.clear();
    }
    QAbstractButton* Button(const char* name) { return wnd.FindControlAs<QAbstractButton>(name); }
    // Pressed on the indicator: a radio or check box takes clicks only on its indicator and text.
    void Click(const char* name) {
        QAbstractButton* b = Button(name);
        // Six pixels from the left edge and halfway down, which lands on the indicator of a radio
        // or check box and is just as good for a push button.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    CProbeWindow wnd;
};

// Uses a window of its own, because the fixture's one has already been shown and has had its
// events cleared. Showing, hiding and showing again must still leave a single event.
TEST_F(SkinWindowTest, WindowInitArrivesOnceBeforeFirstShow) {
    CProbeWindow w;
    ASSERT_TRUE(w.Create("probe.xml"));
    w.ShowWindow(true);
    w.ShowWindow(false);
    w.ShowWindow(true);
    ASSERT_EQ(w.events.size(), 1u);
    EXPECT_EQ(w.events[0].type, "windowinit");
}

TEST_F(SkinWindowTest, OptionOrders) {
    // Each row: what to click, what must be reported, in order, with the
    // clicked option's selection as the handler saw it.
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        std::vector<Event> expectedTail;
    };
    const std::vector<Case> cases = {
        {"grouped option: click first, then only the new one reports",
         {"opt_a", "opt_b"},
         {{"click", "opt_b", false}, {"selectchanged", "opt_b", true}}},
        {"grouped option clicked again: click only", {"opt_a", "opt_a"}, {{"click", "opt_a", true}}},
        {"ungrouped option toggles on",
         {"tick"},
         {{"click", "tick", false}, {"selectchanged", "tick", true}}},
        {"ungrouped option toggles off and reports it",
         {"tick", "tick"},
         {{"click", "tick", true}, {"selectchanged", "tick", false}}},
        {"checkable push button behaves as an ungrouped option",
         {"key"},
         {{"click", "key", false}, {"selectchanged", "key", true}}},
        {"plain button reports one click", {"plain"}, {{"click", "plain", false}}},
    };
    // The fixture's window is reused for every row, so each row starts by deselecting the options.
    // Whatever that reports does not matter, as the events are cleared before each click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"opt_a", "opt_b", "tick", "key"})
            ui::SetSelected(wnd.FindControl(n), false);
        for (const char* n : c.clicks) {
            // Only the last click of a row is judged. For tick clicked twice, the first click's
            // events are dropped and the second must give click with true, then selectchanged with
            // false.
            wnd.events.clear();
            Click(n);
        }
        // The full list is compared, so an extra selectchanged from opt_a losing its selection to
        // opt_b would fail the grouped row.
        EXPECT_EQ(wnd.events, c.expectedTail);
    }
}

// Five calls give four events and no click among them. Selecting opt_b also takes the selection
// from opt_a without a report, and deselecting opt_b is silent, while the ungrouped tick reports
// both directions.
TEST_F(SkinWindowTest, ProgrammaticSelectionReportsLikeTheOperators) {
    ui::SetSelected(wnd.FindControl("opt_a"), true);
    ui::SetSelected(wnd.FindControl("opt_b"), true);
    // A grouped option may be deselected by code; that reports nothing.
    ui::SetSelected(wnd.FindControl("opt_b"), false);
    ui::SetSelected(wnd.FindControl("tick"), true);
    ui::SetSelected(wnd.FindControl("tick"), false);
    const std::vector<Event> expected = {{"selectchanged", "opt_a", true},
                                         {"selectchanged", "opt_b", true},
                                         {"selectchanged", "tick", true},
                                         {"selectchanged", "tick", false}};
    EXPECT_EQ(wnd.events, expected);
    EXPECT_FALSE(ui::IsSelected(wnd.FindControl("opt_a")));
    // Checks that the silent deselection really took effect. Qt by itself refuses to uncheck the
    // checked button of an exclusive group, so ui::SetSelected has to get past that.
    EXPECT_FALSE(ui::IsSelected(wnd.FindControl("opt_b")));
}

TEST_F(SkinWindowTest, ButtonGroupAcrossContainersIsOneGroup) {
    // Channel keys spread over several pages share one exclusive button group.
    Click("in1");
    // Drops the events of the click on in1, leaving those of the move from in1 to in2.
    wnd.events.clear();
    Click("in2");
    const std::vector<Event> expected = {{"click", "in2", false}, {"selectchanged", "in2", true}};
    EXPECT_EQ(wnd.events, expected);
    EXPECT_FALSE(ui::IsSelected(wnd.FindControl("in1")));
    ui::SetSelected(wnd.FindControl("in2"), false); // a reset clears the group
    EXPECT_FALSE(ui::IsSelected(wnd.FindControl("in2")));
    // After the reset no button of the group is selected, and a click must still be able to select
    // one.
    Click("in1");
    EXPECT_TRUE(ui::IsSelected(wnd.FindControl("in1")));
}

// Each option starts selected. A plain click would turn key off, but the handler has already
// turned it off during the click notification, so the click's own toggle turns it on again.
// Toggling must therefore start from the state the handler leaves, not from the one before the
// click.
TEST_F(SkinWindowTest, HandlerThatDeselectsDuringClickLeavesTheOptionSelected) {
    // A keypad deselects a channel button inside its click; the click then selects it.
    wnd.onNotify = [](const QString& type, QWidget* sender) {
        if (type == "click")
            ui::SetSelected(sender, false);
    };
    // One option of each kind: a lone toggle, a radio button grouped by its parent, and a button
    // in a named group.
    for (const char* name : {"key", "opt_a", "in1"}) {
        SCOPED_TRACE(name);
        ui::SetSelected(wnd.FindControl(name), true);
        Click(name);
        EXPECT_TRUE(ui::IsSelected(wnd.FindControl(name)));
    }
}

TEST_F(SkinWindowTest, ComboReportsEveryChangeButNotTheFill) {
    QWidget* combo = wnd.FindControl("combo");
    for (const char* t : {"8*8", "16*16", "32*32"})
        ui::ComboAddItem(combo, t);
    // A plain QComboBox makes the first item current when items are added to an empty box. Filling
    // through ui::ComboAddItem must instead leave the index at -1, the text empty and the window
    // unnotified.
    EXPECT_TRUE(wnd.events.empty());
    EXPECT_EQ(ui::ComboCurSel(combo), -1);
    EXPECT_EQ(ui::GetText(combo), "");

    ui::ComboSelectItem(combo, 1);
    EXPECT_EQ(ui::GetText(combo), "16*16");
    auto* cb = qobject_cast<QComboBox*>(combo);
    cb->setCurrentIndex(2); // as the popup does
    // There are three items, so index 13 is refused: the call returns false and the selection
    // stays at 2. Index -1 on the next line is valid and clears the selection.
    EXPECT_FALSE(ui::ComboSelectItem(combo, 13));
    ui::ComboSelectItem(combo, -1);
    // The three changes are to 1, to 2 and to -1; the refused index adds no event. It makes no
    // difference whether the change came through the ui function or from the combo itself.
    ASSERT_EQ(wnd.events.size(), 3u);
    for (const auto& e : wnd.events)
        EXPECT_EQ(e.type, "itemselect");
    EXPECT_EQ(ui::ComboCurSel(combo), -1);
}

TEST_F(SkinWindowTest, ListRowsAndSelection) {
    QWidget* list = wnd.FindControl("list");
    ui::ListAddRow(list, {"admin", "Admin"});
    ui::ListAddRow(list, {"bob", "User"});
    // Adding rows selects none of them, so the single event counted further down belongs to
    // setCurrentItem.
    EXPECT_EQ(ui::ListCurSel(list), -1);
    qobject_cast<QTreeWidget*>(list)->setCurrentItem(qobject_cast<QTreeWidget*>(list)->topLevelItem(1));
    EXPECT_EQ(ui::ListCurSel(list), 1);
    EXPECT_EQ(ui::ListCellText(list, 1, 0), "bob");
    // Counted before the list is emptied, so this test says nothing about what ui::ListRemoveAll
    // may report.
    ASSERT_EQ(wnd.events.size(), 1u);
    EXPECT_EQ(wnd.events[0].type, "itemselect");
    ui::ListRemoveAll(list);
    EXPECT_EQ(ui::ListCount(list), 0);
    EXPECT_EQ(ui::ListCurSel(list), -1);
}

TEST_F(SkinWindowTest, TextLimitsAndAppend) {
    QWidget* edit = wnd.FindControl("edit");
    ui::SetLimitText(edit, 8);
    // Ten keys are typed against a limit of 8, so the last two are lost.
    QTest::keyClicks(edit, "abcdefghij");
    EXPECT_EQ(ui::GetText(edit), "abcdefgh");

    QWidget* area = wnd.FindControl("area");
    ui::SetLimitText(area, 9);
    // The limit also cuts text set by code: 12 characters become the first 9.
    ui::SetText(area, "0123456789AB");
    EXPECT_EQ(ui::GetText(area), "012345678");
    // Zero lifts the limit. The final text below has 18 characters, twice what the old limit of 9
    // would let through.
    ui::SetLimitText(area, 0);
    ui::SetText(area, "AV: 1->2");
    ui::AppendText(area, "\r\nnext");
    EXPECT_EQ(ui::GetText(area), "AV: 1->2\nnext");
    // A line break split over two calls, with the carriage return ending one and the line feed
    // starting the next, must still give one new line and not a blank line between next and last.
    ui::AppendText(area, "\r");
    ui::AppendText(area, "\nlast");
    EXPECT_EQ(ui::GetText(area), "AV: 1->2\nnext\nlast");
}

// A layout that cannot be loaded is reported to the operator, and the window
// that has no controls is never shown: no empty frame without a way out.
TEST_F(SkinWindowTest, MissingOrBrokenLayoutIsReportedAndNeverShown) {
    ScopedRecorder rec;
    // Cut off inside a tag, so the file exists but cannot be parsed. The other name, nothere.xml,
    // is never written.
    WriteFile("broken.xml", "<ui><widget class=");
    for (const char* name : {"nothere.xml", "broken.xml"}) {
        SCOPED_TRACE(name);
        // The recorder outlives each window, so it is emptied to let the size check below count
        // one box per failed Create.
        rec->boxes.clear();
        CProbeWindow w;
        EXPECT_FALSE(w.Create(name));
        EXPECT_FALSE(w.HasLayout());
        EXPECT_EQ(w.FindControl("opt_a"), nullptr);
        ASSERT_EQ(rec->boxes.size(), 1u);
        // The message must name the full path in the platform's own notation, not just the name
        // passed to Create.
        EXPECT_EQ(rec->boxes[0].text,
                  CSkinWindow::kLayoutFaultText.arg(QDir::toNativeSeparators(Path(name))));
        w.ShowWindow(true);
        // Qt's own show() is tried as well as ShowWindow, since either could otherwise bring up
        // the empty frame. With nothing shown, windowinit must not arrive either.
        w.show();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.events.empty());
    }
}

TEST_F(SkinWindowTest, BackslashNamesAndNullControlsAreHarmless) {
    WriteFile("sub/x.xml", "");
    // The backslashes and the leading dot must resolve to the same path as sub/x.xml under the
    // resource folder.
    EXPECT_EQ(ui::ResolveResource(".\\sub\\x.xml"), Path("sub/x.xml"));
    ui::SetText(nullptr, "x");
    ui::SetSelected(nullptr, true);
    EXPECT_EQ(ui::GetText(nullptr), "");
    EXPECT_EQ(wnd.FindControl("no_such_control"), nullptr);
}

// The page index beside a layout is used only for that very layout: one edited
// by hand since, or beside a damaged index, loads as written.
TEST_F(SkinWindowTest, ALayoutEditedAfterItsPageIndexLoadsAsWritten) {
    // A stack of two pages: a holds first and is built with the window, b holds second and waits
    // until it is needed.
    const QByteArray layout =
        R"(<ui version="4.0"><widget class="QWidget" name="w"><layout class="QVBoxLayout"><item>)"
        R"(<widget class="QStackedWidget" name="s"><widget class="QWidget" name="a">)"
        R"(<widget class="QPushButton" name="first"/></widget><widget class="QWidget" name="b">)"
        R"(<widget class="QPushButton" name="second"/></widget></widget></item></layout></widget></ui>)";
    const QByteArray index = layoutpages::WritePageIndex(layout);
    ASSERT_FALSE(index.isEmpty());
    WriteFile("paged.xml", layout);
    WriteFile("paged.xml.pages", index);
    // The replacement is as long as the original word, so file size and page positions still fit
    // the index; comparing lengths would not reveal the edit.
    WriteFile("edited.xml", QByteArray(layout).replace("second", "latter"));
    WriteFile("edited.xml.pages", index);
    WriteFile("damaged.xml", layout);
    // Loses its last three bytes, while the layout beside it is intact.
    WriteFile("damaged.xml.pages", index.left(index.size() - 3));
    const struct {
        const char* file;
        const char* later; // the control of the page that waits
    } cases[] = {{"paged.xml", "second"}, {"edited.xml", "latter"}, {"damaged.xml", "second"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CProbeWindow w;
        w.SetBuildPagesOnDemand(true);
        ASSERT_TRUE(w.Create(c.file));
        // The page split has to work in each case, even where the index cannot be used: one page
        // waits after Create, and the lookup on the next line builds it.
        EXPECT_EQ(w.WaitingPageCount(), 1);
        EXPECT_NE(w.FindControl(c.later), nullptr);
        EXPECT_EQ(w.WaitingPageCount(), 0);
        EXPECT_NE(w.FindControl("first"), nullptr);
        // Looks for the word the file does not contain. For edited.xml that is second, which would
        // turn up if the page had come from the layout as it was before the edit.
        EXPECT_EQ(w.FindControl(QByteArray("second") == c.later ? "latter" : "second"), nullptr);
    }
}

// Every window layout the build generates has its index beside it, and the
// index splits it as reading the layout does.
TEST(GeneratedPageIndexTest, EveryWindowLayoutHasItsOwn) {
    QDirIterator it(QStringLiteral(XBAR_SKIN_DIR "/main_ui"), {QStringLiteral("*.xml")}, QDir::Files);
    int layouts = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile layoutFile(path), indexFile(layoutpages::PageIndexPath(path));
        ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
        ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
        const QByteArray layout = layoutFile.readAll();
        // Both ways of splitting return an optional, checked before use. The comparison then
        // covers the skeleton and, page by page, the document and the names in it.
        const auto byIndex = layoutpages::SplitByIndex(layout, indexFile.readAll());
        const auto byReading = layoutpages::SplitStackPages(layout);
        ASSERT_TRUE(byIndex && byReading);
        EXPECT_EQ(byIndex->skeleton, byReading->skeleton);
        ASSERT_EQ(byIndex->pages.size(), byReading->pages.size());
        for (size_t i = 0; i < byIndex->pages.size(); ++i) {
            EXPECT_EQ(byIndex->pages[i].document, byReading->pages[i].document);
            EXPECT_EQ(byIndex->pages[i].names, byReading->pages[i].names);
        }
        ++layouts;
    }
    // Without this the test would pass on an empty or misplaced folder, having compared nothing.
    EXPECT_GT(layouts, 0);
}

// The main window's pages other than the first are built on demand; to the
// window's users every control must be there as in the layout built whole.
class PagesOnDemandTest : public TempDirTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
        // Must be set before Create. The second window keeps the default and serves as the
        // reference for the same layout.
        lazy.SetBuildPagesOnDemand(true);
        ASSERT_TRUE(lazy.Create(GetParam()));
        ASSERT_TRUE(whole.Create(GetParam()));
    }

    // Each named control's class and the page of "switch" holding it (-1: none).
    static QMap<QString, QPair<QString, int>> Controls(CProbeWindow& w) {
        // Sees only pages that are already built, so a window with waiting pages needs
        // BuildAllPages first. The result is ordered by name, which makes the comparison
        // independent of the order in which pages were built.
        auto* stack = w.FindControlAs<QStackedWidget>(QStringLiteral("switch"));
        QMap<QString, QPair<QString, int>> controls;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            // Leaves out widgets without a name, containers whose names start with two
            // underscores, and the helper widgets Qt creates inside its own controls under qt_
            // names.
            if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("__")) ||
                c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            int page = -1;
            for (int i = 0; stack && i < stack->count(); ++i)
                if (stack->widget(i)->isAncestorOf(c))
                    page = i;
            // If two controls share a name, the one found later replaces the earlier.
            controls.insert(c->objectName(), {QString::fromLatin1(c->metaObject()->className()), page});
        }
        return controls;
    }

    // Pages of "switch" besides the first, which is built with the window.
    int LaterPages() { return whole.FindControlAs<QStackedWidget>(QStringLiteral("switch"))->count() - 1; }

    CProbeWindow lazy, whole;
};

TEST_P(PagesOnDemandTest, EveryControlIsWhereTheLayoutPutsIt) {
    // Guarantees that pages 4 and 5, which these tests address by index, exist in each layout.
    ASSERT_GE(LaterPages(), 7);
    EXPECT_EQ(lazy.WaitingPageCount(), LaterPages());
    EXPECT_EQ(whole.WaitingPageCount(), 0);

    // Looking a control up builds its page, and that page only.
    auto* target = lazy.FindControlAs<QCheckBox>(QStringLiteral("edid_in3"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(lazy.WaitingPageCount(), LaterPages() - 1);
    EXPECT_TRUE(
        lazy.FindControlAs<QStackedWidget>(QStringLiteral("switch"))->widget(4)->isAncestorOf(target));
    EXPECT_EQ(lazy.FindControl(QStringLiteral("no_such_control")), nullptr);
    // A failed lookup must not build pages while searching: the count is the same as before it.
    EXPECT_EQ(lazy.WaitingPageCount(), LaterPages() - 1);

    lazy.BuildAllPages();
    EXPECT_EQ(lazy.WaitingPageCount(), 0);
    // A control that is missing, of another class or on another page in the window built late
    // shows up as a difference here.
    EXPECT_EQ(Controls(lazy), Controls(whole));
    // The window keeps its size limits: a page built late does not make it jump.
    EXPECT_EQ(lazy.minimumSizeHint(), whole.minimumSizeHint());
    EXPECT_EQ(lazy.sizeHint(), whole.sizeHint());
}

TEST_P(PagesOnDemandTest, AShownPageIsBuiltBeforeItIsPaintedAndReports) {
    auto* stack = lazy.FindControlAs<QStackedWidget>(QStringLiteral("switch"));
    // The count is checked before audio2 is looked up, because that lookup could build the page
    // itself and hide a failure here.
    ui::TabSelectItem(stack, 5);
    // Built as it became the current page, not by a lookup.
    EXPECT_EQ(lazy.WaitingPageCount(), LaterPages() - 1);
    lazy.ShowWindow(true);
    // The click below needs a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lazy));
    QAbstractButton* option = lazy.FindControlAs<QAbstractButton>(QStringLiteral("audio2"));
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isVisible());
    // Removes the windowinit of the first show, so that the events are those of the click.
    lazy.events.clear();
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    EXPECT_EQ(lazy.events,
              (std::vector<Event>{{"click", "audio2", false}, {"selectchanged", "audio2", true}}));
}

TEST_P(PagesOnDemandTest, WaitingPagesAreBuiltOnceTheWindowIsOnScreen) {
    lazy.ShowWindow(true);
    // No control is looked up and no page selected, so showing the window must itself set the
    // building going. The wait runs the event loop and ends as soon as no page is left, or fails
    // after ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lazy.WaitingPageCount() == 0; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(MainLayouts, PagesOnDemandTest,
                         ::testing::Values("main_ui/main_ui_8.xml", "main_ui/main_ui_144.xml"));

} // namespace

// A wheel over a combo, or a key pressed on a closed one, chooses nothing: on
// every combo of every layout the selection stays and nothing is reported.
// Only a choice in the opened list is the operator's.
TEST(ChoiceComboTest, OnlyAChoiceInTheOpenedListChanges) {
    ScopedRecorder rec;
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    QStringList layouts;
    for (QDirIterator it(QStringLiteral(XBAR_SKIN_DIR), {QStringLiteral("*.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        layouts << QDir(QStringLiteral(XBAR_SKIN_DIR)).relativeFilePath(it.next());
    // Keeps the loops below from passing without having opened a layout.
    ASSERT_FALSE(layouts.isEmpty());
    struct Stray {
        const char* what;
        std::function<void(QComboBox*)> act;
    };
    // Sends one notch, 120 units of angle, straight to the combo with the pointer at its centre. A
    // negative delta turns the wheel down.
    auto wheel = [](QComboBox* c, int delta) {
        const QPointF at(c->width() / 2.0, c->height() / 2.0);
        QWheelEvent e(at, c->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &e);
    };
    const std::vector<Stray> strays = {
        {"wheel down", [&](QComboBox* c) { wheel(c, -120); }},
        {"wheel up", [&](QComboBox* c) { wheel(c, 120); }},
        {"key Down", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Down); }},
        {"key Up", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Up); }},
        {"key End", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_End); }},
        {"key Home", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Home); }},
        {"key PageDown", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_PageDown); }},
        {"first letter of an item", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_H); }},
    };
    int combos = 0;
    for (const QString& layout : layouts) {
        CProbeWindow window;
        ASSERT_TRUE(window.Create(layout)) << qPrintable(layout);
        // Combos on pages still waiting would not be found by findChildren.
        window.BuildAllPages();
        window.ShowWindow(true);
        for (QComboBox* combo : window.findChildren<QComboBox*>()) {
            SCOPED_TRACE((layout + QLatin1Char(' ') + combo->objectName()).toStdString());
            combo->clear();
            combo->addItems({QStringLiteral("1024x768"), QStringLiteral("HDMI"), QStringLiteral("VGA")});
            // The middle of three items leaves room both ways, so a step up or down, or a jump to
            // either end, would show as a changed index.
            combo->setCurrentIndex(1);
            // Refilling the combo and setting its index may report changes of their own, which are
            // not under test.
            window.events.clear();
            for (const Stray& s : strays) {
                combo->setFocus();
                s.act(combo);
                // A key may open the list, which is allowed. It is closed again so that the next
                // action also meets a closed combo.
                if (combo->view()->isVisible())
                    combo->hidePopup();
                EXPECT_EQ(combo->currentIndex(), 1) << s.what;
            }
            EXPECT_TRUE(window.events.empty());

            // The keys open the list; a choice made in it is reported once.
            QTest::keyClick(combo, Qt::Key_Down);
            ASSERT_TRUE(combo->view()->isVisible());
            // The list opens at the current item, 1; Down moves to 2 and Return takes it, giving
            // index 2 and a single itemselect.
            QTest::keyClick(combo->view(), Qt::Key_Down);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            EXPECT_EQ(combo->currentIndex(), 2);
            ASSERT_EQ(window.events.size(), 1u);
            EXPECT_EQ(window.events[0].type, "itemselect");
            ++combos;
        }
    }
    EXPECT_GT(combos, 0);
}

// The routing page, the routing kept across runs and the labels' CSV import,
// with real widgets offscreen and real files in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "channellabels.h"
#include "crosspointgrid.h"
#include "croutingpage.h"
#include "routingsession.h"
#include "croutingstate.h"
#include "ilinkops.h"
#include "keyboardtally.h"
#include "labelstore.h"
#include "pacedsender.h"
#include "recorders.h"
#include "routingtablemodel.h"
#include "testdir.h"

namespace {

class RecordingLink : public ILinkOps {
public:
    bool IsLinkOpen() const override { return open; }
    void SendCommand(const QString& text) override { sent << text; }
    void SendBytes(const uint8_t*, size_t) override {}
    bool open = true;
    QStringList sent;
};

class RoutingPageTest : public TempDirTest {
protected:
    // The texts the list shows for output `out`.
    QString Cell(CRoutingPage& page, int out, int column) {
        return page.TableModel().index(out - 1, column).data().toString();
    }
    std::int64_t m_nNow = 1'700'000'000'000;
};

TEST_F(RoutingPageTest, ShowsWhatTheMatrixReportsWithLabelsAndFilters) {
    WriteFile("label_name.ini", "[Device]\ninputname3=CAM-3\noutputname12=WALL\n");
    RecordingLink link;
    const auto session = TestSession(16, link);
    CRoutingState& state = *session->Routing();
    state.clock = [this] { return m_nNow; };
    CRoutingPage page(*session);
    page.SetLabels(labelstore::Read(16));
    page.resize(1000, 600);
    page.show();

    EXPECT_EQ(Cell(page, 12, CRoutingTableModel::InputColumn), "unknown");
    state.OnLine("AV: 3->12,13");
    state.OnLine("AV: 1->2->3"); // malformed: nothing
    page.TableModel().Flush();
    EXPECT_EQ(Cell(page, 12, CRoutingTableModel::OutputLabelColumn), "WALL");
    EXPECT_EQ(Cell(page, 12, CRoutingTableModel::InputColumn), "3");
    EXPECT_EQ(Cell(page, 12, CRoutingTableModel::InputLabelColumn), "CAM-3");
    EXPECT_EQ(Cell(page, 12, CRoutingTableModel::ByColumn), "matrix");
    EXPECT_EQ(Cell(page, 11, CRoutingTableModel::InputColumn), "unknown");

    auto* filter = page.findChild<QLineEdit*>("routing_filter");
    auto* list = page.findChild<QTableView*>("routing_list");
    for (auto [text, rows] : {std::pair{"cam", 2}, {"wall", 1}, {"12", 1}, {"3", 3}, {"", 16}}) {
        filter->setText(QString::fromUtf8(text));
        EXPECT_EQ(list->model()->rowCount(), rows) << text;
    }

    // The grid lights the crosspoint of each routed output.
    CCrosspointGrid* grid = page.Grid();
    ASSERT_TRUE(grid);
    const QImage shot = grid->grab().toImage();
    const QRect lit = grid->CellRect(12, 3), dark = grid->CellRect(12, 4);
    EXPECT_NE(shot.pixelColor(lit.center()), shot.pixelColor(dark.center()));
}

TEST_F(RoutingPageTest, TakeSendsTheKeypadsCommandsWithItsPacing) {
    ScopedRecorder rec;
    RecordingLink link;
    const auto session = TestSession(144, link);
    CRoutingState& state = *session->Routing();
    CRoutingPage page(*session);
    EXPECT_EQ(page.Grid(), nullptr); // a list only at this size

    page.findChild<QPushButton*>("routing_take")->click();
    EXPECT_EQ(rec->BoxTexts(), QStringList{"请选择对应的输出端口"});
    page.SelectOutputs({1, 3, 5, 7, 9, 11});
    page.findChild<QPushButton*>("routing_take")->click();
    EXPECT_EQ(rec->BoxTexts().last(), "未选择输入源！");
    page.SelectInput(3);
    link.open = false;
    page.Take();
    EXPECT_EQ(rec->BoxTexts().last(), "网络异常，发送数据失败！");
    EXPECT_TRUE(link.sent.isEmpty());

    link.open = true;
    page.Take();
    EXPECT_EQ(link.sent, QStringList{"3,1,3,3,3,5,3,7,Y"});
    ASSERT_TRUE(rec->FireTimer(CPacedSender::kTimerId));
    EXPECT_EQ(link.sent, (QStringList{"3,1,3,3,3,5,3,7,Y", "3,9,3,11,Y"}));
    // Sent is not routed: the matrix has not said so.
    EXPECT_EQ(Cell(page, 1, CRoutingTableModel::InputColumn), "unknown");

    page.SelectOutputs({140, 141, 142});
    page.SelectInput(144);
    page.Take();
    EXPECT_EQ(link.sent.last(), "144,140~142,Y");
}

TEST_F(RoutingPageTest, ClicksOnTheGridPickOutputsAndInput) {
    RecordingLink link;
    const auto session = TestSession(8, link);
    CRoutingState& state = *session->Routing();
    CRoutingPage page(*session);
    CCrosspointGrid* grid = page.Grid();
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(2, 5).center());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->CellRect(4, 6).center());
    EXPECT_EQ(page.SelectedOutputs(), (std::set<int>{2, 4}));
    EXPECT_EQ(page.SelectedInput(), 6);
    page.Take();
    EXPECT_EQ(link.sent, QStringList{"6,2,6,4,Y"});
}

TEST_F(RoutingPageTest, ChangesAreShownOnceAFrame) {
    RecordingLink link;
    const auto session = TestSession(144, link);
    CRoutingState& state = *session->Routing();
    CRoutingPage page(*session);
    QSignalSpy shown(&page.TableModel(), &CRoutingTableModel::outputsShown);
    for (int i = 0; i < 500; ++i)
        state.OnLine("AV: " + std::to_string(i % 144 + 1) + "->" + std::to_string(i % 100 + 20));
    state.OnLine("AV: 7->All");
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().at(0).toInt(), 1);
    EXPECT_EQ(shown.first().at(1).toInt(), 144);
    EXPECT_EQ(Cell(page, 144, CRoutingTableModel::InputColumn), "7");
}

// The list repaints only the cells a change alters; what it shows must still
// be the routing after every line, including a change undone within one frame
// after the list was drawn in between.
TEST_F(RoutingPageTest, TheListOnScreenIsTheRoutingAfterEveryLine) {
    RecordingLink link;
    const auto session = TestSession(144, link);
    CRoutingState& state = *session->Routing();
    state.clock = [this] { return m_nNow; };
    CRoutingPage page(*session);
    page.SetLabels(labelstore::Labels{});
    page.resize(1000, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* list = page.findChild<QTableView*>("routing_list");
    // What is on the screen against the list drawn afresh.
    auto onScreenIsFresh = [&] {
        page.TableModel().Flush();
        // Rows a filter lets in are laid out on a zero timer, then painted.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QWidget* view = list->viewport();
        const QRect at(view->mapTo(&page, QPoint(0, 0)), view->size());
        const QImage screen =
            page.screen()->grabWindow(page.winId(), at.x(), at.y(), at.width(), at.height()).toImage();
        const QImage fresh = view->grab().toImage();
        return screen.convertToFormat(QImage::Format_RGB32) == fresh.convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(onScreenIsFresh());
    struct Step {
        const char* what;
        std::vector<std::string> lines;
        std::int64_t laterMs = 0;
        bool drawnBetween = false; // the list drawn after the first line, before the others
    };
    const std::vector<Step> steps{
        {"every output", {"AV: 3->All"}},
        {"one output", {"AV: 5->7"}},
        {"another every output", {"AV: 4->All"}, 400},
        {"a change undone within the frame", {"AV: 9->2", "AV: 4->2"}, 0, true},
        {"the same input a second later", {"AV: 4->2"}, 1000},
        {"a range, a second later", {"AV: 6->10,11,12"}, 1000},
        {"this console's TAKE", {"AV: 8->6"}},
    };
    for (const Step& step : steps) {
        m_nNow += step.laterMs;
        if (std::string(step.what) == "this console's TAKE")
            state.NoteSent(QStringLiteral("8,6,Y"), QStringLiteral("admin"));
        for (size_t i = 0; i < step.lines.size(); ++i) {
            state.OnLine(step.lines[i]);
            if (step.drawnBetween && i == 0)
                list->viewport()->repaint();
        }
        EXPECT_TRUE(onScreenIsFresh()) << step.what;
    }
    EXPECT_EQ(Cell(page, 6, CRoutingTableModel::ByColumn), "admin");
    EXPECT_EQ(Cell(page, 2, CRoutingTableModel::InputColumn), "4");

    // A typed filter follows the matrix: rows come and go with their input.
    page.findChild<QLineEdit*>("routing_filter")->setText(QStringLiteral("6"));
    EXPECT_EQ(list->model()->rowCount(), 4); // output 6, and 10 to 12 carrying input 6
    for (auto [line, rows] : {std::pair{"AV: 6->20,21", 6}, {"AV: 1->10", 5}}) {
        state.OnLine(line);
        EXPECT_TRUE(onScreenIsFresh()) << line;
        EXPECT_EQ(list->model()->rowCount(), rows) << line;
    }
}

TEST_F(RoutingPageTest, RoutingAndScenesAreKeptAcrossRestarts) {
    QString key; // the matrix the session's link settings name
    {
        RecordingLink link;
        const auto session = TestSession(16, link);
        CRoutingState& state = *session->Routing();
        key = state.MatrixKey();
        state.clock = [this] { return m_nNow; };
        state.NoteSent("4,2,Y", "admin");
        state.OnLine("AV: 4->2");
        state.OnLine("AV: 9->All");
        state.OnLine("AV: 4->2");
        state.OnLine("Save To F3");
        state.OnLine("AV: 1->1");
    } // saved on the way out
    ASSERT_TRUE(QFile::exists("routing_state.ini"));
    {
        RecordingLink link;
        const auto session = TestSession(16, link);
        CRoutingState& state = *session->Routing();
        CRoutingPage page(*session);
        EXPECT_EQ(Cell(page, 1, CRoutingTableModel::InputColumn), "1");
        EXPECT_TRUE(Cell(page, 1, CRoutingTableModel::ChangedColumn).startsWith("last known "));
        state.OnLine("AV: 1->1");
        EXPECT_FALSE(Cell(page, 1, CRoutingTableModel::ChangedColumn).startsWith("last known"));
        state.OnLine("Recall From F3");
        EXPECT_EQ(Cell(page, 2, CRoutingTableModel::InputColumn), "4");
        EXPECT_EQ(Cell(page, 16, CRoutingTableModel::InputColumn), "9");
    }
    // A smaller console keeps its own part and leaves the rest of the file alone.
    { CRoutingState small(8, key); }
    CRoutingState again(16, key);
    EXPECT_EQ(again.Model().Output(16).input, 9);
}

// The interval's write runs beside the window; one that fails keeps what it
// held for the next write, and a write at the end waits for one running.
TEST_F(RoutingPageTest, BackgroundWritesKeepWhatFailed) {
    {
        CRoutingState state(16);
        state.OnLine("AV: 5->3");
        // A folder where the file goes: the interval's write fails.
        ASSERT_TRUE(QDir().mkdir("routing_state.ini"));
        QTest::qWait(CRoutingState::kSaveDelayMs + 300);
        ASSERT_TRUE(QDir().rmdir("routing_state.ini"));
        state.OnLine("AV: 6->4");
        // The next interval writes both, the failed output as well.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("routing_state.ini"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(CRoutingState(16).Model().Output(3).input, 5, 10000);
        EXPECT_EQ(CRoutingState(16).Model().Output(4).input, 6);
        state.OnLine("AV: 7->5");
    } // the last change written on the way out
    EXPECT_EQ(CRoutingState(16).Model().Output(5).input, 7);
}

TEST_F(RoutingPageTest, CsvImportWritesAllOrNothing) {
    const QByteArray before = "[Device]\ninputname1=OLD\n";
    WriteFile("label_name.ini", before);
    const auto refused = labelstore::Prepare("channel,side,label\n1,input,NEW\n2,sideways,X\n", 16);
    EXPECT_FALSE(refused.read.Accepted());
    EXPECT_EQ(ReadFile("label_name.ini"), before);

    const auto accepted =
        labelstore::Prepare("channel,side,label\n1,input,OLD\n2,output,PROJ\n1,output,\n", 16);
    ASSERT_TRUE(accepted.read.Accepted());
    ASSERT_EQ(accepted.changes.size(), 1u);
    EXPECT_EQ(accepted.changes[0].entry.label, "PROJ");
    ASSERT_TRUE(labelstore::Write(accepted.read.entries));
    const labelstore::Labels labels = labelstore::Read(16);
    EXPECT_EQ(labels.Of(labels::Side::Input, 1), "OLD");
    EXPECT_EQ(labels.Of(labels::Side::Output, 2), "PROJ");
    // Exported and imported again: no change.
    ASSERT_TRUE(labelstore::Export(Path("labels.csv"), 16));
    const auto back = labelstore::Prepare(ReadFile("labels.csv"), 16);
    EXPECT_TRUE(back.read.Accepted());
    EXPECT_EQ(back.read.entries.size(), 32u);
    EXPECT_TRUE(back.changes.empty());
}

// The page's import: a refused file is named row by row and writes nothing; an
// accepted one says what would change and writes only when the user agrees.
TEST_F(RoutingPageTest, ImportButtonShowsChangesAndWritesOnlyOnConsent) {
    ScopedRecorder rec;
    const QByteArray before = "[Device]\ninputname1=OLD\n";
    WriteFile("label_name.ini", before);
    WriteFile("bad.csv", "channel,side,label\n1,input,NEW\n2,sideways,X\n17,output,Y\n");
    WriteFile("good.csv", "channel,side,label\n1,input,CAM-1\n2,output,PROJ\n");
    RecordingLink link;
    const auto session = TestSession(16, link);
    CRoutingState& state = *session->Routing();
    CRoutingPage page(*session);
    CChannelLabels& labels = *session->Labels();
    QSignalSpy changed(&labels, &CChannelLabels::labelsImported);

    rec->chooserAnswers = {Path("bad.csv")};
    page.findChild<QPushButton*>("routing_import_labels")->click();
    ASSERT_EQ(rec->boxes.size(), 1u);
    EXPECT_TRUE(rec->boxes[0].text.contains("未导入任何标签，2 行有误")) << rec->boxes[0].text.toStdString();
    EXPECT_TRUE(rec->confirms.empty());
    EXPECT_EQ(ReadFile("label_name.ini"), before);

    for (bool agree : {false, true}) {
        rec->boxes.clear();
        rec->confirms.clear();
        rec->confirmAnswer = agree;
        rec->chooserAnswers = {Path("good.csv")};
        page.ImportLabels();
        ASSERT_EQ(rec->confirms.size(), 1u);
        const QString question = rec->confirms[0].text;
        EXPECT_TRUE(question.contains("\"OLD\" → \"CAM-1\"")) << question.toStdString();
        EXPECT_TRUE(question.contains("\"\" → \"PROJ\"")) << question.toStdString();
        EXPECT_TRUE(rec->boxes.empty());
        EXPECT_EQ(ReadFile("label_name.ini") == before, !agree);
    }
    EXPECT_EQ(changed.count(), 1);
    page.TableModel().Flush();
    EXPECT_EQ(Cell(page, 2, CRoutingTableModel::OutputLabelColumn), "PROJ");

    // The export writes where the user chose; cancelling writes nothing.
    rec->chooserAnswers = {};
    page.findChild<QPushButton*>("routing_export_labels")->click();
    EXPECT_FALSE(QFile::exists(Path("out.csv")));
    rec->chooserAnswers = {Path("out.csv")};
    page.ExportLabels();
    EXPECT_TRUE(ReadFile("out.csv").contains("1,input,CAM-1"));
}

// The keyboard window's tally: a key the user may not use shows nothing, and
// choosing an input outlines exactly the usable outputs that carry it.
TEST_F(RoutingPageTest, KeyboardTallyShowsOnlyUsableKeys) {
    CRoutingState state(8);
    QWidget window;
    for (const char* side : {"input", "output"})
        for (int k = 1; k <= 4; ++k) {
            auto* key = new QPushButton(&window);
            key->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(side)).arg(k));
            key->setCheckable(true);
            key->setAutoExclusive(QLatin1String(side) == QLatin1String("input"));
        }
    window.findChild<QPushButton*>("output3")->setEnabled(false); // withheld from this user
    CKeyboardTally tally(state, &window, 4, labelstore::Labels{});

    state.OnLine("AV: 2->1,3,4");
    state.OnLine("AV: 1->2");
    const std::vector<std::pair<int, QString>> corners{{1, "← 2"}, {2, "← 1"}, {3, ""}, {4, "← 2"}};
    for (const auto& [output, corner] : corners)
        EXPECT_EQ(tally.CornerText(output), corner) << output;

    window.findChild<QPushButton*>("input2")->click();
    EXPECT_EQ(tally.LitInput(), 2);
    for (const auto& [output, lit] :
         std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, true}})
        EXPECT_EQ(tally.IsLit(output), lit) << output;
    // A change elsewhere moves the outline with it.
    state.OnLine("AV: 2->2");
    EXPECT_TRUE(tally.IsLit(2));
    // Cleared as the window clears a choice after TAKE.
    auto* input2 = window.findChild<QPushButton*>("input2");
    input2->setAutoExclusive(false);
    input2->setChecked(false);
    EXPECT_EQ(tally.LitInput(), 0);
    EXPECT_FALSE(tally.IsLit(1));

    // The window withholds keys as it initialises, possibly after the tally was made.
    window.findChild<QPushButton*>("output4")->setEnabled(false);
    EXPECT_EQ(tally.CornerText(4), QString());
}

// The keys of a page out of view are restyled when it comes into view: lit by
// an "All" meanwhile, they look as lit as those that were in view.
TEST_F(RoutingPageTest, KeysOutOfViewShowTheirTallyWhenTurnedTo) {
    CRoutingState state(8);
    QWidget window;
    window.setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #101010; background: #303030; }"
                                        "QPushButton[carrying=\"true\"] { border: 3px solid #f5b83d; }"));
    auto* pages = new QStackedWidget(&window);
    pages->setGeometry(0, 0, 200, 100);
    for (int k = 1; k <= 4; ++k) {
        QWidget* page = k % 2 ? new QWidget : pages->widget(pages->count() - 1);
        if (k % 2)
            pages->addWidget(page);
        auto* key = new QPushButton(page);
        key->setObjectName(QStringLiteral("output%1").arg(k));
        key->setGeometry(10, 10, 80, 40);
        key->setMinimumWidth(96);
        auto* input = new QPushButton(&window);
        input->setObjectName(QStringLiteral("input%1").arg(k));
        input->setCheckable(true);
        input->hide();
    }
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CKeyboardTally tally(state, &window, 4, labelstore::Labels{});
    window.findChild<QPushButton*>("input1")->setChecked(true);
    auto shot = [&](int k) {
        return window.findChild<QPushButton*>(QStringLiteral("output%1").arg(k))->grab().toImage();
    };
    // Output 1 in view, 3 on the page out of view; 2 shares output 1's page.
    state.OnLine("AV: 1->1,3");
    state.OnLine("AV: 2->2,4");
    QApplication::processEvents();
    const QImage litInView = shot(1);
    EXPECT_NE(litInView, shot(2));
    pages->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(tally.IsLit(3));
    EXPECT_EQ(shot(3), litInView);
    EXPECT_NE(shot(4), litInView);
    // And back: unlit while out of view, plain when turned to again.
    state.OnLine("AV: 2->All");
    pages->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(shot(1), shot(2));
}

} // namespace

namespace {

class RoutingStateFileTest : public TempDirTest {};

// A routing_state.ini that cannot be written is said once a run, however many
// saves fail after it; the routing stays in memory and is saved once it can be.
TEST_F(RoutingStateFileTest, AFailedWriteIsSaidOnce) {
    ASSERT_TRUE(QDir().mkdir(Path("routing_state.ini")));
    CRoutingState state(8);
    QSignalSpy failed(&state, &CRoutingState::writeFailed);
    state.OnLine("AV: 3->5");
    ASSERT_TRUE(failed.wait(CRoutingState::kSaveDelayMs * 5));
    EXPECT_EQ(failed.front().front().toString(), QStringLiteral("./routing_state.ini"));
    state.OnLine("AV: 4->6");
    QTest::qWait(CRoutingState::kSaveDelayMs * 2);
    EXPECT_EQ(failed.size(), 1);
    EXPECT_FALSE(state.Save());

    ASSERT_TRUE(QDir().rmdir(Path("routing_state.ini")));
    EXPECT_TRUE(state.Save());
    const CRoutingState restarted(8);
    EXPECT_EQ(restarted.Model().Output(5).input, 3);
    EXPECT_EQ(restarted.Model().Output(6).input, 4);
    EXPECT_EQ(failed.size(), 1);
}

} // namespace

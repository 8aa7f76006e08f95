// What the operator sees of the routing besides the list: the keypad's tally
// of its last route, the alarm of a protected output switched elsewhere, the
// last known routing of each matrix, and the grid and list at their sizes.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "alarmbanner.h"
#include "crosspointgrid.h"
#include "croutingpage.h"
#include "routingsession.h"
#include "croutingstate.h"
#include "ilinkops.h"
#include "keypadtally.h"
#include "protectedalarm.h"
#include "protectedoutputs.h"
#include "routingstate.h"
#include "routingtablemodel.h"
#include "testdir.h"

namespace {

class NoLink : public ILinkOps {
public:
    bool IsLinkOpen() const override { return true; }
    void SendCommand(const QString& text) override { sent << text; }
    void SendBytes(const uint8_t*, size_t) override {}
    QStringList sent;
};

using OperatorViewsTest = TempDirTest;

// After TAKE the fields clear; the tally keeps the route until the next one,
// marked when the matrix has not reported it within a second.
TEST_F(OperatorViewsTest, KeypadTallyKeepsTheLastRouteAndSaysWhenItIsUnanswered) {
    struct Case {
        const char* what;
        const char* before; // a report before the TAKE, or none
        const char* answer; // the matrix's report after it, or none
        const char* keyed;  // what the output field holds afterwards
        const char* tally;
    };
    const Case cases[] = {
        // First: the folder holds no last known routing yet, so nothing is known from before.
        {"undone after the answer", nullptr, "AV: 3->12|Undo OK.", "", "12 ← unknown"},
        {"answered", nullptr, "AV: 3->12", "", "12 WALL ← 3 CAM-3"},
        {"answered without a change (it carried that input already)", "AV: 3->12", "AV: 3->12", "",
         "12 WALL ← 3 CAM-3"},
        {"no answer within a second", nullptr, nullptr, "", "12 WALL ← 3 CAM-3 (已发送，矩阵尚未应答)"},
        {"switched elsewhere after the answer", nullptr, "AV: 3->12|AV: 9->12", "", "12 ← 9"},
        {"an output keyed meanwhile shows its own tally", nullptr, "AV: 3->12", "5", "5 ← unknown"},
    };
    labelstore::Labels labels;
    labels.inputs = QStringList{"", "", "", "CAM-3"};
    labels.outputs = QStringList(13);
    labels.outputs[12] = "WALL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRoutingState state(16);
        QLineEdit field;
        QLabel shown;
        CKeypadTally tally(state, &field, &shown, labels);
        if (c.before)
            state.OnLine(c.before);
        tally.OnSwitchSent(3, 12);
        if (c.answer)
            for (const QString& line : QString::fromUtf8(c.answer).split('|'))
                state.OnLine(line.toStdString());
        field.setText(QString::fromUtf8(c.keyed));
        if (!c.answer) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown.text() != "12 WALL ← 3 CAM-3"; }, 5000));
        }
        EXPECT_EQ(shown.text().toStdString(), c.tally);
    }
}

// Only a new input the matrix reports on its own raises the alarm; it stays
// until acknowledged and switches nothing back.
TEST_F(OperatorViewsTest, ProtectedOutputSwitchedElsewhereRaisesAnAlarmUntilAcknowledged) {
    struct Case {
        const char* what;
        std::vector<const char*> lines;
        const char* sentBefore; // by this console
        int alarms;
    };
    const Case cases[] = {
        {"another input from elsewhere", {"AV: 9->12"}, nullptr, 1},
        {"the same input again", {"AV: 3->12"}, nullptr, 0},
        {"an output not protected", {"AV: 9->11"}, nullptr, 0},
        {"all outputs from elsewhere", {"AV: 5->All"}, nullptr, 1},
        {"this console's own recall", {"Recall From F2"}, "2,R", 0},
        {"twice from elsewhere", {"AV: 9->12", "AV: 7->12"}, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove("protected_outputs.ini");
        QFile::remove("routing_state.ini");
        CRoutingState state(16);
        state.OnLine("AV: 3->12");
        CProtectedOutputs outputs;
        ASSERT_TRUE(outputs.Protect(12, "admin"));
        NoLink link;
        CProtectedAlarm alarm(state, outputs);
        CAlarmBanner banner(alarm);
        if (c.sentBefore)
            state.NoteSent(c.sentBefore, "admin");
        for (const char* line : c.lines)
            state.OnLine(line);
        EXPECT_EQ(alarm.Pending().size(), c.alarms);
        EXPECT_EQ(banner.isHidden(), c.alarms == 0);
        if (c.alarms) {
            EXPECT_TRUE(banner.Text().startsWith(QStringLiteral("输出 12 受保护，但已被改为输入 ")))
                << banner.Text().toStdString();
            banner.findChild<QPushButton*>("protect_alarm_ack")->click();
            EXPECT_TRUE(alarm.Pending().isEmpty());
            EXPECT_TRUE(banner.isHidden());
        }
        EXPECT_TRUE(link.sent.isEmpty()) << "nothing is switched back";
    }
}

// In a title bar with no spare width the alarm takes the subtitle's room: the
// row asks for no more width than before, and the subtitle is back once the
// alarm is acknowledged.
TEST_F(OperatorViewsTest, AlarmBannerInATitleBarNeverWidensTheWindow) {
    QFile::remove("protected_outputs.ini");
    QFile::remove("routing_state.ini");
    CRoutingState state(16);
    state.OnLine("AV: 3->12");
    CProtectedOutputs outputs;
    ASSERT_TRUE(outputs.Protect(12, "admin"));
    CProtectedAlarm alarm(state, outputs);

    QWidget bar;
    auto* row = new QHBoxLayout(&bar);
    auto* subtitle = new QLabel(QStringLiteral("视频矩阵控制台 · Video Matrix Console"), &bar);
    subtitle->setProperty("role", QStringLiteral("brandsub"));
    auto* chip = new QLabel(QStringLiteral("矩阵已应答 matrix answered"), &bar);
    row->addWidget(new QLabel(QStringLiteral("XBAR DESK"), &bar));
    row->addWidget(subtitle);
    row->addStretch(1);
    row->addWidget(chip);
    row->addWidget(new QPushButton(QStringLiteral("刷新板卡 Refresh cards"), &bar));
    CAlarmBanner* banner = CAlarmBanner::PlaceAfter(alarm, chip);
    ASSERT_NE(banner, nullptr);
    bar.show();
    const int before = bar.minimumSizeHint().width();
    EXPECT_FALSE(subtitle->isHidden());

    state.OnLine("AV: 9->12");
    ASSERT_FALSE(banner->isHidden());
    EXPECT_TRUE(subtitle->isHidden());
    EXPECT_LE(bar.minimumSizeHint().width(), before) << "the window would grow for the alarm";

    banner->findChild<QPushButton*>("protect_alarm_ack")->click();
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(subtitle->isHidden());
}

// Each matrix keeps its own last known routing: another one on another link
// or of another size starts unknown, and coming back finds the first again.
TEST_F(OperatorViewsTest, LastKnownRoutingBelongsToItsMatrix) {
    const QString studio = routing::state::MatrixKey("NET", "COM1", "10.0.0.5", "5000", 16);
    EXPECT_EQ(studio, "NET 10.0.0.5:5000 16");
    EXPECT_EQ(routing::state::MatrixKey("COM", "COM3", "10.0.0.5", "5000", 8), "COM COM3 8");
    {
        CRoutingState state(16, studio);
        state.OnLine("AV: 4->2");
        state.OnLine("Save To F1");
    }
    for (const QString& other : {routing::state::MatrixKey("NET", "", "10.0.0.6", "5000", 16),
                                 routing::state::MatrixKey("NET", "", "10.0.0.5", "5000", 8),
                                 routing::state::MatrixKey("COM", "COM1", "", "", 16)}) {
        CRoutingState state(16, other);
        EXPECT_FALSE(state.Model().Output(2).IsKnown()) << other.toStdString();
        EXPECT_FALSE(state.Model().Scene(1).has_value()) << other.toStdString();
    }
    // A link saved anew re-keys the running state: the other matrix's routing
    // is shown, and what this one learnt is kept under its own name.
    CRoutingState state(16, routing::state::MatrixKey("NET", "", "10.0.0.6", "5000", 16));
    state.OnLine("AV: 7->3");
    QList<int> shown;
    QObject::connect(&state, &CRoutingState::outputsChanged, [&](const QList<int>& outs) { shown = outs; });
    state.SetMatrixKey(studio);
    EXPECT_EQ(shown.size(), 16);
    EXPECT_EQ(state.Model().Output(2).input, 4);
    EXPECT_FALSE(state.Model().Output(2).confirmed);
    EXPECT_FALSE(state.Model().Output(3).IsKnown());
    state.SetMatrixKey(routing::state::MatrixKey("NET", "", "10.0.0.6", "5000", 16));
    EXPECT_EQ(state.Model().Output(3).input, 7);
}

// Small matrices: the grid grows into its room; the list's headings sit as
// their values do, numbers and "unknown" alike to the right.
TEST_F(OperatorViewsTest, GridFillsItsRoomAndListHeadingsAlignWithTheirValues) {
    for (int size : {8, 16, 32}) {
        SCOPED_TRACE(size);
        NoLink link;
        const auto session = TestSession(size, link);
        CRoutingState& state = *session->Routing();
        CRoutingPage page(*session);
        page.resize(1200, 640);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        CCrosspointGrid* grid = page.Grid();
        ASSERT_TRUE(grid);
        if (size <= 16) {
            EXPECT_GT(grid->Cell(), (size == 8 ? 2 : 1) * CCrosspointGrid::kMinCell)
                << "a small grid is not left at the smallest cells";
        }
        EXPECT_GE(grid->Cell(), CCrosspointGrid::kMinCell);
        const auto [out, in] = grid->HitTest(grid->CellRect(size, size).center());
        EXPECT_EQ(out, size);
        EXPECT_EQ(in, size);
    }
    NoLink link;
    const auto session = TestSession(144, link);
    CRoutingState& state = *session->Routing();
    state.OnLine("AV: 3->1");
    CRoutingPage page(*session);
    EXPECT_EQ(page.Grid(), nullptr);
    CRoutingTableModel& model = page.TableModel();
    for (int column = 0; column < CRoutingTableModel::ColumnCount; ++column) {
        const QVariant heading = model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        for (int row : {0, 1})
            EXPECT_EQ(model.index(row, column).data(Qt::TextAlignmentRole), heading) << column;
    }
    EXPECT_EQ(model.index(0, CRoutingTableModel::InputColumn).data().userType(),
              model.index(1, CRoutingTableModel::InputColumn).data().userType());
}

} // namespace

// What the operator sees and does, with the whole console against the
// simulator: labels that follow at once in every open view, the alarm of a
// protected output a second controller switches, and a log that says who did what.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "activitylog.h"
#include "alarmbanner.h"
#include "channellabels.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "croutingpage.h"
#include "croutingstate.h"
#include "keyboardtally.h"
#include "protectedalarm.h"
#include "protectedoutputs.h"
#include "routingtab.h"
#include "routingtablemodel.h"
#include "secondconsole.h"
#include "simulatormain.h"

namespace {

class OperatorTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "16", "--stdin"});
    }
    void Open() {
        ASSERT_TRUE(OpenAdminWindow("16*16"));
        m_main->SetActivityLog(&m_log);
        m_second = std::make_unique<CSecondConsole>(
            quint16(CIniFile("app_data.ini").ReadString("Link", "PORT").toUInt()));
        ASSERT_TRUE(m_second->IsConnected());
    }
    bool Routed(int output, int input) {
        return QTest::qWaitFor(
            [&] {
                const auto& state = m_main->Session().Routing()->Model().Output(output);
                return state.input == input && state.confirmed;
            },
            5000);
    }
    CRoutingPage* RoutingPage() {
        m_main->FindControlAs<QAbstractButton>("routing")->click();
        return m_main->RoutingTab()->Page();
    }
    // The log's entries as "direction user text".
    QStringList LogLines() {
        QStringList lines;
        for (const activity::Entry& e : m_log.Recent())
            lines << QStringLiteral("%1 %2 %3").arg(activity::DirectionWord(e.direction), e.user, e.text);
        return lines;
    }

    CActivityLog m_log{QStringLiteral("activity.log"), activity::Limits{}};
    std::unique_ptr<CSecondConsole> m_second;
};

// A label saved in the keyboard window or imported on the routing page shows
// at once in every open view, without a restart or another import.
TEST_F(OperatorTest, ALabelSavedAnywhereShowsInEveryOpenView) {
    Open();
    CRoutingPage* page = RoutingPage();
    ASSERT_NE(page, nullptr);
    m_main->OpenKeyControlWindow();
    CKeyControl* keys = m_main->KeyControl();
    ASSERT_NE(keys, nullptr);
    auto* keyTally = keys->findChild<CKeyboardTally*>();
    ASSERT_NE(keyTally, nullptr);
    m_second->Send("3,12,Y");
    m_second->Send("5,7,Y");
    ASSERT_TRUE(Routed(12, 3));
    ASSERT_TRUE(Routed(7, 5));
    WriteFile("labels.csv", "channel,side,label\n5,input,CAM-5\n");

    struct Case {
        const char* what;
        int input;
        int output; // carries the input
        const char* label;
        std::function<void()> save;
        const char* logged;
    };
    const Case cases[] = {
        {"saved in the keyboard window", 3, 12, "PROJ",
         [&] {
             keys->FindControlAs<QAbstractButton>("input3")->click();
             ui::SetText(keys->FindControl("label_value"), "PROJ");
             keys->FindControlAs<QAbstractButton>("save_label_name")->click();
         },
         "event admin label saved: input 3 \"\" -> \"PROJ\""},
        {"imported on the routing page", 5, 7, "CAM-5",
         [&] {
             rec->chooserAnswers = {Path("labels.csv")};
             rec->confirmAnswer = true;
             page->ImportLabels();
         },
         "event admin labels imported from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString label = QString::fromUtf8(c.label);
        const QString channel = QStringLiteral("%1 %2").arg(c.input).arg(label);
        c.save();
        // No event loop turn: what is shown follows before the next frame.
        EXPECT_EQ(ui::GetText(keys->FindControl(QStringLiteral("input%1").arg(c.input))), label);
        EXPECT_TRUE(keys->FindControl(QStringLiteral("output%1").arg(c.output))->toolTip().contains(channel))
            << keys->FindControl(QStringLiteral("output%1").arg(c.output))->toolTip().toStdString();
        CRoutingTableModel& table = page->TableModel();
        EXPECT_EQ(table.index(c.output - 1, CRoutingTableModel::InputLabelColumn).data().toString(), label);
        EXPECT_EQ(page->findChild<QComboBox*>("routing_input")->itemText(c.input - 1), channel);
        page->findChild<QLineEdit*>("routing_filter")->setText(label);
        EXPECT_GE(page->findChild<QTableView*>("routing_list")->model()->rowCount(), 1)
            << "the filter finds it";
        page->findChild<QLineEdit*>("routing_filter")->clear();
        ui::SetText(m_main->FindControl("choose_out_txt"), QString::number(c.output));
        EXPECT_TRUE(ui::GetText(m_main->FindControl("route_tally")).contains(channel));
        ui::SetText(m_main->FindControl("choose_out_txt"), QString());
        // The keypad's questions name it too.
        rec->confirms.clear();
        rec->confirmAnswer = false;
        ui::SetText(m_main->FindControl("choose_in_txt"), QString::number(c.input));
        m_main->FindControlAs<QAbstractButton>("all_choose")->click();
        ASSERT_EQ(rec->confirms.size(), 1u);
        EXPECT_TRUE(rec->confirms[0].text.contains(channel)) << rec->confirms[0].text.toStdString();
        // Written once, where a restart finds it.
        EXPECT_EQ(CIniFile("label_name.ini").ReadString("Device", QStringLiteral("inputname%1").arg(c.input)),
                  label);
        EXPECT_TRUE(LogLines().filter(QString::fromUtf8(c.logged)).size() == 1)
            << LogLines().join('\n').toStdString();
    }
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
}

// A second controller switches a protected output: the title bar and the
// routing page say so until acknowledged, the log has it, and nothing is
// switched back.
TEST_F(OperatorTest, ProtectedOutputSwitchedByASecondControllerIsAnAlarm) {
    Open();
    m_second->Send("3,12,Y");
    ASSERT_TRUE(Routed(12, 3));
    ui::SetText(m_main->FindControl("choose_out_txt"), "12");
    m_main->FindControlAs<QAbstractButton>("lock_choose")->click();
    ASSERT_TRUE(m_main->Session().Protected().IsProtected(12));
    CRoutingPage* page = RoutingPage();
    ASSERT_NE(page, nullptr);
    CAlarmBanner* title = m_main->AlarmBanner();
    ASSERT_NE(title, nullptr);
    // An ordinary user's only window says it as well, without growing for it.
    m_main->OpenKeyControlWindow();
    ASSERT_NE(m_main->KeyControl(), nullptr);
    auto* keysBanner = m_main->KeyControl()->findChild<CAlarmBanner*>();
    ASSERT_NE(keysBanner, nullptr);
    const int keysWidth = m_main->KeyControl()->minimumSizeHint().width();
    ASSERT_NE(page->AlarmBanner(), nullptr);
    EXPECT_TRUE(title->isHidden());

    struct Case {
        const char* what;
        const char* command;
        int output, input;
        bool alarm;
    };
    const Case cases[] = {
        {"another output", "9,11,Y", 11, 9, false},
        {"the protected output", "9,12,Y", 12, 9, true},
        {"the protected output again, to the same input", "9,12,Y", 12, 9, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString report = QStringLiteral("recv matrix AV: %1->%2").arg(c.input).arg(c.output);
        const qsizetype heard = LogLines().filter(report).size();
        m_second->Send(c.command);
        // The simulator reports it to this console too, as the matrix's.
        ASSERT_TRUE(QTest::qWaitFor([&] { return LogLines().filter(report).size() > heard; }, 5000));
        expected += c.alarm ? 1 : 0;
        EXPECT_EQ(m_main->Session().Alarm()->Pending().size(), expected);
    }
    const QString text = QStringLiteral("输出 12 受保护，但已被改为输入 9");
    EXPECT_EQ(title->Text(), text);
    EXPECT_TRUE(title->isVisibleTo(m_main));
    EXPECT_EQ(page->AlarmBanner()->Text(), text);
    EXPECT_EQ(keysBanner->Text(), text);
    EXPECT_EQ(m_main->KeyControl()->minimumSizeHint().width(), keysWidth);
    EXPECT_EQ(
        LogLines().filter("event matrix protected output 12 was switched to input 9 by the matrix").size(),
        1);
    EXPECT_EQ(LogLines().filter("recv matrix AV: 9->12").size(), 2) << "the matrix's change, not admin's";
    EXPECT_EQ(LogLines().filter("event admin output 12 protected (LOCK)").size(), 1);

    // Kept until acknowledged, on either banner; nothing was switched back.
    QTest::qWait(200);
    EXPECT_EQ(m_main->Session().Routing()->Model().Output(12).input, 9);
    page->AlarmBanner()->findChild<QAbstractButton*>("protect_alarm_ack")->click();
    EXPECT_TRUE(title->isHidden());
    EXPECT_TRUE(page->AlarmBanner()->isHidden());
    EXPECT_TRUE(keysBanner->isHidden());
    EXPECT_EQ(LogLines().filter("event admin protected output alarm acknowledged").size(), 1);
    EXPECT_TRUE(rec->boxes.size() == 1)
        << rec->BoxTexts().join(" | ").toStdString(); // the LOCK's own message
}

// The log says who did what: this console's switch is its user's, a change
// the matrix reports that this console did not send is the matrix's.
TEST_F(OperatorTest, TheLogPutsEachReportDownToWhoCausedIt) {
    Open();
    ui::SetText(m_main->FindControl("choose_in_txt"), "3");
    ui::SetText(m_main->FindControl("choose_out_txt"), "12");
    m_main->FindControlAs<QAbstractButton>("switch_choose")->click();
    ASSERT_TRUE(Routed(12, 3));
    m_second->Send("9,11,Y");
    ASSERT_TRUE(Routed(11, 9));
    m_main->SendCommand("QI.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !LogLines().filter("recv admin QI:").isEmpty(); }, 5000));
    const QStringList lines = LogLines();
    EXPECT_EQ(lines.filter("sent admin 3,12,Y").size(), 1);
    EXPECT_EQ(lines.filter("recv admin AV: 3->12").size(), 1);
    EXPECT_EQ(lines.filter("recv matrix AV: 9->11").size(), 1) << lines.join('\n').toStdString();
    // The keypad's tally keeps the route it made.
    EXPECT_EQ(ui::GetText(m_main->FindControl("route_tally")), QStringLiteral("12 ← 3"));
}

} // namespace

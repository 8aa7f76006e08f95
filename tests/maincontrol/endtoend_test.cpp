// The whole console against the bundled matrix simulator, as a new user runs it:
// the simulator program on loopback TCP, the real main window, real clicks.
#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "ckeycontrol.h"
#include "croutingpage.h"
#include "croutingstate.h"
#include "devicetables.h"
#include "keyboardtally.h"
#include "linkmessages.h"
#include "quitsignals.h"
#include "replyparser.h"
#include "routingtab.h"
#include "routingtablemodel.h"
#include "secondconsole.h"
#include "simulatormain.h"

#include <csignal>
#include <unistd.h>

namespace {

class EndToEndTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "16", "--inputs-present", "YYNY"});
    }
    void Click(const char* name) {
        auto* b = m_main->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

TEST_F(EndToEndTest, KeypadAndConsoleTalkToTheSimulator) {
    ASSERT_TRUE(OpenAdminWindow("16*16"));

    // Input 3 to output 12: the output keys are labelled in reverse.
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    EXPECT_TRUE(Received("AV: 3->12"));
    EXPECT_EQ(ui::GetText(m_main->FindControl("choose_in_txt")), "");

    for (const char* key : {"choose_in5", "save_choose"})
        Click(key);
    EXPECT_TRUE(Received("Save To F5"));

    // The console asks for the input cards; the answer replaces the presence text.
    ui::SetText(m_main->FindControl("will_send_data"), "QI.");
    Click("send_cur_txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->ReplyParser().m_strInCardPresence == "YYNY"; }, 5000));

    // Garbage is answered with an error line, which the receive area filters out.
    ui::SetText(m_main->FindControl("will_send_data"), "nonsense.");
    Click("send_cur_txt");
    ui::SetText(m_main->FindControl("will_send_data"), "1,2,Y");
    Click("send_cur_txt");
    EXPECT_TRUE(Received("AV: 1->2"));
    EXPECT_FALSE(ui::GetText(m_main->FindControl("recv_data")).contains("CMD Error"));
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();

    Click("close_main");
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
}

// "Refresh cards" asks the matrix for both sides' cards, as the two queries
// typed in the console do; with the link down it says so and sends nothing.
class CardRefreshTest : public EndToEndTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "16", "--inputs-present", "YNYY", "--outputs-present", "NYYY"});
    }
};

TEST_F(CardRefreshTest, RefreshCardsAsksTheMatrixForItsCards) {
    ASSERT_TRUE(OpenAdminWindow("16*16"));
    std::vector<QByteArray> sent;
    QObject::connect(m_main, &CMainControl::bytesSent, m_main,
                     [&sent](const QByteArray& bytes) { sent.push_back(bytes); });
    Click("update_card_status_btn");
    EXPECT_EQ(sent, (std::vector<QByteArray>{"QI.", "QO."}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return m_main->ReplyParser().m_strInCardPresence == "YNYY" &&
                   m_main->ReplyParser().m_strOutCardPresence == "NYYY";
        },
        5000));
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();

    m_sim.terminate();
    ASSERT_TRUE(m_sim.waitForFinished(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_main->IsLinkOpen(); }, 5000));
    sent.clear();
    rec->boxes.clear();
    Click("update_card_status_btn");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rec->BoxTexts(), QStringList{QString(linkmsg::kNetSendFailed)});
}

// SIGTERM, SIGHUP or SIGINT in the middle of a session (a service stop, the
// session ending) end it as the close button does: the device tables changed
// since the start are written once, the link is closed, the program quits.

// With "show_time" ticked, a command and the matrix's answer read side by side
// in the receive area, each line with its time; the choice outlives the window.
TEST_F(EndToEndTest, TimeAndSentLinesOutliveTheWindow) {
    auto shown = [&] { return ui::GetText(m_main->FindControl("recv_data")); };
    auto ticked = [&] { return ui::IsSelected(m_main->FindControl("show_time")); };
    auto restart = [&] {
        delete m_main;
        m_main = nullptr;
        return OpenAdminWindow("16*16");
    };
    ASSERT_TRUE(OpenAdminWindow("16*16"));
    EXPECT_FALSE(ticked());
    Click("show_time");
    ASSERT_TRUE(ticked());
    ASSERT_TRUE(restart());
    EXPECT_TRUE(ticked());
    EXPECT_EQ(CIniFile("./app_data.ini").ReadString("Setting", "RecvTime"), "1");

    // Input 3 to output 12: the output keys are labelled in reverse.
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    ASSERT_TRUE(Received("\u2190 AV: 3->12"));
    static const QRegularExpression sideBySide(
        QStringLiteral(
            "^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \u2192 3,12,Y\n\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \u2190 AV: 3->12$"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(shown().contains(sideBySide)) << shown().toStdString();

    Click("show_time");
    ASSERT_FALSE(ticked());
    ASSERT_TRUE(restart());
    EXPECT_FALSE(ticked());
    for (const char* key : {"choose_in1", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    ASSERT_TRUE(Received("AV: 1->12"));
    EXPECT_EQ(shown(), "AV: 1->12\n");
}

TEST_F(EndToEndTest, QuitSignalsEndTheSessionInOrder) {
    const QString hdmi = QString::fromUtf8("HDMI/无缝");
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        QFile::remove(Path("res.ini"));
        ASSERT_TRUE(OpenAdminWindow("16*16"));
        m_main->DeviceTables().m_mapInCardType.insert(CDeviceTables::InCardKey(1), hdmi);
        rec->quitCodes.clear();
        CQuitSignals quitSignals;
        ASSERT_TRUE(quitSignals.IsInstalled());
        QObject::connect(&quitSignals, &CQuitSignals::received, m_main, [this] { m_main->EndOnSignal(); });

        ASSERT_EQ(::kill(::getpid(), signalNumber), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rec->quitCodes.empty(); }, 10000));
        EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
        EXPECT_EQ(CIniFile("app_data.ini").ReadString("Device", "InCard1"), hdmi);
        EXPECT_TRUE(CIniFile("res.ini").ReadSectionEntries("Device").contains("res_144="));
        EXPECT_FALSE(m_main->IsLinkOpen());
        EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(' ').toStdString();
        delete m_main;
        m_main = nullptr;
    }
}

// The routing the main window keeps follows the matrix: a switch keyed here is
// this console's, one made at the simulator's front panel is the matrix's own.
class RoutingEndToEndTest : public EndToEndTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "16", "--stdin"});
    }
    bool Routed(int output, int input, routing::Cause cause) {
        return QTest::qWaitFor(
            [&] {
                const auto& state = m_main->Session().Routing()->Model().Output(output);
                return state.input == input && state.cause == cause && state.confirmed;
            },
            5000);
    }
};

TEST_F(RoutingEndToEndTest, KeypadSwitchIsTheConsolesAndFrontPanelSwitchIsTheMatrixs) {
    ASSERT_TRUE(OpenAdminWindow("16*16"));
    ASSERT_NE(m_main->Session().Routing(), nullptr);
    EXPECT_EQ(m_main->Session().Routing()->Size(), 16);
    EXPECT_FALSE(m_main->Session().Routing()->Model().Output(12).IsKnown());

    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    ASSERT_TRUE(Routed(12, 3, routing::Cause::Console));
    EXPECT_EQ(m_main->Session().Routing()->Model().Output(12).user, "admin");

    m_sim.write("5,7,Y\n");
    ASSERT_TRUE(Routed(7, 5, routing::Cause::Matrix));
    // Output 12 stays as the console left it.
    EXPECT_EQ(m_main->Session().Routing()->Model().Output(12).input, 3);

    // Keying output 12 shows its tally, which follows a change made elsewhere.
    auto tally = [&] { return ui::GetText(m_main->FindControl("route_tally")); };
    for (const char* key : {"choose_out0", "choose_out9"})
        Click(key);
    EXPECT_EQ(tally(), QStringLiteral("12 ← 3"));
    m_sim.write("9,12,Y\n");
    ASSERT_TRUE(Routed(12, 9, routing::Cause::Matrix));
    EXPECT_EQ(tally(), QStringLiteral("12 ← 9"));

    m_sim.write("All;\n");
    for (int out : {1, 7, 12, 16})
        EXPECT_TRUE(Routed(out, out, routing::Cause::Matrix)) << out;
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
}

// The routing tab, the keypad tally and the keyboard window follow a change a
// second console makes, and a TAKE on the routing page reaches the matrix.
TEST_F(RoutingEndToEndTest, RoutingPageAndTalliesFollowASecondConsole) {
    ASSERT_TRUE(OpenAdminWindow("16*16"));
    CSecondConsole second(quint16(CIniFile("app_data.ini").ReadString("Link", "PORT").toUInt()));
    ASSERT_TRUE(second.IsConnected());
    // The tab's page is built when first chosen.
    ASSERT_NE(m_main->RoutingTab(), nullptr);
    EXPECT_EQ(m_main->RoutingTab()->Page(), nullptr);
    Click("routing");
    CRoutingPage* page = m_main->RoutingTab()->Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());

    m_main->OpenKeyControlWindow();
    CKeyControl* keys = m_main->KeyControl();
    ASSERT_NE(keys, nullptr);
    auto* keyTally = keys->findChild<CKeyboardTally*>();
    ASSERT_NE(keyTally, nullptr);

    second.Send("4,2,Y");
    ASSERT_TRUE(Routed(2, 4, routing::Cause::Matrix));
    CRoutingTableModel& table = page->TableModel();
    auto cell = [&](int output, int column) {
        table.Flush();
        return table.data(table.index(output - 1, column), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(cell(2, CRoutingTableModel::InputColumn), "4");
    EXPECT_EQ(cell(2, CRoutingTableModel::ByColumn), "matrix");
    EXPECT_EQ(keyTally->CornerText(2), QStringLiteral("← 4"));
    EXPECT_EQ(keyTally->CornerText(3), QString()) << "an output never reported shows nothing";

    // Choosing input 4 in the keyboard window lights the outputs carrying it.
    keys->FindControlAs<QAbstractButton>("input4")->click();
    EXPECT_EQ(keyTally->LitInput(), 4);
    EXPECT_TRUE(keyTally->IsLit(2));
    EXPECT_FALSE(keyTally->IsLit(3));

    // TAKE from the routing page: outputs 5 and 6 from input 7, heard by the other console.
    page->SelectOutputs({5, 6});
    page->SelectInput(7);
    page->Take();
    EXPECT_TRUE(second.Hears("AV: 7->5"));
    ASSERT_TRUE(Routed(5, 7, routing::Cause::Console));
    ASSERT_TRUE(Routed(6, 7, routing::Cause::Console));
    EXPECT_EQ(cell(6, CRoutingTableModel::ByColumn), "admin");
    EXPECT_EQ(keyTally->CornerText(6), QStringLiteral("← 7"));
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
}

// A 144-channel keyboard window builds its later key pages after the tally is
// made: their input keys light outputs and their output keys show their input.
class WideRoutingEndToEndTest : public RoutingEndToEndTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "144", "--stdin"});
    }
};

TEST_F(WideRoutingEndToEndTest, KeyboardTallyCoversKeysOfPagesBuiltLater) {
    ASSERT_TRUE(OpenAdminWindow("144*144"));
    CSecondConsole second(quint16(CIniFile("app_data.ini").ReadString("Link", "PORT").toUInt()));
    ASSERT_TRUE(second.IsConnected());
    m_main->OpenKeyControlWindow();
    CKeyControl* keys = m_main->KeyControl();
    ASSERT_NE(keys, nullptr);
    auto* keyTally = keys->findChild<CKeyboardTally*>();
    ASSERT_NE(keyTally, nullptr);
    ASSERT_EQ(keys->FindBuiltControl("input40"), nullptr) << "the page waits";

    second.Send("40,100,Y");
    ASSERT_TRUE(Routed(100, 40, routing::Cause::Matrix));
    keys->FindControlAs<QAbstractButton>("input40")->click();
    EXPECT_EQ(keyTally->LitInput(), 40);
    EXPECT_TRUE(keyTally->IsLit(100));
    EXPECT_EQ(keyTally->CornerText(100), QStringLiteral("← 40"));
    EXPECT_FALSE(keyTally->IsLit(99));
}

} // namespace

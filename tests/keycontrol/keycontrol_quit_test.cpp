// Every end of the program (the close button, the window manager's close,
// SIGTERM, SIGHUP, SIGINT) during what is still going out: a switch in
// resting groups reaches the matrix whole, whichever page decided it, each
// rest at least 100 ms as the peer's kernel stamped the arrivals; an EDID copy
// is asked about or stopped and logged; the last known routing is written.
// Real main and keyboard windows, real Qt timers, real signals, real loopback TCP.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QFile>
#include <QStackedWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <string>
#include <vector>

#include "activitylog.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "edidcopy.h"
#include "keypadcommands.h"
#include "language.h"
#include "protectedoutputs.h"
#include "quitsignals.h"
#include "recorders.h"
#include "routingstate.h"
#include "routingtab.h"
#include "settingsfiles.h"
#include "stampingpeer.h"
#include "testdir.h"

namespace {

class KeyboardQuitTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        rec->realTimers = true;
    }
    void TearDown() override {
        delete m_main;
        m_log.WaitWritten(std::chrono::seconds(5));
        TempDirTest::TearDown();
    }

    // Clicks with the mouse, first showing the page that holds the control.
    static void Click(CSkinWindow* wnd, const QString& name) {
        auto* button = wnd->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        for (QWidget* page = button; page && page->parentWidget(); page = page->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                stack->setCurrentWidget(page);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // A main window of `type` for `user` on a link to `peer`, its keyboard window open.
    void Open(const CStampingPeer& peer, const char* user, const char* type) {
        CIniFile ini("./app_data.ini");
        ASSERT_TRUE(ini.WriteString("Link", "LinkStyle", "NET"));
        ASSERT_TRUE(ini.WriteString("Link", "IP", "127.0.0.1"));
        ASSERT_TRUE(ini.WriteString("Link", "PORT", QString::number(peer.Port())));
        delete m_main;
        m_main = new CMainControl();
        m_main->SetActivityLog(&m_log);
        m_main->Session().SetMatrixType(type);
        m_main->Session().SignIn(user);
        ASSERT_TRUE(m_main->CreateWindow());
        m_main->ShowWindow(QString(user) == "admin");
        m_main->OpenKeyControlWindow();
        ASSERT_NE(m_main->KeyControl(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->IsLinkOpen(); }, 5000));
        rec->quitCodes.clear();
        rec->confirms.clear();
    }

    // How the program is told to end.
    enum class End { CloseButton, WindowManager, Term, Hangup, Interrupt };
    static const char* Name(End end) {
        switch (end) {
        case End::CloseButton:
            return "close button";
        case End::WindowManager:
            return "window manager";
        case End::Term:
            return "SIGTERM";
        case End::Hangup:
            return "SIGHUP";
        case End::Interrupt:
            return "SIGINT";
        }
        return "";
    }
    // Ends the program as `end` does, through `wnd` (whose close button is
    // `closeButton`). A signal goes through the handler the program installs.
    void EndBy(End end, CSkinWindow* wnd, const QString& closeButton) {
        switch (end) {
        case End::CloseButton:
            Click(wnd, closeButton);
            return;
        case End::WindowManager: {
            QCloseEvent e;
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(wnd, &e); // as the platform delivers it
            return;
        }
        default:
            break;
        }
        CQuitSignals quitSignals;
        ASSERT_TRUE(quitSignals.IsInstalled());
        QObject::connect(&quitSignals, &CQuitSignals::received, m_main, [this] { m_main->EndOnSignal(); });
        ::raise(end == End::Term ? SIGTERM : end == End::Hangup ? SIGHUP : SIGINT);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rec->quitCodes.empty(); }, 5000));
    }
    static constexpr End kEnds[] = {End::CloseButton, End::WindowManager, End::Term, End::Hangup,
                                    End::Interrupt};

    // Starts an EDID copy from `output` to `inputs` as the operator does (the
    // options are enabled here: no card types are stored).
    void StartEdidCopy(int output, const std::vector<int>& inputs) {
        QWidget* source = m_main->FindControl(QStringLiteral("edid_out%1").arg(output));
        ui::SetEnabled(source, true);
        ui::SetSelected(source, true);
        m_main->Dispatch(QStringLiteral("selectchanged"), source);
        for (int input : inputs) {
            QWidget* option = m_main->FindControl(QStringLiteral("edid_in%1").arg(input));
            ui::SetEnabled(option, true);
            ui::SetSelected(option, true);
        }
        Click(m_main, "copy_edid");
        ASSERT_TRUE(m_main->EdidCopy().IsCopying()) << rec->BoxTexts().join(" | ").toStdString();
    }

    bool Logged(const QString& part) const {
        for (const auto& entry : m_log.Recent())
            if (entry.text.contains(part))
                return true;
        return false;
    }

    ScopedRecorder rec;
    CActivityLog m_log{QStringLiteral("activity.log"), {1 << 20, 1}};
    CMainControl* m_main = nullptr;
};

TEST_F(KeyboardQuitTest, ClosingDuringARestingSwitchSendsEveryGroupWithItsRest) {
    struct Case {
        const char* user;
        const char* closeWindow; // "keys" or "main"
        const char* closeButton;
    };
    const Case cases[] = {
        {"bob", "keys", "close_keybord"}, // an ordinary user's close ends the program
        {"admin", "main", "close_main"},  // the administrator's main window, the keyboard window open
    };
    const std::vector<std::string> groups = {"40,2,40,9,40,20,40,33,Y", "40,40,40,64,40,65,40,100,Y",
                                             "40,101,40,110,40,120,40,130,Y", "40,144,Y"};
    std::string all;
    for (const std::string& g : groups)
        all += g;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        CStampingPeer peer;
        CIniFile ini("./app_data.ini");
        ASSERT_TRUE(ini.WriteString("Link", "LinkStyle", "NET"));
        ASSERT_TRUE(ini.WriteString("Link", "IP", "127.0.0.1"));
        ASSERT_TRUE(ini.WriteString("Link", "PORT", QString::number(peer.Port())));
        delete m_main;
        m_main = new CMainControl();
        m_main->Session().SetMatrixType("144*144");
        m_main->Session().SignIn(c.user);
        ASSERT_TRUE(m_main->CreateWindow());
        m_main->ShowWindow(QString(c.user) == "admin");
        m_main->OpenKeyControlWindow();
        CKeyControl* keys = m_main->KeyControl();
        ASSERT_NE(keys, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->IsLinkOpen(); }, 5000));
        rec->quitCodes.clear();

        Click(keys, "input40");
        for (int out : {2, 9, 20, 33, 40, 64, 65, 100, 101, 110, 120, 130, 144})
            Click(keys, QStringLiteral("output%1").arg(out));
        Click(keys, "sure_switch");
        Click(c.closeWindow == std::string("keys") ? static_cast<CSkinWindow*>(keys) : m_main, c.closeButton);
        EXPECT_EQ(rec->quitCodes, std::vector<int>{0});

        // What the program does once its event loop has ended.
        m_main->ShutdownLink();
        EXPECT_FALSE(m_main->isVisible());
        EXPECT_FALSE(keys->isVisible());
        EXPECT_FALSE(m_main->Session().IsSending());
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Closed(); }, 5000));
        EXPECT_EQ(peer.Received(), all);

        // Each group's arrival, and the rest before the next one.
        std::vector<std::chrono::nanoseconds> arrivals;
        std::string pending;
        for (const auto& chunk : peer.Chunks()) {
            pending += chunk.bytes;
            while (arrivals.size() < groups.size() && pending.size() >= groups[arrivals.size()].size()) {
                pending.erase(0, groups[arrivals.size()].size());
                arrivals.push_back(chunk.at);
            }
        }
        ASSERT_EQ(arrivals.size(), groups.size());
        for (size_t i = 1; i < arrivals.size(); ++i) {
            const auto rest =
                std::chrono::duration_cast<std::chrono::microseconds>(arrivals[i] - arrivals[i - 1]);
            EXPECT_GE(rest.count(), 100000) << "rest before group " << i + 1 << ": " << rest.count() << " us";
        }
    }
}

// A switch of scattered outputs goes out in groups with rests; whichever
// page decided it and however the program is told to end, every group reaches
// the matrix with its rest before the link closes, and the routing last
// reported is in routing_state.ini.
TEST_F(KeyboardQuitTest, EveryEndSendsEveryDecidedGroupAndKeepsTheRouting) {
    enum class Page { KeyboardWindow, Keypad, Routing };
    // Every output but 8 (the keypad's "all" leaves it out as protected).
    const std::vector<int> outputs = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<std::string> groups;
    for (const keypad::Command& c : keypad::BuildSwitchCommands(5, outputs))
        groups.push_back(c.text.toStdString());
    ASSERT_GE(groups.size(), 3u);
    std::string all;
    for (const std::string& g : groups)
        all += g;

    for (Page page : {Page::KeyboardWindow, Page::Keypad, Page::Routing})
        for (End end : kEnds) {
            SCOPED_TRACE(::testing::Message() << "page " << int(page) << ", " << Name(end));
            CStampingPeer peer;
            const bool user = page == Page::KeyboardWindow;
            Open(peer, user ? "bob" : "admin", "16*16");
            CKeyControl* keys = m_main->KeyControl();
            // What the matrix reported just before: not yet saved by the timer.
            m_main->OnLinkData("AV: 3->12\r\n");
            switch (page) {
            case Page::KeyboardWindow:
                Click(keys, "input5");
                for (int out : outputs)
                    Click(keys, QStringLiteral("output%1").arg(out));
                Click(keys, "sure_switch");
                break;
            case Page::Keypad:
                // All but a protected output: the rest goes out in groups.
                ASSERT_TRUE(m_main->Session().Protected().Protect(8, "admin"));
                ui::SetText(m_main->FindControl("choose_in_txt"), "5");
                Click(m_main, "all_choose");
                break;
            case Page::Routing: {
                m_main->RoutingTab()->Show();
                CRoutingPage* routing = m_main->RoutingTab()->Page();
                ASSERT_NE(routing, nullptr);
                routing->SelectOutputs({outputs.begin(), outputs.end()});
                routing->SelectInput(5);
                routing->Take();
                break;
            }
            }
            EndBy(end, user ? static_cast<CSkinWindow*>(keys) : m_main,
                  user ? QStringLiteral("close_keybord") : QStringLiteral("close_main"));
            EXPECT_EQ(rec->quitCodes, std::vector<int>{0});

            m_main->ShutdownLink(); // what the program does once its event loop has ended
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Closed(); }, 5000));
            EXPECT_EQ(peer.Received(), all);
            const auto arrivals = Arrivals(peer, groups);
            ASSERT_EQ(arrivals.size(), groups.size());
            for (size_t i = 1; i < arrivals.size(); ++i)
                EXPECT_GE(std::chrono::duration_cast<std::chrono::microseconds>(arrivals[i] - arrivals[i - 1])
                              .count(),
                          100000)
                    << "rest before group " << i + 1;
            // Kept under this matrix's own section, whatever the link makes its name.
            QFile state{QString(settingsfiles::kRoutingState)};
            ASSERT_TRUE(state.open(QIODevice::ReadOnly));
            EXPECT_TRUE(state.readAll().contains(routing::state::OutputKey(12).toUtf8() + "="));
            QFile::remove(QString(settingsfiles::kRoutingState));
            QFile::remove("protected_outputs.ini");
        }
}

// An EDID copy at the end: the close button and the window manager ask first
// and a "no" leaves the program and the copy running; a "yes" or a signal
// stops it at once, and the log says what was not copied.
TEST_F(KeyboardQuitTest, EndDuringAnEdidCopyAsksOrStopsAndLogsWhatWasNotCopied) {
    for (End end : kEnds)
        for (bool answer : {false, true}) {
            const bool asks = end == End::CloseButton || end == End::WindowManager;
            if (!asks && !answer)
                continue;
            SCOPED_TRACE(::testing::Message() << Name(end) << (answer ? ", yes" : ", no"));
            CStampingPeer peer;
            Open(peer, "admin", "16*16");
            StartEdidCopy(7, {2, 5, 9});
            rec->confirmAnswer = answer;

            EndBy(end, m_main, QStringLiteral("close_main"));
            if (asks) {
                ASSERT_EQ(rec->confirms.size(), 1u);
                EXPECT_TRUE(rec->confirms[0].text.contains(QStringLiteral("1/3")))
                    << rec->confirms[0].text.toStdString();
            } else {
                EXPECT_TRUE(rec->confirms.empty());
            }
            if (!answer) {
                EXPECT_TRUE(rec->quitCodes.empty());
                EXPECT_TRUE(m_main->EdidCopy().IsCopying());
                m_main->EdidCopy().Stop();
                continue;
            }
            EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
            EXPECT_FALSE(m_main->EdidCopy().IsCopying());
            m_main->ShutdownLink();
            ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Closed(); }, 5000));
            EXPECT_EQ(peer.Received(), "EDIDM7B2.");
            EXPECT_TRUE(Logged(QStringLiteral("1 of 3 sent; not copied from output 7 to inputs 5,9")));
        }
}

// The gap after each EDID command is counted from when the command left for
// the wire, each gap on its own: a window busy building and refreshing pages
// meanwhile lengthens a gap, never shortens the next. Measured at the peer's
// kernel, in both languages.
TEST_F(KeyboardQuitTest, EdidGapsNeverShrinkWhilePagesAreSwitched) {
    constexpr int kGapMs = 400;
    const std::vector<std::string> commands = {"EDIDM7B1.", "EDIDM7B2.", "EDIDM7B3.", "EDIDM7B4.",
                                               "EDIDM7B5."};
    for (const char* language : {"zh", "en"}) {
        SCOPED_TRACE(language);
        i18n::CTranslation translation;
        ASSERT_TRUE(translation.Use(language == std::string("en") ? i18n::Language::English
                                                                  : i18n::Language::Chinese));
        CStampingPeer peer;
        Open(peer, "admin", "144*144");
        m_main->EdidCopy().SetIntervalMs(kGapMs);
        StartEdidCopy(7, {1, 2, 3, 4, 5});
        // The operator goes through every page while the copy runs.
        const char* tabs[] = {"gui_control", "set",         "card_style", "sol",
                              "edid",        "audio_title", "hdcp",       "vga"};
        for (int turn = 0; m_main->EdidCopy().IsCopying(); ++turn) {
            Click(m_main, tabs[turn % std::size(tabs)]);
            QTest::qWait(37);
        }
        const auto arrivals = Arrivals(peer, commands);
        ASSERT_EQ(arrivals.size(), commands.size()) << peer.Received();
        for (size_t i = 1; i < arrivals.size(); ++i)
            EXPECT_GE(
                std::chrono::duration_cast<std::chrono::microseconds>(arrivals[i] - arrivals[i - 1]).count(),
                kGapMs * 1000)
                << "gap before command " << i + 1;
        m_main->ShutdownLink();
    }
}

} // namespace

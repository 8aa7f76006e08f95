// The operator's safeguards over a real loopback TCP link to a peer that
// records the bytes: questions before what re-routes every output, protected
// outputs on every way of switching, and both keypads worked from the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QStackedWidget>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "cinifile.h"
#include "channellabels.h"
#include "ckeycontrol.h"
#include "controls.h"
#include "croutingpage.h"
#include "croutingstate.h"
#include "keyboardtally.h"
#include "keymessages.h"
#include "keypadtally.h"
#include "linktransport.h"
#include "messages.h"
#include "pacedsender.h"
#include "protectedoutputs.h"
#include "protocolwindow.h"
#include "recorders.h"
#include "routingtablemodel.h"
#include "routingtexts.h"
#include "settingsfiles.h"
#include "switchcommand.h"
#include "tcppeer.h"
#include "testdir.h"
#include <QLabel>
#include <QLineEdit>

namespace {

const std::string kMark = "#mark;";

// Clicks a window's button with the mouse, first showing the page that holds it.
void MouseClick(CSkinWindow& wnd, const QString& name) {
    auto* button = wnd.FindControlAs<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    for (QWidget* page = button; page && page->parentWidget(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            stack->setCurrentWidget(page);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

// Types a sequence such as "3 Tab 1 2 Enter" into whatever has the window's
// focus; "click:<name>" is a mouse click on a button instead.
void TypeKeys(CSkinWindow& wnd, const QString& sequence) {
    static const std::map<QString, Qt::Key> kNamed = {
        {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab}, {"Right", Qt::Key_Right},
        {"Left", Qt::Key_Left},   {"Enter", Qt::Key_Return},    {"Esc", Qt::Key_Escape},
        {"Back", Qt::Key_Backspace}, {"Space", Qt::Key_Space},  {"PgUp", Qt::Key_PageUp},
        {"PgDn", Qt::Key_PageDown}};
    for (const QString& token : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1String("click:"))) {
            MouseClick(wnd, token.mid(6));
            continue;
        }
        QWidget* target = wnd.focusWidget() ? wnd.focusWidget() : &wnd;
        if (token.size() == 1 && token[0].isDigit())
            QTest::keyClick(target, Qt::Key(Qt::Key_0 + token.toInt()));
        else
            QTest::keyClick(target, kNamed.at(token));
    }
}

// The output digit key that types `digit` (the output keys are named in reverse).
QString OutKey(int digit) {
    const auto& name = protocol::kOutputDigitKeys[size_t((digit + 9) % 10)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

class SafetyTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        WriteFile("app_data.ini",
                  QStringLiteral("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%1\n").arg(m_peer.Port()).toUtf8());
        m_transport = std::make_unique<CLinkTransport>(Path("app_data.ini"));
        QObject::connect(m_transport.get(), &CLinkTransport::bytesQueued,
                         [this](const QByteArray& bytes) { m_queued.push_back(bytes.toStdString()); });
        m_transport->OpenLink();
        ASSERT_TRUE(m_peer.Accept());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_transport->IsLinkOpen(); }, 5000));
        m_wnd = std::make_unique<CProtocolWindow>(*m_transport);
        ASSERT_TRUE(m_wnd->Create(QStringLiteral("main_ui/main_ui_144.xml")));
        m_wnd->SetMatrixSize(144);
        m_wnd->ShowWindow(true);
        m_wnd->panel.AttachKeyboard();
    }
    void TearDown() override {
        m_keys.reset();
        m_wnd.reset();
        m_transport->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::seconds(2));
        TempDirTest::TearDown();
    }

    // On the panel's session: the same account, size, protections and pacing.
    CKeyControl& OpenKeyboard() {
        m_keys = std::make_unique<CKeyControl>(m_wnd->session);
        EXPECT_TRUE(m_keys->CreateWindow());
        m_keys->ShowWindow(true);
        return *m_keys;
    }

    void SetConfirmGlobal(const char* value) {
        CIniFile(settingsfiles::kAppData)
            .WriteString(settingsfiles::kSettingSection, settingsfiles::kConfirmGlobalKey,
                         value ? QString::fromLatin1(value) : QString());
    }

    // Sends a mark of our own and expects the wire to carry exactly `text`
    // before it: whatever should not have gone out would show up in between.
    void ExpectWireThenMark(const std::string& text) {
        m_transport->SendCommand(QString::fromStdString(kMark));
        const std::string expected = text + kMark;
        EXPECT_EQ(m_peer.Read(expected.size()), expected);
    }

    // Lets a paced switch go out group by group, as the timers would.
    void FinishPaced(const std::function<bool()>& idle) {
        while (!idle()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_transport->IsAllWritten(); }, 5000));
            ASSERT_TRUE(m_rec->FireTimer(CPacedSender::kTimerId));
        }
    }

    ScopedRecorder m_rec;
    CTcpPeer m_peer;
    std::unique_ptr<CLinkTransport> m_transport;
    std::vector<std::string> m_queued;
    std::unique_ptr<CProtocolWindow> m_wnd;
    std::unique_ptr<CKeyControl> m_keys;
};

// ---- questions ------------------------------------------------------------------

TEST_F(SafetyTest, WhatReroutesEverythingAsksFirstAndWaitsForTheAnswer) {
    // The matrix reported scene 5 saved; input 3 has a label.
    m_wnd->session.Routing()->OnLine("Save To F5");
    ASSERT_TRUE(m_wnd->session.Labels()->Save(labels::Side::Input, 3, QStringLiteral("CAM-3")));
    struct Case {
        const char* name;
        const char* confirmGlobal; // null: the key absent
        QStringList keys;
        bool answer;
        QString question; // empty: nothing asked
        std::string wire;
    } cases[] = {
        {"ALL asked, yes",
         nullptr,
         {"choose_in3", "all_choose"},
         true,
         protocol::msg::kConfirmAll.arg("3 CAM-3").arg(144),
         "3,Y"},
        {"ALL asked, no",
         nullptr,
         {"choose_in3", "all_choose"},
         false,
         protocol::msg::kConfirmAll.arg("3 CAM-3").arg(144),
         ""},
        {"ALL with the questions off", "0", {"choose_in3", "all_choose"}, false, {}, "3,Y"},
        {"ALL of an input without label",
         "1",
         {"choose_in4", "all_choose"},
         true,
         protocol::msg::kConfirmAll.arg("4").arg(144),
         "4,Y"},
        // No input: nothing is re-routed (the matrix refuses it), so nothing is asked.
        {"ALL without an input", nullptr, {"all_choose"}, true, {}, ",Y"},
        {"1:1 asked, yes",
         nullptr,
         {"one_to_one_choose"},
         true,
         protocol::msg::kConfirmOneToOne.arg(144),
         "All;"},
        {"1:1 asked, no",
         nullptr,
         {"one_to_one_choose"},
         false,
         protocol::msg::kConfirmOneToOne.arg(144),
         ""},
        {"1:1 with the questions off", "off", {"one_to_one_choose"}, false, {}, "All;"},
        {"saving over stored scene 5, no",
         nullptr,
         {"choose_in5", "save_choose"},
         false,
         protocol::msg::kConfirmSaveOver.arg(5),
         ""},
        {"saving over stored scene 5, yes",
         nullptr,
         {"choose_in5", "save_choose"},
         true,
         protocol::msg::kConfirmSaveOver.arg(5),
         "5,S"},
        {"saving scene 6, not known stored", nullptr, {"choose_in6", "save_choose"}, false, {}, "6,S"},
        {"clearing stored scene 5, yes",
         nullptr,
         {"choose_in5", "clear_choose"},
         true,
         protocol::msg::kConfirmClearScene.arg(5),
         "Clear5."},
        {"clearing stored scene 5, no",
         nullptr,
         {"choose_in5", "clear_choose"},
         false,
         protocol::msg::kConfirmClearScene.arg(5),
         ""},
        {"clearing stored scene 5, questions off",
         "false",
         {"choose_in5", "clear_choose"},
         false,
         {},
         "Clear5."},
        // The matrix may hold a scene this console never saw stored.
        {"clearing scene 6, not known stored, no",
         nullptr,
         {"choose_in6", "clear_choose"},
         false,
         protocol::msg::kConfirmClearUnseenScene.arg(6),
         ""},
        {"clearing scene 6, not known stored, yes",
         "1",
         {"choose_in6", "clear_choose"},
         true,
         protocol::msg::kConfirmClearUnseenScene.arg(6),
         "Clear6."},
        {"clearing scene 6, questions off", "0", {"choose_in6", "clear_choose"}, false, {}, "Clear6."},
        {"recalling stored scene 5, yes",
         nullptr,
         {"choose_in5", "call_choose"},
         true,
         protocol::msg::kConfirmRecall.arg(5),
         "5,R"},
        {"recalling scene 6, not known stored, no",
         nullptr,
         {"choose_in6", "call_choose"},
         false,
         protocol::msg::kConfirmRecall.arg(6),
         ""},
        {"recalling with the questions off", "off", {"choose_in5", "call_choose"}, false, {}, "5,R"},
        // Scene 0 does not exist: the matrix refuses it, nothing to ask.
        {"recalling without a scene", nullptr, {"call_choose"}, false, {}, ",R"},
        {"a switch never asks", nullptr, {"choose_in3", OutKey(1), "switch_choose"}, false, {}, "3,1,Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConfirmGlobal(c.confirmGlobal);
        m_rec->confirms.clear();
        m_rec->confirmAnswer = c.answer;
        const size_t queuedBefore = m_queued.size();
        m_rec->onConfirm = [&](const CRecordingServices::Box& box) {
            EXPECT_EQ(m_queued.size(), queuedBefore) << "sent before the answer";
            EXPECT_EQ(box.owner, m_wnd.get());
        };
        for (const QString& key : c.keys)
            m_wnd->Click(key);
        ASSERT_EQ(m_rec->confirms.size(), c.question.isEmpty() ? 0u : 1u);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(m_rec->confirms.front().text, c.question);
        }
        ExpectWireThenMark(c.wire);
        EXPECT_EQ(m_wnd->Text("choose_in_txt"), QString());
    }
    EXPECT_TRUE(m_rec->boxes.empty()) << m_rec->BoxTexts().join(" | ").toStdString();
}

// The keyboard window sends at once, as it always has.
TEST_F(SafetyTest, TheKeyboardWindowAsksNothing) {
    OpenKeyboard();
    for (const char* name : {"input3", "output1", "output2", "output3", "output4", "sure_switch"})
        MouseClick(*m_keys, QString::fromLatin1(name));
    ExpectWireThenMark("3,1~4,Y");
    EXPECT_TRUE(m_rec->confirms.empty());
}

// ---- protected outputs ----------------------------------------------------------

TEST_F(SafetyTest, ProtectedOutputsRefuseEveryWayOfSwitchingAndOutliveARestart) {
    CProtectedOutputs* outputs = &m_wnd->session.Protected();
    m_wnd->SetMatrixSize(8);
    m_rec->confirmAnswer = true;

    // LOCK with an output keyed protects it, and sends nothing.
    for (int out : {5, 7})
        for (const QString& key : {OutKey(out), QStringLiteral("lock_choose")})
            m_wnd->Click(key);
    EXPECT_EQ(outputs->Outputs(), (std::set<int>{5, 7}));
    EXPECT_EQ(m_rec->BoxTexts(), QStringList({protocol::msg::kOutputNowProtected.arg(5),
                                              protocol::msg::kOutputNowProtected.arg(7)}));
    ExpectWireThenMark("");

    CKeyControl& keys = OpenKeyboard();
    EXPECT_TRUE(keys.FindControl("output5")->property("protected").toBool());
    EXPECT_FALSE(keys.FindControl("output6")->property("protected").toBool());
    CRoutingState state(8);
    CKeyboardTally keyTally(state, &keys, 8, {});
    keyTally.SetProtected(outputs);
    EXPECT_TRUE(keyTally.CornerText(5).startsWith(routingtexts::kProtectedSign));
    EXPECT_EQ(keyTally.CornerText(6), QString());
    CRoutingPage page(m_wnd->session);
    EXPECT_FALSE(page.TableModel().index(4, CRoutingTableModel::OutputColumn).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(page.TableModel().index(5, CRoutingTableModel::OutputColumn).data(Qt::DecorationRole).isNull());
    CKeypadTally tally(state, m_wnd->FindControlAs<QLineEdit>(QStringLiteral("choose_out_txt")),
                       m_wnd->FindControlAs<QLabel>(QStringLiteral("route_tally")), {});
    tally.SetProtected(outputs);
    m_wnd->Click(OutKey(5));
    EXPECT_TRUE(m_wnd->Text("route_tally").endsWith(routingtexts::kProtectedMark)) << m_wnd->Text("route_tally").toStdString();
    m_wnd->Click(QStringLiteral("delete_choose"));

    // Refused whole, with the outputs named, by every way of switching one.
    struct Refusal {
        const char* name;
        std::function<void()> act;
        QString box;
    } refusals[] = {
        {"keypad",
         [&] {
             for (const QString& k :
                  {QStringLiteral("choose_in3"), OutKey(5), QStringLiteral("switch_choose")})
                 m_wnd->Click(k);
         },
         keypad::msg::kOutputProtected.arg(5)},
        {"keyboard window",
         [&] {
             for (const char* n : {"input3", "output4", "output5", "output7", "sure_switch"})
                 MouseClick(keys, QString::fromLatin1(n));
         },
         keypad::msg::kOutputsProtected.arg(QStringLiteral("5、7"))},
        {"routing page",
         [&] {
             page.SelectInput(3);
             page.SelectOutputs({6, 7});
             page.Take();
         },
         keypad::msg::kOutputProtected.arg(7)},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        m_rec->boxes.clear();
        r.act();
        EXPECT_EQ(m_rec->BoxTexts(), QStringList{r.box});
        ExpectWireThenMark("");
    }
    // The keyboard window dropped the refused outputs from the choice and kept
    // the rest: a second TAKE switches those.
    EXPECT_FALSE(ui::IsSelected(keys.FindControl("output5")));
    EXPECT_FALSE(ui::IsSelected(keys.FindControl("output7")));
    EXPECT_TRUE(ui::IsSelected(keys.FindControl("output4")));
    MouseClick(keys, QStringLiteral("sure_switch"));
    ExpectWireThenMark("3,4,Y");

    // ALL and 1:1 leave them out, in the multi-output form, and say so.
    struct Spared {
        const char* name;
        const char* confirmGlobal;
        QStringList keys;
        std::string wire;
    } spared[] = {
        {"ALL, asked", nullptr, {"choose_in3", "all_choose"}, "3,1,3,2,3,3,3,4,Y3,6,3,8,Y"},
        {"1:1, not asked", "0", {"one_to_one_choose"}, "1,1,2,2,3,3,4,4,Y6,6,8,8,Y"},
    };
    for (const Spared& s : spared) {
        SCOPED_TRACE(s.name);
        SetConfirmGlobal(s.confirmGlobal);
        m_rec->boxes.clear();
        m_rec->confirms.clear();
        for (const QString& key : s.keys)
            m_wnd->Click(key);
        FinishPaced([&] { return !m_rec->TimerRunning(CPacedSender::kTimerId); });
        const QString leftOut = protocol::msg::kProtectedLeftOut.arg(QStringLiteral("5、7"));
        const QStringList said = s.confirmGlobal ? m_rec->BoxTexts() : QStringList{m_rec->confirms.at(0).text};
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.front().endsWith(leftOut)) << said.front().toStdString();
        ExpectWireThenMark(s.wire);
    }

    // A restart finds them protected; UNLOCK releases one, and it switches again.
    EXPECT_EQ(CProtectedOutputs().Outputs(), (std::set<int>{5, 7}));
    m_rec->boxes.clear();
    for (const QString& key : {OutKey(5), QStringLiteral("unlock_choose")})
        m_wnd->Click(key);
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{protocol::msg::kOutputReleased.arg(5)});
    EXPECT_EQ(CProtectedOutputs().Outputs(), (std::set<int>{7}));
    for (const QString& key : {QStringLiteral("choose_in3"), OutKey(5), QStringLiteral("switch_choose")})
        m_wnd->Click(key);
    ExpectWireThenMark("3,5,Y");
}

// A protection that cannot be kept is not shown as kept.
TEST_F(SafetyTest, AProtectionThatCannotBeSavedIsRefused) {
    // The file reads, but no save can make its temporary file (a folder holds the name).
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("protected_outputs.ini.%1.tmp").arg(::getpid())));
    CProtectedOutputs& outputs = m_wnd->session.Protected();
    for (const QString& key : {OutKey(2), QStringLiteral("lock_choose")})
        m_wnd->Click(key);
    EXPECT_FALSE(outputs.IsProtected(2));
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{protocol::msg::kProtectNotSaved});
}

// ---- keyboard operation -----------------------------------------------------------

TEST_F(SafetyTest, SwitchingPageKeySequences) {
    struct Case {
        const char* keys;
        std::string wire;
    } cases[] = {
        {"3 Tab 1 2 Enter", "3,12,Y"},
        {"3 Right 1 2 Back 5 Enter", "3,15,Y"},
        {"1 2 Esc 4 Tab 5 Enter", "4,5,Y"},
        {"1 2 3 4 Tab 7 Enter", "4,7,Y"},         // a fourth digit starts a new number
        {"7 Tab 9 Left Back 6 Enter", "6,9,Y"},   // back to the input to correct it
        {"click:choose_in3 Tab 1 Enter", "3,1,Y"}, // the keyboard goes on after the mouse
        {"3 Tab Enter", "3,,Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TypeKeys(*m_wnd, QString::fromLatin1(c.keys));
        ExpectWireThenMark(c.wire);
        EXPECT_EQ(m_wnd->Text("choose_in_txt"), QString());
        EXPECT_EQ(m_wnd->Text("choose_out_txt"), QString());
    }
    EXPECT_TRUE(m_rec->boxes.empty()) << m_rec->BoxTexts().join(" | ").toStdString();
}

// The first keys in a keyboard window just opened pick channels, starting
// with an input: none reaches a page field or the label unless clicked into.
TEST_F(SafetyTest, KeyboardWindowTakesTheFirstKeys) {
    struct Case {
        const char* keys;
        std::string wire;
        const char* inPage; // the input page field afterwards
    } cases[] = {
        {"2 Tab 1 Enter", "2,1,Y", "1"},
        {"1 2 Tab 3 Space 4 Enter", "12,3~4,Y", "1"},
        {"4 0 Tab 3 3 Enter", "40,33,Y", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CKeyControl& keys = OpenKeyboard();
        TypeKeys(keys, QString::fromLatin1(c.keys));
        ExpectWireThenMark(c.wire);
        EXPECT_EQ(ui::GetText(keys.FindControl(QStringLiteral("go_in_page"))), QString::fromLatin1(c.inPage));
        EXPECT_EQ(ui::GetText(keys.FindControl(QStringLiteral("label_value"))), QString());
    }
    EXPECT_TRUE(m_rec->boxes.empty()) << m_rec->BoxTexts().join(" | ").toStdString();

    // Clicked into, a page field takes the digits.
    CKeyControl& keys = OpenKeyboard();
    auto* field = keys.FindControlAs<QLineEdit>(QStringLiteral("go_out_page"));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(keys.focusWidget(), field);
    field->selectAll();
    TypeKeys(keys, QStringLiteral("3"));
    EXPECT_EQ(field->text(), QStringLiteral("3"));
    ExpectWireThenMark("");
}

TEST_F(SafetyTest, KeyboardWindowKeySequences) {
    CKeyControl& keys = OpenKeyboard();
    struct Case {
        const char* keys;
        std::string wire;
        int inputPage; // shown afterwards
    } cases[] = {
        {"5 Tab 1 2 Enter", "5,12,Y", 0},
        {"5 Tab 1 Space 3 Enter", "5,1,5,3,Y", 0},
        {"7 Tab 1 Space 2 Space 3 Enter", "7,1~3,Y", 0},
        {"4 0 Tab 3 3 Back 4 Enter", "40,34,Y", 1},    // input 40 lies on the second page
        {"9 Esc 2 Tab 3 Enter", "2,3,Y", 0},
        {"1 Tab 1 3 5 Left 2 Enter", "2,135,Y", 0},
        {"PgDn PgDn PgUp 6 Tab 8 Enter", "6,8,Y", 0},
        {"click:input9 Tab 4 Enter", "9,4,Y", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TypeKeys(keys, QString::fromLatin1(c.keys));
        ExpectWireThenMark(c.wire);
        EXPECT_EQ(keys.InputPage(), c.inputPage);
    }
    EXPECT_TRUE(m_rec->boxes.empty()) << m_rec->BoxTexts().join(" | ").toStdString();
    // Enter with nothing chosen says so and sends nothing.
    TypeKeys(keys, QStringLiteral("Enter"));
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{keypad::msg::kNoInput});
    ExpectWireThenMark("");
}

} // namespace

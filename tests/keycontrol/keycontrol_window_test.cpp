// The keyboard window against real widgets, with its commands read on a real
// loopback TCP link.
#include <QDir>
#include <functional>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>

#include "channelpaging.h"
#include "cinifile.h"
#include "keyboardfixture.h"
#include "keymessages.h"
#include "linkmessages.h"
#include "pacedsender.h"
#include "replyparser.h"

namespace {

struct WireCase {
    const char* what;
    std::vector<const char*> clicks;
    std::vector<const char*> wire; // texts in order; each full group of four pairs rests
    QString box;                   // message shown, if any
    QStringList selectedAfter;
};

// The switch commands and every selection mode, as the matrix receives them.
TEST_F(KeyboardTest, SelectionModesAndCommandsOnTheWire) {
    Open(16, "admin");
    const WireCase cases[] = {
        {"one output", {"input3", "output5", "sure_switch"}, {"3,5,Y"}, {}, {}},
        {"an unbroken run",
         {"input3", "output5", "output6", "output7", "output8", "sure_switch"},
         {"3,5~8,Y"},
         {},
         {}},
        {"two scattered outputs", {"input3", "output1", "output4", "sure_switch"}, {"3,1,3,4,Y"}, {}, {}},
        {"one full group",
         {"input3", "output1", "output3", "output5", "output7", "sure_switch"},
         {"3,1,3,3,3,5,3,7,Y"},
         {},
         {}},
        {"a group and a rest",
         {"input3", "output1", "output3", "output5", "output7", "output9", "output11", "sure_switch"},
         {"3,1,3,3,3,5,3,7,Y", "3,9,3,11,Y"},
         {},
         {}},
        {"2, 3, 5 is no run",
         {"input7", "output2", "output3", "output5", "sure_switch"},
         {"7,2,7,3,7,5,Y"},
         {},
         {}},
        {"outputs clicked in any order go ascending",
         {"input1", "output9", "output2", "sure_switch"},
         {"1,2,1,9,Y"},
         {},
         {}},
        {"clicking the input again keeps it",
         {"input3", "input3", "output5", "sure_switch"},
         {"3,5,Y"},
         {},
         {}},
        {"a second click drops an output",
         {"input3", "output5", "output6", "output5", "sure_switch"},
         {"3,6,Y"},
         {},
         {}},
        {"the input last clicked counts", {"input3", "output5", "input4", "sure_switch"}, {"4,5,Y"}, {}, {}},
        {"output first, then the input", {"output5", "input3", "sure_switch"}, {"3,5,Y"}, {}, {}},
        {"output first keeps one output", {"output5", "output6", "input3", "sure_switch"}, {"3,6,Y"}, {}, {}},
        {"output first clears an input chosen between",
         {"output5", "input2", "output6", "sure_switch"},
         {},
         keypad::msg::kNoInput,
         {"output6"}},
        {"an input alone sends nothing and clears", {"input3", "sure_switch"}, {}, {}, {}},
        {"no input keeps the selection",
         {"input3", "output5", "cancel_switch", "output5", "sure_switch"},
         {},
         keypad::msg::kNoInput,
         {"output5"}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.what);
        Click("cancel_switch");
        m_rec->boxes.clear();
        for (const char* name : c.clicks)
            Click(name);
        for (const char* text : c.wire) {
            ExpectWire(text);
            if (QString(text).count(',') == 8) {
                // A full group: the next command waits for the rest.
                AwaitRest();
                ASSERT_TRUE(m_rec->TimerRunning(CPacedSender::kTimerId));
                EXPECT_EQ(m_rec->timers[CPacedSender::kTimerId].periodMs, 100);
                EXPECT_TRUE(WireQuiet());
                EndRest();
            }
        }
        EXPECT_TRUE(WireQuiet());
        EXPECT_FALSE(m_session->IsSending());
        EXPECT_EQ(m_rec->BoxTexts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (!c.box.isEmpty()) {
            EXPECT_EQ(m_rec->boxes.front().caption, linkmsg::kCaptionHint);
        }
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_TRUE(m_rec->pauses.empty());
    }
}

// Eight outputs on different pages: two groups of four pairs, each followed by
// a rest that leaves the window working.
TEST_F(KeyboardTest, EightScatteredOutputsGoInTwoRestingGroups) {
    Open(144, "admin");
    Click("input40");
    for (int out : {2, 9, 20, 33, 40, 64, 65, 100})
        Click(QStringLiteral("output%1").arg(out));
    Click("sure_switch");
    ExpectWire("40,2,40,9,40,20,40,33,Y");
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_TRUE(m_session->IsSending());

    // The window takes the next switch during the rest; it goes out after.
    Click("input7");
    Click("output1");
    Click("sure_switch");
    EXPECT_TRUE(WireQuiet());
    EndRest();
    ExpectWire("40,40,40,64,40,65,40,100,Y");
    EXPECT_TRUE(WireQuiet());
    EndRest();
    ExpectWire("7,1,Y");
    EXPECT_FALSE(m_session->IsSending());
    EXPECT_TRUE(m_rec->pauses.empty());
}

// With the link down a switch reaches nobody: the operator is told, as the
// main window tells her, and her choice stays for another try.
TEST_F(KeyboardTest, SwitchWithTheLinkDownSaysSoAndKeepsTheChoice) {
    Open(16, "bob");
    unsigned short closedPort = 0;
    {
        CTcpPeer gone;
        closedPort = gone.Port();
    }
    m_transport->OpenNetLink("127.0.0.1", QString::number(closedPort));
    ASSERT_FALSE(m_transport->IsLinkOpen());
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        QString box;
        QStringList selectedAfter;
    };
    const Case cases[] = {
        {"input first",
         {"input3", "output5", "output9", "sure_switch"},
         linkmsg::kNetSendFailed,
         {"input3", "output5", "output9"}},
        {"outputs still add after the refusal",
         {"input3", "output5", "sure_switch", "output6"},
         linkmsg::kNetSendFailed,
         {"input3", "output5", "output6"}},
        {"output first",
         {"output5", "input3", "sure_switch"},
         linkmsg::kNetSendFailed,
         {"input3", "output5"}},
        {"output first keeps one output after the refusal",
         {"output5", "input3", "sure_switch", "output6"},
         linkmsg::kNetSendFailed,
         {"output6"}},
        {"no input comes first", {"output5", "sure_switch"}, keypad::msg::kNoInput, {"output5"}},
        {"nothing to send: cleared as ever", {"input3", "sure_switch"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click("cancel_switch");
        m_rec->boxes.clear();
        for (const char* name : c.clicks)
            Click(name);
        EXPECT_EQ(m_rec->BoxTexts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (!c.box.isEmpty()) {
            EXPECT_EQ(m_rec->boxes.front().caption, linkmsg::kCaptionHint);
            EXPECT_EQ(m_rec->boxes.front().owner, m_window);
        }
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_FALSE(m_session->IsSending());
    }

    // The link back, the kept choice goes out as it stands.
    Click("cancel_switch");
    for (const char* name : {"input3", "output5", "output9", "sure_switch"})
        Click(name);
    m_peer.CloseConnection();
    m_transport->OpenLink();
    ASSERT_TRUE(m_peer.Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_transport->IsLinkOpen(); }, 5000));
    m_rec->boxes.clear();
    Click("sure_switch");
    ExpectWire("3,5,3,9,Y");
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_TRUE(m_rec->boxes.empty());
}

// What the reply parser does: select an input. It counts at the next switch,
// unless the button is disabled.
TEST_F(KeyboardTest, InputsSelectedFromOutsideCountUnlessDisabled) {
    WriteFile("permit_set_in.ini", "[Per]\nbob=1101\n");
    Open(16, "bob");
    ui::SetSelected(Control("input9"), true);
    Click("output4");
    Click("sure_switch");
    ExpectWire("9,4,Y");

    ui::SetSelected(Control("input3"), true); // withheld from bob
    Click("output4");
    Click("sure_switch");
    EXPECT_TRUE(WireQuiet());
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{keypad::msg::kNoInput});
}

TEST_F(KeyboardTest, DisabledChannels) {
    struct Case {
        const char* what;
        int size;
        const char* user;
        QByteArray inPermit, outPermit;
        std::vector<int> disabledIn, disabledOut; // among 1..16, 64, 65, 144
    };
    const Case cases[] = {
        {"a new user has nothing",
         16,
         "carol",
         "[Per]\ncarol=" + QByteArray(144, '0'),
         "[Per]\ncarol=" + QByteArray(144, '0'),
         {1, 2, 3, 4, 16},
         {1, 2, 3, 4, 16}},
        {"no entry allows everything", 16, "dave", "[Per]\nbob=0\n", "[Per]\nbob=0\n", {}, {}},
        {"short values allow the rest", 16, "erin", "[Per]\nerin=10x0\n", "[Per]\nerin=0\n", {2, 4}, {1}},
        {"past the matrix size for the administrator too", 64, "admin", "", "", {65, 144}, {65, 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("permit_set_in.ini", c.inPermit);
        WriteFile("permit_set_out.ini", c.outPermit);
        Open(c.size, c.user);
        for (int k : {1, 2, 3, 4, 16, 64, 65, 144}) {
            if (k > m_window->ButtonCount())
                continue;
            const auto disabled = [k](const std::vector<int>& v) {
                return std::count(v.begin(), v.end(), k) != 0;
            };
            EXPECT_EQ(ui::IsEnabled(Control(QStringLiteral("input%1").arg(k))), !disabled(c.disabledIn)) << k;
            EXPECT_EQ(ui::IsEnabled(Control(QStringLiteral("output%1").arg(k))), !disabled(c.disabledOut))
                << k;
        }
    }
}

// A permission file that exists but is no permission file withholds every
// channel from an ordinary user, who is told once; a missing file or a
// readable one without the user's entry still allows (installations that
// never set permissions rely on it). The administrator is never limited.
TEST_F(KeyboardTest, PermissionFilesFailClosed) {
    struct Case {
        const char* what;
        std::function<void()> make; // the state of permit_set_in.ini
        bool withheld;
    };
    const QByteArray limited = "[Per]\nerin=1111" + QByteArray(140, '0') + "\n";
    const Case cases[] = {
        {"missing", [this] { QFile::remove(Path("permit_set_in.ini")); }, false},
        {"readable, no entry", [this] { WriteFile("permit_set_in.ini", "[Per]\nbob=0\n"); }, false},
        {"empty", [this] { WriteFile("permit_set_in.ini", ""); }, true},
        {"garbage", [this] { WriteFile("permit_set_in.ini", "\x01\x02 erin=1111\n\xfe\xff\x80"); }, true},
        {"another section only", [this] { WriteFile("permit_set_in.ini", "[Device]\nerin=1\n"); }, true},
        {"a directory",
         [this] {
             QFile::remove(Path("permit_set_in.ini"));
             ASSERT_TRUE(QDir().mkdir(Path("permit_set_in.ini")));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("permit_set_in.ini")).removeRecursively();
        WriteFile("permit_set_out.ini", limited);
        c.make();
        for (const char* user : {"erin", "admin"}) {
            SCOPED_TRACE(user);
            m_rec->boxes.clear();
            Open(16, user);
            const bool withheld = c.withheld && QLatin1String(user) == QLatin1String("erin");
            for (int k : {1, 4, 16})
                EXPECT_EQ(ui::IsEnabled(Control(QStringLiteral("input%1").arg(k))), !withheld) << k;
            // Outputs 1-4 are granted in a readable file; withheld all the same.
            EXPECT_EQ(ui::IsEnabled(Control("output1")), !withheld);
            EXPECT_EQ(m_rec->BoxTexts(), withheld ? QStringList{keypad::msg::kPermitUnreadable} : QStringList{});
            if (withheld) {
                Click("cancel_switch"); // a reset: still withheld, not said again
                EXPECT_FALSE(ui::IsEnabled(Control("output1")));
                EXPECT_EQ(m_rec->boxes.size(), 1u);
            }
        }
    }
}

// A grant while the window is open does not enable a channel; a withholding
// disables it at the next reset.
TEST_F(KeyboardTest, ResetOnlyEverDisables) {
    WriteFile("permit_set_in.ini", "[Per]\nbob=01\n");
    Open(16, "bob");
    WriteFile("permit_set_in.ini", "[Per]\nbob=10\n");
    EXPECT_TRUE(ui::IsEnabled(Control("input2")));
    Click("cancel_switch");
    EXPECT_FALSE(ui::IsEnabled(Control("input1")));
    EXPECT_FALSE(ui::IsEnabled(Control("input2")));
}

// The channel pages other than the first a side are built when they are
// needed; what their buttons show and allow is what they would have shown
// and allowed had they been there from the start.
TEST_F(KeyboardTest, PagesBuiltLaterAreAsIfBuiltAtOnce) {
    WriteFile("label_name.ini", "[Device]\ninputname40=Cam 40\noutputname100=Wall\n");
    WriteFile("permit_set_in.ini", "[Per]\ncarol=0\n");
    Open(144, "bob");
    ASSERT_EQ(m_window->FindBuiltControl("input40"), nullptr) << "the page waits";
    // Withheld at a reset, granted again before the page is built: a channel
    // once withheld stays so for the life of the window.
    WriteFile("permit_set_in.ini", "[Per]\nbob=" + QByteArray(39, '1') + "0\n");
    Click("cancel_switch");
    WriteFile("permit_set_in.ini", "[Per]\ncarol=0\n");
    Click("cancel_switch");
    struct Case {
        const char* name;
        const char* label;
        bool enabled;
    };
    for (const Case& c : {Case{"input40", "Cam 40", false}, Case{"input41", "", true},
                          Case{"output100", "Wall", true}, Case{"output144", "", true}}) {
        SCOPED_TRACE(c.name);
        QWidget* button = Control(c.name);
        ASSERT_NE(button, nullptr);
        button->ensurePolished();
        EXPECT_EQ(ui::GetText(button), c.label);
        EXPECT_EQ(ui::IsEnabled(button), c.enabled);
        if (c.enabled) // a disabled key has the sheet's grey
            EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
        // White whatever a skin's sheet gives keys, on every page.
        EXPECT_EQ(button->property("__textColor").toUInt(), 0xFFFFFFu);
        EXPECT_FALSE(ui::IsSelected(button));
    }
    // One source at a time, whichever pages the inputs are on.
    Click("input1");
    Click("input41");
    EXPECT_EQ(Selected(), QStringList{"input41"});
    Click("input2");
    EXPECT_EQ(Selected(), QStringList{"input2"});
}

TEST_F(KeyboardTest, PagingShowsPagesAndBounds) {
    Open(64, "admin");
    auto* inputs = qobject_cast<QStackedWidget*>(Control("switch_input"));
    auto* outputs = qobject_cast<QStackedWidget*>(Control("switch_output"));
    ASSERT_TRUE(inputs && outputs);
    struct Step {
        const char* click;
        const char* typed; // into the jump field of that side, when set
        int inPage, outPage;
        QString box;
    };
    // Previous is disabled on the first page and next on the last: those clicks do nothing.
    const Step steps[] = {
        {"last_input_page", nullptr, 0, 0, {}},
        {"next_input_page", nullptr, 1, 0, {}},
        {"next_input_page", nullptr, 1, 0, {}},
        {"last_input_page", nullptr, 0, 0, {}},
        {"go_output_page", "2", 0, 1, {}},
        {"go_output_page", "3", 0, 1, paging::msg::kPageOutOfRange},
        {"go_output_page", "99999999999999999999", 0, 1, paging::msg::kPageOutOfRange},
        {"go_output_page", "", 0, 1, paging::msg::kEmptyPage},
        {"go_input_page", "2", 1, 1, {}},
        {"last_output_page", nullptr, 1, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.click) + " " + (s.typed ? s.typed : ""));
        m_rec->boxes.clear();
        if (s.typed)
            ui::SetText(Control(QString(s.click).contains("input") ? "go_in_page" : "go_out_page"), s.typed);
        Click(s.click);
        EXPECT_EQ(inputs->currentIndex(), s.inPage);
        EXPECT_EQ(outputs->currentIndex(), s.outPage);
        EXPECT_EQ(m_window->InputPage(), s.inPage);
        EXPECT_EQ(m_window->OutputPage(), s.outPage);
        EXPECT_EQ(m_rec->BoxTexts(), s.box.isEmpty() ? QStringList() : QStringList{s.box});
        if (!s.box.isEmpty()) {
            EXPECT_EQ(m_rec->boxes.front().caption, "");
        }
        // The page-number fields and the buttons follow the page in view.
        EXPECT_EQ(ui::GetText(Control("go_in_page")), QString::number(s.inPage + 1));
        EXPECT_EQ(ui::GetText(Control("go_out_page")), QString::number(s.outPage + 1));
        EXPECT_EQ(ui::IsEnabled(Control("last_input_page")), s.inPage > 0);
        EXPECT_EQ(ui::IsEnabled(Control("next_input_page")), s.inPage < 1);
        EXPECT_EQ(ui::IsEnabled(Control("last_output_page")), s.outPage > 0);
        EXPECT_EQ(ui::IsEnabled(Control("next_output_page")), s.outPage < 1);
    }
    // The fields take digits only from the keyboard.
    auto* field = qobject_cast<QLineEdit*>(Control("go_in_page"));
    ASSERT_NE(field, nullptr);
    field->clear();
    QTest::keyClicks(field, "a2b");
    EXPECT_EQ(field->text(), "2");

    // With a single page the jump stays on it and says so.
    Open(16, "admin");
    m_rec->boxes.clear();
    ui::SetText(Control("go_in_page"), "4");
    Click("go_input_page");
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{paging::msg::kLastPage});
    EXPECT_EQ(m_window->InputPage(), 0);
}

TEST_F(KeyboardTest, AdministratorLabelsChannels) {
    WriteFile("label_name.ini", "[Device]\ninputname3=Cam 3\noutputname144=Wall\n");
    Open(144, "admin");
    EXPECT_EQ(ui::GetText(Control("input3")), "Cam 3");
    EXPECT_EQ(ui::GetText(Control("output144")), "Wall");
    auto* value = qobject_cast<QLineEdit*>(Control("label_value"));
    ASSERT_NE(value, nullptr);

    Click("save_label_name");
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{keypad::msg::kNoChannel});
    EXPECT_EQ(m_rec->boxes.back().caption, keypad::msg::kCaptionLabel);

    Click("input3");
    EXPECT_EQ(value->text(), "Cam 3");
    value->clear();
    QTest::keyClicks(value, "Studio1234"); // the tenth character does not go in
    EXPECT_EQ(value->text(), "Studio123");
    // Nine characters beyond the basic plane are nine, not four and a half.
    value->clear();
    const QString emoji = QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀");
    for (qsizetype i = 0; i < emoji.size(); i += 2)
        QTest::sendKeyEvent(QTest::Click, value, Qt::Key_unknown, emoji.mid(i, 2), Qt::NoModifier);
    EXPECT_EQ(value->text(), emoji.left(18));
    Click("save_label_name");
    EXPECT_EQ(CIniFile("./label_name.ini").ReadString("Device", "inputname3"), emoji.left(18));
    value->clear();
    QTest::keyClicks(value, "Studio1234");
    Click("save_label_name");
    EXPECT_EQ(CIniFile("./label_name.ini").ReadString("Device", "inputname3"), "Studio123");
    EXPECT_EQ(ui::GetText(Control("input3")), "Studio123");

    struct Refused {
        QString typed;
        QString box;
    };
    for (const Refused& r : {Refused{"", keypad::msg::kEmptyLabel}, Refused{"A\nB=x", keypad::msg::kBadLabel},
                             Refused{"tab\there", keypad::msg::kBadLabel},
                             Refused{QString::fromUtf8("CAM\u202E3"), keypad::msg::kBadLabel},
                             Refused{"0123456789", keypad::msg::kLabelTooLong.arg(9)}}) {
        m_rec->boxes.clear();
        value->setText(r.typed);
        Click("save_label_name");
        EXPECT_EQ(m_rec->BoxTexts(), QStringList{r.box});
        EXPECT_EQ(m_rec->boxes.back().caption, keypad::msg::kCaptionLabel);
        EXPECT_EQ(CIniFile("./label_name.ini").ReadString("Device", "inputname3"), "Studio123");
        EXPECT_EQ(ui::GetText(Control("input3")), "Studio123");
    }
    // Nothing of the refused texts reached the file as a line of its own.
    EXPECT_EQ(CIniFile("./label_name.ini").ReadString("Device", "B"), "");

    // A write that fails leaves the button as the file has it.
    QFile::remove(Path("label_name.ini"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("label_name.ini"));
    m_rec->boxes.clear();
    Click("output144");
    value->setText("Lobby");
    Click("save_label_name");
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{keypad::msg::kLabelNotSaved});
    EXPECT_EQ(ui::GetText(Control("output144")), "Wall");
}

TEST_F(KeyboardTest, OrdinaryUserSeesLabelsButCannotEditThem) {
    WriteFile("label_name.ini", "[Device]\noutputname2=Booth\n");
    const std::pair<const char*, bool> users[] = {{"bob", false}, {"ADMIN", true}, {"admins", false}};
    for (const auto& [user, admin] : users) {
        SCOPED_TRACE(user);
        Open(8, user);
        EXPECT_EQ(ui::IsEnabled(Control("label_value")), admin);
        EXPECT_EQ(ui::IsEnabled(Control("save_label_name")), admin);
        Click("output2");
        EXPECT_EQ(ui::GetText(Control("label_value")), "Booth");
    }
}

TEST_F(KeyboardTest, CloseEndsAnOrdinaryUsersRunAndHidesTheAdministrators) {
    const std::pair<const char*, bool> users[] = {{"bob", false}, {"admin", true}, {"Admin", true}};
    for (const auto& [user, admin] : users) {
        SCOPED_TRACE(user);
        m_rec->quitCodes.clear();
        CKeyControl& window = Open(16, user);
        bool cleared = false;
        QObject::connect(&window, &CKeyControl::closedForGood, [&] { cleared = true; });
        Click("close_keybord");
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(cleared, !admin);
        EXPECT_EQ(m_rec->quitCodes, admin ? std::vector<int>{} : std::vector<int>{0});
    }
}

} // namespace

namespace {

// A route the matrix reports selects its input only while nothing is chosen.
TEST_F(KeyboardTest, ReportedRoutesNeverReplaceAChoiceInProgress) {
    // bob may use inputs 1, 2 and 4 and every output.
    WriteFile("permit_set_in.ini", "[Per]\nbob=1101\n");
    WriteFile("permit_set_out.ini", "[Per]\nbob=1111111111111111\n");
    struct Case {
        const char* what;
        std::vector<const char*> clicks; // before the report
        int reported;
        QStringList selected; // afterwards
    };
    const Case cases[] = {
        {"nothing chosen: the input is selected", {}, 2, {"input2"}},
        {"input chosen: kept", {"input1"}, 2, {"input1"}},
        {"output chosen: no input slips in", {"output5"}, 2, {"output5"}},
        {"input and output chosen: kept", {"input2", "output5"}, 9, {"input2", "output5"}},
        {"withheld input, nothing chosen: nothing selected", {}, 3, {}},
        {"withheld input, input chosen: kept", {"input1"}, 3, {"input1"}},
        {"input past the window: nothing", {}, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(16, "bob");
        for (const char* name : c.clicks)
            Click(name);
        m_window->OnRouteReported(c.reported);
        EXPECT_EQ(Selected(), c.selected);
    }

    // The operator's own choice goes on the wire, not the reported one.
    Open(16, "bob");
    Click("input2");
    Click("output5");
    m_window->OnRouteReported(9);
    Click("sure_switch");
    ExpectWire("2,5,Y");
}

// Status lines flooding in while scattered outputs go out group by group
// never change the input of a group, nor of the next switch.
TEST_F(KeyboardTest, StatusFloodDuringTakeKeepsTheInputOnTheWire) {
    Open(144, "admin");
    CReplyParser parser;
    parser.SetKeyboardInputs(m_window->ButtonCount());
    QObject::connect(&parser, &CReplyParser::routeReported, m_window, &CKeyControl::OnRouteReported);
    auto flood = [&] {
        for (int i = 1; i <= 20; ++i)
            parser.OnLinkData("AV: " + std::to_string(i) + "->" + std::to_string(i + 1) + "\r\n");
    };
    Click("input40");
    flood();
    for (int out : {2, 9, 20, 33, 40, 64, 65, 100}) {
        Click(QStringLiteral("output%1").arg(out));
        flood();
    }
    Click("sure_switch");
    ExpectWire("40,2,40,9,40,20,40,33,Y");
    flood();
    // The rest: the window was cleared, so a report may select an input, but
    // the operator's next choice replaces it before her TAKE.
    Click("input7");
    flood();
    Click("output1");
    flood();
    Click("sure_switch");
    EndRest();
    ExpectWire("40,40,40,64,40,65,40,100,Y");
    flood();
    EndRest();
    ExpectWire("7,1,Y");
}

} // namespace

// The keypad, reply parser, EDID page and console driven through the real
// generated main layout, offscreen, with recorded message boxes and pauses.
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <set>

#include "language.h"
#include "linebuffer.h"
#include "linecut.h"
#include "linkmessages.h"
#include "messages.h"
#include "protectedoutputs.h"
#include "protocolwindow.h"
#include "recorders.h"
#include "settingsfiles.h"
#include "takemessages.h"
#include "testdir.h"

namespace {

using linkmsg::kCaptionHint;

// Fixture that drives a whole protocol window over a recording link. Tests click controls by
// object name, then compare what the link, the message boxes and the controls hold. Nothing leaves
// the process, so a closed link is just link.open set to false.
class ProtocolWindowTest : public TempDirTest {
protected:
    // Sets the size to 8 whatever the layout; a test that loads the 144 layout has to raise it
    // afterwards, as EdidCopyTest does.
    void Load(const char* layout) {
        wnd.SetMatrixSize(8);
        ASSERT_TRUE(wnd.Create(QString::fromLatin1(layout)));
        wnd.ShowWindow(true);
    }
    void SetUp() override {
        TempDirTest::SetUp();
        Load("main_ui/main_ui_8.xml");
        // The timed text is a global that outlives the window, so text captured by one test would
        // otherwise still be there in the next.
        g_strTimedText.clear();
    }
    // Clicks the named keys in the order given. The order matters, because digit keys append to
    // their field and a function key empties both fields.
    void Type(std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            wnd.Click(QString::fromLatin1(k));
    }

    // The declaration order counts: wnd takes link by reference and is destroyed first, while the
    // link and the recorder still exist.
    ScopedRecorder rec;
    CRecordingLink link;
    CProtocolWindow wnd{link};
};

// ---- switching keypad

TEST_F(ProtocolWindowTest, DigitKeysFillThreeDigitFields) {
    // Collects the field after each key. The fourth digit does not fit into three places, so it
    // starts the field over: "123" and then 4 gives "4".
    QStringList seen;
    for (const char* key : {"choose_in1", "choose_in2", "choose_in3", "choose_in4"}) {
        wnd.Click(QString::fromLatin1(key));
        seen << wnd.Text("choose_in_txt");
    }
    EXPECT_EQ(seen, QStringList({"1", "12", "123", "4"}));
    // The output keys carry other digits than their names: choose_out1 types 0, choose_out0 types
    // 1 and choose_out9 types 2, so the field reads "012". By the same rule choose_out3 types 8 in
    // the tests below.
    Type({"choose_out1", "choose_out0", "choose_out9"});
    EXPECT_EQ(wnd.Text("choose_out_txt"), QStringLiteral("012"));
    EXPECT_TRUE(link.commands.isEmpty());
}

// Each case keys its digits and ends with one function key. Leading zeros are dropped in a switch
// but kept in a scene, so "007" leaves as "Clear007.". With OUT empty the switch still goes out,
// as "3,,Y", while a number past the matrix size is refused with a box and sends nothing.
TEST_F(ProtocolWindowTest, FunctionKeysSendCheckAndEmptyBothFields) {
    struct Case {
        const char* name;
        bool open;
        std::vector<const char*> keys;  // digit keys, then the function key last
        QStringList sent;
        QStringList boxes;
        // What SwitchFunction() returns afterwards. It follows the key pressed, not the outcome: a
        // refused all_choose still leaves 1, and a switch on a closed link still leaves 0.
        int function;
    } cases[] = {
        {"switch 3 to 8", true, {"choose_in3", "choose_out3", "switch_choose"}, {"3,8,Y"}, {}, 0},
        {"output 12 is past an 8*8 matrix",
         true,
         {"choose_in3", "choose_out0", "choose_out9", "switch_choose"},
         {},
         {protocol::msg::kOutputOutOfRange.arg(12).arg(8)},
         0},
        {"input 9 is past an 8*8 matrix",
         true,
         {"choose_in9", "all_choose"},
         {},
         {protocol::msg::kInputOutOfRange.arg(9).arg(8)},
         1},
        {"switch with OUT empty", true, {"choose_in3", "switch_choose"}, {"3,,Y"}, {}, 0},
        {"save scene 21 refused",
         true,
         {"choose_in2", "choose_in1", "save_choose"},
         {},
         {protocol::msg::kSceneTooLarge},
         5},
        {"clear scene 007",
         true,
         {"choose_in0", "choose_in0", "choose_in7", "clear_choose"},
         {"Clear007."},
         {},
         7},
        {"delete never sends nor warns", false, {"choose_in1", "choose_out0", "delete_choose"}, {}, {}, 3},
        // Protection needs an output keyed; it sends nothing, link or not.
        {"lock sends nothing", true, {"choose_in1", "lock_choose"}, {}, {protocol::msg::kProtectNeedsOutput}, 8},
        {"unlock on a closed link is the console's own",
         false,
         {"choose_in1", "unlock_choose"},
         {},
         {protocol::msg::kProtectNeedsOutput},
         9},
        {"switch on a closed link warns",
         false,
         {"choose_in1", "choose_out0", "switch_choose"},
         {},
         {linkmsg::kNetSendFailed},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.open = c.open;
        // One window serves all the cases, so what the last one sent and showed is dropped before
        // the next is typed.
        link.commands.clear();
        rec->boxes.clear();
        for (const char* k : c.keys)
            wnd.Click(QString::fromLatin1(k));
        EXPECT_EQ(link.commands, c.sent);
        EXPECT_EQ(rec->BoxTexts(), c.boxes);
        for (const auto& box : rec->boxes) {
            EXPECT_EQ(box.owner, &wnd);
            // Just these two texts carry the hint caption; the range and scene refusals are shown
            // with an empty one.
            const bool hint = box.text == linkmsg::kNetSendFailed || box.text == protocol::msg::kProtectNeedsOutput;
            EXPECT_EQ(box.caption, hint ? kCaptionHint : QString());
        }
        EXPECT_EQ(wnd.panel.SwitchFunction(), c.function);
        // Both fields must end empty even after a refusal. The next case relies on it too, since
        // its digits would otherwise be appended to what was left.
        EXPECT_EQ(wnd.Text("choose_in_txt"), QString());
        EXPECT_EQ(wnd.Text("choose_out_txt"), QString());
    }
}

// ---- reply parser

const char* kKeyboardLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QWidget" name="keys_root">
  <layout class="QVBoxLayout">
   <item><widget class="QRadioButton" name="input1"/></item>
   <item><widget class="QRadioButton" name="input3"/></item>
   <item><widget class="QRadioButton" name="input12"/></item>
  </layout>
 </widget>
</ui>
)";

// A keyboard window with inputs 1, 3 and 12 that logs which input got selected.
class CKeyWindow : public CSkinWindow {
public:
    // Object names in the order of selection, so a test can tell "input12 then input1" from the
    // reverse.
    QStringList selected;

protected:
    void Notify(const QString& type, QWidget* sender) override {
        if (type == QLatin1StringView("selectchanged"))
            selected << sender->objectName();
    }
};

// Adds a keyboard window to the protocol window and wires the parser's signals to it, so that a
// reported route shows up as a selected input and a presence answer as a counted redraw. Text
// takes a separate path to the receive area, where it is queued; hence Shown() waits before it
// reads.
class ReplyParserTest : public ProtocolWindowTest {
protected:
    void SetUp() override {
        // Has to come first: the layout file below is written into the temporary directory that
        // the base sets up.
        ProtocolWindowTest::SetUp();
        WriteFile("keys.xml", kKeyboardLayout);
        ASSERT_TRUE(keys.Create(Path("keys.xml")));
        // The keyboard window's part, as the main window connects it.
        wnd.parser.SetKeyboardInputs(12);
        // The route is turned into a control name, so input 3 selects "input3". With 12 keyboard
        // inputs set above, larger numbers raise a box in the parser's checks instead of arriving
        // here.
        QObject::connect(&wnd.parser, &CReplyParser::routeReported, &keys, [this](int input) {
            ui::SetSelected(keys.FindControl(QStringLiteral("input%1").arg(input)), true);
        });
        QObject::connect(&wnd.parser, &CReplyParser::presenceChanged, &keys, [this] { ++redraws; });
    }
    // Each element is one call of OnLinkData, so where a string ends in the list is where a block
    // ends on the link.
    void Feed(const std::vector<std::string>& blocks) {
        for (const auto& b : blocks)
            wnd.parser.OnLinkData(b);
    }
    // Lets the event loop run until the receive area has taken all text queued for it.
    void Settle() {
        CReceiveArea* area = CReceiveArea::Of(wnd.FindControl("recv_data"));
        // A failed assertion leaves just this function, so Shown() would still go on to read the
        // text.
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !area->HasPending(); }, 5000));
    }
    // The area holds text by paragraphs, so a "\r\n" that was received reads back as "\n".
    QString Shown() {
        Settle();
        return wnd.Text("recv_data");
    }

    // Being declared in the derived fixture, this window is destroyed before wnd. As the context
    // object of the connections above it takes them with it, so the parser cannot call into a
    // window that is gone.
    CKeyWindow keys;
    int redraws = 0;
};

// Text is shown block by block while actions wait for whole lines, which is why "CMD Error!" is
// hidden when it comes with its line end in one block but shown when the end follows in a second.
// A status line with three parts raises two boxes, the second listing the parts as "1|2|3", and
// leaves the rest of its block in the buffer.
TEST_F(ReplyParserTest, ShowsBlocksAndActsOnCompleteLines) {
    struct Case {
        const char* name;
        // Blocks with a zero byte are built with an explicit length, because a plain literal would
        // end at the zero. In the first of them the two lines and the zero between them make 21
        // bytes; the length of 22 takes in the literal's own terminator, hence the second marker
        // at the end of the shown text.
        std::vector<std::string> blocks;
        // Decides whether the parser is told of 12 keyboard inputs or none. With none, a status
        // line lacking its channel raises no box.
        bool keyboardOpen;
        QString shown;
        QStringList selected;
        QStringList boxes;
        std::string left;  // reception buffer afterwards
    } cases[] = {
        {"error reply in one block shows nothing", {"CMD Error!\r\n"}, true, "", {}, {}, ""},
        {"error reply split over two blocks", {"CMD Error!", "\r\n"}, true, "CMD Error!\n", {}, {}, ""},
        {"status line split over blocks", {"AV: 3", "->12", "\r\n"}, true, "AV: 3->12\n", {"input3"}, {}, ""},
        {"two status lines in one block", {"AV: 12->1,2,3\r\nAV: 1->5\r\n"}, true,
         "AV: 12->1,2,3\nAV: 1->5\n", {"input12", "input1"}, {}, ""},
        {"no channel before the arrow", {"AV:->5\r\n"}, true, "AV:->5\n", {}, {protocol::msg::kStatusNoInput}, ""},
        {"no channel, keyboard closed", {"AV:->5\r\n"}, false, "AV:->5\n", {}, {}, ""},
        {"three parts stop the block", {"AV: 1->2->3\r\nAV: 3->4\r\n"}, true, "AV: 1->2->3\nAV: 3->4\n", {},
         {protocol::msg::kStatusMalformed, "1|2|3"}, "AV: 3->4\r\n"},
        // A zero byte is shown as a marker and loses nothing after it.
        {"zero byte between lines", {std::string("AV: 1->2\r\n\0AV: 3->4\r\n", 22)}, true,
         "AV: 1->2\n\u2400AV: 3->4\n\u2400", {"input1", "input3"}, {}, ""},
        {"zero byte in a status block", {std::string("X\0\r\nAV: 3->5\r\n", 14)}, true, "X\u2400\nAV: 3->5\n",
         {"input3"}, {}, ""},
        {"zero byte inside a line", {std::string("AV: 12\0->1\r\n\0", 13)}, true, "AV: 12\u2400->1\n\u2400",
         {"input12"}, {}, ""},
        {"IPSever text loses its line ends", {"IPSever:10.0.0.9\r\nr!\r\n"}, true, "IPSever:10.0.0.9", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wnd.parser.SetKeyboardInputs(c.keyboardOpen ? 12 : 0);
        wnd.Click(QStringLiteral("clear_cur_txt"));
        // The case with three parts leaves "AV: 3->4\r\n" behind, which would otherwise be read as
        // the start of the next case.
        wnd.parser.m_strRxBuffer.clear();
        for (const char* input : {"input1", "input3", "input12"}) {
            auto* option = keys.FindControlAs<QAbstractButton>(QString::fromLatin1(input));
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted for the moment. If an input stayed checked, selecting it again would be no
            // change and nothing would be logged.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        // Cleared after the buttons are reset, so that nothing logged by the reset counts for the
        // case.
        keys.selected.clear();
        rec->boxes.clear();
        Feed(c.blocks);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(keys.selected, c.selected);
        EXPECT_EQ(rec->BoxTexts(), c.boxes);
        EXPECT_EQ(wnd.parser.m_strRxBuffer, c.left);
    }
}

// The two halves of the parser's work part here: the characters are shown as soon as they arrive,
// but the route is held in the buffer until "\r\n" completes the line.
TEST_F(ReplyParserTest, InputSelectedOnlyWhenTheLineEnds) {
    Feed({"AV: 3->5"});
    EXPECT_EQ(Shown(), QStringLiteral("AV: 3->5"));
    EXPECT_FALSE(keys.FindControlAs<QAbstractButton>("input3")->isChecked());
    Feed({"\r\n"});
    EXPECT_TRUE(keys.FindControlAs<QAbstractButton>("input3")->isChecked());
}

TEST_F(ReplyParserTest, PresenceAnswersReplaceTextsAndRedrawPage) {
    // Until the matrix has answered, the text is 40 times 'Y'.
    EXPECT_EQ(wnd.parser.m_strInCardPresence, std::string(40, 'Y'));
    // The QI line is whole in the first block; the QO line is cut after "NN" and joined with "NY"
    // to give "NNNY".
    Feed({"QI:YNYN\r\nQO:NN", "NY\r\n"});
    EXPECT_EQ(wnd.parser.m_strInCardPresence, "YNYN");
    EXPECT_EQ(wnd.parser.m_strOutCardPresence, "NNNY");
    // An answer with nothing after the colon is taken as it is: it empties the text instead of
    // keeping the old one.
    Feed({"QI:\r\n"});
    EXPECT_EQ(wnd.parser.m_strInCardPresence, "");
    // One redraw for each of the three complete answers; the half QO line at the end of the first
    // block causes none.
    EXPECT_EQ(redraws, 3);
}

TEST_F(ReplyParserTest, BlockArrivingWhileABoxIsOpenKeepsLineOrder) {
    // A message box runs a nested event loop in which another block may arrive.
    rec->onBox = [this](const CRecordingServices::Box& box) {
        // Reacts to the first of the two malformed boxes but not to the one listing the parts, so
        // the nested block is delivered once.
        if (box.text == protocol::msg::kStatusMalformed)
            wnd.parser.OnLinkData("QO:CD\r\n");
    };
    QStringList order;
    QObject::connect(&wnd.parser, &CReplyParser::presenceChanged, &keys, [&] {
        order << QString::fromStdString(wnd.parser.m_strInCardPresence + "/" + wnd.parser.m_strOutCardPresence);
    });
    Feed({"AV: 1->2->3\r\nQI:AB\r\n"});
    // QI:AB was already waiting behind the malformed line when QO:CD arrived, so it has to be read
    // first: the output text is still the 40 'Y' at the first signal and "CD" at the second. The
    // nested block also takes along the line that a malformed one would otherwise leave in the
    // buffer.
    EXPECT_EQ(order, QStringList({"AB/" + QString(40, 'Y'), "AB/CD"}));
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "");
}

// A receiver of any signal may run an event loop in which the next block is
// read. Wherever that happens, every line is read once and in order, and what
// a line says is never undone by the line read before it.
TEST(ReplyParserAlone, ABlockReadInsideAnySignalTakesTheRestOnce) {
    // The signal inside which the second block is delivered, one per case. The expected results
    // are the same for all four.
    enum class At { Text, Line, Route, Presence };
    const struct {
        const char* name;
        At at;
    } cases[] = {{"text", At::Text}, {"line", At::Line}, {"route", At::Route}, {"presence", At::Presence}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReplyParser parser;
        parser.SetKeyboardInputs(12);
        QStringList lines;
        std::vector<int> routes;
        bool delivered = false;
        // Stands in for a receiver with its own event loop. The exchange lets just the first
        // signal deliver; the nested call emits the same signals again and would otherwise recurse
        // without end.
        auto deliver = [&] {
            // Begins with the rest of the open line, so "AV: 5" from the outer block becomes "AV:
            // 5->6" wherever the call happens.
            if (!std::exchange(delivered, true))
                parser.OnLinkData("->6\r\nQI:C\r\n");
        };
        QObject::connect(&parser, &CReplyParser::textReceived, [&] {
            if (c.at == At::Text)
                deliver();
        });
        QObject::connect(&parser, &CReplyParser::lineReceived, [&](const std::string& line) {
            lines << QString::fromStdString(line);
            if (c.at == At::Line)
                deliver();
        });
        QObject::connect(&parser, &CReplyParser::routeReported, [&](int input) {
            routes.push_back(input);
            if (c.at == At::Route)
                deliver();
        });
        QObject::connect(&parser, &CReplyParser::presenceChanged, [&] {
            if (c.at == At::Presence)
                deliver();
        });
        // Holds three whole lines and an open one. The block must be in the buffer before the text
        // signal goes out, or the nested block read inside that signal would overtake these lines.
        parser.OnLinkData("QI:A\r\nAV: 3->4\r\nQO:B\r\nAV: 5");
        EXPECT_TRUE(delivered);
        EXPECT_EQ(lines, QStringList({"QI:A", "AV: 3->4", "QO:B", "AV: 5->6", "QI:C"}));
        EXPECT_EQ(routes, std::vector<int>({3, 5}));
        // "C" is the newer answer. In the presence case it arrives while the signal for QI:A is
        // still running, so the outer call must not write "A" back when it resumes.
        EXPECT_EQ(parser.m_strInCardPresence, "C");
        EXPECT_EQ(parser.m_strOutCardPresence, "B");
        EXPECT_EQ(parser.m_strRxBuffer, "");
        // The next block is read as ever.
        parser.OnLinkData("QO:D\r\n");
        // Shows that the nesting left no state behind which would hold back later lines.
        EXPECT_EQ(lines.back(), "QO:D");
        EXPECT_EQ(parser.m_strOutCardPresence, "D");
    }
}

TEST_F(ReplyParserTest, MalformedBurstRaisesOnePairOfBoxes) {
    // The view's clock is replaced by this variable, so the quiet time is crossed by adding
    // seconds instead of waiting.
    CReplyView::Clock::time_point now{};
    wnd.view.clock = [&] { return now; };
    std::vector<int> counted;
    QObject::connect(&wnd.parser, &CReplyParser::malformedCounted, &keys,
                     [&](int count) { counted.push_back(count); });
    // "AV:1->2->" has an arrow with nothing after it, so the third part is empty and the list
    // reads "1|2|".
    const QStringList pair{protocol::msg::kStatusMalformed, "1|2|"};

    Feed({"AV:1->2->\r\n"});
    EXPECT_EQ(rec->BoxTexts(), pair);
    // Within the quiet time after the boxes: marked in the receive area, and
    // the block's other lines are still acted on.
    now += std::chrono::seconds(9);
    // Nine seconds after the boxes: two malformed lines among good ones, and an open "AV: 1" that
    // is needed again further down.
    Feed({"AV:1->2->\r\nAV: 3->4\r\nAV:5->6->\r\nQI:AB\r\nAV: 1"});
    EXPECT_EQ(rec->BoxTexts(), pair);
    // The marks follow the text of the whole block instead of standing beside their lines. The
    // open "AV: 1" gets a line end in the area first, though in the parser's buffer it stays open.
    EXPECT_EQ(Shown(), QStringLiteral("AV:1->2->\nAV:1->2->\nAV: 3->4\nAV:5->6->\nQI:AB\nAV: 1\n"
                                      "[malformed] AV:1->2->\n[malformed] AV:5->6->\n"));
    EXPECT_EQ(keys.selected, QStringList({"input3"}));
    EXPECT_EQ(wnd.parser.m_strInCardPresence, "AB");
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "AV: 1");
    EXPECT_EQ(wnd.parser.MalformedCount(), 3);
    // Malformed lines are counted one at a time, whether they raise boxes or are just marked.
    EXPECT_EQ(counted, std::vector<int>({1, 2, 3}));

    // Later than that, the boxes come back once.
    now += std::chrono::seconds(2);
    // Eleven seconds after the first boxes. The block completes the open line to "AV: 1->2->3",
    // which raises the boxes again. Raising them stops the block, so "AV:7->8->" is not read yet
    // and the count goes to 4, not 5.
    Feed({"->2->3\r\nAV:7->8->\r\n"});
    EXPECT_EQ(rec->BoxTexts(), pair + QStringList({protocol::msg::kStatusMalformed, "1|2|3"}));
    EXPECT_EQ(wnd.parser.MalformedCount(), 4);
}

TEST_F(ReplyParserTest, InputsTheKeyboardLacksRaiseOneBoxPerQuietTime) {
    // A matrix larger than the keyboard window reports inputs it has no button for.
    CReplyView::Clock::time_point now{};
    // As above, time moves when the test adds to it.
    wnd.view.clock = [&] { return now; };
    const QStringList one{protocol::msg::kStatusNoInput};
    Feed({"AV: 200->1\r\n"});
    EXPECT_EQ(rec->BoxTexts(), one);
    now += std::chrono::seconds(9);
    // Inside the quiet time the unknown inputs 201 and 202 are passed over without a box and do
    // not stop the block, so the valid route between them is still selected.
    Feed({"AV: 201->1\r\nAV: 3->4\r\nAV: 202->1\r\n"});
    EXPECT_EQ(rec->BoxTexts(), one);
    EXPECT_EQ(keys.selected, QStringList({"input3"}));
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "");
    now += std::chrono::seconds(2);
    Feed({"AV: 203->1\r\nAV: 204->1\r\n"});
    EXPECT_EQ(rec->BoxTexts(), one + one);
    // Once the quiet time is over, 203 raises a box and reading stops behind its line; 204 waits
    // in the buffer for the next block.
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "AV: 204->1\r\n");
}

TEST_F(ReplyParserTest, BuffersStayBoundedUnderEndlessTraffic) {
    // A peer that never ends its line.
    const std::string chunk(4096, 'x');
    // Forty chunks of 4096 bytes make 163840 bytes without a line end, enough to reach the
    // buffer's limit. Past it the size must stay exactly there.
    for (int i = 0; i < 40; ++i)
        Feed({chunk});
    EXPECT_EQ(wnd.parser.m_strRxBuffer.size(), protocol::kMaxPendingBytes);
    auto* area = wnd.FindControlAs<QPlainTextEdit>("recv_data");
    ASSERT_NE(area, nullptr);
    // The area takes its text later than the parser, so its size means something just after the
    // queue has run dry.
    Settle();
    EXPECT_LE(area->document()->characterCount(), CReplyView::kMaxReceiveChars);
    // The endless line is shown cut behind a mark, so no append lays out a
    // huge paragraph; the next line is whole again.
    Feed({"tail\r\nnext\r\n"});
    // The line end finishes even a line that was cut, so the buffer is empty again and "next" is
    // read normally.
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "");
    // "tail" belongs to the overlong line and falls behind the cut, so it does not appear after
    // the mark.
    EXPECT_EQ(Shown(), QString(CReplyView::kMaxReceiveLineChars, QLatin1Char('x')) +
                           linecut::kMark.toString() + QStringLiteral("\nnext\n"));
    // A text block's length counts its paragraph separator, hence the 1 taken off before the
    // comparison.
    for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next())
        ASSERT_LE(b.length() - 1, CReplyView::kMaxReceiveLineChars + linecut::kMark.size());

    // Many lines: only the newest are kept.
    for (int i = 0; i < CReplyView::kMaxReceiveLines + 500; ++i)
        Feed({"AV: 1->" + std::to_string(i) + "\r\n"});
    Settle();
    EXPECT_LE(area->document()->blockCount(), CReplyView::kMaxReceiveLines);
    // The loop counts from 0, so the last of the kMaxReceiveLines + 500 lines ends in
    // kMaxReceiveLines + 499. Finding it at the end shows that old lines were dropped, not new
    // ones.
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("AV: 1->%1\n").arg(CReplyView::kMaxReceiveLines + 499)));
}

// Blocks that arrive within one turn of the event loop go into the area
// together: the text is whole and in order, at most the newest lines are kept,
// and two appends are never closer than the gap that keeps a flood cheap.
TEST_F(ReplyParserTest, BlocksOfOneTurnAreAppendedTogether) {
    struct Case {
        const char* name;
        std::string shownBefore;  // an open line already in the area
        int lines;
        // The first line, "AV: 1->0\r\n", is 10 bytes long, so blocks of 7 cut inside lines and at
        // times between "\r" and "\n". The size of 1 << 20 is larger than the 300 lines of its
        // case and gives a single block.
        size_t blockBytes;  // the lines' text cut into blocks of this size, wherever it falls
    } cases[] = {
        {"line ends split over blocks", "", 2000, 7},
        {"an open line ended by the first block", "AV: 9", 300, 1000},
        {"more lines than the area keeps", "", CReplyView::kMaxReceiveLines + 1500, 1000},
        {"more lines than the area keeps, after an open line", "AV: 9", 2 * CReplyView::kMaxReceiveLines + 10,
         100},
        {"one block of many lines", "", 300, 1 << 20},
    };
    auto* area = wnd.FindControlAs<QPlainTextEdit>("recv_data");
    ASSERT_NE(area, nullptr);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> appends;
    // Notes the time of each change that adds text. Pure removals, such as clearing the area, have
    // nothing added and are left out.
    QObject::connect(area->document(), &QTextDocument::contentsChange, &keys, [&](int, int, int added) {
        if (added > 0)
            appends.push_back(clock.elapsed());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wnd.Click(QStringLiteral("clear_cur_txt"));
        Feed({c.shownBefore});
        // Settling here puts the open line into the area itself, so the burst has to continue a
        // paragraph that is already laid out.
        Settle();
        std::string text;
        for (int i = 0; i < c.lines; ++i)
            text += "AV: " + std::to_string(i % 144 + 1) + "->" + std::to_string(i) + "\r\n";
        // Forgets the append of the open line, so that the gaps measured below lie within the
        // burst.
        appends.clear();
        // No event loop runs between these calls, which is what makes all the blocks fall into one
        // turn.
        for (size_t at = 0; at < text.size(); at += c.blockBytes)
            wnd.parser.OnLinkData(text.substr(at, c.blockBytes));
        const QString shown = Shown();
        // The area keeps its last lines, the empty one after the last line end included.
        const QStringList all = QString::fromStdString(c.shownBefore + text).split(QStringLiteral("\r\n"));
        // The split yields an empty last element after the final "\r\n", and the document counts
        // that as a block too. So 300 lines make 301 kept, while anything past the limit is cut to
        // kMaxReceiveLines from the end.
        const auto kept = std::min<qsizetype>(all.size(), CReplyView::kMaxReceiveLines);
        EXPECT_EQ(shown, QStringList(all.mid(all.size() - kept)).join('\n'));
        EXPECT_EQ(area->document()->blockCount(), kept);
        EXPECT_EQ(wnd.parser.m_strRxBuffer, "");
        ASSERT_FALSE(appends.empty());
        // Compares neighbouring appends with one millisecond of tolerance. A burst that goes in as
        // a single append has no pair to compare and passes.
        for (size_t i = 1; i < appends.size(); ++i)
            EXPECT_GE(appends[i] - appends[i - 1], CReceiveArea::kAppendGapMs - 1);
    }
}

// With "show_time" ticked every line carries its time and direction, and what
// the console sent sits between the answers; unticked the area shows only what
// was received, as ever. A received line still open when a command leaves
// goes on, stamped again, after it.
TEST_F(ReplyParserTest, TimeAndSentLines) {
    // The length is given because these are raw bytes. They are not printable text, so the view
    // shows them as "01 A0 FF", while "3,12,Y" is shown as typed.
    const QByteArray hex("\x01\xA0\xFF", 3);
    struct Case {
        const char* name;
        bool stamped;
        QString shown;  // times replaced by "T"
    } cases[] = {
        {"unticked", false, "AV: 3->12\nQI:YN\nX\n"},
        {"ticked", true,
         "T \u2190 AV: 3\nT \u2192 3,12,Y\nT \u2190 ->12\nT \u2190 QI:YN\nT \u2192 01 A0 FF\nT \u2190 X\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A click toggles the option and the window is kept between cases, so it is clicked just
        // when its state differs.
        if (wnd.Selected("show_time") != c.stamped)
            wnd.Click(QStringLiteral("show_time"));
        ASSERT_EQ(wnd.Selected("show_time"), c.stamped);
        wnd.Click(QStringLiteral("clear_cur_txt"));
        Feed({"AV: 3"});
        wnd.view.OnBytesSent("3,12,Y");
        // The line end is split between the two blocks and must still count as one. With stamps
        // on, "->12" gets a line of its own because the sent command came between it and "AV: 3".
        Feed({"->12\r", "\nQI:YN\r\n"});
        wnd.view.OnBytesSent(hex);
        Feed({"X\r\n"});
        // Multiline mode makes the anchor match at each line start, so every stamp is replaced by
        // "T" and the comparison does not depend on the time of day.
        static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d "),
                                             QRegularExpression::MultilineOption);
        EXPECT_EQ(Shown().replace(time, QStringLiteral("T ")), c.shown);
    }
}

// ---- EDID copy

class EdidCopyTest : public ProtocolWindowTest {
protected:
    // Calls the grandparent's SetUp directly, because the parent's would load the small layout.
    // The size is raised to 144 after Load, which sets it to 8. An interval of 1 ms lets a copy
    // finish quickly yet still go through the event loop.
    void SetUp() override {
        TempDirTest::SetUp();
        Load("main_ui/main_ui_144.xml");
        wnd.SetMatrixSize(144);
        wnd.edid.SetIntervalMs(1);
    }
    void Tick(int input) { ui::SetSelected(wnd.FindControl(QStringLiteral("edid_in%1").arg(input)), true); }
    bool Ticked(int input) const { return wnd.Selected(QStringLiteral("edid_in%1").arg(input)); }
    // Runs the event loop while it waits. A copy sends its later commands from there, so it would
    // never get past the first without this.
    bool Finished() {
        return QTest::qWaitFor([&] { return !wnd.edid.IsCopying(); }, 5000);
    }
    QString Progress() const { return wnd.Text("edid_copy_progress"); }
    bool CanCancel() const { return ui::IsEnabled(wnd.FindControl("edid_copy_cancel")); }
};

TEST_F(EdidCopyTest, CopiesToTickedInputsInOrderAndClearsTicks) {
    // Choosing a second output replaces the first, so the copy below takes its EDID from output 7.
    wnd.Click(QStringLiteral("edid_out12"));
    EXPECT_EQ(wnd.edid.m_strEdidOutput, QStringLiteral("12"));
    wnd.Click(QStringLiteral("edid_out7"));
    EXPECT_EQ(wnd.edid.m_strEdidOutput, QStringLiteral("7"));
    // Ticked as 5, 2, 144 but sent as 2, 5, 144: the order is by input number, not by click.
    Tick(5);
    Tick(2);
    Tick(144);
    EXPECT_FALSE(CanCancel());
    wnd.Click(QStringLiteral("copy_edid"));
    // The first command goes at once; the window is not held while the matrix works.
    EXPECT_EQ(link.commands, QStringList({"EDIDM7B2."}));
    EXPECT_TRUE(wnd.edid.IsCopying());
    EXPECT_TRUE(CanCancel());
    // The count includes the input being worked on, so it already reads 1/3 while the first wait
    // runs.
    EXPECT_TRUE(Progress().contains(QStringLiteral("1/3"))) << Progress().toStdString();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(link.commands, QStringList({"EDIDM7B2.", "EDIDM7B5.", "EDIDM7B144."}));
    // The spacing must come from the event loop, not from a blocking pause, which the recorder
    // would have logged.
    EXPECT_TRUE(rec->pauses.empty());
    EXPECT_FALSE(Ticked(2) || Ticked(5) || Ticked(144));
    EXPECT_TRUE(Progress().contains(QStringLiteral("3/3"))) << Progress().toStdString();
    EXPECT_FALSE(CanCancel());
    EXPECT_TRUE(rec->boxes.empty());

    wnd.Click(QStringLiteral("copy_edid"));  // ticks are gone: nothing more, no message
    EXPECT_FALSE(wnd.edid.IsCopying());
    EXPECT_EQ(link.commands.size(), 3);
    EXPECT_TRUE(rec->boxes.empty());
}

// With a size of 8, input 8 is the last one copied. Input 9 exists in the 144 layout and can be
// ticked, but it is neither sent nor cleared.
TEST_F(EdidCopyTest, InputsAboveMatrixSizeAreLeftAlone) {
    wnd.SetMatrixSize(8);
    wnd.Click(QStringLiteral("edid_out1"));
    Tick(8);
    Tick(9);
    wnd.Click(QStringLiteral("copy_edid"));
    ASSERT_TRUE(Finished());
    EXPECT_EQ(link.commands, QStringList({"EDIDM1B8."}));
    EXPECT_FALSE(Ticked(8));
    EXPECT_TRUE(Ticked(9));
}

TEST_F(EdidCopyTest, NoOutputChosenKeepsTicks) {
    Tick(3);
    // Both buttons check for an output before anything else, so copy_edid_all shows the same box
    // and does not get as far as its question.
    for (const char* button : {"copy_edid", "copy_edid_all"}) {
        SCOPED_TRACE(button);
        rec->boxes.clear();
        wnd.Click(QString::fromLatin1(button));
        EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kChooseOutput}));
        EXPECT_EQ(rec->boxes[0].caption, QString());
        EXPECT_TRUE(rec->confirms.empty());
        EXPECT_TRUE(link.commands.isEmpty());
        EXPECT_TRUE(Ticked(3));
    }
}

// A closed link changes nothing in the copy's course: the wait is kept, the tick goes when it
// ends, and no box appears. Just the command is absent.
TEST_F(EdidCopyTest, ClosedLinkStillSpacesAndClears) {
    link.open = false;
    wnd.Click(QStringLiteral("edid_out4"));
    Tick(1);
    wnd.Click(QStringLiteral("copy_edid"));
    EXPECT_TRUE(Ticked(1));  // until the matrix had its time
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(link.commands.isEmpty());
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(rec->boxes.empty());
}

TEST_F(EdidCopyTest, CancelStopsTheRemainingInputs) {
    // Long enough for the cancel click to land inside the first wait; at 1 ms the copy might move
    // on before it.
    wnd.edid.SetIntervalMs(100);
    wnd.Click(QStringLiteral("edid_out3"));
    for (int input : {1, 2, 3})
        Tick(input);
    wnd.Click(QStringLiteral("copy_edid"));
    wnd.Click(QStringLiteral("edid_copy_cancel"));
    // The button goes dead at the click, although the copy itself runs on until its wait is over.
    EXPECT_FALSE(CanCancel());
    // The wait after the command already sent still runs out.
    EXPECT_TRUE(wnd.edid.IsCopying());
    ASSERT_TRUE(Finished());
    EXPECT_EQ(link.commands, QStringList({"EDIDM3B1."}));
    // Input 1 was already sent, so it counts as done and loses its tick.
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2) && Ticked(3));  // left for the next copy
    EXPECT_TRUE(Progress().contains(QStringLiteral("1/3"))) << Progress().toStdString();
    EXPECT_TRUE(rec->boxes.empty());
}

TEST_F(EdidCopyTest, SecondCopyIsRefusedWhileOneRuns) {
    wnd.edid.SetIntervalMs(100);
    wnd.Click(QStringLiteral("edid_out3"));
    Tick(1);
    Tick(2);
    wnd.Click(QStringLiteral("copy_edid"));
    // Ticked after the start: the running copy works through the inputs it found when it began, so
    // 5 is not sent and keeps its tick.
    Tick(5);
    wnd.Click(QStringLiteral("copy_edid"));
    wnd.Click(QStringLiteral("copy_edid_all"));
    EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kEdidCopyRunning, protocol::msg::kEdidCopyRunning}));
    // The running copy is noticed before the question is asked, so copy_edid_all shows the refusal
    // alone.
    EXPECT_TRUE(rec->confirms.empty());
    ASSERT_TRUE(Finished());
    EXPECT_EQ(link.commands, QStringList({"EDIDM3B1.", "EDIDM3B2."}));
    EXPECT_TRUE(Ticked(5));
}

TEST_F(EdidCopyTest, CopyAllAsksThenCopiesEveryEnabledInput) {
    wnd.SetMatrixSize(8);
    // The real pause is needed for the estimate in the question; the run further down is set back
    // to 1 ms.
    wnd.edid.SetIntervalMs(CEdidCopy::kPauseMs);
    // Leaves seven of the eight inputs, and seven times two seconds gives the 14 in the text.
    ui::SetEnabled(wnd.FindControl("edid_in3"), false);
    wnd.Click(QStringLiteral("edid_out2"));
    // Answers the question with no, after which nothing may be sent or started.
    rec->confirmAnswer = false;
    wnd.Click(QStringLiteral("copy_edid_all"));
    ASSERT_EQ(rec->confirms.size(), 1u);
    // Seven inputs at two seconds each.
    EXPECT_EQ(rec->confirms[0].text, protocol::msg::kEdidCopyAllConfirm.arg("2").arg(7).arg(QStringLiteral("14 秒")));
    EXPECT_EQ(rec->confirms[0].caption, kCaptionHint);
    EXPECT_FALSE(wnd.edid.IsCopying());
    EXPECT_TRUE(link.commands.isEmpty());

    wnd.edid.SetIntervalMs(1);
    rec->confirmAnswer = true;
    wnd.Click(QStringLiteral("copy_edid_all"));
    ASSERT_TRUE(Finished());
    // No input was ticked in this test: copying all goes by which inputs are enabled and within
    // the size, so just 3 is absent.
    EXPECT_EQ(link.commands,
              QStringList({"EDIDM2B1.", "EDIDM2B2.", "EDIDM2B4.", "EDIDM2B5.", "EDIDM2B6.", "EDIDM2B7.", "EDIDM2B8."}));
    EXPECT_TRUE(rec->boxes.empty());
}

// ---- command console

class ConsoleTest : public ProtocolWindowTest {
protected:
    // Fills the console's four controls directly and sends nothing. The period is passed as text
    // so that tests can enter values that are not numbers.
    void Setup(const QString& text, bool ascii, bool timed, const QString& period = QStringLiteral("1000")) {
        ui::SetText(wnd.FindControl("will_send_data"), text);
        ui::SetSelected(wnd.FindControl("ascii_send"), ascii);
        ui::SetSelected(wnd.FindControl("time_send"), timed);
        ui::SetText(wnd.FindControl("per_timer"), period);
    }
    void Send() { wnd.Click(QStringLiteral("send_cur_txt")); }
    using Bytes = std::vector<std::vector<uint8_t>>;
};

TEST_F(ConsoleTest, OneShotAsciiSendsTextAsTyped) {
    Setup("QO.", true, false);
    Send();
    EXPECT_EQ(link.commands, QStringList({"QO."}));
    // A send without the timed option must leave no timer running.
    EXPECT_FALSE(rec->TimerRunning(CCommandConsole::kTimerId));

    // No text closes the link by itself: "%0911." goes out like any other, twice.
    Setup("%0911.", true, false);
    Send();
    Send();
    EXPECT_EQ(link.commands, QStringList({"QO.", "%0911.", "%0911."}));
    EXPECT_TRUE(link.IsLinkOpen());
    EXPECT_TRUE(rec->boxes.empty());

    link.open = false;
    Send();
    EXPECT_EQ(rec->BoxTexts(), QStringList({linkmsg::kNetSendFailed}));
    EXPECT_EQ(rec->boxes[0].caption, kCaptionHint);
    // Still the three commands from before: the failed send shows its box and records nothing.
    EXPECT_EQ(link.commands.size(), 3);
}

TEST_F(ConsoleTest, OneShotHexSendsBytes) {
    QStringList values;
    std::vector<uint8_t> hundredBytes;
    // Makes 0 to 63 in hexadecimal, without leading zeros: exactly the 100 values that one send
    // accepts.
    for (int i = 0; i < 100; ++i) {
        values << QString::number(i, 16);
        hundredBytes.push_back(static_cast<uint8_t>(i));
    }
    const QString hundred = values.join(QLatin1Char(' '));
    // Shows how the field is split at spaces. Two spaces in a row count as one gap, but a leading
    // space yields a zero byte. A value above FF keeps its low byte, so "1FF" is sent as FF. One
    // value more than 100 refuses the whole send instead of cutting it short.
    struct Case {
        QString text;
        bool open;
        Bytes sent;
        QStringList boxes;
    } cases[] = {
        {"01 02 0A", true, {{0x01, 0x02, 0x0A}}, {}},
        {"01  02", true, {{0x01, 0x02}}, {}},
        {" 01", true, {{0x00, 0x01}}, {}},
        {"1FF", true, {{0xFF}}, {}},
        {hundred, true, {hundredBytes}, {}},
        {hundred + " 01", true, {}, {protocol::msg::kTooManyHexValues}},
        {"01", false, {}, {linkmsg::kNetSendFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        link.open = c.open;
        link.byteSends.clear();
        rec->boxes.clear();
        Setup(c.text, false, false);
        Send();
        EXPECT_EQ(link.byteSends, c.sent);
        EXPECT_EQ(rec->BoxTexts(), c.boxes);
        // Hex values go out through the link's byte call and must not appear among its text
        // commands.
        EXPECT_TRUE(link.commands.isEmpty());
    }
}

TEST_F(ConsoleTest, AsciiTimedRefusesPeriodBelowOne) {
    // An empty field and "abc" are refused in the same way as zero and a negative number.
    for (const char* period : {"0", "", "-5", "abc"}) {
        SCOPED_TRACE(period);
        rec->boxes.clear();
        Setup("QI.", true, true, QString::fromLatin1(period));
        Send();
        EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kBadPeriod}));
        EXPECT_FALSE(rec->TimerRunning(CCommandConsole::kTimerId));
        // The refusal comes before the text is captured, so a later timer cannot pick it up.
        EXPECT_EQ(g_strTimedText, QString());
    }
}

TEST_F(ConsoleTest, AsciiTimedSendsTheCapturedText) {
    Setup("QI.", true, true, "500");
    Send();
    EXPECT_TRUE(link.commands.isEmpty());  // first send after one period
    ASSERT_TRUE(rec->TimerRunning(CCommandConsole::kTimerId));
    EXPECT_EQ(rec->timers[CCommandConsole::kTimerId].periodMs, 500);
    // Changes the field after the send. The timer still sends "QI.", because ASCII text is
    // captured when the send button is pressed.
    ui::SetText(wnd.FindControl("will_send_data"), QStringLiteral("QO."));
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_EQ(link.commands, QStringList({"QI."}));

    ui::SetText(wnd.FindControl("per_timer"), QStringLiteral("250"));
    // Sending again while the timer runs replaces both the period and the captured text, now
    // "QO.".
    Send();
    EXPECT_EQ(rec->timers[CCommandConsole::kTimerId].periodMs, 250);
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_EQ(link.commands, QStringList({"QI.", "QO."}));

    // A timed "%0911." goes out each period; a closed link sends nothing, silently.
    Setup("%0911.", true, true, "100");
    Send();
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_TRUE(link.IsLinkOpen());
    link.open = false;
    // Compare the one-shot send, which shows a box on a closed link. A timer doing so would raise
    // one each period.
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_EQ(link.commands.size(), 3);
    EXPECT_TRUE(rec->boxes.empty());
}

// Hex sends read the field at each tick, whereas ASCII sends use the captured text, and which of
// the two applies is also decided at each tick.
TEST_F(ConsoleTest, HexTimedFollowsTheFieldAndTheAsciiOption) {
    Setup("01 02", true, true, "800");
    Send();  // captures "01 02" as the ASCII text
    Setup("0A", false, true, "0");
    Send();
    ASSERT_TRUE(rec->TimerRunning(CCommandConsole::kTimerId));
    // A period of "0" is refused for ASCII, but for hex it is raised to the minimum.
    EXPECT_EQ(rec->timers[CCommandConsole::kTimerId].periodMs, CCommandConsole::kMinTimerPeriodMs);
    rec->FireTimer(CCommandConsole::kTimerId);
    ui::SetText(wnd.FindControl("will_send_data"), QStringLiteral("0B 0C"));
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_EQ(link.byteSends, Bytes({{0x0A}, {0x0B, 0x0C}}));
    // Starting the hex timer leaves the text captured by the earlier ASCII send as it was.
    EXPECT_EQ(g_strTimedText, QStringLiteral("01 02"));

    ui::SetSelected(wnd.FindControl("ascii_send"), true);
    rec->FireTimer(CCommandConsole::kTimerId);
    // With the option changed back, the tick sends the captured "01 02" as characters, not the "0B
    // 0C" now in the field.
    EXPECT_EQ(link.commands, QStringList({"01 02"}));

    // Too many values: the timer stops with one message instead of one per period.
    ui::SetSelected(wnd.FindControl("ascii_send"), false);
    // 101 values, one past the limit tested above.
    ui::SetText(wnd.FindControl("will_send_data"), QStringList(101, QStringLiteral("1")).join(QLatin1Char(' ')));
    rec->FireTimer(CCommandConsole::kTimerId);
    EXPECT_FALSE(rec->TimerRunning(CCommandConsole::kTimerId));
    EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kTooManyHexValues}));
    EXPECT_EQ(link.byteSends.size(), 2u);
}

TEST_F(ConsoleTest, UnselectingTimedStopsTheTimer) {
    Setup("QI.", true, true, "100");
    Send();
    ASSERT_TRUE(rec->TimerRunning(CCommandConsole::kTimerId));
    wnd.Click(QStringLiteral("time_send"));
    EXPECT_FALSE(wnd.Selected("time_send"));
    EXPECT_FALSE(rec->TimerRunning(CCommandConsole::kTimerId));
    // Ticking the option again does not bring the timer back; that takes a press of the send
    // button.
    wnd.Click(QStringLiteral("time_send"));
    EXPECT_FALSE(rec->TimerRunning(CCommandConsole::kTimerId));
    EXPECT_TRUE(link.commands.isEmpty());
}

TEST_F(ConsoleTest, ClearEmptiesTheReceiveArea) {
    wnd.parser.OnLinkData("AV: 1->2\r\n");
    // Makes sure there is text to clear, so that the empty area afterwards proves something.
    ASSERT_FALSE(wnd.Text("recv_data").isEmpty());
    wnd.Click(QStringLiteral("clear_cur_txt"));
    EXPECT_EQ(wnd.Text("recv_data"), QString());
}

} // namespace

namespace {

// ---- protected outputs

// Protection is this console's own: LOCK and UNLOCK work with the link down.
TEST_F(ProtocolWindowTest, LockAndUnlockNeedNoLink) {
    // The set is read through the session, the same object that the keypad's LOCK and UNLOCK act
    // on.
    CProtectedOutputs& outputs = wnd.session.Protected();
    link.open = false;
    Type({"choose_out3", "lock_choose"}); // the output keys are named in reverse: this types 8
    EXPECT_EQ(outputs.Outputs(), (std::set<int>{8}));
    Type({"choose_out3", "unlock_choose"});
    EXPECT_TRUE(outputs.Outputs().empty());
    EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kOutputNowProtected.arg(8),
                                            protocol::msg::kOutputReleased.arg(8)}));
    EXPECT_TRUE(link.commands.isEmpty());
}

// A file of protections that cannot be read protects every output until it
// can: nothing switches; the administrator's UNLOCK sets the file aside and
// writes one that protects every other output, which a restart finds.
TEST_F(ProtocolWindowTest, AnUnreadableProtectionFileProtectsEveryOutput) {
    struct Fault {
        const char* what;
        std::function<void()> make;
    } faults[] = {
        {"too large",
         [&] {
             // The header line comes on top of kMaxFileBytes semicolons, so the file is just over
             // the size limit.
             WriteFile("protected_outputs.ini",
                       "[Protected]\n" + QByteArray(settingsfiles::kMaxFileBytes, ';'));
         }},
        {"neither UTF-8 nor GB18030",
         [&] { WriteFile("protected_outputs.ini", "[Protected]\nout1=\xFF\xFF\xFF\n"); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(Path("protected_outputs.ini"))); }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // The previous fault left a file or a folder under either name. Each of the two calls
        // removes one kind and does nothing for the other.
        QDir(Path("protected_outputs.ini")).removeRecursively();
        QFile::remove(Path("protected_outputs.ini"));
        QDir(Path("protected_outputs.ini.unreadable")).removeRecursively();
        QFile::remove(Path("protected_outputs.ini.unreadable"));
        f.make();
        // Remembered now, because UNLOCK moves the entry away and writes an ordinary file in its
        // place.
        const bool folder = QFileInfo(Path("protected_outputs.ini")).isDir();

        // A run that starts with the file as it is.
        CRecordingLink runLink;
        // The fixture's own window was created before the fault existed, so a second one is
        // needed. It is held by pointer so that the run can be ended before the file is read
        // again.
        auto run = std::make_unique<CProtocolWindow>(runLink);
        run->SetMatrixSize(8);
        ASSERT_TRUE(run->Create(QStringLiteral("main_ui/main_ui_8.xml")));
        run->ShowWindow(true);
        CProtectedOutputs* outputs = &run->session.Protected();
        EXPECT_FALSE(outputs->IsReadable());
        // All 144 outputs are protected although the matrix size is 8.
        EXPECT_EQ(outputs->Outputs().size(), 144u);
        // The fixture's Type() clicks in wnd; this one clicks in the window of this run.
        const auto type = [&](std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                run->Click(QString::fromLatin1(k));
        };
        rec->boxes.clear();
        type({"choose_in3", "choose_out3", "switch_choose"});
        type({"choose_in3", "all_choose"});
        EXPECT_TRUE(runLink.commands.isEmpty()) << runLink.commands.join(' ').toStdString();
        // A single switch names its output, 8, while switching to all outputs gets the text for a
        // wholly protected matrix.
        EXPECT_EQ(rec->BoxTexts(),
                  QStringList({take::msg::kOutputProtected.arg(8), protocol::msg::kEveryOutputProtected}));

        type({"choose_out3", "unlock_choose"});
        EXPECT_TRUE(outputs->IsReadable());
        EXPECT_FALSE(outputs->IsProtected(8));
        // The entry set aside keeps its kind: a folder stays a folder under the new name.
        EXPECT_EQ(QFileInfo(Path("protected_outputs.ini.unreadable")).isDir(), folder);
        EXPECT_TRUE(QFileInfo::exists(Path("protected_outputs.ini.unreadable")));
        type({"choose_in3", "choose_out3", "switch_choose"});
        // Output 8 has been released and is no longer held back, so the very switch refused above
        // now goes out.
        EXPECT_EQ(runLink.commands, QStringList{"3,8,Y"});

        run.reset();
        // Reads the file anew, as the next start would. Releasing output 8 left 143 of the 144
        // protected, and that has to come from the file, since the run's window is gone.
        const CProtectedOutputs restarted(QStringLiteral("protected_outputs.ini"));
        EXPECT_TRUE(restarted.IsReadable());
        EXPECT_EQ(restarted.Outputs().size(), 143u);
        EXPECT_FALSE(restarted.IsProtected(8));
    }
}

// The refusal names the outputs in the right number in English; Chinese says
// it alike for one and several.
TEST(ProtectedOutputTexts, OneOutputOrSeveral) {
    // The count chooses the wording, while the list is inserted as passed in, so the caller
    // supplies the separator that suits the language.
    EXPECT_EQ(take::msg::OutputsProtected("5", 1), QStringLiteral("输出 5 已锁定保护，未发送！"));
    EXPECT_EQ(take::msg::OutputsProtected(QStringLiteral("5、7"), 2),
              QStringLiteral("输出 5、7 已锁定保护，未发送！"));
    i18n::CTranslation translation;
    // The Chinese texts are checked before this point, because the translation changes what the
    // same calls return.
    ASSERT_TRUE(translation.Use(i18n::Language::English));
    EXPECT_EQ(take::msg::OutputsProtected("5", 1),
              QStringLiteral("Output 5 is protected; nothing was sent."));
    EXPECT_EQ(take::msg::OutputsProtected(QStringLiteral("5, 7"), 2),
              QStringLiteral("Outputs 5, 7 are protected; nothing was sent."));
}

} // namespace

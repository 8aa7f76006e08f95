// The protocol's pure logic: command formats, reply display rules, line
// splitting, status lines and hexadecimal input.
#include <gtest/gtest.h>

#include <QStringList>
#include <climits>

#include "hexbytes.h"
#include "leadingint.h"
#include "linebuffer.h"
#include "linkfields.h"
#include "replyfilter.h"
#include "statusline.h"
#include "switchcommand.h"
#include "textops.h"

using namespace protocol;
using Result = SwitchCommand::Result;

namespace {

// Gives the key's position in kSwitchFunctions, which is the function number BuildSwitchCommand
// takes, or -1 for a key the table lacks.
int FunctionOf(std::string_view key) {
    for (int f = 0; f < kKeyCount; ++f)
        if (kSwitchFunctions[f].key == key)
            return f;
    return -1;
}

TEST(SwitchCommandTest, FormatsEveryFunctionKey) {
    // The scene limit is checked on the leading number, but the field is sent as typed: " 25" and
    // "021" are refused as 25 and 21, "007" keeps its zeros, and "x99" passes because it does not
    // begin with a digit. Saving takes 20 and refuses 21. A refused command and a key without one
    // both leave the text empty.
    struct Case {
        const char* key;
        const char* in;
        const char* out;
        Result result;
        const char* wire;
    } cases[] = {
        {"switch_choose", "3", "12", Result::Send, "3,12,Y"},
        {"switch_choose", "3", "", Result::Send, "3,,Y"},
        {"switch_choose", "", "", Result::Send, ",,Y"},
        {"all_choose", "3", "9", Result::Send, "3,Y"},
        {"one_to_one_choose", "3", "9", Result::Send, "All;"},
        {"reback_choose", "", "", Result::Send, "Undo."},
        {"save_choose", "5", "", Result::Send, "5,S"},
        {"save_choose", "", "", Result::Send, ",S"},
        {"save_choose", "20", "", Result::Send, "20,S"},
        {"save_choose", "21", "", Result::SceneTooLarge, ""},
        {"save_choose", " 25", "", Result::SceneTooLarge, ""},
        {"save_choose", "x99", "", Result::Send, "x99,S"},
        {"call_choose", "5", "", Result::Send, "5,R"},
        {"call_choose", "021", "", Result::SceneTooLarge, ""},
        {"clear_choose", "5", "", Result::Send, "Clear5."},
        {"clear_choose", "007", "", Result::Send, "Clear007."},
        {"clear_choose", "100", "", Result::SceneTooLarge, ""},
        {"delete_choose", "3", "4", Result::NoCommand, ""},
        {"lock_choose", "3", "4", Result::NoCommand, ""},
        {"unlock_choose", "3", "4", Result::NoCommand, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " IN=" + c.in + " OUT=" + c.out);
        const int f = FunctionOf(c.key);
        // ASSERT ends the test here, so a key missing from the table is not passed on as function
        // -1.
        ASSERT_GE(f, 0);
        const SwitchCommand cmd = BuildSwitchCommand(f, QString::fromUtf8(c.in), QString::fromUtf8(c.out));
        EXPECT_EQ(cmd.result, c.result);
        EXPECT_EQ(cmd.text.toStdString(), c.wire);
    }
    // Ties the constant to the table's order: moving delete_choose in the table without changing
    // the constant fails here.
    EXPECT_EQ(FunctionOf("delete_choose"), kDeleteFunction);
}

// Numbers are read as the keypad reads them (leading digits); only a channel
// above the matrix size is refused, and scenes are not channels.
TEST(SwitchCommandTest, ChannelsAboveTheMatrixAreRefused) {
    // The input is checked before the output: 17 and 999 on a 16 matrix report input 17. The bound
    // itself is allowed, so 16 passes and 17 does not. Keys that send no channel ignore the
    // fields, so 999 still gives "All;".
    struct Case {
        const char* key;
        const char* in;
        const char* out;
        int size;
        Result result;
        int channel;
        const char* wire;
    } cases[] = {
        {"switch_choose", "3", "999", 16, Result::OutputOutOfRange, 999, ""},
        {"switch_choose", "17", "5", 16, Result::InputOutOfRange, 17, ""},
        {"switch_choose", "17", "999", 16, Result::InputOutOfRange, 17, ""},
        {"switch_choose", "16", "16", 16, Result::Send, 0, "16,16,Y"},
        {"switch_choose", "016", "001", 16, Result::Send, 0, "016,001,Y"},
        {"switch_choose", "144", "144", 144, Result::Send, 0, "144,144,Y"},
        {"switch_choose", "145", "1", 144, Result::InputOutOfRange, 145, ""},
        {"switch_choose", "9", "1", 8, Result::InputOutOfRange, 9, ""},
        {"switch_choose", "0", "000", 8, Result::Send, 0, "0,000,Y"},
        {"switch_choose", "", "", 8, Result::Send, 0, ",,Y"},
        {"switch_choose", "3", "", 8, Result::Send, 0, "3,,Y"},
        {"switch_choose", "3", "999", 0, Result::Send, 0, "3,999,Y"}, // size unknown: no bound
        {"all_choose", "17", "", 16, Result::InputOutOfRange, 17, ""},
        {"all_choose", "16", "999", 16, Result::Send, 0, "16,Y"}, // OUT is not used
        {"save_choose", "20", "", 16, Result::Send, 0, "20,S"},   // a scene, not a channel
        {"call_choose", "21", "", 32, Result::SceneTooLarge, 0, ""},
        {"clear_choose", "12", "", 8, Result::Send, 0, "Clear12."},
        {"one_to_one_choose", "999", "999", 8, Result::Send, 0, "All;"},
        {"reback_choose", "999", "999", 8, Result::Send, 0, "Undo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " IN=" + c.in + " OUT=" + c.out + " size " +
                     std::to_string(c.size));
        const SwitchCommand cmd =
            BuildSwitchCommand(FunctionOf(c.key), QString::fromUtf8(c.in), QString::fromUtf8(c.out), c.size);
        EXPECT_EQ(cmd.result, c.result);
        EXPECT_EQ(cmd.text.toStdString(), c.wire);
        // The channel has a meaning for refused commands, so the 0 in the rows that send is not
        // compared. A scene that is too large must leave it at 0.
        if (c.result != Result::Send) {
            EXPECT_EQ(cmd.channel, c.channel);
        }
    }
}

TEST(SwitchCommandTest, LongFieldsAreSentWhole) {
    // 150 digits fit no integer type, so the command has to be built from the field's text and not
    // from the number read out of it.
    const QString in(150, QLatin1Char('1'));
    EXPECT_EQ(BuildSwitchCommand(0, in, QStringLiteral("2")).text, in + QStringLiteral(",2,Y"));
}

TEST(SwitchCommandTest, DigitKeysTypeTheirTableDigits) {
    // The digit follows from the key's position in its table, not from the number in its name:
    // choose_out0 types 1 and choose_out9 types 2. Reordering a table therefore changes what its
    // keys type.
    struct Case {
        const char* key;
        bool input;
        int digit;
    } cases[] = {
        {"choose_in1", true, 1},   {"choose_in9", true, 9},   {"choose_in0", true, 0},
        {"choose_out0", false, 1}, {"choose_out9", false, 2}, {"choose_out2", false, 9},
        {"choose_out1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& table = c.input ? kInputDigitKeys : kOutputDigitKeys;
        const auto& other = c.input ? kOutputDigitKeys : kInputDigitKeys;
        const int pos = KeyIndex(table, QString::fromLatin1(c.key));
        // A position of -1 would be no valid argument for DigitAt, so the test stops before it.
        ASSERT_GE(pos, 0);
        EXPECT_EQ(DigitAt(pos), c.digit);
        // The tables share no key, so one key cannot be taken for both fields.
        EXPECT_EQ(KeyIndex(other, QString::fromLatin1(c.key)), -1);
    }
    // Key names are compared with their letter case.
    EXPECT_EQ(KeyIndex(kInputDigitKeys, QStringLiteral("Choose_in1")), -1);
}

TEST(SwitchCommandTest, FieldHoldsThreeDigitsThenStartsOver) {
    QString field;
    QStringList seen;
    // Each result is stored back in the field and feeds the next step. The fourth digit finds
    // "123" full and begins again with "4"; zeros count as digits, so "400" is full too and 7
    // starts over.
    for (int d : {1, 2, 3, 4, 0, 0, 7, 5})
        seen << (field = AppendDigit(field, d));
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("1 12 123 4 40 400 7 75"));
}

TEST(SwitchCommandTest, FormatCommandInsertsInOrder) {
    // Text placeholders draw on the first list and number placeholders on the second, so "12" and
    // 1 each land in their own place.
    EXPECT_EQ(FormatCommand("EDIDM%sB%d.", {QStringLiteral("12")}, {1}), QStringLiteral("EDIDM12B1."));
    // A "%s" inside an argument is text, not a placeholder.
    EXPECT_EQ(FormatCommand("%s,%s,Y", {QStringLiteral("%s"), QStringLiteral("2")}), QStringLiteral("%s,2,Y"));
}

TEST(LeadingIntTest, ReadsLeadingDecimal) {
    // Blanks and one sign may come before the digits, and reading stops at the first other
    // character: "12|1,2" gives 12. With no digit right after the sign, as in "- 5", the value is
    // 0. Numbers past the int range stop at INT_MAX or INT_MIN instead of wrapping.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},           {"abc", 0},          {"42", 42},          {"  42x", 42}, {"\t7", 7},
        {"-7,S", -7},      {"+5", 5},           {"007", 7},          {"- 5", 0},    {"12|1,2", 12},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::ReadLeadingInt(std::string_view(c.text)), c.value);
        // Both overloads have to agree, since the same number may be read from bytes or from a
        // QString.
        EXPECT_EQ(text::ReadLeadingInt(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_EQ(text::ReadLeadingInt(QStringLiteral("１２")), 0);  // full-width digits are not decimal digits here
}

TEST(TextOpsTest, SplitCompressed) {
    // A run of separators counts as one, but a run at either end still leaves an empty part there:
    // "||a||" gives "", "a" and "". Empty text gives one empty part, not none.
    struct Case {
        const char* text;
        std::vector<std::string_view> parts;
    } cases[] = {
        {"", {""}},          {"a", {"a"}},         {"a|b", {"a", "b"}},   {"a||b", {"a", "b"}},
        {"|a", {"", "a"}},   {"a|", {"a", ""}},    {"|", {"", ""}},       {"||a||", {"", "a", ""}},
        {"1|2|3", {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitCompressed(c.text, '|'), c.parts);
    }
}

TEST(TextOpsTest, ReplaceAllIsOnePass) {
    // Removing the "AV:" at index 1 joins the outer pieces into a new "AV:", which must stay
    // because the result is not searched again.
    EXPECT_EQ(EraseAll("AAV:V: 1", "AV:"), "AV: 1");
    // Two arrows side by side give two bars; treating them as one is left to SplitCompressed.
    EXPECT_EQ(ReplaceAll("1->->2", "->", "|"), "1||2");
    EXPECT_EQ(EraseFirst("QI:QI:Y", "QI:"), "QI:Y");
}

TEST(ReplyFilterTest, DisplayRules) {
    // A split error is settled over two blocks. "CMD Error!" alone shows nothing; when "\r\n"
    // follows and the buffer is exactly "CMD Error!\r\n", the whole line is shown. With anything
    // else in the buffer the line end is shown as it came. The rule numbers are not the order of
    // checking, as the IPSever case wins over rule 1.
    struct Case {
        const char* name;
        std::string block;
        std::string buffer;  // reception buffer after the block was appended; empty: the block
        std::string shown;
    } cases[] = {
        {"rule 1: repeated error, trailing noise trimmed", "CMD Error!\r\nCMD Error!\r\n", "", ""},
        {"rule 1: text before the errors stays", "3,Y\r\nCMD Error!\r\nCMD Error!\r\n", "", "3,Y"},
        {"rule 1: trims only the tail set", "Done. CMD Error!\r\nCMD", "", "Done."},
        {"rule 2: lone error line shows nothing", "CMD Error!\r\n", "", ""},
        {"rule 2: first half of a split error", "CMD Error!", "", ""},
        {"rule 2: IPSever wins over rule 1", "IPSever\r\nCMD Error!\r\nCMD Error!\r\n", "", "IPSever"},
        {"rule 2: IPSever drops CR LF and r!", "IPSever:192.168.0.8\r\nPort:8080 r!\r\n", "",
         "IPSever:192.168.0.8Port:8080 "},
        {"rule 2: lone CR and LF stay", "IPSever\ra\nb\r\n", "", "IPSever\ra\nb"},
        {"rule 3: acknowledgement unchanged", "System Locked!\r\n", "", "System Locked!\r\n"},
        {"rule 3: status line unchanged", "AV: 3->12\r\n", "", "AV: 3->12\r\n"},
        {"rule 3: To A", "In 1 To All\r\n", "", "In 1 To All\r\n"},
        {"rule 4: split error completes", "\r\n", "CMD Error!\r\n", "CMD Error!\r\n"},
        {"rule 4 needs the exact buffer", "\r\n", "x\r\nCMD Error!\r\n", "\r\n"},
        {"rule 5: anything else", "hello\r\n", "", "hello\r\n"},
        {"rule 5: AV: without arrow", "AV: 3\r\n", "", "AV: 3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a buffer stands for a block that arrived while nothing was pending, so
        // the buffer equals the block.
        EXPECT_EQ(DisplayText(c.block, c.buffer.empty() ? c.block : c.buffer), c.shown);
    }
}

// Covers the two rules that rewrite the text, with a length that a short fixed buffer would cut.
TEST(ReplyFilterTest, LongTextIsShownWhole) {
    std::string block = "IPSever" + std::string(1000, 'x') + "\r\n";
    EXPECT_EQ(DisplayText(block, block), "IPSever" + std::string(1000, 'x'));
    block = std::string(1000, 'y') + "CMD Error!\r\nCMD Error!\r\n";
    EXPECT_EQ(DisplayText(block, block), std::string(1000, 'y'));
}

TEST(ReplyFilterTest, SentBlocksAsTheReceiveAreaShowsThem) {
    using Lines = std::vector<std::string>;
    // Text or hexadecimal is decided for the whole block, so one 0x7F turns "QI." into 51 49 2E as
    // well. Tabs, CR and LF still count as text here, unlike in activity::WireText, which writes
    // "QI.\r\n" as hexadecimal. CR and LF each end a line, and the empty line between them is
    // dropped.
    struct Case {
        const char* name;
        std::string block;
        Lines lines;
    } cases[] = {
        {"a command", "3,12,Y", {"3,12,Y"}},
        {"line ends split it, empty lines left out", "QI.\r\n\r\nQO.\n", {"QI.", "QO."}},
        {"a lone CR ends a line too", "a\rb", {"a", "b"}},
        {"tabs and blanks stay", " \tx ", {" \tx "}},
        {"nothing but line ends", "\r\n", {}},
        {"empty", "", {}},
        {"a control byte: hexadecimal", "\x01\xA0\xFF", {"01 A0 FF"}},
        {"one byte out of range makes all of it hexadecimal", "QI.\x7F", {"51 49 2E 7F"}},
        {"a zero byte", std::string("A\0", 2), {"41 00"}},
        {"8-bit text", "\xC4\xE3", {"C4 E3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SentLines(c.block), c.lines);
    }
}

// A zero byte is dropped from what the parser reads and marked in what is shown;
// every byte after it stays.
TEST(ReplyFilterTest, ZeroBytesLoseNothingAfterThem) {
    // The lengths are given because a literal alone would end at its first zero byte: "X", the
    // zero and a line end are 4 bytes, "AV: 5->3" is 8 and its line end 2, so 14. Each zero byte
    // gets a mark of its own.
    struct Case {
        std::string block, parsed, shown;
    } cases[] = {
        {std::string("X\0\r\nAV: 5->3\r\n", 14), "X\r\nAV: 5->3\r\n", "X\u2400\r\nAV: 5->3\r\n"},
        {std::string("\0\0", 2), "", "\u2400\u2400"},
        {"AV: 1->2", "AV: 1->2", "AV: 1->2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockText(c.block), c.parsed);
        EXPECT_EQ(VisibleBlock(c.block), c.shown);
    }
}

// Runs the splitter over a sequence of blocks the way the parser does.
std::vector<std::string> SplitBlocks(const std::vector<std::string>& blocks, std::string& buffer) {
    std::vector<std::string> lines;
    for (const std::string& b : blocks) {
        buffer += b;
        size_t pos = 0;
        // NextLine moves pos past each line it hands out. The line is copied into a string before
        // the erase below shifts the buffer's bytes.
        while (const auto line = NextLine(buffer, pos))
            lines.emplace_back(*line);
        // Removes just the finished lines; an incomplete tail stays at the front and is completed
        // by the next block.
        buffer.erase(0, pos);
    }
    return lines;
}

TEST(LineBufferTest, TakesCrLfLines) {
    using Lines = std::vector<std::string>;
    // Only CR directly followed by LF ends a line, and the pair may arrive in two blocks: after
    // "->5\r" the buffer holds "AV: 3->5\r" and gives nothing, and the "\n" then completes it.
    // "\n\r" ends no line, so that text stays in the buffer.
    struct Case {
        const char* name;
        std::vector<std::string> blocks;
        Lines lines;
        std::string left;
    } cases[] = {
        {"line split across blocks", {"AV: 3", "->5\r", "\n"}, {"AV: 3->5"}, ""},
        {"two lines in one block", {"AV: 1->2\r\nAV: 3->4\r\n"}, {"AV: 1->2", "AV: 3->4"}, ""},
        {"lone CR and LF stay inside", {"a\rb\nc\r\n"}, {"a\rb\nc"}, ""},
        {"empty lines", {"\r\n\r\nx\r\n"}, {"", "", "x"}, ""},
        {"incomplete tail waits", {"QI:YY\r\nQO:N"}, {"QI:YY"}, "QO:N"},
        {"LF CR is no line end", {"x\n\ry"}, {}, "x\n\ry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer;
        EXPECT_EQ(SplitBlocks(c.blocks, buffer), c.lines);
        EXPECT_EQ(buffer, c.left);
    }
}

TEST(LineBufferTest, BoundKeepsNewestText) {
    // Three bytes over the bound, so exactly the oldest three, "old", have to go. The tail is the
    // part to keep, as the line still being received continues there.
    std::string buffer = "old" + std::string(kMaxPendingBytes, 'n');
    BoundPending(buffer);
    EXPECT_EQ(buffer, std::string(kMaxPendingBytes, 'n'));
    std::string small = "keep";
    BoundPending(small);
    EXPECT_EQ(small, "keep");
}

TEST(StatusLineTest, ParsesRoutingStatus) {
    // The tags and blanks are taken out and each arrow becomes a bar, so "AV: 3->5" turns into
    // "3|5". The line is well formed when this splits into exactly two parts, which may be empty:
    // "7|" passes, "1|2|3" does not, yet its input 1 is still read. The input is the leading
    // number of the result, hence 0 for "|5" and "x4|6".
    struct Case {
        const char* line;
        bool wellFormed;
        int input;
        const char* transformed;
    } cases[] = {
        {"AV: 3->5", true, 3, "3|5"},
        {"AV: 12->1,2,3", true, 12, "12|1,2,3"},
        {"AV:->5", true, 0, "|5"},
        {"AV: 7->", true, 7, "7|"},
        {"AV: 3->->5", true, 3, "3||5"},  // a run of separators is one
        {"AV: 1->2->3", false, 1, "1|2|3"},
        {"xAV: 4 -> 6 AV:", true, 0, "x4|6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(IsStatusLine(c.line));
        const StatusLine s = ParseStatusLine(c.line);
        EXPECT_EQ(s.wellFormed, c.wellFormed);
        EXPECT_EQ(s.input, c.input);
        EXPECT_EQ(s.transformed, c.transformed);
    }
    // The tag without an arrow, or an arrow without the tag, makes no status line.
    EXPECT_FALSE(IsStatusLine("AV: 3"));
    EXPECT_FALSE(IsStatusLine("3->5"));
}

TEST(StatusLineTest, PresenceAnswers) {
    // The tag may stand anywhere, and just its first occurrence is removed: "xQO:NY" gives "xNY"
    // and "QO:QO:Y" gives "QO:Y". A tag with nothing after it is still taken and empties the
    // presence.
    struct Case {
        const char* line;
        const char* tag;
        bool taken;
        const char* presence;
    } cases[] = {
        {"QI:YYNN", "QI:", true, "YYNN"}, {"QI:", "QI:", true, ""},       {"xQO:NY", "QO:", true, "xNY"},
        {"QO:QO:Y", "QO:", true, "QO:Y"}, {"QI:YY", "QO:", false, "old"}, {"qi:YY", "QI:", false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The value "old" shows that a line without the tag leaves the earlier presence alone.
        std::string line = c.line, presence = "old";
        EXPECT_EQ(TakePresence(line, c.tag, presence), c.taken);
        EXPECT_EQ(presence, c.presence);
    }
}

TEST(HexBytesTest, ParsesValues) {
    using Bytes = std::vector<uint8_t>;
    // Each value keeps its low byte: "1FF" gives FF and "-1" gives FF. A blank at either end
    // leaves an empty value that counts as 00, while blanks between values act as one. Eight
    // digits still fit, so "1234567A" ends in 7A; with nine, "12345678A" saturates to FF where
    // plain cutting would give 8A.
    struct Case {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"01 02 0A", {0x01, 0x02, 0x0A}},
        {"01  02", {0x01, 0x02}},
        {" 01", {0x00, 0x01}},
        {"01 ", {0x01, 0x00}},
        {"", {0x00}},
        {"1FF", {0xFF}},
        {"a0 Ff", {0xA0, 0xFF}},
        {"0x1f 0X20", {0x1F, 0x20}},
        {"0x", {0x00}},
        {"0xg", {0x00}},
        {"zz 12zz", {0x00, 0x12}},
        {"-1", {0xFF}},
        {"+10", {0x10}},
        {"\t7F", {0x7F}},
        {"123456789A", {0xFF}},  // past 32 bits the conversion saturates
        {"12345678A", {0xFF}},
        {"1234567A", {0x7A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto bytes = ParseHexBytes(c.text);
        // The next line reads through the optional, so a refused text has to end the test here.
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, c.bytes);
    }
}

TEST(HexBytesTest, RefusesMoreThanTheBuffer) {
    std::string text = "00";
    // Starts at 1 because "00" is already the first value, so the text holds exactly kMaxHexBytes
    // of them. One more is then refused as a whole, not cut to fit.
    for (size_t i = 1; i < kMaxHexBytes; ++i)
        text += " " + std::to_string(i % 10);
    ASSERT_EQ(ParseHexBytes(text)->size(), kMaxHexBytes);
    EXPECT_FALSE(ParseHexBytes(text + " 01").has_value());
    EXPECT_FALSE(ParseHexBytes(text + " ").has_value());  // the trailing empty value counts
}

} // namespace

namespace {

// What the link settings page stores: only values the link reads as typed.
TEST(LinkFieldsTest, PortsAndAddressesAreTakenWholeOrRefused) {
    // 0 is the answer for a refused port, which is why a typed "0" needs no case of its own.
    // Blanks around the number are ignored, but a sign, a hexadecimal prefix or leading zeros are
    // refused. "51x71" gives 0, where ReadLeadingInt would read 51.
    struct Port {
        const char* text;
        unsigned short port;
    } ports[] = {
        {"5000", 5000}, {" 5000 ", 5000}, {"1", 1},      {"65535", 65535},   {"51x71", 0},
        {"0", 0},       {"65536", 0},     {"-1", 0},     {"+80", 0},         {"", 0},
        {"8 0", 0},     {"0x50", 0},      {"000080", 0}, {"99999999999", 0}, {"５０００", 0},
    };
    // The texts go through UTF-8 because Latin-1 cannot carry the full-width digits that have to
    // be refused.
    for (const Port& p : ports)
        EXPECT_EQ(linkfields::PortNumber(QString::fromUtf8(p.text)), p.port) << p.text;

    struct Address {
        const char* text;
        bool ok;
    } addresses[] = {
        {"127.0.0.1", true},  {"192.168.1.10", true}, {" 10.0.0.255 ", true}, {"0.0.0.0", true},
        {"999.1.1.1", false}, {"1.2.3", false},       {"1.2.3.4.5", false},   {"1.2.3.", false},
        {"01.2.3.4", false},  {"1.2.3.-4", false},    {"a.b.c.d", false},     {"", false},
        {"1.2.3.256", false}, {"1..3.4", false},      {"1.2.3.4x", false},    {"１.2.3.4", false},
    };
    for (const Address& a : addresses)
        EXPECT_EQ(linkfields::IsIpv4Address(QString::fromUtf8(a.text)), a.ok) << a.text;
}

} // namespace

// Channel labels imported and exported as CSV.
#include <gtest/gtest.h>

#include "channellabel.h"
#include "labelcsv.h"

namespace {

using labels::Entry;
using labels::Side;

// The file begins with a byte order mark, mixes CRLF and LF line ends and writes a header name and
// a side in other cases. Reading must see through these, skip the blank row and keep the rest in
// file order.
TEST(LabelCsv, ReadsAGoodFile) {
    // The mark is a literal of its own because a hex escape takes in every hex digit after it:
    // joined to "Channel", \xBF would swallow the C.
    const QByteArray file = "\xEF\xBB\xBF"
                            "Channel, Side ,LABEL\r\n"
                            "1,input,CAM-1\r\n"
                            "16,OUTPUT,\"Wall, L\"\r\n"
                            "\r\n"
                            "2,input,\"say \"\"hi\"\"\"\n"
                            "3,output,\xE6\x8A\x95\xE5\xBD\xB1\xE4\xBB\xAA\n" // 投影仪
                            "4,output,\n";
    const labels::CsvRead read = labels::ParseCsv(file, 16);
    ASSERT_TRUE(read.Accepted()) << read.errors.join('\n').toStdString();
    // Channel 16 is the highest that the limit of 16 admits. The last row's empty label still
    // makes an entry; it is not treated as a missing one.
    const std::vector<Entry> expected = {{Side::Input, 1, "CAM-1"},
                                         {Side::Output, 16, "Wall, L"},
                                         {Side::Input, 2, "say \"hi\""},
                                         {Side::Output, 3, QStringLiteral("投影仪")},
                                         {Side::Output, 4, ""}};
    EXPECT_EQ(read.entries, expected);
    // What is written reads back the same.
    EXPECT_EQ(labels::ParseCsv(labels::WriteCsv(expected), 16).entries, expected);
}

// Every fault must be reported in one pass, as whole lists of messages are compared: an extra,
// missing or reordered message fails the case.
TEST(LabelCsv, RefusesTheWholeFileWithOneMessagePerBadRow) {
    struct Case {
        const char* what;
        QByteArray rows;
        QStringList errors;
    };
    const Case cases[] = {
        {"unknown side", "1,in,A\n", {"第2行：方向“in”不是 input 或 output"}},
        {"channel beyond the matrix", "17,input,A\n", {"第2行：通道“17”不在1到16之间"}},
        {"channel zero", "0,output,A\n", {"第2行：通道“0”不在1到16之间"}},
        {"channel not a number", "x,output,A\n", {"第2行：通道“x”不是数字"}},
        {"label too long", "1,input,ABCDEFGHIJ\n", {"第2行：标签“ABCDEFGHIJ”超过9个字符"}},
        {"control character", "1,input,\"A\tB\"\n", {"第2行：标签不能包含换行或控制字符"}},
        {"line break in quotes", "1,input,\"A\nB\"\n", {"第2行：标签不能包含换行或控制字符"}},
        {"duplicate", "1,input,A\n1,input,B\n", {"第3行：input 1 与第2行重复"}},
        {"two fields", "1,input\n", {"第2行：应有3列：channel,side,label"}},
        {"open quote", "1,input,\"A\n", {"第2行：引号没有闭合"}},
        {"several bad rows", "1,input,A\n99,side,B\n2,output,C\n2,output,C\n",
         {"第3行：方向“side”不是 input 或 output；通道“99”不在1到16之间", "第5行：output 2 与第4行重复"}},
    };
    for (const Case& c : cases) {
        const labels::CsvRead read = labels::ParseCsv("channel,side,label\n" + c.rows, 16);
        EXPECT_FALSE(read.Accepted()) << c.what;
        EXPECT_EQ(read.errors, c.errors) << c.what;
    }
    // With no header the first data row is judged as one and refused, and that is the only
    // message. An empty file gives the same answer.
    EXPECT_EQ(labels::ParseCsv("1,input,A\n", 16).errors, QStringList{"第1行：第一行应为表头 channel,side,label"});
    EXPECT_EQ(labels::ParseCsv("", 16).errors, QStringList{"第1行：第一行应为表头 channel,side,label"});
    // The byte 0xFF cannot occur in UTF-8. The message names no line because the file as a whole
    // is refused.
    EXPECT_EQ(labels::ParseCsv("channel,side,label\n1,input,\xFF\n", 16).errors, QStringList{"文件不是UTF-8文本"});
}

TEST(LabelCsv, ShowsOnlyWhatWouldChange) {
    const std::vector<Entry> current = {{Side::Input, 1, "A"}, {Side::Output, 1, "B"}};
    const std::vector<Entry> imported = {{Side::Input, 1, "A"}, {Side::Output, 1, "C"}, {Side::Input, 2, "D"}};
    // Input 1 keeps "A" and drops out, output 1 goes from "B" to "C", and input 2 has no current
    // entry, so its text before is empty.
    const auto diffs = labels::Differences(current, imported);
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_EQ(diffs[0].entry, (Entry{Side::Output, 1, "C"}));
    EXPECT_EQ(diffs[0].before, "B");
    EXPECT_EQ(diffs[1].before, "");
}

} // namespace

// A label a spreadsheet would take for a formula leaves as text (a leading
// apostrophe) and comes back as the label; every label comes back as itself.
TEST(LabelCsv, FormulaCellsAreNeutralisedAndReadBack) {
    struct Case {
        QString label;
        // A label that itself starts with an apostrophe and a formula sign gains another
        // apostrophe. Otherwise '=quoted and =quoted would both be written as '=quoted, and
        // reading could not tell them apart.
        QString cell; // as written to the file
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+CAM", "'+CAM"},
        {"-5dB", "'-5dB"},
        {"@home", "'@home"},
        {"-", "'-"},
        {"'=quoted", "''=quoted"}, // an apostrophe of its own before a formula sign
        {"''", "'''"},
        {"'plain", "'plain"}, // no formula sign after it: as it is
        {"'", "'"},
        {"A=B", "A=B"},
        {QStringLiteral("＝全角"), QStringLiteral("＝全角")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(labels::Neutralised(c.label), c.cell);
        const std::vector<Entry> entries = {{Side::Input, 1, c.label}};
        const QByteArray file = labels::WriteCsv(entries);
        // Only the end of the file is compared, so what comes before the row is left open, while
        // the row must stay unquoted and end in CRLF.
        EXPECT_TRUE(file.endsWith(("1,input," + c.cell + "\r\n").toUtf8())) << file.toStdString();
        const labels::CsvRead read = labels::ParseCsv(file, 8);
        ASSERT_TRUE(read.Accepted()) << read.errors.join('\n').toStdString();
        EXPECT_EQ(read.entries, entries);
    }
    // A neutralised nine-character label is nine characters, not ten.
    EXPECT_TRUE(labels::ParseCsv("channel,side,label\n1,input,'=ABCDEFGH\n", 8).Accepted());
}

// Nine characters are nine whatever their encoding; controls that turn the
// reading direction are refused like any other control character.
TEST(LabelCsv, LabelsCountCharactersAndRefuseDirectionControls) {
    struct Case {
        const char* what;
        QString label;
        int length;
        bool storable;
    } cases[] = {
        {"ASCII", "CAM-1", 5, true},
        {"Chinese", QStringLiteral("投影仪"), 3, true},
        {"nine emoji", QString::fromUtf8("😀😀😀😀😀😀😀😀😀"), 9, true},
        {"rare Chinese outside the basic plane", QString::fromUtf8("𠀀𠀁"), 2, true},
        {"lone surrogate counts once", QString(QChar(0xD800)), 1, true},
        {"right-to-left override", QString::fromUtf8("CAM\u202E1"), 5, false},
        {"left-to-right embedding", QString::fromUtf8("\u202ACAM"), 4, false},
        {"pop directional formatting", QString::fromUtf8("CAM\u202C"), 4, false},
        {"first strong isolate", QString::fromUtf8("\u2068CAM"), 4, false},
        {"pop directional isolate", QString::fromUtf8("CAM\u2069"), 4, false},
        {"left-to-right mark is allowed", QString::fromUtf8("CAM\u200E"), 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is of code points, not of QChar units or bytes: nine emoji are 18 units in the
        // QString and still nine characters. A surrogate without its partner counts as one.
        EXPECT_EQ(labels::Length(c.label), c.length);
        EXPECT_EQ(labels::IsStorable(c.label), c.storable);
    }
    const QByteArray nineEmoji = "channel,side,label\n1,input,😀😀😀😀😀😀😀😀😀\n";
    EXPECT_TRUE(labels::ParseCsv(nineEmoji, 8).Accepted());
    const QByteArray tenEmoji = "channel,side,label\n1,input,😀😀😀😀😀😀😀😀😀😀\n";
    EXPECT_FALSE(labels::ParseCsv(tenEmoji, 8).Accepted());
    // The three bytes are U+202E in UTF-8, so the check on import must agree with IsStorable
    // above. The literal is split before B because B is a hex digit and would extend the escape.
    EXPECT_EQ(labels::ParseCsv("channel,side,label\n1,input,A\xE2\x80\xAE"
                               "B\n",
                               8)
                  .errors,
              QStringList{"第2行：标签不能包含换行或控制字符"});
}

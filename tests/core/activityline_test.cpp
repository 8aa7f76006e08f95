// The activity log's lines: how the wire is written, how a line reads back,
// the settings of its rotation and the page's filter and time range.
#include <QDateTime>
#include <gtest/gtest.h>

#include "activityline.h"
#include "linecut.h"

using activity::Direction;
using activity::Entry;

namespace {

// The text cases reach both ends of the printable range: "~" is 0x7E and a blank is 0x20. A single
// byte outside it turns the whole block to hexadecimal, so "QI.\r\n" loses its readable part too
// and becomes 51 49 2E 0D 0A. The case with a zero byte inside gives its length, since a
// std::string built from the bare literal would end at that byte.
TEST(ActivityLine, WireTextIsTextOnlyWhenEveryByteIsPrintable) {
    struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"3,12,Y", "3,12,Y"},
        {"AV: 3->12", "AV: 3->12"},
        {"", ""},
        {"~ ", "~ "},
        {"QI.\r\n", "hex: 51 49 2E 0D 0A"},
        {std::string("\x01\xA0\xFF", 3), "hex: 01 A0 FF"},
        {std::string("a\0b", 3), "hex: 61 00 62"},
        {"\x7F", "hex: 7F"},
        {"\xE4\xB8\xAD", "hex: E4 B8 AD"}, // eight-bit text is not taken for ASCII
    };
    for (const auto& c : cases)
        EXPECT_EQ(activity::WireText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// A block longer than the cut keeps its start, as WireText writes it, then
// the mark and the count of bytes left out.
TEST(ActivityLine, LongWireBlocksAreCutWithAMarkAndTheCountLeftOut) {
    const QString mark = linecut::kMark.toString();
    // The limit counts wire bytes, not the characters written for them: two 0x01 bytes fill a
    // limit of 2 although they print as "01 01", and 60000 - 2 = 59998 are reported as left out. A
    // block of exactly the limit, six bytes at 6, stays uncut and gets no mark.
    struct Case {
        std::string bytes;
        size_t max;
        QString text;
    } cases[] = {
        {"3,12,Y", 6, "3,12,Y"},
        {"3,12,Y", 5, "3,12," + mark + " +1 bytes"},
        {std::string(60000, 'A'), 4, "AAAA" + mark + " +59996 bytes"},
        {std::string(60000, '\x01'), 2, "hex: 01 01" + mark + " +59998 bytes"},
        {"AB\r\n", 2, "AB" + mark + " +2 bytes"}, // only the part kept decides text or hex
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linecut::CutWireText(c.bytes, c.max), c.text) << c.bytes.substr(0, 16) << " " << c.max;
}

TEST(ActivityLine, LinesReadBackAsWrittenAndOneEntryIsOneLine) {
    // Built as local time, so the expected 19:20:01 holds in whatever zone the test runs. The 123
    // ms place t + 1 in the same second and t + 999 in the next one, at 19:20:02.122.
    const qint64 t = QDateTime(QDate(2026, 12, 15), QTime(19, 20, 1, 123)).toMSecsSinceEpoch();
    const Entry entries[] = {
        {t, Direction::Sent, "admin", "3,12,Y"},
        {t + 1, Direction::Received, "bob", "hex: 0D 0A"},
        {t + 999, Direction::Event, "", "login failed"},
        {t, Direction::Event, QString::fromUtf8("émile"), QString::fromUtf8("account added: 张三")},
    };
    // One formatter takes all the entries in turn, so its kept text meets the same second, then a
    // later second, then a step back to t. FormatLine, called for each entry alone, gives the line
    // it must equal.
    activity::LineFormatter formatter;
    for (const Entry& e : entries) {
        const QString line = activity::FormatLine(e);
        EXPECT_EQ(formatter.Format(e), line) << "the per-second text is reused only within its second";
        EXPECT_FALSE(line.contains('\n'));
        EXPECT_EQ(activity::ParseLine(line), e) << line.toStdString();
        EXPECT_EQ(activity::ParseLine(line + "\n"), e);
    }
    // The expected offset is worked out for the same moment t, because a zone with summer time has
    // more than one.
    const QString offset = activity::OffsetText(QDateTime::fromMSecsSinceEpoch(t).offsetFromUtc());
    EXPECT_EQ(activity::FormatLine(entries[0]), "2026-12-15 19:20:01.123" + offset + "\tsent\tadmin\t3,12,Y");
    // Written elsewhere or before a change of clock: the offset says when it was;
    // a line of an older log without it is local time.
    const qint64 utc = QDateTime(QDate(2026, 12, 15), QTime(13, 50, 1, 123), Qt::UTC).toMSecsSinceEpoch();
    // Both offsets lead to one moment: 19:20:01 less 5:30 and 08:50:01 plus 5:00 are each 13:50:01
    // UTC.
    EXPECT_EQ(activity::ParseLine(QStringLiteral("2026-12-15 19:20:01.123+05:30\tsent\ta\tx"))->msecs, utc);
    EXPECT_EQ(activity::ParseLine(QStringLiteral("2026-12-15 08:50:01.123-05:00\tsent\ta\tx"))->msecs, utc);
    EXPECT_EQ(activity::ParseLine(QStringLiteral("2026-12-15 19:20:01.123\tsent\tadmin\tx"))->msecs, t);
    // 19800 seconds are 5 * 3600 + 1800. For -1800 the hour part is zero, so the sign has to come
    // from the whole offset and not from the hours.
    for (auto [seconds, text] :
         {std::pair{0, "+00:00"}, {19800, "+05:30"}, {-10800, "-03:00"}, {-1800, "-00:30"}})
        EXPECT_EQ(activity::OffsetText(seconds), QString::fromLatin1(text));

    // A tab or line end inside a column would make a second column or line.
    const QString folded = activity::FormatLine({t, Direction::Event, "a\tb", "x\ny\tz\r"});
    // Three tabs part the four columns: time, direction, user and text. The tabs given inside the
    // user and the text must not add to them.
    EXPECT_EQ(folded.count('\t'), 3);
    EXPECT_EQ(activity::ParseLine(folded)->text, "x y z ");

    // In turn: nothing at all, a missing column, a time that is no date, an offset with a
    // one-digit hour, a zone name, an unknown direction and a fifth column.
    for (const char* bad :
         {"", "2026-12-15 19:20:01.123\tsent\tadmin", "yesterday\tsent\tadmin\tx",
          "2026-12-15 19:20:01.123+5:30\tsent\ta\tx", "2026-12-15 19:20:01.123 UTC\tsent\ta\tx",
          "2026-12-15 19:20:01.123\tsideways\tadmin\tx", "2026-12-15 19:20:01.123\tsent\ta\tb\tc"})
        EXPECT_FALSE(activity::ParseLine(QString::fromLatin1(bad))) << bad;
}

// Text that holds no number counts as missing and takes the default, while a number out of range
// moves to the nearest bound: "0" files become 1. 99999999999 does not fit in 32 bits and must
// still end at the upper bound.
TEST(ActivityLine, LimitsTakeDefaultsForWhatIsMissingAndBoundsForWhatIsOut) {
    struct Case {
        const char* maxBytes;
        const char* files;
        qint64 wantBytes;
        int wantFiles;
    } cases[] = {
        {"", "", 1048576, 5},
        {"2000000", "3", 2000000, 3},
        {" 65536 ", "1", 65536, 1},
        {"lots", "many", 1048576, 5},
        {"10", "0", activity::kMinBytes, 1},
        {"99999999999", "1000", activity::kMaxBytes, activity::kMaxFiles},
        {"-5", "-2", activity::kMinBytes, 1},
    };
    for (const auto& c : cases) {
        const auto limits = activity::LimitsFromTexts(c.maxBytes, c.files);
        EXPECT_EQ(limits.maxBytes, c.wantBytes) << c.maxBytes;
        EXPECT_EQ(limits.files, c.wantFiles) << c.files;
    }
    // The file being written has no number, so three files reach only ".2", and the highest number
    // is the oldest.
    EXPECT_EQ(activity::FilesOldestFirst("./activity.log", {4096, 3}),
              QStringList({"./activity.log.2", "./activity.log.1", "./activity.log"}));
}

TEST(ActivityLine, TimeBoundsCoverTheirLastUnit) {
    const auto at = [](int h, int m, int s, int ms) {
        return QDateTime(QDate(2026, 12, 15), QTime(h, m, s, ms)).toMSecsSinceEpoch();
    };
    // A bound used as the end takes in the whole of its last given unit: "2026-12-15 19:20" runs
    // to 19:20:59.999, whereas a start keeps the first millisecond. Blank text is accepted and
    // means no bound, so success and an empty value have to be told apart.
    struct Case {
        const char* text;
        bool upper;
        bool ok;
        std::optional<qint64> msecs;
    } cases[] = {
        {"", false, true, std::nullopt},
        {"  ", true, true, std::nullopt},
        {"2026-12-15", false, true, at(0, 0, 0, 0)},
        {"2026-12-15", true, true, at(23, 59, 59, 999)},
        {"2026-12-15 19:20", true, true, at(19, 20, 59, 999)},
        {"2026-12-15 19:20:01", false, true, at(19, 20, 1, 0)},
        {"2026-12-15 19:20:01", true, true, at(19, 20, 1, 999)},
        {"2026-12-15 19:20:01.123", true, true, at(19, 20, 1, 123)},
        {"15.12.2026", false, false, std::nullopt},
        {"2026-13-01", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // The start value 42 shows that blank text clears the bound: if it were left as it was,
        // the comparison with nullopt would fail.
        std::optional<qint64> msecs = 42;
        EXPECT_EQ(activity::ParseTimeBound(c.text, c.upper, msecs), c.ok) << c.text;
        // For refused text just the return value is fixed here, not what is left in msecs.
        if (c.ok) {
            EXPECT_EQ(msecs, c.msecs) << c.text << (c.upper ? " as end" : " as start");
        }
    }
}

TEST(ActivityLine, FilterMatchesTextOrUserWithinDirectionAndUser) {
    const Entry sent{0, Direction::Sent, "admin", "3,12,Y"};
    const Entry recv{0, Direction::Received, "Bob", "AV: 3->12"};
    const Entry event{0, Direction::Event, "bob", "login failed"};
    // The parts of a filter must all hold, and an empty part restricts nothing. Letter case does
    // not count: "BOB" finds both "Bob" and "bob" through the user column. "3" with Sent and "bob"
    // finds nothing, since the sent entry matches by text and direction but belongs to admin.
    struct Case {
        activity::Filter filter;
        bool sent, recv, event;
    } cases[] = {
        {{}, true, true, true},
        {{"av:", {}, {}}, false, true, false},
        {{"BOB", {}, {}}, false, true, true},
        {{"", Direction::Event, {}}, false, false, true},
        {{"", {}, "bob"}, false, true, true},
        {{"3", Direction::Sent, "bob"}, false, false, false},
        {{"12", Direction::Sent, "admin"}, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.Accepts(sent), c.sent) << c.filter.text.toStdString();
        EXPECT_EQ(c.filter.Accepts(recv), c.recv) << c.filter.text.toStdString();
        EXPECT_EQ(c.filter.Accepts(event), c.event) << c.filter.text.toStdString();
    }
}

} // namespace

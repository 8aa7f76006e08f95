// The activity log's writer on real files: rotation at the cap, and a place
// that cannot be written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "activitylog.h"
#include "logcapture.h"
#include "testdir.h"

namespace {

using activity::Direction;

class ActivityLogTest : public TempDirTest {};

QString Command(int n) {
    return QStringLiteral("cmd-%1 %2").arg(n, 5, 10, QLatin1Char('0')).arg(QString(n % 17, QLatin1Char('x')));
}

// Whatever the cap and count, every kept file stays within the cap, a
// rotated file is full, and the files oldest first hold an unbroken run of
// the newest entries, each line whole.
TEST_F(ActivityLogTest, RotatesAtTheCapAndKeepsTheNewestFiles) {
    struct Case {
        const char* what;
        activity::Limits limits;
        int entries;
        QByteArray before; // in activity.log before the run
    } cases[] = {
        {"one file", {4096, 1}, 300, {}},
        {"three files", {4096, 3}, 400, {}},
        {"few entries, no rotation", {4096, 3}, 20, {}},
        {"a full file from an earlier run", {4096, 2}, 1, QByteArray(4090, 'o') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i <= c.limits.files + 1; ++i)
            QFile::remove(activity::RotatedName(Path("activity.log"), i));
        if (!c.before.isEmpty())
            WriteFile("activity.log", c.before);
        {
            CActivityLog log(Path("activity.log"), c.limits);
            for (int n = 0; n < c.entries; ++n)
                log.Add(Direction::Sent, "admin", Command(n));
            ASSERT_TRUE(log.WaitWritten(std::chrono::seconds(30)));
        }
        EXPECT_FALSE(QFileInfo::exists(activity::RotatedName(Path("activity.log"), c.limits.files)));

        QStringList texts;
        for (const QString& name : activity::FilesOldestFirst(Path("activity.log"), c.limits)) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray all = file.readAll();
            EXPECT_LE(all.size(), c.limits.maxBytes) << name.toStdString();
            if (name != Path("activity.log")) {
                EXPECT_GT(all.size(), c.limits.maxBytes - 100) << "rotated before it was full: " << name.toStdString();
            }
            EXPECT_TRUE(all.endsWith('\n'));
            for (const QByteArray& line : all.split('\n'))
                if (!line.isEmpty() && line != c.before.trimmed()) {
                    const auto entry = activity::ParseLine(QString::fromUtf8(line));
                    ASSERT_TRUE(entry) << line.constData();
                    EXPECT_EQ(entry->user, "admin");
                    texts << entry->text;
                }
        }
        ASSERT_FALSE(texts.isEmpty());
        const int first = c.entries - int(texts.size());
        EXPECT_GE(first, 0);
        for (int i = 0; i < texts.size(); ++i)
            ASSERT_EQ(texts[i], Command(first + i)) << "a gap or a reordering at " << i;
        if (!c.before.isEmpty()) {
            EXPECT_EQ(ReadFile("activity.log.1"), c.before) << "the earlier file is rotated whole";
        }
    }
}

// A log that cannot be written says so once on its channel; adding entries
// still never blocks and the page still sees them. Running as root, a folder
// without write permission is still writable, so the table also holds places
// no one can write.
TEST_F(ActivityLogTest, PlaceThatCannotBeWrittenIsReportedOnce) {
    WriteFile("plainfile", "not a folder");
    ASSERT_TRUE(QDir().mkdir(Path("locked")));
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* what;
        QString path;
        bool needsNonRoot;
    } cases[] = {
        {"a folder without write permission", Path("locked/activity.log"), true},
        {"a file where the folder should be", Path("plainfile/activity.log"), false},
        {"a folder that does not exist", Path("gone/activity.log"), false},
        {"a read-only file system", QStringLiteral("/proc/self/activity.log"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && ::geteuid() == 0)
            continue;
        CLogCapture capture("xbar.activitylog");
        {
            CActivityLog log(c.path, {4096, 2});
            for (int n = 0; n < 500; ++n)
                log.Add(Direction::Received, "admin", Command(n));
            EXPECT_TRUE(log.WaitWritten(std::chrono::seconds(30)));
            EXPECT_TRUE(log.Failing());
            EXPECT_EQ(log.Recent().size(), 500u);
            log.Add(Direction::Event, "admin", "still here");
            EXPECT_TRUE(log.WaitWritten(std::chrono::seconds(30)));
        }
        const QStringList messages = capture.Messages();
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains(c.path)) << messages[0].toStdString();
    }
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A peer that floods 60 000-byte lines, printable or not, leaves the
// newest entries within their byte bound, each cut with its mark, and the
// file gets the same cut lines.
TEST_F(ActivityLogTest, FloodOfLongLinesStaysWithinTheBytesKept) {
    struct Case {
        const char* what;
        char byte;
    } cases[] = {{"printable", 'A'}, {"shown as hexadecimal", '\x01'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QStringLiteral("flood-%1.log").arg(int(c.byte)));
        CActivityLog log(path, {64 << 20, 1});
        const std::string line(60000, c.byte);
        for (int n = 0; n < 600; ++n)
            log.AddWire(Direction::Received, "admin", line);
        log.Add(Direction::Event, "admin", "after the flood");
        const auto recent = log.Recent();
        size_t bytes = 0;
        for (const auto& entry : recent)
            bytes += CActivityLog::EntryBytes(entry);
        EXPECT_LE(bytes, CActivityLog::kRecentBytes);
        ASSERT_GT(recent.size(), 100u);
        EXPECT_EQ(recent.back().text, QStringLiteral("after the flood"));
        EXPECT_TRUE(recent.front().text.endsWith(QStringLiteral(" +55904 bytes")))
            << recent.front().text.left(40).toStdString();
        ASSERT_TRUE(log.WaitWritten(std::chrono::seconds(30)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int received = 0;
        for (const QByteArray& l : file.readAll().split('\n'))
            if (l.contains("\trecv\t")) {
                ++received;
                EXPECT_TRUE(l.endsWith(" +55904 bytes"));
                EXPECT_LT(l.size(), 3 * qsizetype(CActivityLog::kMaxWireBytes) + 100);
            }
        EXPECT_GT(received, 0);
    }
}

} // namespace

namespace {

// Each line of the file is one whole entry: a time stamp at its start, a line
// end at its end.
void ExpectWholeLines(const QByteArray& file) {
    EXPECT_TRUE(file.isEmpty() || file.endsWith('\n'));
    for (const QByteArray& line : file.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}[^\\t]*\\t")
                        .match(QString::fromUtf8(line))
                        .hasMatch())
            << line.toStdString();
        EXPECT_EQ(line.count("cmd-"), line.contains("cmd-") ? 1 : 0)
            << "two entries run together: " << line.toStdString();
    }
}

// A disk that fills up: writes fail part-way (the file size limit of the
// process stands in for a full disk). No line is torn, and once space returns
// the file says how many entries it could not take, exactly.
TEST_F(ActivityLogTest, AFullDiskTearsNoLineAndCountsWhatItLost) {
    ::signal(SIGXFSZ, SIG_IGN); // the limit fails the write instead of ending the process
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &old); });
    constexpr int kEntries = 300;
    CActivityLog log(Path("activity.log"), {1 << 20, 1});
    rlimit full = old;
    full.rlim_cur = 4000; // room for about a hundred entries, the next one cut part-way
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int n = 0; n < kEntries; ++n)
        log.Add(Direction::Sent, "admin", Command(n));
    ASSERT_TRUE(log.WaitWritten(std::chrono::seconds(30)));
    const QByteArray whileFull = ReadFile("activity.log");
    EXPECT_LE(whileFull.size(), 4000);
    ExpectWholeLines(whileFull);
    EXPECT_TRUE(log.Failing());

    // Space returns; the next entries (after the retry pause) bring the count.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    const QByteArray note = " entries not logged: the log could not be written";
    int added = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            log.Add(Direction::Event, "admin", "space again");
            ++added;
            log.WaitWritten(std::chrono::seconds(5));
            return ReadFile("activity.log").contains(note);
        },
        10000));
    const QByteArray after = ReadFile("activity.log");
    ExpectWholeLines(after);
    EXPECT_EQ(after.count(note), 1);
    const int written = int(after.count("cmd-"));
    EXPECT_GT(written, 50);
    EXPECT_LT(written, kEntries);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+)") + QString::fromUtf8(note))
            .match(QString::fromUtf8(after));
    ASSERT_TRUE(match.hasMatch());
    // Every entry is either in the file or in the count (those added while the
    // file was still being retried included).
    EXPECT_EQ(match.captured(1).toInt(), (kEntries - written) + (added - int(after.count("space again"))));
}

// A symbolic link in the log's place is replaced by a file of the log's own:
// its target is never appended to, a dangling one creates nothing elsewhere.
TEST_F(ActivityLogTest, ASymbolicLinkIsReplacedNotAppendedThrough) {
    ASSERT_TRUE(QDir().mkdir(Path("elsewhere")));
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        const QString target = Path("elsewhere/victim");
        QFile::remove(target);
        QFile::remove(Path("activity.log"));
        if (!dangling)
            WriteFile("elsewhere/victim", "mine\n");
        ASSERT_TRUE(QFile::link(target, Path("activity.log")));
        {
            CActivityLog log(Path("activity.log"), {1 << 20, 1});
            log.Add(Direction::Event, "admin", "entry");
            ASSERT_TRUE(log.WaitWritten(std::chrono::seconds(10)));
        }
        EXPECT_FALSE(QFileInfo(Path("activity.log")).isSymLink());
        EXPECT_TRUE(ReadFile("activity.log").contains("entry"));
        if (dangling)
            EXPECT_FALSE(QFileInfo::exists(target));
        else
            EXPECT_EQ(ReadFile("elsewhere/victim"), "mine\n");
    }
}

} // namespace

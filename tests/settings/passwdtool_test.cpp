/*
 * These tests start the real password tool as a child process and judge it by its exit code, its
 * standard error and the ini files it leaves. The fixture makes a temporary folder the current
 * directory, which the child inherits, so relative file names mean the same to test and tool. The
 * tests write the ini files, run the tool, then read the result back through CIniFile and
 * PasswordStore. The terminal tests swap the input pipe for a pseudo-terminal and type the answers
 * as each prompt shows.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cinifile.h"
#include "passwordstore.h"
#include "testdir.h"

namespace {

const QString kTool = QStringLiteral(XBAR_RUNTIME_DIR "/xbar-passwd");

struct ToolResult {
    // Stays -1 for a run that did not exit normally, a value that no test here expects.
    int exitCode = -1;
    QByteArray err;
};

class PasswdToolTest : public TempDirTest {
protected:
    // Closing the write channel gives the tool its end of input, so a run with empty `input` reads
    // nothing at all rather than waiting for more.
    ToolResult RunTool(const QStringList& args, const QByteArray& input = {}) {
        QProcess tool;
        tool.start(kTool, args);
        EXPECT_TRUE(tool.waitForStarted()) << kTool.toStdString();
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(30000));
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAllStandardError()};
    }
    // Opens the file anew on each call, because the tool changes it from another process.
    QString Stored(const QString& user) const { return CIniFile("app_data.ini").ReadString("AllUser", user); }
};

TEST_F(PasswdToolTest, SetsAPasswordFromStandardInputAndReportsAccounts) {
    EXPECT_EQ(RunTool({"--has", "admin"}).exitCode, 1) << "no file yet";
    const ToolResult set = RunTool({"admin"}, "Adm1n\n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_TRUE(PasswordStore::Matches("Adm1n", Stored("admin")));

    // `bob` has a key but no value; the table below expects --has to answer 1 for him, as for a
    // name that is not there.
    WriteFile("other.ini", "[AllUser]\nbob=\n");
    ASSERT_EQ(RunTool({"--ini", Path("other.ini"), "eve"}, "pw\r\n").exitCode, 0);
    EXPECT_TRUE(PasswordStore::Matches("pw", CIniFile(Path("other.ini")).ReadString("AllUser", "eve")));

    struct Case {
        QStringList args;
        int exitCode;
    };
    // `eve` was only added to other.ini, so the same question gives 1 on the default file and 0
    // with --ini; ADMIN finds the entry `admin`.
    for (const Case& c : {Case{{"--has", "admin"}, 0}, Case{{"--has", "ADMIN"}, 0}, Case{{"--has", "eve"}, 1},
                          Case{{"--has", "eve", "--ini", "other.ini"}, 0},
                          Case{{"--has", "bob", "--ini", "other.ini"}, 1}}) {
        EXPECT_EQ(RunTool(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
    }
}

TEST_F(PasswdToolTest, RefusesBadInputAndReportsUsageAndWriteErrors) {
    WriteFile("app_data.ini", "[AllUser]\nadmin=old\n");
    struct Case {
        QStringList args;
        QByteArray input;
        int exitCode;
    };
    // A folder under the ini name makes the save fail even when the tests run as root, which a
    // read-only file would not.
    QDir().mkdir(Path("folder.ini"));
    // Refused passwords give 1: nine characters, an empty line, no input at all, and bytes that
    // are not UTF-8. Wrong arguments and a file that cannot be written give 2.
    for (const Case& c : {Case{{"admin"}, "123456789\n", 1}, Case{{"admin"}, "\n", 1}, Case{{"admin"}, "", 1},
                          Case{{"admin"}, "\xff\xfe\n", 1}, Case{{}, "pw\n", 2}, Case{{"a", "b"}, "pw\n", 2},
                          Case{{"--ini"}, "pw\n", 2}, Case{{"--bogus", "admin"}, "pw\n", 2},
                          Case{{"--ini", "folder.ini", "admin"}, "pw\n", 2}}) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolResult run = RunTool(c.args, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err.count('\n'), 1) << "one line on stderr: " << run.err.toStdString();
    }
    // No refused run may touch the existing entry, not even to turn the plain `old` into a hash.
    EXPECT_EQ(ReadFile("app_data.ini"), "[AllUser]\nadmin=old\n");
}

// A name the file cannot hold as itself is refused before anything is written,
// with a message that names the rule; names in other letter case reach the
// account the console would find.
TEST_F(PasswdToolTest, AccountNameTable) {
    // Holds an account in plain ASCII and one that starts with a two-byte UTF-8 letter, so that
    // the case-insensitive lookup further down is tried beyond A to Z.
    const QByteArray original = "[AllUser]\nadmin=old\n\xC3\xA9mile=plain\n";
    WriteFile("app_data.ini", original);
    struct Case {
        QString user;
        const char* message; // part of the one line on standard error
    };
    // The password piped in is good for every row, so only the name can cause the refusal. The
    // first three rows put a no-break, an ideographic and an em space at an end of the name, where
    // trimming might turn it into `admin`.
    const std::vector<Case> refused = {
        {"admin" + QString(QChar(0x00A0)), "blank of any kind"},
        {"admin" + QString(QChar(0x3000)), "blank of any kind"},
        {QString(QChar(0x2003)) + "admin", "blank of any kind"},
        {"a=b", "'='"},
        {"[admin", "'[' or ']'"},
        {"adm]n", "'[' or ']'"},
        {";admin", "start with ';' or '#'"},
        {"#admin", "start with ';' or '#'"},
        {"ad\tmin", "control characters"},
        {"ad" + QString(QChar(0x7F)) + "min", "control characters"},
        {"ninechars", "at most 8 characters"},
        {"", "empty"},
        {"ad min", "blanks"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.user.toStdString());
        const ToolResult run = RunTool({c.user}, "pw\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(ReadFile("app_data.ini"), original);

    ASSERT_EQ(RunTool({QString::fromUtf8("\xC3\x89MILE")}, "n3w\n").exitCode, 0);
    ASSERT_EQ(RunTool({"ADMIN"}, "adm\n").exitCode, 0);
    // Two entries, in the old order and the old spelling, show that the new passwords replaced the
    // values in place; a key added as ADMIN would make a third.
    const QStringList entries = CIniFile("app_data.ini").ReadSectionEntries("AllUser");
    ASSERT_EQ(entries.size(), 2) << entries.join(' ').toStdString();
    EXPECT_TRUE(entries[0].startsWith("admin=$argon2id$"));
    EXPECT_TRUE(entries[1].startsWith(QString::fromUtf8("\xC3\xA9mile=$argon2id$")));
    EXPECT_TRUE(PasswordStore::Matches("n3w", Stored(QString::fromUtf8("\xC3\xA9mile"))));
    EXPECT_EQ(RunTool({"--has", QString::fromUtf8("\xC3\x89mile")}).exitCode, 0);
}

// app_data.ini holds the password hashes: created for its owner only, like
// the temporary file of every save. A save killed half-way leaves its
// temporary file behind; the next save of that file removes it, but never the
// temporary file of a program that is still running.
TEST_F(PasswdToolTest, FileModesAndTemporaryFilesLeftByAKilledSave) {
    // With this mask an ordinary new file gets 0666 & ~022 = 0644, so a 0600 below can only come
    // from the program asking for it. The tool inherits the mask.
    const mode_t oldMask = ::umask(022);
    auto mode = [this](const QString& name) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(Path(name)).constData(), &st), 0) << name.toStdString();
        // Keeps the permission bits and drops the file type that st_mode also carries.
        return st.st_mode & 07777;
    };
    ASSERT_EQ(RunTool({"admin"}, "Adm1n\n").exitCode, 0);
    EXPECT_EQ(mode("app_data.ini"), 0600u);
    ASSERT_TRUE(CIniFile("label_name.ini").WriteString("Label", "input1", "Cam"));
    EXPECT_EQ(mode("label_name.ini"), 0644u);

    // Big enough that the size limit stops the tool's save part-way.
    QByteArray big = "[AllUser]\nadmin=x\n[Device]\n";
    // The 144 lines take 9*13 + 90*14 + 45*15 = 2052 bytes; with the 27 above, the file is 2079
    // bytes, about twice the limit set below.
    for (int i = 1; i <= 144; ++i)
        big += "InCard" + QByteArray::number(i) + "=HDMI\n";
    WriteFile("app_data.ini", big);
    QProcess tool;
    // Runs in the child between fork and exec, so the limit binds the tool and not the test.
    // Writing past 1024 bytes raises SIGXFSZ, whose default action ends the process before it can
    // clean up.
    tool.setChildProcessModifier([] {
        rlimit small{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    tool.start(kTool, {"admin"});
    ASSERT_TRUE(tool.waitForStarted());
    // The id must be taken while the tool runs, as QProcess answers 0 once it has finished.
    // Process 4321 would leave app_data.ini.4321.tmp.
    const QString killedTemp = "app_data.ini." + QString::number(tool.processId()) + ".tmp";
    tool.write("Adm2n\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit) << "killed by the size limit";
    ASSERT_TRUE(QFileInfo::exists(Path(killedTemp)));
    EXPECT_EQ(mode(killedTemp), 0600u);
    // The save was cut short in the temporary file, so the real one still has its old content in
    // full.
    EXPECT_EQ(ReadFile("app_data.ini"), big);

    // Each name fails one condition for removal: process 1 always runs, `x1` is no process id, and
    // the last belongs to another ini file although no process can have so high an id on Linux.
    const QStringList keep = {"app_data.ini.1.tmp" /* a running process */, "app_data.ini.x1.tmp",
                              "label_name.ini.999999999.tmp"};
    for (const QString& name : keep)
        WriteFile(name, "partial");
    // This save comes from the test process itself. waitForFinished has already reaped the tool,
    // so its id no longer counts as running.
    ASSERT_TRUE(CIniFile("app_data.ini").WriteString("Link", "IP", "127.0.0.1"));
    EXPECT_FALSE(QFileInfo::exists(Path(killedTemp)));
    for (const QString& name : keep)
        EXPECT_TRUE(QFileInfo::exists(Path(name))) << name.toStdString();
    EXPECT_EQ(mode("app_data.ini"), 0600u);
    ::umask(oldMask);
}

// The account table as the tool sees it: a tenth account is refused with a
// clear message and every file left as it was; existing accounts, also in a
// hand-edited file of a thousand, still get new passwords; a new ordinary
// account starts with every channel withheld, the administrator needs none.
TEST_F(PasswdToolTest, AccountTableAndNewAccountPermissions) {
    struct Case {
        // Includes admin: 9 writes admin and u1 to u8, while 0 writes no file at all.
        int accounts; // admin plus users u1, u2 ...
        const char* user;
        int exitCode;
        bool withheldEntries; // permission entries written for `user`
    };
    // The limit is nine: from 8 accounts `bob` becomes the ninth, from 9 he would be the tenth. U3
    // and u999 exist already, so the size of the table does not matter to them.
    for (const Case& c : {Case{8, "bob", 0, true}, Case{8, "ADMIN", 0, false}, Case{9, "bob", 1, false},
                          Case{9, "U3", 0, false}, Case{10, "bob", 1, false}, Case{1000, "bob", 1, false},
                          Case{1000, "u999", 0, false}, Case{0, "admin", 0, false}}) {
        SCOPED_TRACE(std::to_string(c.accounts) + " " + c.user);
        // Permission files left by an earlier row would break the check below that a row without
        // new entries creates none.
        for (const char* name : {"app_data.ini", "permit_set_in.ini", "permit_set_out.ini"})
            QFile::remove(Path(name));
        QByteArray original;
        if (c.accounts > 0) {
            original = "[AllUser]\nadmin=$argon2id$old\n";
            for (int i = 1; i < c.accounts; ++i)
                original += "u" + QByteArray::number(i) + "=$argon2id$old\n";
            WriteFile("app_data.ini", original);
        }
        const ToolResult run = RunTool({c.user}, "n3w\n");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.err.contains("already holds")) << run.err.toStdString();
            EXPECT_EQ(ReadFile("app_data.ini"), original);
        } else {
            EXPECT_TRUE(PasswordStore::Matches("n3w", Stored(c.user)));
            // With 8 accounts and `bob` this is 8 + 1 = 9. With no file, max(0, 1) counts the
            // administrator just created, who gets no permission entry.
            EXPECT_EQ(CIniFile("app_data.ini").ReadSectionEntries("AllUser").size(),
                      std::max(c.accounts, 1) + (c.withheldEntries ? 1 : 0));
        }
        // A new account gets one '0' for each of 144 channels in both files; in the other rows the
        // files must not even be created.
        for (const char* file : {"permit_set_in.ini", "permit_set_out.ini"}) {
            if (c.withheldEntries)
                EXPECT_EQ(CIniFile(file).ReadString("Per", c.user), QString(144, u'0')) << file;
            else
                EXPECT_FALSE(QFileInfo::exists(Path(file))) << file;
        }
    }
    // A permission file that cannot take the entry stops the new account.
    WriteFile("app_data.ini", "[AllUser]\nadmin=x\n");
    QFile::remove(Path("permit_set_out.ini"));
    // A folder in place of the file makes the write of the permission entry fail. The account must
    // then be missing too, or it would exist without its channels withheld.
    ASSERT_TRUE(QDir().mkdir(Path("permit_set_out.ini")));
    EXPECT_EQ(RunTool({"carol"}, "pw\n").exitCode, 2);
    EXPECT_EQ(ReadFile("app_data.ini"), "[AllUser]\nadmin=x\n");
}

// A file created by hand 0644 (to turn reconnection off) holds hashes after the
// tool's first save: from then on it is the owner's only.
TEST_F(PasswdToolTest, HandMadeFileBecomesOwnerOnly) {
    WriteFile("app_data.ini", "[Link]\nAutoReconnect=0\n");
    const QByteArray name = QFile::encodeName(Path("app_data.ini"));
    // Set explicitly, since the mode WriteFile gives depends on the mask of whoever runs the
    // tests.
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    ASSERT_EQ(RunTool({"admin"}, "Adm1n\n").exitCode, 0);
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// On a terminal the tool prompts twice and never echoes what is typed.
class PasswdTerminalTest : public PasswdToolTest {
protected:
    void SetUp() override {
        PasswdToolTest::SetUp();
        // The master end plays the person at the keyboard and the slave end becomes the tool's
        // standard input. The master is closed on exec to keep it out of the tool, and does not
        // block, so that TerminalOutput can stop when nothing is left.
        ASSERT_EQ(::openpty(&m_nMaster, &m_nSlave, nullptr, nullptr, nullptr), 0);
        ::fcntl(m_nMaster, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_nMaster, F_SETFL, O_NONBLOCK);
    }
    void TearDown() override {
        if (m_nSlave >= 0)
            ::close(m_nSlave);
        ::close(m_nMaster);
        PasswdToolTest::TearDown();
    }
    // Waits until the tool's standard error ends with `prompt`, then types `line`.
    static bool Answer(QProcess& tool, QByteArray& err, const QByteArray& prompt, int master, const QByteArray& line) {
        // `err` is kept by the caller and grows over both prompts, since a prompt may arrive in
        // pieces. The ten seconds apply to each wait, not to the whole loop.
        while (!err.endsWith(prompt)) {
            if (!tool.waitForReadyRead(10000))
                return false;
            err += tool.readAllStandardError();
        }
        // Typed as soon as the prompt is seen, so the tool must have turned echo off before it
        // prints the prompt.
        return ::write(master, line.constData(), line.size()) == line.size();
    }
    QByteArray TerminalOutput() const {
        QByteArray out;
        char buffer[256];
        // Ends at the first read without data: on the non-blocking master that is an error return,
        // not a wait.
        for (ssize_t n; (n = ::read(m_nMaster, buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        return out;
    }
    int m_nMaster = -1;
    int m_nSlave = -1;
};

TEST_F(PasswdTerminalTest, PromptsTwiceWithoutEchoAndRefusesAMismatch) {
    struct Case {
        QByteArray first, second;
        int exitCode;
    };
    // The second row runs on the file the first one left, where `bob` already has Tty0pw.
    for (const Case& c : {Case{"Tty0pw", "Tty0pw", 0}, Case{"Tty1pw", "Tty2pw", 1}}) {
        SCOPED_TRACE(c.second.toStdString());
        QProcess tool;
        // waitForReadyRead watches only the current read channel, which is standard output by
        // default, while the prompts come on standard error.
        tool.setReadChannel(QProcess::StandardError);
        const int slave = m_nSlave;
        // QProcess has already put its pipe on standard input when this runs, so dup2 replaces the
        // pipe with the terminal.
        tool.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
        tool.start(kTool, {"bob"});
        ASSERT_TRUE(tool.waitForStarted());
        QByteArray err;
        ASSERT_TRUE(Answer(tool, err, "Password for bob: ", m_nMaster, c.first + "\n"));
        ASSERT_TRUE(Answer(tool, err, "Again: ", m_nMaster, c.second + "\n"));
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), c.exitCode);
        // Whatever the terminal echoes comes back on the master end, so this holds any password
        // that was shown.
        const QByteArray echoed = TerminalOutput();
        EXPECT_FALSE(echoed.contains(c.first)) << echoed.toStdString();
        EXPECT_FALSE(echoed.contains(c.second)) << echoed.toStdString();
        // After the mismatch the first password typed must not match either: nothing was stored.
        EXPECT_EQ(PasswordStore::Matches(QString::fromLatin1(c.first), Stored("bob")), c.exitCode == 0);
    }
}

} // namespace

// The activity log of a whole session, as an operator runs one: the login
// window, the main window against the simulator program, the user page and
// the log page, with the log written by the program's writer into the test's
// folder.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "activitylog.h"
#include "activitylogpage.h"
#include "cframewindowwnd.h"
#include "cinifile.h"
#include "keymessages.h"
#include "logcapture.h"
#include "passwordstore.h"
#include "simulatormain.h"

namespace {

using activity::Direction;

struct Expected {
    Direction direction;
    const char* user;
    const char* text; // the whole text, or its start when it ends in '*'
};

bool Matches(const activity::Entry& entry, const Expected& want) {
    if (entry.direction != want.direction || entry.user != QString::fromUtf8(want.user))
        return false;
    const QString text = QString::fromUtf8(want.text);
    return text.endsWith('*') ? entry.text.startsWith(text.chopped(1)) : entry.text == text;
}

class SessionLogTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        SimulatorMainTest::SetUp();
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString("AllUser", "admin", PasswordStore::Hash(kAdminPassword));
    }
    void TearDown() override {
        // The windows go before the log they write to, and before the simulator.
        if (m_login)
            m_main = m_login->MainWindow();
        delete m_main;
        m_main = nullptr;
        delete m_login;
        m_log.reset();
        SimulatorMainTest::TearDown();
    }
    bool Logged(const QString& start) {
        return QTest::qWaitFor(
            [&] {
                for (const auto& entry : m_log->Recent())
                    if (entry.text.startsWith(start))
                        return true;
                return false;
            },
            10000);
    }
    void StartLog(const QString& path) {
        m_log = std::make_unique<CActivityLog>(path, activity::Limits{});
    }

    // A login as an operator types it; true when the main window opened.
    bool LogIn(const char* user, const QString& password) {
        if (!m_login) {
            m_login = new CFrameWindowWnd();
            m_login->SetActivityLog(m_log.get());
            EXPECT_TRUE(m_login->CreateWindow());
            m_login->ShowWindow(true);
        }
        ui::ComboSelectItem(m_login->FindControl("matrix_type"), 1); // 16*16
        ui::SetText(m_login->FindControl("username"), user);
        ui::SetText(m_login->FindControl("password"), password);
        QTest::mouseClick(m_login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
        m_main = m_login->MainWindow();
        return m_main != nullptr;
    }
    void Click(const char* name) {
        auto* b = m_main->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Every entry in the files, oldest first.
    std::vector<activity::Entry> FileEntries() {
        EXPECT_TRUE(m_log->WaitWritten(std::chrono::seconds(30)));
        std::vector<activity::Entry> entries;
        for (const QString& name : activity::FilesOldestFirst(m_log->Path(), m_log->Limits())) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            while (!file.atEnd()) {
                const QByteArray line = file.readLine();
                const auto entry = activity::ParseLine(QString::fromUtf8(line));
                EXPECT_TRUE(entry) << line.constData();
                if (entry)
                    entries.push_back(*entry);
            }
        }
        return entries;
    }
    // `want` appears in `entries` in this order (other entries between).
    static testing::AssertionResult InOrder(const std::vector<activity::Entry>& entries,
                                            const std::vector<Expected>& want) {
        size_t next = 0;
        for (const auto& entry : entries)
            if (next < want.size() && Matches(entry, want[next]))
                ++next;
        if (next == want.size())
            return testing::AssertionSuccess();
        QStringList lines;
        for (const auto& entry : entries)
            lines << activity::FormatLine(entry);
        return testing::AssertionFailure() << "missing \"" << want[next].text << "\" in\n"
                                           << lines.join('\n').toStdString();
    }

    static inline const QString kAdminPassword = QStringLiteral("Adm1nPw");
    CFrameWindowWnd* m_login = nullptr;
    std::unique_ptr<CActivityLog> m_log;
};

// Log-in, a switch on the keypad, the matrix's answer and the link going
// down, each with its time to the millisecond and its UTC offset, user and direction.
TEST_F(SessionLogTest, ScriptedSessionIsLoggedInOrder) {
    StartSimulator({"--size", "16"});
    StartLog(Path("activity.log"));
    ASSERT_FALSE(LogIn("admin", "wrong"));
    ASSERT_TRUE(LogIn("admin", kAdminPassword));
    ASSERT_TRUE(LinkUp());
    // The window learns of the open link as its lamp does, after the socket is up.
    ASSERT_TRUE(Logged("link open"));
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    ASSERT_TRUE(Received("AV: 3->12"));
    // The console's hex input reaches the log as hex.
    ui::SetSelected(m_main->FindControl("ascii_send"), false);
    ui::SetText(m_main->FindControl("will_send_data"), "51 49 2E 0D");
    Click("send_cur_txt");
    m_sim.kill();
    ASSERT_TRUE(Logged("link down"));

    const auto entries = FileEntries();
    EXPECT_TRUE(InOrder(entries, {
                                     {Direction::Event, "admin", "login failed"},
                                     {Direction::Event, "admin", "login (16*16)"},
                                     {Direction::Event, "admin", "link connecting*"},
                                     {Direction::Event, "admin", "link open"},
                                     {Direction::Sent, "admin", "3,12,Y"},
                                     {Direction::Received, "admin", "AV: 3->12"},
                                     {Direction::Sent, "admin", "hex: 51 49 2E 0D"},
                                     {Direction::Event, "admin", "link down*"},
                                 }));
    // The lamps are refreshed for every second of answers; the link opened once.
    int opened = 0;
    for (const auto& entry : entries)
        opened += entry.text == "link open" ? 1 : 0;
    EXPECT_EQ(opened, 1);

    const QRegularExpression time(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d\t(sent|recv|event)\t)");
    for (const QByteArray& line : ReadFile("activity.log").split('\n'))
        if (!line.isEmpty()) {
            EXPECT_TRUE(time.match(QString::fromUtf8(line)).hasMatch()) << line.constData();
        }
}

// No password and no hash reaches the log, whatever was done with accounts:
// added, renamed, given a new password, saved, logged in with, wrongly too.
TEST_F(SessionLogTest, NoPasswordOrHashInAnyLogFile) {
    StartSimulator({"--size", "16"});
    StartLog(Path("activity.log"));
    ASSERT_TRUE(LogIn("admin", kAdminPassword));
    m_main->ShowWindow(true);
    ASSERT_TRUE(LinkUp());

    const QStringList passwords{kAdminPassword, "Bob2pw", "Bob3new", "Cy4pass", "wrong", "Adm2new"};
    const auto fill = [&](const QString& name, const QString& password) {
        ui::SetText(m_main->FindControl("User_Text"), name);
        ui::SetText(m_main->FindControl("User_Password"), password);
        ui::SetText(m_main->FindControl("User_Password_repeat"), password);
        ui::ComboSelectItem(m_main->FindControl("user_type"), 1);
    };
    const auto select = [&](const QString& name) {
        auto* list = m_main->FindControlAs<QTreeWidget>("userlist");
        const auto found = list->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    };
    Click("edit_user");
    fill("bob", "Bob2pw");
    Click("add_user");
    fill("cy", "Cy4pass");
    Click("add_user");
    select("bob");
    fill("bobby", "Bob3new");
    Click("save_user");
    select("admin");
    ui::SetText(m_main->FindControl("User_Text"), "admin");
    ui::SetText(m_main->FindControl("User_Password"), "Adm2new");
    ui::SetText(m_main->FindControl("User_Password_repeat"), "Adm2new");
    ui::ComboSelectItem(m_main->FindControl("user_type"), 0);
    Click("save_user");
    select("cy");
    Click("delete_user");
    Click("sure_user");
    rec->boxes.clear();

    delete m_login->MainWindow();
    delete m_login;
    m_login = nullptr;
    m_main = nullptr;
    ASSERT_FALSE(LogIn("bobby", "wrong"));
    ASSERT_TRUE(LogIn("bobby", "Bob3new"));

    const auto entries = FileEntries();
    EXPECT_TRUE(InOrder(entries, {
                                     {Direction::Event, "admin", "account added: bob"},
                                     {Direction::Event, "admin", "account added: cy"},
                                     {Direction::Event, "admin", "account renamed: bob to bobby"},
                                     {Direction::Event, "admin", "password changed: bobby"},
                                     {Direction::Event, "admin", "password changed: admin"},
                                     {Direction::Event, "admin", "account deleted: cy"},
                                     {Direction::Event, "admin", "accounts saved*"},
                                     {Direction::Event, "bobby", "login failed"},
                                     {Direction::Event, "bobby", "login (16*16)"},
                                 }));

    QStringList secrets = passwords;
    for (const QString& entry : CIniFile("app_data.ini").ReadSectionEntries("AllUser")) {
        const QString stored = entry.section('=', 1);
        ASSERT_TRUE(stored.startsWith("$argon2id$")) << entry.toStdString();
        secrets << stored << stored.section('$', -1) << stored.section('$', -2, -2); // whole, hash, salt
    }
    const QStringList files = QDir(m_dir.path()).entryList({"activity.log*"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QByteArray content = ReadFile(name);
        for (const QString& secret : secrets)
            EXPECT_FALSE(content.contains(secret.toUtf8())) << secret.toStdString() << " in " << name.toStdString();
        EXPECT_FALSE(content.contains("$argon2")) << name.toStdString();
    }
}

// A log that cannot be written changes nothing for the operator: no box, the
// switch goes out and the answer comes back, and one line on the log channel.
// A failed sign-in names the account only when there is one: whatever else
// was typed as the name (a password, by mistake) never reaches the log. An
// unreadable file of protected outputs is said at sign-in, in a box and in the log.
TEST_F(SessionLogTest, SignInLogsOnlyAccountsAndSaysUnreadableProtections) {
    StartLog(Path("activity.log"));
    ASSERT_FALSE(LogIn("Pk9#sec", "x"));
    ASSERT_FALSE(LogIn("admin", "wrong"));
    ASSERT_TRUE(QDir().mkdir(Path("protected_outputs.ini")));
    rec->boxes.clear();
    ASSERT_TRUE(LogIn("admin", kAdminPassword));
    EXPECT_EQ(rec->BoxTexts(), QStringList{keypad::msg::kProtectionsUnreadable});

    const auto entries = FileEntries();
    EXPECT_TRUE(InOrder(entries, {
                                     {Direction::Event, "", "login failed: unknown account"},
                                     {Direction::Event, "admin", "login failed"},
                                     {Direction::Event, "admin", "login (16*16)"},
                                     {Direction::Event, "admin", "protected_outputs.ini cannot be read*"},
                                 }));
    EXPECT_FALSE(ReadFile("activity.log").contains("Pk9#sec"));
}

TEST_F(SessionLogTest, UnwritableLogLeavesTheSessionAlone) {
    StartSimulator({"--size", "16"});
    WriteFile("plainfile", "");
    CLogCapture capture("xbar.activitylog");
    StartLog(Path("plainfile/activity.log"));
    ASSERT_TRUE(LogIn("admin", kAdminPassword));
    m_main->ShowWindow(true);
    ASSERT_TRUE(LinkUp());
    for (int round = 0; round < 3; ++round) {
        for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
            Click(key);
        ASSERT_TRUE(m_log->WaitWritten(std::chrono::seconds(30)));
    }
    EXPECT_TRUE(Received("AV: 3->12"));
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(capture.Messages().size(), 1) << capture.Messages().join(" | ").toStdString();

    // The page still shows what happened, and says the file is not written.
    auto* option = m_main->FindControlAs<QAbstractButton>("log");
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton);
    const QString view = ui::GetText(m_main->FindControl("log_view"));
    EXPECT_EQ(view.count("\tsent\tadmin\t3,12,Y"), 3) << view.toStdString();
    EXPECT_TRUE(ui::GetText(m_main->FindControl("log_note")).contains("plainfile/activity.log"));
}

// The administrator's page: the filter narrows the recent entries by text,
// direction and user; the export writes the range's lines from the files.
TEST_F(SessionLogTest, LogPageFiltersAndExportsARange) {
    StartSimulator({"--size", "16"});
    StartLog(Path("activity.log"));
    ASSERT_TRUE(LogIn("admin", kAdminPassword));
    m_main->ShowWindow(true);
    ASSERT_TRUE(LinkUp());
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        Click(key);
    ASSERT_TRUE(Received("AV: 3->12"));
    m_log->Add(Direction::Event, "bob", "login failed"); // another user's entry

    auto* option = m_main->FindControlAs<QAbstractButton>("log");
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton);
    auto* view = m_main->FindControlAs<QPlainTextEdit>("log_view");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());

    struct Case {
        const char* text;
        int direction; // combo index: all, sent, received, events
        const char* user;
        QStringList present, absent;
    } cases[] = {
        {"", 0, "", {"\t3,12,Y", "\tAV: 3->12", "\tlogin (16*16)", "\tbob\tlogin failed"}, {}},
        {"", 1, "", {"\t3,12,Y"}, {"AV: 3->12", "login"}},
        {"", 2, "", {"AV: 3->12"}, {"\t3,12,Y", "login"}},
        {"", 3, "", {"login (16*16)", "bob\tlogin failed"}, {"3,12,Y"}},
        {"av:", 0, "", {"AV: 3->12"}, {"\t3,12,Y", "login"}},
        {"", 0, "bob", {"bob\tlogin failed"}, {"admin"}},
        {"login", 3, "admin", {"admin\tlogin (16*16)"}, {"bob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.direction) + "/" + c.user);
        ui::SetText(m_main->FindControl("log_filter"), c.text);
        ui::ComboSelectItem(m_main->FindControl("log_direction"), c.direction);
        QWidget* users = m_main->FindControl("log_user");
        int userIndex = 0;
        for (int i = 0; i < ui::ComboCount(users); ++i)
            if (ui::ComboItemText(users, i) == c.user)
                userIndex = i;
        ASSERT_TRUE(*c.user == 0 || userIndex > 0) << "user not offered";
        ui::ComboSelectItem(users, userIndex);
        const QString shown = view->toPlainText();
        for (const QString& text : c.present)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not in\n" << shown.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(shown.contains(text)) << text.toStdString() << " in\n" << shown.toStdString();
    }

    // An export of today holds every line of the files; one of a past day, none;
    // a range that cannot be read asks for the format and chooses no file.
    ASSERT_TRUE(m_log->WaitWritten(std::chrono::seconds(30)));
    const QByteArray all = ReadFile("activity.log");
    struct Export {
        QString from, to;
        bool written;
        QByteArray content;
    } exports[] = {
        {QDate::currentDate().toString("yyyy-MM-dd"), QDate::currentDate().toString("yyyy-MM-dd"), true, all},
        {"", "", true, all},
        {"2001-01-01", "2001-01-01 23:59", true, {}},
        {"01/01/2001", "", false, {}},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE((e.from + " .. " + e.to).toStdString());
        QFile::remove(Path("export.txt"));
        ui::SetText(m_main->FindControl("log_from"), e.from);
        ui::SetText(m_main->FindControl("log_to"), e.to);
        rec->boxes.clear();
        rec->chooserAnswers = QStringList{Path("export.txt")};
        EXPECT_EQ(m_main->LogPage().Export(), e.written);
        EXPECT_EQ(rec->boxes.size(), 1u);
        if (e.written) {
            EXPECT_EQ(ReadFile("export.txt"), e.content);
            EXPECT_TRUE(rec->chooserAnswers.isEmpty());
        } else {
            EXPECT_FALSE(QFile::exists(Path("export.txt")));
            EXPECT_FALSE(rec->chooserAnswers.isEmpty()) << "no file asked for";
        }
    }
}

} // namespace

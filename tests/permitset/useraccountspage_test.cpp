// The account rules, driven through the user page of the real main window.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "accountlist.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "cpermitset.h"
#include "passwordstore.h"
#include "recorders.h"
#include "testdir.h"

namespace {

// U+3000 is whitespace outside ASCII, so a trim that knew only the ordinary space would let the
// name through.
const QString kIdeographicSpace = QString(QChar(0x3000));
const QString kMissingInfo = QStringLiteral("存在未输入的信息，请输入完整的信息！");
const QString kNameTaken = QStringLiteral("您添加的用户已经存在了，请更换一个用户名！");
const QString kWriteFailed = QStringLiteral("保存失败，无法写入配置文件！");
// One character per channel, "0" for withheld. The tests run with a 64*64 matrix, yet a new
// account must get all 144 characters.
const QString kAllWithheld = QString(144, u'0');
// The two values differ on purpose: a rename that swapped the input and output files, or read one
// of them twice, would fail the checks.
const QString kBobIn = QStringLiteral("0101");
const QString kBobOut = QStringLiteral("1100");

// Public: the table's steps reach the fixture through a reference.
class UserPageTest : public TempDirTest {
public:
    // The hashes are made once per test and reused by each ResetFiles, because an Argon2 hash is
    // slow by design and the table resets the files for every row. The base goes first, as
    // ResetFiles works in the directory it provides.
    void SetUp() override {
        TempDirTest::SetUp();
        m_strAdminHash = PasswordStore::Hash("Secret1");
        m_strBobHash = PasswordStore::Hash("pw");
        ResetFiles();
    }
    // The window goes before the base fixture is torn down. A test that never opened one leaves a
    // null pointer, which delete accepts.
    void TearDown() override {
        delete main;
        TempDirTest::TearDown();
    }

    // Three accounts (one with a plain password from an earlier release) and
    // bob's permissions; anything a row left behind is removed.
    void ResetFiles() {
        // The old window must be gone before its files are replaced. The pointer is cleared
        // because Open deletes it again, and a stale value would be freed twice.
        delete main;
        main = nullptr;
        QDir dir(m_dir.path());
        // NoDotAndDotDot is essential, since the loop deletes folders with all their contents and
        // ".." would lead out of the test directory. Hidden adds the dot files, which
        // entryInfoList leaves out by default.
        for (const QFileInfo& entry :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            // Folders do turn up here: ReplaceByFolder puts one under the name of a settings file,
            // and QFile::remove cannot delete a folder.
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        WriteAccounts({{"admin", m_strAdminHash}, {"bob", m_strBobHash}, {"carol", "plain7"}});
        CIniFile("permit_set_in.ini").WriteString("Per", "bob", kBobIn);
        CIniFile("permit_set_out.ini").WriteString("Per", "bob", kBobOut);
    }

    // Writes the text directly instead of going through the page or PasswordStore, so a row can
    // set up what those might refuse or change: a plain password, "ADMIN" in capitals, or no
    // administrator at all. Names and values are not escaped.
    void WriteAccounts(const std::vector<std::pair<QString, QString>>& accounts) {
        QByteArray content = "[AllUser]\n";
        for (const auto& [name, stored] : accounts)
            content += name.toUtf8() + "=" + stored.toUtf8() + "\n";
        WriteFile("app_data.ini", content);
    }
    // The session needs its matrix type and user before the window is created; the "64*64" given
    // here is what the permission window later reports as size 64. A failed ASSERT in this helper
    // leaves the helper but not the calling test.
    void Open() {
        // Opening a second time stands for a restart: the old window and its unsaved list are
        // dropped and the accounts are read from the file again.
        delete main;
        main = new CMainControl();
        main->Session().SetMatrixType("64*64");
        main->Session().SignIn("admin");
        ASSERT_TRUE(main->CreateWindow());
        main->SendWindowInit();
    }
    // The match respects letter case, so a row must give the name as the list shows it, such as
    // "ADMIN". Asking for exactly one hit also catches a name listed twice.
    void Select(const QString& name) {
        auto* list = main->FindControlAs<QTreeWidget>("userlist");
        const auto found = list->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
    // Sets the texts directly, which works on disabled fields too, so the rows need no click on
    // edit_user first. In the type box index 0 is the administrator and 1 the ordinary user.
    void Fill(const QString& name, const QString& password, const QString& repeat, int type) {
        ui::SetText(main->FindControl("User_Text"), name);
        ui::SetText(main->FindControl("User_Password"), password);
        ui::SetText(main->FindControl("User_Password_repeat"), repeat);
        ui::ComboSelectItem(main->FindControl("user_type"), type);
    }
    // Sends a real mouse click rather than calling the slot, so a disabled button does nothing, as
    // it would for a user.
    void Click(const QString& name) {
        auto* b = main->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Gives each row as "name/role" in the order shown, so comparisons check the order as well.
    // Capitals sort before small letters: once bob is renamed to Bob, the list reads Bob, admin,
    // carol.
    QStringList Rows() const {
        QWidget* list = main->FindControl("userlist");
        QStringList rows;
        for (int i = 0; i < ui::ListCount(list); ++i)
            rows << ui::ListCellText(list, i, 0) + "/" + ui::ListCellText(list, i, 1);
        return rows;
    }
    QByteArray File(const QString& name) const { return ReadFile(name); }
    // Static, so that the row checks, which capture nothing, can call it without the fixture.
    static QString Permit(const char* file, const QString& name) {
        return CIniFile(file).ReadString("Per", name);
    }
    // A folder under the file's name makes writing fail even for root, whom a read-only mode would
    // not stop.
    void ReplaceByFolder(const QString& name) {
        QFile::remove(Path(name));
        ASSERT_TRUE(QDir().mkdir(Path(name)));
    }

    ScopedRecorder rec;
    // Owned by the fixture and null until Open. ResetFiles, Open and TearDown each delete it, so a
    // pointer taken from the window must not be kept across them.
    CMainControl* main = nullptr;
    // Kept so that checks can compare the stored text itself. An equal string proves that the
    // password was left alone, which a successful match would not.
    QString m_strAdminHash, m_strBobHash;
};

// One row per rule: files before the window opens, steps before the click,
// the form, the button, the one message shown and the rows of the list after.
TEST_F(UserPageTest, RuleTable) {
    struct Row {
        const char* what;
        std::function<void(UserPageTest&)> files;  // before the window opens
        std::function<void(UserPageTest&)> before; // after it opens
        // Selected after the steps in before and ahead of filling the form, so nothing the page
        // does on a selection can replace what the row enters.
        QString select;                            // empty: no row selected
        QString name, password, repeat;
        int type;
        const char* button;
        QString message; // empty: no message
        QStringList rows;
        // May be left empty, unlike files and before.
        std::function<void(UserPageTest&)> check;
    };
    // The list as ResetFiles leaves it. Rows that expect a refusal name it again to show that the
    // list did not change.
    const QStringList kStart = {"admin/Admin", "bob/User", "carol/User"};
    // The loop calls files and before without testing them, and calling an empty std::function
    // throws, so a row with nothing to do there passes this instead.
    auto none = [](UserPageTest&) {};
    const std::vector<Row> rows = {
        // Adding.
        {"add an ordinary user: every channel withheld, app_data.ini not written yet",
         none,
         none,
         "",
         "dave",
         "pw1",
         "pw1",
         1,
         "add_user",
         "",
         {"admin/Admin", "bob/User", "carol/User", "dave/User"},
         [](UserPageTest& t) {
             // Adding writes to two places at different times: the permission files at once, the
             // account itself only to the list in memory. The empty string read from app_data.ini
             // below shows the second half.
             EXPECT_EQ(Permit("permit_set_in.ini", "dave"), kAllWithheld);
             EXPECT_EQ(Permit("permit_set_out.ini", "dave"), kAllWithheld);
             EXPECT_TRUE(PasswordStore::Matches("pw1", t.main->Users().value("dave")));
             EXPECT_EQ(CIniFile("app_data.ini").ReadString("AllUser", "dave"), "");
         }},
        {"adding again after a delete resets the permissions",
         [](UserPageTest&) { CIniFile("permit_set_in.ini").WriteString("Per", "DAVE", "1111"); },
         none,
         "",
         "dave",
         "pw1",
         "pw1",
         1,
         "add_user",
         "",
         {"admin/Admin", "bob/User", "carol/User", "dave/User"},
         [](UserPageTest& t) {
             // The leftover "DAVE=1111" must not come back to life for the new dave. It is found
             // in spite of its letter case and overwritten in place, so the case-sensitive search
             // for "dave=" finds no second entry.
             EXPECT_EQ(Permit("permit_set_in.ini", "dave"), kAllWithheld);
             EXPECT_FALSE(t.File("permit_set_in.ini").contains("dave=")) << "the entry keeps its spelling";
         }},
        {"nine accounts: full even with an empty form",
         [](UserPageTest& t) {
             // Nine accounts are the limit. With the form empty two rules are broken at once, and
             // the expected message shows that the limit is tested before the empty fields.
             std::vector<std::pair<QString, QString>> nine;
             for (int i = 1; i <= 9; ++i)
                 nine.push_back({QStringLiteral("u%1").arg(i), "x"});
             t.WriteAccounts(nine);
         },
         none,
         "",
         "",
         "",
         "",
         1,
         "add_user",
         "用户数量已经满了！",
         {"u1/User", "u2/User", "u3/User", "u4/User", "u5/User", "u6/User", "u7/User", "u8/User", "u9/User"},
         {}},
        {"a field left empty", none, none, "", "dave", "pw1", "", 1, "add_user", kMissingInfo, kStart, {}},
        {"administrator role",
         none,
         none,
         "",
         "dave",
         "pw1",
         "pw1",
         0,
         "add_user",
         "不能添加管理员，只能添加普通用户",
         kStart,
         {}},
        {"passwords differ", none, none, "", "dave", "pw1", "pw2", 1, "add_user", "密码不一致！", kStart, {}},
        {"existing name", none, none, "", "bob", "pw1", "pw1", 1, "add_user", kNameTaken, kStart, {}},
        {"existing name in other letter case",
         none,
         none,
         "",
         "BOB",
         "pw1",
         "pw1",
         1,
         "add_user",
         kNameTaken,
         kStart,
         {}},
        {"the administrator's name in capitals",
         none,
         none,
         "",
         "ADMIN",
         "pw1",
         "pw1",
         1,
         "add_user",
         kNameTaken,
         kStart,
         {}},
        {"name with an ideographic space",
         none,
         none,
         "",
         "dave" + kIdeographicSpace,
         "pw1",
         "pw1",
         1,
         "add_user",
         "用户名首尾不能有空白字符！",
         kStart,
         {}},
        {"name with '='",
         none,
         none,
         "",
         "d=ve",
         "pw1",
         "pw1",
         1,
         "add_user",
         "用户名不能包含“=”！",
         kStart,
         {}},
        {"permission defaults cannot be written: no account", none,
         [](UserPageTest& t) { t.ReplaceByFolder("permit_set_out.ini"); }, "", "dave", "pw1", "pw1", 1,
         "add_user", kWriteFailed, kStart,
         [](UserPageTest& t) { EXPECT_FALSE(t.main->Users().contains("dave")); }},

        // Deleting.
        {"delete without a selection",
         none,
         none,
         "",
         "",
         "",
         "",
         1,
         "delete_user",
         "请选择您需要删除的用户！",
         kStart,
         {}},
        {"delete the administrator",
         none,
         none,
         "admin",
         "",
         "",
         "",
         1,
         "delete_user",
         "不能删除管理员用户！",
         kStart,
         {}},
        {"delete the administrator spelt in capitals in the file",
         [](UserPageTest& t) {
             // The role follows from the name in any letter case, so "ADMIN" is listed as Admin
             // and protected like "admin". The list has two rows because this call replaces the
             // three usual accounts.
             t.WriteAccounts({{"ADMIN", "x"}, {"bob", "y"}});
         },
         none,
         "ADMIN",
         "",
         "",
         "",
         1,
         "delete_user",
         "不能删除管理员用户！",
         {"ADMIN/Admin", "bob/User"},
         {}},
        {"delete an ordinary user: its permission entries stay",
         none,
         none,
         "bob",
         "",
         "",
         "",
         1,
         "delete_user",
         "",
         {"admin/Admin", "carol/User"},
         [](UserPageTest& t) {
             // The entries outlive the account, which is why adding the same name again has to
             // reset them.
             EXPECT_EQ(Permit("permit_set_in.ini", "bob"), kBobIn);
             EXPECT_NE(CIniFile("app_data.ini").ReadString("AllUser", "bob"), "")
                 << "written only by sure_user";
             (void)t;
         }},

        // Modifying.
        {"modify without a selection",
         none,
         none,
         "",
         "eve",
         "",
         "",
         1,
         "save_user",
         "请选择您需要修改的用户！",
         kStart,
         {}},
        {"modify with differing passwords",
         none,
         none,
         "bob",
         "bob",
         "a",
         "b",
         1,
         "save_user",
         "密码不一致。请重新输入！",
         kStart,
         {}},
        {"an ordinary user given the administrator role",
         none,
         none,
         "bob",
         "bob",
         "",
         "",
         0,
         "save_user",
         "必须是普通用户！",
         kStart,
         {}},
        {"rename the administrator",
         none,
         none,
         "admin",
         "root",
         "",
         "",
         0,
         "save_user",
         "不能更管理员的用户名！",
         kStart,
         {}},
        {"rename the administrator spelt in capitals, even to small letters",
         [](UserPageTest& t) {
             // Here the new name differs from the old one in letter case alone. That is allowed
             // for an ordinary user, as the row turning bob into Bob shows, but refused for the
             // administrator.
             t.WriteAccounts({{"ADMIN", "x"}, {"bob", "y"}});
         },
         none,
         "ADMIN",
         "admin",
         "",
         "",
         0,
         "save_user",
         "不能更管理员的用户名！",
         {"ADMIN/Admin", "bob/User"},
         {}},
        {"rename to an empty name", none, none, "bob", "", "", "", 1, "save_user", kMissingInfo, kStart, {}},
        {"rename onto another account",
         none,
         none,
         "bob",
         "carol",
         "",
         "",
         1,
         "save_user",
         kNameTaken,
         kStart,
         {}},
        {"rename onto another account in other letter case",
         none,
         none,
         "bob",
         "CAROL",
         "",
         "",
         1,
         "save_user",
         kNameTaken,
         kStart,
         {}},
        {"rename onto the administrator in other letter case",
         none,
         none,
         "bob",
         "Admin",
         "",
         "",
         1,
         "save_user",
         kNameTaken,
         kStart,
         {}},
        {"rename onto the administrator's name when the file has none",
         [](UserPageTest& t) {
             // With no administrator in the file the name is not taken, so the duplicate test
             // cannot stop this rename. A rule of its own does, hence the different message.
             t.WriteAccounts({{"bob", "y"}});
         },
         none,
         "bob",
         "admin",
         "",
         "",
         1,
         "save_user",
         "不能添加管理员，只能添加普通用户",
         {"bob/User"},
         {}},
        {"rename to a name the file cannot hold",
         none,
         none,
         "bob",
         "[bob]",
         "",
         "",
         1,
         "save_user",
         "用户名不能包含“[”或“]”！",
         kStart,
         {}},
        {"rename keeps the password and carries the permissions",
         none,
         none,
         "bob",
         "eve",
         "",
         "",
         1,
         "save_user",
         "",
         {"admin/Admin", "carol/User", "eve/User"},
         [](UserPageTest& t) {
             // Empty password fields mean "keep the password": the stored hash moves to the new
             // name unchanged, character for character.
             EXPECT_EQ(t.main->Users().value("eve"), t.m_strBobHash);
             EXPECT_EQ(Permit("permit_set_in.ini", "eve"), kBobIn);
             EXPECT_EQ(Permit("permit_set_out.ini", "eve"), kBobOut);
             EXPECT_EQ(Permit("permit_set_in.ini", "bob"), kBobIn) << "the old entries stay";
         }},
        {"rename to its own name in other letter case",
         none,
         none,
         "bob",
         "Bob",
         "",
         "",
         1,
         "save_user",
         "",
         {"Bob/User", "admin/Admin", "carol/User"},
         [](UserPageTest& t) { EXPECT_EQ(t.main->Users().value("Bob"), t.m_strBobHash); }},
        {"new password, same name", none, none, "bob", "bob", "n3w", "n3w", 1, "save_user", "", kStart,
         [](UserPageTest& t) {
             // Two equal, filled password fields replace the hash. The name stays, so there are no
             // permissions to carry and bob's must be as before.
             EXPECT_TRUE(PasswordStore::Matches("n3w", t.main->Users().value("bob")));
             EXPECT_EQ(Permit("permit_set_in.ini", "bob"), kBobIn);
         }},
        {"the administrator's password", none, none, "admin", "admin", "Adm2", "Adm2", 0, "save_user", "",
         kStart,
         [](UserPageTest& t) {
             // The administrator's name and role are fixed, but the password may be changed here
             // as long as both are passed unchanged.
             EXPECT_TRUE(PasswordStore::Matches("Adm2", t.main->Users().value("admin")));
         }},
        {"permissions cannot be carried: no rename",
         none,
         [](UserPageTest& t) { t.ReplaceByFolder("permit_set_in.ini"); },
         "bob",
         "eve",
         "",
         "",
         1,
         "save_user",
         kWriteFailed,
         kStart,
         {}},

        // Saving.
        {"save: one write of the section, plain passwords hashed",
         none,
         [](UserPageTest& t) {
             // The deletion goes through the page, so the save under test starts from a list that
             // differs from the file: bob is still in app_data.ini and must be gone afterwards.
             t.Select("bob");
             t.Click("delete_user");
         },
         "",
         "",
         "",
         "",
         1,
         "sure_user",
         "保存成功！",
         {"admin/Admin", "carol/User"},
         [](UserPageTest& t) {
             // The entries come back as "name=value". The count is asserted because the next
             // checks index into the list.
             const QStringList entries = CIniFile("app_data.ini").ReadSectionEntries("AllUser");
             ASSERT_EQ(entries.size(), 2);
             // An existing hash is written back as it is. Hashing it a second time would lock the
             // administrator out.
             EXPECT_EQ(entries[0], "admin=" + t.m_strAdminHash);
             // carol's plain password is turned into a hash by the save, although nobody edited
             // that account. The old text must be gone from the whole file, not just from this
             // entry.
             EXPECT_TRUE(entries[1].startsWith("carol=$argon2id$"));
             EXPECT_FALSE(t.File("app_data.ini").contains("plain7"));
             // The list in memory takes over the new hash too; otherwise it would differ from the
             // saved copy and the comparison below would fail.
             EXPECT_TRUE(PasswordStore::Matches("plain7", t.main->Users().value("carol")));
             EXPECT_EQ(t.main->SavedUsers(), t.main->Users());
         }},
        {"save after a rename in letter case leaves one entry",
         none,
         [](UserPageTest& t) {
             // Both spellings are one key of the file, so the save has to replace the entry "bob"
             // and not add "BOB" beside it.
             t.Select("bob");
             t.Fill("BOB", "", "", 1);
             t.Click("save_user");
         },
         "",
         "",
         "",
         "",
         1,
         "sure_user",
         "保存成功！",
         {"BOB/User", "admin/Admin", "carol/User"},
         [](UserPageTest& t) {
             const QStringList entries = CIniFile("app_data.ini").ReadSectionEntries("AllUser");
             // The pattern ignores letter case and would also pick up a leftover "bob=", so a list
             // of exactly one entry proves that the old spelling is gone.
             EXPECT_EQ(entries.filter(QRegularExpression("^bob=", QRegularExpression::CaseInsensitiveOption)),
                       QStringList{"BOB=" + t.m_strBobHash});
         }},
        {"save that cannot be written: reported, list not taken as saved",
         none,
         [](UserPageTest& t) {
             // The folder takes the file's place after the window has loaded the accounts, so
             // reading succeeds and just the write fails.
             t.Select("bob");
             t.Click("delete_user");
             t.ReplaceByFolder("app_data.ini");
         },
         "",
         "",
         "",
         "",
         1,
         "sure_user",
         kWriteFailed,
         {"admin/Admin", "carol/User"},
         [](UserPageTest& t) {
             // A failed save must leave both lists alone: carol keeps the plain password in
             // memory, and the deleted bob still counts as saved, so the page's list and the saved
             // one go on differing.
             EXPECT_EQ(t.main->Users().value("carol"), "plain7");
             EXPECT_TRUE(t.main->SavedUsers().contains("bob"));
         }},

        // The permission window.
        {"permission window without a selection",
         none,
         none,
         "",
         "",
         "",
         "",
         1,
         "permit_set",
         "请选择您需要查看的用户！",
         kStart,
         {}},
        {"permission window for the administrator",
         none,
         none,
         "admin",
         "",
         "",
         "",
         1,
         "permit_set",
         "请选择user用户",
         kStart,
         {}},
        {"permission window for an ordinary user", none, none, "bob", "", "", "", 1, "permit_set", "", kStart,
         [](UserPageTest& t) {
             // The window is found as a child of the main window. One is expected, and asserting
             // that keeps the index below valid.
             const auto windows = t.main->findChildren<CPermitSet*>();
             ASSERT_EQ(windows.size(), 1);
             EXPECT_EQ(windows[0]->UserName(), "bob");
             EXPECT_EQ(windows[0]->MatrixSize(), 64);
             EXPECT_TRUE(windows[0]->isVisible());
             // The value is the stored text, four characters long, not lengthened to the 64
             // channels of the matrix.
             EXPECT_EQ(windows[0]->InputPermit(), kBobIn);
         }},
    };
    // Each row starts from fresh files and a new window, so rows do not depend on one another or
    // on their order. The trace names the row in a failure message.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetFiles();
        // Has to run before Open, because the page loads the accounts when the window is set up; a
        // later change to the file would not reach its list.
        r.files(*this);
        Open();
        r.before(*this);
        // Drops messages caused by the steps in before, so that what is counted below comes from
        // the row's own click.
        rec->boxes.clear();
        if (!r.select.isEmpty())
            Select(r.select);
        // The rows for these three buttons leave their form values blank, so the form is not
        // touched for them.
        if (std::string(r.button) != "sure_user" && std::string(r.button) != "delete_user" &&
            std::string(r.button) != "permit_set")
            Fill(r.name, r.password, r.repeat, r.type);
        Click(r.button);
        if (r.message.isEmpty()) {
            EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(' ').toStdString();
        } else {
            // An assertion, since the lines below read the first box. Failing it ends the whole
            // test, and the rows after this one do not run.
            ASSERT_EQ(rec->boxes.size(), 1u) << rec->BoxTexts().join(' ').toStdString();
            EXPECT_EQ(rec->boxes[0].text, r.message);
            EXPECT_EQ(rec->boxes[0].caption, "");
            EXPECT_EQ(rec->boxes[0].owner, main);
        }
        // Compared for refused actions as well: a rule that shows its message but still changes
        // the list fails here.
        EXPECT_EQ(Rows(), r.rows);
        if (r.check)
            r.check(*this);
    }
}

// Nine, ten and a thousand accounts: every one is listed (the administrator
// too), adding is refused, and a save after a deletion keeps all the others.
TEST_F(UserPageTest, AccountsBeyondNineAreListedAndKept) {
    // At the limit, just past it, and far past it. Files like the last two cannot be made on the
    // page, which stops at nine, but must still load in full.
    for (int count : {9, 10, 1000}) {
        SCOPED_TRACE(count);
        ResetFiles();
        // The administrator counts towards the total and the loop starts at 1, so a count of 9
        // gives admin and u0001 to u0008.
        std::vector<std::pair<QString, QString>> accounts = {{"admin", m_strAdminHash}};
        for (int i = 1; i < count; ++i)
            accounts.push_back({QStringLiteral("u%1").arg(i, 4, 10, QLatin1Char('0')), "$argon2id$x"});
        WriteAccounts(accounts);
        Open();
        const QStringList rows = Rows();
        EXPECT_EQ(rows.size(), count);
        EXPECT_TRUE(rows.contains("admin/Admin"));
        rec->boxes.clear();
        // The form is complete and valid, so the limit is the one reason left for refusing it.
        Fill("newbie", "pw1", "pw1", 1);
        Click("add_user");
        EXPECT_EQ(rec->BoxTexts(), QStringList{"用户数量已经满了！"});

        // For 10 and 1000 the list is still at or over the limit after this deletion, and saving
        // must work all the same.
        Select("u0001");
        Click("delete_user");
        Click("sure_user");
        const QStringList entries = CIniFile("app_data.ini").ReadSectionEntries("AllUser");
        EXPECT_EQ(entries.size(), count - 1);
        // The "=" ends the name, so the search cannot hit part of a longer one.
        EXPECT_FALSE(entries.join(' ').contains("u0001="));
        EXPECT_TRUE(entries.contains("admin=" + m_strAdminHash));
        // Loads the saved file into a new window, which would show accounts that the save had cut
        // off.
        Open();
        EXPECT_EQ(Rows().size(), count - 1) << "nothing missing at the next start";
    }
}

// An account the page did not load (set meanwhile with xbar-passwd) is never
// overwritten: adding or renaming to its name is refused. A name deleted on
// the page but not yet saved may be added again.
TEST_F(UserPageTest, NamesInTheFileButNotInTheListAreTaken) {
    // The order matters: zed is written after the page has read the file, so the page's own list
    // knows nothing of it.
    Open();
    ASSERT_TRUE(PasswordStore::SetPassword("app_data.ini", "zed", "zpw"));
    // Kept as text to show at the end that the page's save did not alter the entry, not even by
    // hashing the same password again.
    const QString zed = CIniFile("app_data.ini").ReadString("AllUser", "zed");
    rec->boxes.clear();
    // Adding tries the name in capitals and renaming in small letters, so the look-up in the file
    // has to ignore letter case.
    Fill("ZED", "pw1", "pw1", 1);
    Click("add_user");
    Select("bob");
    Fill("zed", "", "", 1);
    Click("save_user");
    EXPECT_EQ(rec->BoxTexts(), QStringList({kNameTaken, kNameTaken}));

    // carol is still in the file too, as a deletion is written by sure_user. The name test
    // therefore has to tell an entry removed on this page from one it never loaded.
    Select("carol");
    Click("delete_user");
    rec->boxes.clear();
    Fill("carol", "pw2", "pw2", 1);
    Click("add_user");
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(' ').toStdString();
    Click("sure_user");
    // The save has to merge: it writes carol's new hash but keeps zed, so replacing the section
    // with the page's list would not do.
    EXPECT_EQ(CIniFile("app_data.ini").ReadString("AllUser", "zed"), zed);
    EXPECT_TRUE(PasswordStore::Matches("pw2", CIniFile("app_data.ini").ReadString("AllUser", "carol")));
}

// The saved list holds password hashes: 0600 after the page's save, whatever
// mode the file had.
// The form's fields are shut until Edit and say so; a click on a shut one
// takes the keyboard from the field that had it, so what is typed next lands
// nowhere (it once went into the TCP port: "5171bob").
TEST_F(UserPageTest, ShutFormFieldsSaySoAndKeepKeysFromOtherFields) {
    // Appends a link section so that the port field starts with a known text; the accounts written
    // by SetUp stay in front of it.
    WriteFile("app_data.ini", File("app_data.ini") + "[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=5171\n");
    Open();
    // The clicks below move the keyboard focus, which needs a visible window.
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ui::TabSelectItem(main->FindControl("switch"), 1); // the link and users page
    auto* port = main->FindControlAs<QLineEdit>("ini_port");
    auto* user = main->FindControlAs<QLineEdit>("User_Text");
    ASSERT_TRUE(port && user);
    ASSERT_EQ(port->text(), "5171");
    // Types into the field that holds the window's focus, as a keyboard would, and does nothing
    // when none does. The window's own focusWidget is asked because it does not depend on the
    // desktop making this window active.
    const auto typeBob = [this] {
        if (QWidget* target = main->focusWidget())
            QTest::keyClicks(target, "bob");
    };
    for (const char* field : {"User_Text", "User_Password", "User_Password_repeat"}) {
        SCOPED_TRACE(field);
        auto* edit = main->FindControlAs<QLineEdit>(field);
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(edit->placeholderText().isEmpty()) << "an empty shut field looks like an open one";
        // The port field gets the focus anew for each shut field. Without the assertion the test
        // could pass merely because the port never had it.
        QTest::mouseClick(port, Qt::LeftButton);
        ASSERT_EQ(main->focusWidget(), port);
        // A disabled widget does not take the focus on a click by itself, so the page has to clear
        // it from the port field.
        QTest::mouseClick(edit, Qt::LeftButton);
        typeBob();
        EXPECT_EQ(port->text(), "5171");
        EXPECT_EQ(edit->text(), "");
    }
    Click("edit_user");
    EXPECT_TRUE(user->isEnabled());
    EXPECT_TRUE(user->placeholderText().isEmpty());
    QTest::mouseClick(user, Qt::LeftButton);
    // The same keys as before now land in the name field, which shows that the empty results above
    // came from the fields being shut and not from typing that never works.
    typeBob();
    EXPECT_EQ(user->text(), "bob");
    EXPECT_EQ(port->text(), "5171");
    // Choosing an account shuts the form again.
    Select("carol");
    EXPECT_FALSE(user->isEnabled());
    EXPECT_FALSE(user->placeholderText().isEmpty());
}

TEST_F(UserPageTest, SavedAccountsFileIsOwnerOnly) {
    // chmod and stat take bytes, so the path is converted to the encoding of the file system.
    const QByteArray name = QFile::encodeName(Path("app_data.ini"));
    // Starts from a file that others can read. Otherwise a strict umask could give the expected
    // mode without the save doing anything.
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    Open();
    // No account is edited, so the save alone must tighten the mode.
    Click("sure_user");
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky,
    // so 0600 means read and write for the owner and nothing else.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace

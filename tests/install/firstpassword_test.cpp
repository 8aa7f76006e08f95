// The administrator's password asked on a start without one.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "cfirstpassworddialog.h"
#include "cframewindowwnd.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "cinifile.h"
#include "installmessages.h"
#include "passwordstore.h"
#include "recorders.h"
#include "settingsfiles.h"
#include "testdir.h"

namespace {

// The tests run in a temporary folder, with the recorder in place of a user. The hook in
// rec->onDialog is handed the dialog that AskIfNeeded runs, fills its two fields and ends it with
// accept() or reject(). The message boxes are then read back with BoxTexts(), and app_data.ini is
// checked on disk.
class FirstPasswordTest : public TempDirTest {
protected:
    // Opens the file anew on each call, so the value comes from what was written and not from the
    // dialog.
    QString Stored() const {
        return CIniFile(settingsfiles::kAppData)
            .ReadString(settingsfiles::kUserSection, QStringLiteral("admin"));
    }
    ScopedRecorder rec;
};

struct Attempt {
    const char* password;
    const char* again;
    // Compared with the text of the message box.
    const char* refusal;  // nullptr: accepted
};

// Each refused pair is answered with its message and the dialog stays open;
// the last pair is the one stored.
TEST_F(FirstPasswordTest, RefusesBadPairsThenStoresAHashTheLoginAccepts) {
    // The accepted pair has to stay last, because it ends the dialog. "abc" with an empty repeat
    // counts as a mismatch; the message for empty is expected when both fields are empty.
    const std::vector<Attempt> attempts = {
        {"", "", install::msg::kEmpty.SourceUtf8()},
        {"abc", "abd", install::msg::kMismatch.SourceUtf8()},
        {"abc", "", install::msg::kMismatch.SourceUtf8()},
        {"密码12", "密码12", nullptr},
    };
    QStringList expected;
    // Captures the locals by reference, so it must not run after this test's body has ended.
    rec->onDialog = [&](QDialog* dialog) {
        auto* d = static_cast<CFirstPasswordDialog*>(dialog);
        for (const Attempt& a : attempts) {
            SCOPED_TRACE(a.password);
            d->PasswordField()->setText(QString::fromUtf8(a.password));
            d->AgainField()->setText(QString::fromUtf8(a.again));
            d->accept();
            if (a.refusal) {
                expected << QString::fromUtf8(a.refusal);
                // Rejected is also the result of a dialog that has not been closed, so this shows
                // that accept() did not go through.
                EXPECT_EQ(d->result(), QDialog::Rejected);
            }
        }
    };
    EXPECT_TRUE(CFirstPasswordDialog::Needed(settingsfiles::kAppData));
    EXPECT_EQ(CFirstPasswordDialog::AskIfNeeded(settingsfiles::kAppData), CFirstPasswordDialog::Outcome::Stored);
    // Three messages in the order of the attempts: empty, mismatch, mismatch. The accepted pair
    // adds none.
    EXPECT_EQ(rec->BoxTexts(), expected);

    const QString stored = Stored();
    EXPECT_TRUE(PasswordStore::IsHashed(stored));
    EXPECT_TRUE(PasswordStore::Matches(QStringLiteral("密码12"), stored));
    EXPECT_FALSE(ReadFile("app_data.ini").contains("密码12"));

    // The login window takes it.
    rec->boxes.clear();
    // Signs in through the real login window, which shows that the hash written by the dialog is
    // one the login can check.
    auto* login = new CFrameWindowWnd();
    ASSERT_TRUE(login->CreateWindow());
    login->ShowWindow(true);
    ui::ComboSelectItem(login->FindControl("matrix_type"), 0);
    ui::SetText(login->FindControl("username"), QStringLiteral("admin"));
    ui::SetText(login->FindControl("password"), QStringLiteral("密码12"));
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
    EXPECT_NE(login->MainWindow(), nullptr);
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
    // The main window is reached through the login, so it is deleted while the login still exists.
    delete login->MainWindow();
    delete login;

    // Asked once only: the next start goes straight to the login.
    EXPECT_FALSE(CFirstPasswordDialog::Needed(settingsfiles::kAppData));
    EXPECT_EQ(CFirstPasswordDialog::AskIfNeeded(settingsfiles::kAppData), CFirstPasswordDialog::Outcome::NotNeeded);
    // Still 1 from the first call: the second returned without running a dialog.
    EXPECT_EQ(rec->dialogsRun, 1);
}

// The fields hold the login's 8 characters; a longer text that reaches
// them anyway is refused rather than cut short.
TEST_F(FirstPasswordTest, FieldsRefuseMoreThanEightCharacters) {
    CFirstPasswordDialog dialog;
    dialog.PasswordField()->setFocus();
    QTest::keyClicks(dialog.PasswordField(), QStringLiteral("123456789"));
    EXPECT_EQ(dialog.PasswordField()->text(), QStringLiteral("12345678"));
    EXPECT_EQ(dialog.AgainField()->maxLength(), 8);

    // setText() also cuts to the maximum length. Without the wider limit the nine characters would
    // arrive as "12345678" and accept() would have nothing to refuse.
    dialog.PasswordField()->setMaxLength(32);
    dialog.AgainField()->setMaxLength(32);
    dialog.PasswordField()->setText(QStringLiteral("123456789"));
    dialog.AgainField()->setText(QStringLiteral("123456789"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(rec->BoxTexts(), QStringList{install::msg::kTooLong});
}

// Cancel, and an empty or entry-less administrator, write nothing; an
// ordinary account does not count as the administrator.
TEST_F(FirstPasswordTest, CancelWritesNothing) {
    struct Case {
        const char* what;
        const char* ini;  // nullptr: no file
    };
    // A missing file, an empty admin value and a missing admin key all count as having no
    // password, so each must bring up the dialog.
    const Case cases[] = {
        {"no file", nullptr},
        {"empty entry", "[AllUser]\nadmin=\nbob=x\n"},
        {"other accounts only", "[AllUser]\nbob=x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before left, since a case without ini text writes no file of its
        // own.
        QFile::remove(Path("app_data.ini"));
        if (c.ini)
            WriteFile("app_data.ini", c.ini);
        rec->dialogsRun = 0;
        rec->onDialog = [](QDialog* dialog) {
            auto* d = static_cast<CFirstPasswordDialog*>(dialog);
            // A pair that would be accepted, so only reject() can be the reason that nothing is
            // stored.
            d->PasswordField()->setText(QStringLiteral("abc"));
            d->AgainField()->setText(QStringLiteral("abc"));
            d->reject();
        };
        EXPECT_EQ(CFirstPasswordDialog::AskIfNeeded(settingsfiles::kAppData),
                  CFirstPasswordDialog::Outcome::Cancelled);
        EXPECT_EQ(rec->dialogsRun, 1);
        if (c.ini)
            EXPECT_EQ(ReadFile("app_data.ini"), QByteArray(c.ini));
        else
            EXPECT_FALSE(QFile::exists(Path("app_data.ini")));
    }
}

// A file that cannot be written is named, and the outcome says so.
TEST_F(FirstPasswordTest, UnwritableFileIsReported) {
    // The folder is never made. With no file there the password is still asked for, and the
    // failure comes only on writing.
    const QString ini = Path("missing-folder/app_data.ini");
    rec->onDialog = [](QDialog* dialog) {
        auto* d = static_cast<CFirstPasswordDialog*>(dialog);
        d->PasswordField()->setText(QStringLiteral("abc"));
        d->AgainField()->setText(QStringLiteral("abc"));
        d->accept();
    };
    EXPECT_EQ(CFirstPasswordDialog::AskIfNeeded(ini), CFirstPasswordDialog::Outcome::WriteFailed);
    EXPECT_EQ(rec->BoxTexts(), QStringList{install::msg::kNotStored.arg(ini)});
}

// A settings file that is there but cannot be read is said at once: no
// password is asked for, and the file is left as it was.
TEST_F(FirstPasswordTest, UnreadableFileIsSaidBeforeAnyPasswordIsAsked) {
    struct Fault {
        const char* what;
        // Returns void, as ASSERT_TRUE needs; a failed assertion leaves only this function, not
        // the test.
        std::function<void()> make;
    } faults[] = {
        {"bytes that are no text", [&] { WriteFile("app_data.ini", "[AllUser]\nadmin=\xFF\xFF\xFF\n"); }},
        {"over the size limit",
         [&] { WriteFile("app_data.ini", "[AllUser]\n" + QByteArray(settingsfiles::kMaxFileBytes, ';')); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(Path("app_data.ini"))); }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // The path may hold a folder or a file from the case before; each call removes only its
        // own kind.
        QDir(Path("app_data.ini")).removeRecursively();
        QFile::remove(Path("app_data.ini"));
        f.make();
        // Stays empty for the folder case, which has no bytes to compare, and the last check is
        // then skipped.
        const QByteArray before =
            QFileInfo(Path("app_data.ini")).isFile() ? ReadFile("app_data.ini") : QByteArray();
        // One recorder serves the whole loop, so both records are reset to count this fault alone.
        rec->boxes.clear();
        rec->dialogsRun = 0;
        EXPECT_EQ(CFirstPasswordDialog::AskIfNeeded(Path("app_data.ini")),
                  CFirstPasswordDialog::Outcome::Unreadable);
        EXPECT_EQ(rec->dialogsRun, 0);
        EXPECT_EQ(rec->BoxTexts(), QStringList{install::msg::kUnreadable.arg(Path("app_data.ini"))});
        if (!before.isEmpty())
            EXPECT_EQ(ReadFile("app_data.ini"), before);
    }
}

} // namespace

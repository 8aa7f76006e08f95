// The login check, driven through the real login window offscreen.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "cframewindowwnd.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "loginmessages.h"
#include "passwordstore.h"
#include "recorders.h"
#include "resourcepath.h"
#include "stylesheet.h"
#include "tcppeer.h"
#include "testdir.h"

namespace {

const QString kWrong = QStringLiteral("用户名或密码不正确!");

class LoginTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString("AllUser", "admin", PasswordStore::Hash("Secret1"));
        ini.WriteString("AllUser", "bob", PasswordStore::Hash("pw"));
        ini.WriteString("AllUser", "legacy", "Plain9");
        ini.WriteString("AllUser", "nopass", "");
        ini.WriteString("AllUser", QString::fromUtf8("\xC3\xA9mile"), PasswordStore::Hash("pw2"));
    }
    void TearDown() override {
        if (login) {
            delete login->MainWindow();
            delete login;
        }
        TempDirTest::TearDown();
    }

    // Key clicks as a keyboard layout delivers them; keyClicks knows only ASCII.
    static void TypeText(QWidget* field, const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Opens a fresh login window and fills it the way an operator does.
    void Fill(int typeIndex, const QString& user, const QString& password) {
        if (login) {
            delete login->MainWindow();
            delete login;
        }
        login = new CFrameWindowWnd();
        ASSERT_TRUE(login->CreateWindow());
        login->ShowWindow(true);
        ui::ComboSelectItem(login->FindControl("matrix_type"), typeIndex);
        TypeText(login->FindControl("username"), user);
        TypeText(login->FindControl("password"), password);
    }
    void Attempt(int typeIndex, const QString& user, const QString& password) {
        Fill(typeIndex, user, password);
        QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
    }

    ScopedRecorder rec;
    CFrameWindowWnd* login = nullptr;
};

TEST_F(LoginTest, CheckTable) {
    struct Case {
        const char* what;
        int type;  // combo index, -1 = none chosen
        QString user, password;
        QString message;  // empty = success
        bool admin;
    };
    const std::vector<Case> cases = {
        {"no size chosen, even with a good account", -1, "admin", "Secret1", "请选择矩阵类型！", false},
        {"administrator", 0, "admin", "Secret1", "", true},
        {"administrator typed in capitals", 6, "ADMIN", "Secret1", "", true},
        {"ordinary user", 1, "bob", "pw", "", false},
        {"empty password", 0, "admin", "", kWrong, false},
        {"password case matters", 0, "admin", "secret1", kWrong, false},
        {"leading blank", 0, " admin", "Secret1", kWrong, false},
        {"blank inside", 0, "ad min", "Secret1", kWrong, false},
        {"unknown name", 0, "carol", "Secret1", kWrong, false},
        {"account with an empty stored value", 0, "nopass", "x", kWrong, false},
        {"legacy plain value, exact", 0, "legacy", "Plain9", "", false},
        {"legacy plain value, other case", 0, "legacy", "plain9", kWrong, false},
        {"typed past 8 characters: the field keeps 8", 0, "admin", "Secret1xyz", kWrong, false},
        {"ideographic space after the administrator", 0, "admin" + QString(QChar(0x3000)), "Secret1", kWrong,
         false},
        {"no-break space after the administrator", 0, "admin" + QString(QChar(0x00A0)), "Secret1", kWrong,
         false},
        {"accented name in capitals", 2, QString::fromUtf8("\xC3\x89MILE"), "pw2", "", false},
        {"accented name without its accent", 2, "emile", "pw2", kWrong, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec->boxes.clear();
        Attempt(c.type, c.user, c.password);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(rec->boxes.size(), 1u);
            EXPECT_EQ(rec->boxes[0].text, c.message);
            EXPECT_EQ(rec->boxes[0].caption, "");
            EXPECT_EQ(rec->boxes[0].owner, login);
            EXPECT_EQ(login->MainWindow(), nullptr);
            EXPECT_TRUE(login->isVisible());
            continue;
        }
        EXPECT_TRUE(rec->boxes.empty());
        CMainControl* main = login->MainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->Session().UserName(), c.user);  // as typed, not lower-cased
        EXPECT_EQ(main->isVisible(), c.admin);
        EXPECT_EQ(main->KeyControl() != nullptr, !c.admin);
        EXPECT_FALSE(login->isVisible());
    }
}

// Enter in the password field signs in; a failed try keeps the name and
// empties the password; an empty name is asked for.
TEST_F(LoginTest, LoginHabits) {
    struct Case {
        const char* what;
        int type;
        QString user, password;
        bool enter;      // Enter in the password field instead of the button
        QString message; // empty = signed in
        QString nameAfter, passwordAfter;
    };
    const Case cases[] = {
        {"Enter signs in", 0, "admin", "Secret1", true, "", "admin", "Secret1"},
        {"Enter with a wrong password", 0, "admin", "nope", true, kWrong, "admin", ""},
        {"button with a wrong password", 1, "bob", "nope", false, kWrong, "bob", ""},
        {"unknown name", 1, "carol", "pw", false, kWrong, "carol", ""},
        {"empty password", 1, "bob", "", true, kWrong, "bob", ""},
        {"empty name is asked for", 0, "", "Secret1", true, login::msg::kEnterName, "", "Secret1"},
        {"empty name, button", 0, "", "", false, login::msg::kEnterName, "", ""},
        {"the size is asked for first", -1, "", "Secret1", true, login::msg::kChooseType, "", "Secret1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec->boxes.clear();
        Fill(c.type, c.user, c.password);
        if (c.enter)
            QTest::keyClick(login->FindControl("password"), Qt::Key_Return);
        else
            QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
        EXPECT_EQ(rec->BoxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(login->MainWindow() != nullptr, c.message.isEmpty());
        EXPECT_EQ(ui::GetText(login->FindControl("username")), c.nameAfter);
        EXPECT_EQ(ui::GetText(login->FindControl("password")), c.passwordAfter);
    }
    // Enter in the name field does not sign in.
    rec->boxes.clear();
    Fill(0, "admin", "Secret1");
    QTest::keyClick(login->FindControl("username"), Qt::Key_Return);
    EXPECT_TRUE(rec->boxes.empty());
    EXPECT_EQ(login->MainWindow(), nullptr);
}

// The login takes the first keys where an operator starts, with the size of
// the last sign-in already chosen: name, Tab, password, Enter.
TEST_F(LoginTest, FirstKeysSignInAtTheLastSize) {
    struct Case {
        const char* stored; // [Setting] MatrixType before the window opens
        QString shown;      // the size chosen when it opens
        QString keys;       // typed into whatever has the focus; '\t' Tab, '\n' Enter
        bool signedIn;
    } cases[] = {
        {nullptr, "", "admin\tSecret1\n", false}, // no size yet: it is asked for
        {"16*16", "16*16", "admin\tSecret1\n", true},
        {"144*144", "144*144", "bob\tpw\n", true},
        {"12*12", "", "admin\tSecret1\n", false}, // not a size of the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        rec->boxes.clear();
        if (login) {
            delete login->MainWindow();
            delete login;
        }
        CIniFile("./app_data.ini")
            .WriteString("Setting", "MatrixType", c.stored ? QString::fromLatin1(c.stored) : QString());
        login = new CFrameWindowWnd();
        ASSERT_TRUE(login->CreateWindow());
        login->ShowWindow(true);
        EXPECT_EQ(ui::GetText(login->FindControl("matrix_type")), c.shown);
        EXPECT_EQ(login->focusWidget(), login->FindControl("username"));
        for (QChar ch : c.keys) {
            QWidget* target = login->focusWidget();
            ASSERT_NE(target, nullptr);
            if (ch == u'\t')
                QTest::keyClick(target, Qt::Key_Tab);
            else if (ch == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else
                QTest::keyClick(target, ch.toLatin1());
        }
        EXPECT_EQ(login->MainWindow() != nullptr, c.signedIn) << rec->BoxTexts().join(" | ").toStdString();
        if (c.signedIn) {
            EXPECT_EQ(login->MainWindow()->Session().MatrixType(), c.shown);
            EXPECT_EQ(CIniFile("./app_data.ini").ReadString("Setting", "MatrixType"), c.shown);
        }
    }
    // A name already there: the password is where the keys go.
    Fill(1, "bob", "");
    login->FocusFirstEmptyField();
    EXPECT_EQ(login->focusWidget(), login->FindControl("password"));
}

// A plain password from an earlier release is replaced by its hash at its
// first successful use; a failed attempt leaves it as it was.
TEST_F(LoginTest, LegacyPlainPasswordIsHashedAtItsFirstLogin) {
    Attempt(0, "legacy", "wrong");
    EXPECT_EQ(CIniFile("app_data.ini").ReadString("AllUser", "legacy"), "Plain9");
    Attempt(0, "LEGACY", "Plain9");
    ASSERT_NE(login->MainWindow(), nullptr);
    const QString stored = CIniFile("app_data.ini").ReadString("AllUser", "legacy");
    EXPECT_TRUE(PasswordStore::IsHashed(stored));
    EXPECT_TRUE(PasswordStore::Matches("Plain9", stored));
    EXPECT_EQ(login->MainWindow()->Users().value("legacy"), stored);
    EXPECT_FALSE(ReadFile("app_data.ini").contains("Plain9"));
    Attempt(0, "legacy", "Plain9");
    EXPECT_NE(login->MainWindow(), nullptr) << "the hash keeps the password";
}

// The account's window is built while the password is checked; a check that
// fails leaves nothing of it: no window on screen, no link to the matrix.
TEST_F(LoginTest, TheLinkOpensOnlyOnceThePasswordPasses) {
    CTcpPeer matrix;
    CIniFile ini(QStringLiteral("./app_data.ini"));
    ini.WriteString("Link", "LinkStyle", "NET");
    ini.WriteString("Link", "IP", "127.0.0.1");
    ini.WriteString("Link", "PORT", QString::number(matrix.Port()));
    const auto shown = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() && !qobject_cast<CFrameWindowWnd*>(w);
        return n;
    };
    for (const char* user : {"admin", "bob"}) {
        SCOPED_TRACE(user);
        rec->boxes.clear();
        Attempt(0, user, "wrong");
        ASSERT_EQ(rec->boxes.size(), 1u);
        EXPECT_EQ(rec->boxes[0].text, kWrong);
        EXPECT_EQ(login->MainWindow(), nullptr);
        EXPECT_EQ(shown(), 0);
        EXPECT_FALSE(matrix.Accept(std::chrono::milliseconds(300)))
            << "a window built for a wrong password connected";
        for (const char* file : {"res.ini", "vga.ini", "audio.ini", "routing_state.ini", "activity.log"})
            EXPECT_FALSE(QFileInfo::exists(file)) << file << " written for a wrong password";
    }
    Attempt(0, "bob", "pw");
    ASSERT_NE(login->MainWindow(), nullptr);
    ASSERT_NE(login->MainWindow()->KeyControl(), nullptr);
    EXPECT_TRUE(login->MainWindow()->KeyControl()->isVisible());
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(matrix.Accept());
}

// The program starts with the login's part of the style sheet; the main
// window gets the whole sheet as its own.
TEST_F(LoginTest, MainWindowIsBuiltWithTheWholeStyleSheet) {
    const auto restore = qScopeGuard([font = QApplication::font()] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    QFile file(ui::ResolveResource("style.qss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString whole = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(ui::ApplyLoginStyleSheet());
    const QString part = qApp->styleSheet();
    ASSERT_LT(part.size(), whole.size());

    Attempt(0, "admin", "Secret1");
    ASSERT_NE(login->MainWindow(), nullptr);
    EXPECT_EQ(login->MainWindow()->styleSheet(), whole);
    EXPECT_EQ(qApp->styleSheet(), part) << "the login window is not restyled";
}

TEST_F(LoginTest, FieldsHoldEightCharactersAndTypeIsCopied) {
    Fill(3, "abcdefghijk", "123456789");
    EXPECT_EQ(ui::GetText(login->FindControl("username")), "abcdefgh");
    EXPECT_EQ(ui::GetText(login->FindControl("password")), "12345678");
    EXPECT_EQ(ui::GetText(login->FindControl("matrix_type_txt")), "64*64");
}

TEST_F(LoginTest, CloseButtonsPostTheQuit) {
    Attempt(-1, "", "");
    rec->boxes.clear();
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("close_login"), Qt::LeftButton);
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("exit"), Qt::LeftButton);
    EXPECT_EQ(rec->quitCodes, (std::vector<int>{0, 0}));
}

// The build writes a light skin into the program's folder and the dark one
// again into skin/FlashRes beneath it, so the button alternates two looks,
// and a sign-in after it opens a whole window.
TEST_F(LoginTest, SkinButtonAlternatesTwoWholeSkins) {
    const QString start = ui::GetResourcePath();
    const auto restore = qScopeGuard([start, font = QApplication::font()] {
        ui::SetInstancePath(QString());
        ui::SetResourcePath(start);
        qApp->setStyleSheet(QString());
        QApplication::setFont(font);
    });
    ui::SetInstancePath(QStringLiteral(XBAR_RUNTIME_DIR));
    const QString instance = ui::GetInstancePath();
    Attempt(-1, "", "");
    rec->boxes.clear();
    QStringList seen, sheets, stored;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(login->FindControlAs<QAbstractButton>("changeskinbtn"), Qt::LeftButton);
        seen << ui::GetResourcePath();
        sheets << qApp->styleSheet();
        stored << CIniFile("app_data.ini").ReadString("Setting", "Skin");
    }
    EXPECT_EQ(seen, (QStringList{instance, instance + "skin/FlashRes", instance}));
    // Remembered for the next start.
    EXPECT_EQ(stored, (QStringList{"light", "dark", "light"}));
    EXPECT_TRUE(rec->boxes.empty());
    EXPECT_TRUE(sheets[0].contains("light theme"));
    EXPECT_FALSE(sheets[1].contains("light theme"));
    EXPECT_EQ(sheets[2], sheets[0]);

    for (const QString& user : {QStringLiteral("admin"), QStringLiteral("bob")}) {
        SCOPED_TRACE(user.toStdString());
        ui::ComboSelectItem(login->FindControl("matrix_type"), 6);
        ui::SetText(login->FindControl("username"), user);
        ui::SetText(login->FindControl("password"), user == "admin" ? "Secret1" : "pw");
        login->ShowWindow(true);
        QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
        ASSERT_NE(login->MainWindow(), nullptr);
        // An ordinary user never sees the main window: it is not built for
        // her, its layout only found to be there (no fault box below).
        EXPECT_EQ(login->MainWindow()->HasLayout(), user == "admin");
        if (user == "bob") {
            ASSERT_NE(login->MainWindow()->KeyControl(), nullptr);
            EXPECT_TRUE(login->MainWindow()->KeyControl()->HasLayout());
            EXPECT_TRUE(login->MainWindow()->KeyControl()->isVisible());
        }
        for (const auto& box : rec->boxes)
            EXPECT_FALSE(box.text.startsWith(CSkinWindow::kLayoutFaultText.Str().left(8))) << box.text.toStdString();
        Attempt(-1, "", "");
    }
}

TEST_F(LoginTest, NoteButtonEmptiesTheNote) {
    Attempt(-1, "", "");
    QWidget* note = login->FindControl("testrichedit");
    ui::SetText(note, "scribble");
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("insertimagebtn"), Qt::LeftButton);
    EXPECT_EQ(ui::GetText(note), "");
}

// A folder the button would switch to that holds no layouts is refused, and
// the skin in use stays.
TEST_F(LoginTest, SkinFolderWithoutLayoutsIsRefused) {
    const QString start = ui::GetResourcePath();
    const auto restore = qScopeGuard([start] {
        ui::SetInstancePath(QString());
        ui::SetResourcePath(start);
    });
    ui::SetInstancePath(m_dir.path());
    WriteFile("login.xml", "<ui/>");  // one layout is not a skin
    Attempt(-1, "", "");
    rec->boxes.clear();
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("changeskinbtn"), Qt::LeftButton);
    EXPECT_EQ(ui::GetResourcePath(), start);
    ASSERT_EQ(rec->boxes.size(), 1u);
    EXPECT_EQ(rec->boxes[0].text,
              CFrameWindowWnd::kNoSkinText.arg(QDir::toNativeSeparators(ui::GetInstancePath())));
    EXPECT_EQ(rec->boxes[0].owner, login);
}

// A main or keyboard layout that cannot be loaded is reported; no empty
// window is shown and the login stays on screen for another try.
TEST_F(LoginTest, LayoutThatCannotLoadKeepsTheLogin) {
    const QString start = ui::GetResourcePath();
    const auto restore = qScopeGuard([start] { ui::SetResourcePath(start); });
    QDir skin(m_dir.filePath("skin"));
    ASSERT_TRUE(skin.mkpath("main_ui"));
    ASSERT_TRUE(QFile::copy(QDir(start).filePath("login.xml"), skin.filePath("login.xml")));
    ASSERT_TRUE(
        QFile::copy(QDir(start).filePath("main_ui/main_ui_8.xml"), skin.filePath("main_ui/main_ui_8.xml")));
    QFile broken(skin.filePath("main_ui/main_ui_16.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<ui version=\"4.0\"><widget class=");
    broken.close();
    ui::SetResourcePath(skin.path());
    struct Case {
        const char* what;
        int type;
        const char* user;
        const char* password;
        const char* layout;
    };
    const std::vector<Case> cases = {
        {"main layout missing", 2, "admin", "Secret1", "main_ui/main_ui_32.xml"},
        {"main layout does not parse", 1, "admin", "Secret1", "main_ui/main_ui_16.xml"},
        {"keyboard layout missing", 0, "bob", "pw", "main_ui/keyboard_control_8.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec->boxes.clear();
        Attempt(c.type, c.user, c.password);
        ASSERT_EQ(rec->boxes.size(), 1u);
        EXPECT_EQ(rec->boxes[0].text,
                  CSkinWindow::kLayoutFaultText.arg(QDir::toNativeSeparators(skin.filePath(c.layout))));
        EXPECT_EQ(login->MainWindow(), nullptr);
        EXPECT_TRUE(login->isVisible());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != login && qobject_cast<CSkinWindow*>(top)) {
                EXPECT_FALSE(top->isVisible()) << qPrintable(top->objectName());
            }
        }
    }
}

} // namespace

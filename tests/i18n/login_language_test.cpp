// The language chosen on the login window: its texts switch at once, the
// choice is stored, and the next start shows it; Chinese reads as before.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "cframewindowwnd.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "language.h"
#include "loginmessages.h"
#include "passwordstore.h"
#include "recorders.h"
#include "settingsfiles.h"
#include "testdir.h"

namespace {

using i18n::Language;

// Every text the window shows, by control.
QMap<QString, QString> Texts(const QWidget* window) {
    QMap<QString, QString> texts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString key = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        if (auto* l = qobject_cast<const QLabel*>(w))
            texts.insert(key, l->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            texts.insert(key, b->text());
        else if (auto* e = qobject_cast<const QLineEdit*>(w))
            texts.insert(key, e->placeholderText() + QLatin1Char('|') + e->text());
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
            texts.insert(key, p->placeholderText());
    }
    return texts;
}

bool HasChinese(const QString& s) {
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return s.contains(cjk);
}

QString StoredLanguage() {
    return CIniFile(settingsfiles::kAppData).ReadString(settingsfiles::kSettingSection, settingsfiles::kLanguageKey);
}

class LoginLanguageTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        CIniFile(settingsfiles::kAppData).WriteString("AllUser", "admin", PasswordStore::Hash("Secret1"));
    }
    void TearDown() override {
        Close();
        TempDirTest::TearDown();
    }
    // Opens the login as main() does: the language already in use.
    void Open(i18n::CTranslation* translation) {
        Close();
        login = new CFrameWindowWnd();
        login->SetTranslation(translation);
        ASSERT_TRUE(login->CreateWindow());
        login->ShowWindow(true);
        language = login->FindControlAs<QComboBox>("language");
        ASSERT_NE(language, nullptr);
    }
    void Close() {
        if (login) {
            delete login->MainWindow();
            delete login;
            login = nullptr;
        }
    }
    QString Text(const char* name) const { return ui::GetText(login->FindControl(name)); }
    // Chooses a language as the operator does; the window's texts follow with
    // the language change event, which the application posts.
    void Choose(int index, const QString& loginText) {
        ASSERT_TRUE(ui::ComboSelectItem(language, index));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text("login") == loginText; }, 5000)) << Text("login").toStdString();
    }
    QString Placeholder(const char* name) const {
        return login->FindControlAs<QLineEdit>(name)->placeholderText();
    }

    ScopedRecorder rec;
    CFrameWindowWnd* login = nullptr;
    QComboBox* language = nullptr;
};

TEST_F(LoginLanguageTest, ChoosingSwitchesTheWindowAtOnceAndChineseReadsAsBefore) {
    i18n::CTranslation translation;
    Open(&translation);
    EXPECT_EQ(language->currentIndex(), 0);
    EXPECT_EQ(language->itemText(0), QStringLiteral("中文"));
    EXPECT_EQ(language->itemText(1), QStringLiteral("English"));
    EXPECT_EQ(Text("login"), QStringLiteral("登录  Sign in"));
    EXPECT_EQ(Placeholder("matrix_type_txt"), QStringLiteral("请选择 Select…"));
    // Showing the language in use stores nothing.
    EXPECT_EQ(StoredLanguage(), QString());
    ui::ComboSelectItem(login->FindControl("matrix_type"), 1);
    const QString chosenSize = Text("matrix_type_txt");
    ASSERT_FALSE(chosenSize.isEmpty());
    const QMap<QString, QString> chinese = Texts(login);

    Choose(1, QStringLiteral("Sign in"));
    EXPECT_EQ(translation.Current(), Language::English);
    EXPECT_EQ(StoredLanguage(), QStringLiteral("en"));
    EXPECT_EQ(Placeholder("matrix_type_txt"), QStringLiteral("Select…"));
    EXPECT_EQ(Text("changeskinbtn"), QStringLiteral("Skin"));
    EXPECT_EQ(Text("matrix_type_txt"), chosenSize);
    EXPECT_EQ(language->itemText(0), QStringLiteral("中文"));
    // No text of the window is left in Chinese, bar the language's own name.
    for (const auto& [key, text] : Texts(login).asKeyValueRange())
        EXPECT_FALSE(HasChinese(text)) << key.toStdString() << ": " << text.toStdString();
    // The window's messages follow as well.
    ui::ComboSelectItem(login->FindControl("matrix_type"), -1);
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
    ASSERT_EQ(rec->boxes.size(), 1u);
    EXPECT_EQ(rec->boxes[0].text, QStringLiteral("Please choose the matrix type!"));
    ui::ComboSelectItem(login->FindControl("matrix_type"), 1);

    Choose(0, QStringLiteral("登录  Sign in"));
    EXPECT_EQ(translation.Current(), Language::Chinese);
    EXPECT_EQ(StoredLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(Texts(login), chinese);
}

TEST_F(LoginLanguageTest, TheStoredChoiceIsShownAtTheNextStartAndTheMainWindowFollows) {
    {
        i18n::CTranslation first;
        Open(&first);
        Choose(1, QStringLiteral("Sign in"));
        Close();
    }
    // The next start, as main() makes it: the stored language installed first.
    Language stored = Language::Chinese;
    ASSERT_TRUE(i18n::FromSetting(StoredLanguage(), &stored));
    i18n::CTranslation next;
    ASSERT_TRUE(next.Use(stored));
    Open(&next);
    EXPECT_EQ(language->currentIndex(), 1);
    EXPECT_EQ(Text("login"), QStringLiteral("Sign in"));

    // The main window is built in the language chosen.
    ui::ComboSelectItem(login->FindControl("matrix_type"), 0);
    login->FindControlAs<QLineEdit>("username")->setText("admin");
    login->FindControlAs<QLineEdit>("password")->setText("Secret1");
    QTest::mouseClick(login->FindControlAs<QAbstractButton>("login"), Qt::LeftButton);
    ASSERT_NE(login->MainWindow(), nullptr);
    EXPECT_EQ(ui::GetText(login->MainWindow()->FindControl("key_control")), QStringLiteral("Keypad"));
    EXPECT_EQ(ui::GetText(login->MainWindow()->FindControl("set")), QStringLiteral("Link / Users"));
    // A page built when first needed, in the same language.
    EXPECT_EQ(ui::GetText(login->MainWindow()->FindControl("save_link_data")), QStringLiteral("Save and connect"));
}

TEST_F(LoginLanguageTest, WithoutTranslatorsTheChoiceIsStillStored) {
    Open(nullptr);
    ASSERT_TRUE(ui::ComboSelectItem(language, 1));
    EXPECT_EQ(StoredLanguage(), QStringLiteral("en"));
    EXPECT_EQ(Text("login"), QStringLiteral("登录  Sign in"));
}

} // namespace

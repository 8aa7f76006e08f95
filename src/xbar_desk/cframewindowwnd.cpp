#include "cframewindowwnd.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <system_error>

#include "accountname.h"
#include "activitylog.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "loginmessages.h"
#include "matrixtypes.h"
#include "passwordstore.h"
#include "permitpaging.h"
#include "resourcepath.h"
#include "settingsfiles.h"
#include "stylesheet.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcLogin, "xbar.login", QtInfoMsg)

namespace {
// The items of "language", in their order, each named in its own language
// and so never translated. They are not in the layout: the loader would
// empty items it cannot translate on a change of language.
struct LanguageItem {
    i18n::Language language;
    const char* name;
};
constexpr LanguageItem kLanguages[] = {{i18n::Language::Chinese, "中文"}, {i18n::Language::English, "English"}};
} // namespace

CFrameWindowWnd::CFrameWindowWnd() {
    SetFrameStyle(frame::LoginWindowStyle());
    // The language is chosen on this window: its texts follow the choice.
    SetFollowLanguage(true);
}

void CFrameWindowWnd::Notify(const QString& type, QWidget* sender) {
    const QString name = sender ? sender->objectName() : QString();
    if (type == QLatin1String("windowinit")) {
        InitControls();
    } else if (type == QLatin1String("click")) {
        if (name == QLatin1String("insertimagebtn"))
            ui::RemoveAllChildren(FindControl(QStringLiteral("testrichedit")));
        else if (name == QLatin1String("changeskinbtn"))
            ChangeSkin();
        else if (name == QLatin1String("close_login") || name == QLatin1String("exit"))
            CUiServices::Instance().PostQuit(0);
        else if (name == QLatin1String("login"))
            CheckLogin();
    } else if (type == QLatin1String("itemselect") && name == QLatin1String("matrix_type")) {
        // The chosen type is shown by "matrix_type_txt"; the combo's own text is pushed out of view.
        ui::SetTextPadding(sender, 1000, 0, 0, 0);
        ShowMatrixType();
    } else if (type == QLatin1String("itemselect") && name == QLatin1String("language")) {
        if (auto* combo = qobject_cast<QComboBox*>(sender))
            ChooseLanguage(combo->currentIndex());
    }
}

void CFrameWindowWnd::ShowMatrixType() {
    QWidget* types = FindControl(QStringLiteral("matrix_type"));
    QWidget* txt = FindControl(QStringLiteral("matrix_type_txt"));
    if (types && txt)
        ui::SetText(txt, ui::GetText(types));
}

void CFrameWindowWnd::changeEvent(QEvent* e) {
    CSkinWindow::changeEvent(e);
    // The layout's texts follow by themselves; what this window set is set again.
    if (e->type() == QEvent::LanguageChange)
        ShowMatrixType();
}

void CFrameWindowWnd::ChooseLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kLanguages)))
        return;
    const i18n::Language language = kLanguages[index].language;
    if (m_pTranslation && m_pTranslation->Current() != language && !m_pTranslation->Use(language))
        qCWarning(lcLogin, "a translation built into the program is missing");
    // Remembered for the next start, which shows it before anyone signs in.
    CIniFile ini(settingsfiles::kAppData, CIniFile::Access::OwnerOnly);
    if (!ini.WriteString(settingsfiles::kSettingSection, settingsfiles::kLanguageKey, i18n::SettingValue(language)))
        qCWarning(lcLogin, "the language could not be stored in app_data.ini");
}

void CFrameWindowWnd::InitControls() {
    QWidget* types = FindControl(QStringLiteral("matrix_type"));
    for (const char* t : matrix::kMatrixTypes)
        ui::ComboAddItem(types, QString::fromLatin1(t));
    if (QWidget* txt = FindControl(QStringLiteral("matrix_type_txt"))) {
        ui::SetTextColor(txt, 0x000000);
        ui::SetLimitText(txt, 8);
    }
    if (auto* language = FindControlAs<QComboBox>(QStringLiteral("language"))) {
        const i18n::Language current = m_pTranslation ? m_pTranslation->Current() : i18n::Language::Chinese;
        // Showing the language in use chooses nothing.
        const QSignalBlocker quiet(language);
        for (const LanguageItem& item : kLanguages) {
            language->addItem(QString::fromUtf8(item.name));
            if (item.language == current)
                language->setCurrentIndex(language->count() - 1);
        }
    }
    ui::SetLimitText(FindControl(QStringLiteral("password")), int(accountname::kMaxChars));
    ui::SetLimitText(FindControl(QStringLiteral("username")), int(accountname::kMaxChars));
    // Enter in the password field signs in, as the button does.
    if (auto* password = FindControlAs<QLineEdit>(QStringLiteral("password")))
        connect(password, &QLineEdit::returnPressed, this, &CFrameWindowWnd::CheckLogin);
    // The size of the last sign-in is offered again: most consoles drive one matrix.
    if (auto* combo = FindControlAs<QComboBox>(QStringLiteral("matrix_type"))) {
        const QString last = CIniFile(settingsfiles::kAppData)
                                 .ReadString(settingsfiles::kSettingSection, settingsfiles::kMatrixTypeKey);
        if (const int index = combo->findText(last); !last.isEmpty() && index >= 0)
            ui::ComboSelectItem(combo, index);
    }
    FocusFirstEmptyField();
}

// The operator types at once: the name, or the password once a name is there.
void CFrameWindowWnd::FocusFirstEmptyField() {
    QWidget* name = FindControl(QStringLiteral("username"));
    QWidget* password = FindControl(QStringLiteral("password"));
    QWidget* target = name && ui::GetText(name).isEmpty() ? name : password;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

namespace {
// Every layout a sign-in may open, whatever size is chosen.
QStringList SkinLayouts() {
    QStringList names{CFrameWindowWnd::kLayout};
    for (const auto& row : matrix::kMatrixTypeRows) {
        names << matrix::MainLayoutForType(QString::fromLatin1(row.type))
              << CKeyControl::LayoutForSize(row.size) << permitpaging::LayoutForSize(row.size);
    }
    names.removeDuplicates();
    return names;
}
} // namespace

QStringList CFrameWindowWnd::MissingLayouts(const QString& folder) {
    QStringList missing;
    const QDir dir(folder);
    for (const QString& name : SkinLayouts())
        if (!QFileInfo(dir.filePath(name)).isFile())
            missing << name;
    return missing;
}

void CFrameWindowWnd::ChangeSkin() {
    // Each skin folder is the working folder's own when it has one, else the
    // installed one (ui::SkinFolder).
    const QString light = ui::SkinFolder(QStringLiteral("."));
    const QString next = ui::GetResourcePath() == light ? ui::SkinFolder(QStringLiteral("skin/FlashRes")) : light;
    // A folder without the layouts would leave every window opened after
    // the switch empty: the skin in use stays.
    if (const QStringList missing = MissingLayouts(next); !missing.isEmpty()) {
        qCWarning(lcLogin, "skin folder %s lacks %lld layouts, first %s", qPrintable(next),
                  static_cast<long long>(missing.size()), qPrintable(missing.first()));
        CUiServices::Instance().MessageBox(this, kNoSkinText.arg(QDir::toNativeSeparators(next)),
                                           QStringLiteral("XBAR_DESK"));
        return;
    }
    ui::SetResourcePath(next);
    ui::ApplySkinStyleSheet();
    // Remembered for the next start, which opens in it.
    CIniFile ini(settingsfiles::kAppData, CIniFile::Access::OwnerOnly);
    if (!ini.WriteString(settingsfiles::kSettingSection, settingsfiles::kSkinKey,
                         next == light ? settingsfiles::kLightSkin : settingsfiles::kDarkSkin))
        qCWarning(lcLogin, "the skin could not be stored in app_data.ini");
}

void CFrameWindowWnd::LogLogin(const QString& userName, const QString& text) {
    if (m_pActivityLog)
        m_pActivityLog->Add(activity::Direction::Event, userName, text);
}

namespace {
// Argon2id on a thread of its own; on this one if no thread can be started.
std::future<bool> StartPasswordCheck(const QString& typed, const QString& stored) {
    const auto check = [typed, stored] { return PasswordStore::Matches(typed, stored); };
    try {
        return std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, check);
    }
}

// What the account's first frame shows, built but not shown: the main window
// for the administrator; for anyone else the keyboard window, with the main
// window's link and routing but none of its widgets, which she never sees.
bool BuildWindowFor(CMainControl& main, const QString& matrixType, const QString& userName, bool admin) {
    // The program started with the login's part of the style sheet only.
    ui::GiveWholeStyleSheet(&main);
    main.Session().SignIn(userName);
    main.Session().SetMatrixType(matrixType);
    if (admin)
        return main.CreateWindow();
    return main.CreateHidden() && main.BuildKeyControlWindow();
}

// While the check runs, the window it opens is drawn once off screen, widget
// by widget, so that its first frame on screen finds it styled, laid out and
// its glyphs loaded. Each widget draws only itself, never the window: the
// window's own first paint starts what waits for the first frame. Stops at the
// first widget after the check is done; a check without a thread of its own
// gets nothing drawn ahead.
void DrawAheadWhileChecking(QWidget* window, const std::future<bool>& check) {
    const auto checked = [&check] {
        return check.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    };
    if (!window || checked())
        return;
    window->ensurePolished();
    QImage scratch(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (checked())
            return;
        if (w->isVisibleTo(window) && !w->isWindow())
            w->render(&scratch, w->mapTo(window, QPoint(0, 0)), QRegion(), {});
    }
}
} // namespace

void CFrameWindowWnd::CheckLogin() {
    auto& services = CUiServices::Instance();
    const QString matrixType = ui::GetText(FindControl(QStringLiteral("matrix_type")));
    if (matrixType.isEmpty()) {
        services.MessageBox(this, login::msg::kChooseType, QString());
        return;
    }
    CIniFile ini(CMainControl::kAppDataIni, CIniFile::Access::OwnerOnly);
    QWidget* nameField = FindControl(QStringLiteral("username"));
    QWidget* passwordField = FindControl(QStringLiteral("password"));
    const QString userName = ui::GetText(nameField);
    const QString password = ui::GetText(passwordField);
    if (userName.isEmpty()) {
        services.MessageBox(this, login::msg::kEnterName, QString());
        if (nameField)
            nameField->setFocus();
        return;
    }
    // A name the file cannot hold as itself (white space around it, control
    // characters) could reach another account's entry: it never logs in.
    const bool nameOk =
        !userName.contains(QLatin1Char(' ')) && accountname::Check(userName) == accountname::Fault::None;
    const QString stored = nameOk ? ini.ReadString(settingsfiles::kUserSection, userName) : QString();
    const bool checkable = !password.isEmpty() && nameOk && !stored.isEmpty();
    const bool admin = accountname::IsAdministrator(userName);

    // The check keeps a processor busy for some 150 ms (Argon2id is slow by
    // design); the window the account opens is built on this thread
    // meanwhile, and only a check that passes shows it. Until then the window
    // opens no link, logs and writes nothing: a failed check just deletes it.
    std::future<bool> check;
    std::unique_ptr<CMainControl> main;
    bool built = false;
    if (checkable) {
        check = StartPasswordCheck(password, stored);
        main = std::make_unique<CMainControl>(CMainControl::LinkStart::Later);
        built = BuildWindowFor(*main, matrixType, userName, admin);
        if (built)
            DrawAheadWhileChecking(admin ? static_cast<QWidget*>(main.get()) : main->KeyControl(), check);
    }
    const bool ok = checkable && check.get();
    if (!ok) {
        main.reset();
        // Whatever was typed as the name (a password, by mistake) stays out of
        // the log unless it names an account.
        const bool isAccount =
            nameOk && CIniBatch(CMainControl::kAppDataIni).HasKey(settingsfiles::kUserSection, userName);
        if (isAccount)
            LogLogin(userName, QStringLiteral("login failed"));
        else
            LogLogin(QString(), QStringLiteral("login failed: unknown account"));
        services.MessageBox(this, login::msg::kWrongLogin, QString());
        // The name stays for the next try; the password is typed again.
        ui::SetText(passwordField, QString());
        if (passwordField)
            passwordField->setFocus();
        return;
    }
    if (!PasswordStore::IsHashed(stored)) {
        // A plain password from an earlier release is kept in clear no longer
        // than its first use; the login goes on even if the file is read-only.
        const QString hash = PasswordStore::Hash(password);
        if (hash.isEmpty() || !ini.WriteString(settingsfiles::kUserSection, userName, hash))
            qCWarning(lcLogin, "a plain stored password could not be replaced by its hash in app_data.ini");
        // The window read the accounts before the hash replaced the password.
        main->LoadAccounts();
    }
    LogLogin(userName, QStringLiteral("login (%1)").arg(matrixType));
    if (!ini.WriteString(settingsfiles::kSettingSection, settingsfiles::kMatrixTypeKey, matrixType))
        qCWarning(lcLogin, "the matrix size could not be stored in app_data.ini");
    // A window whose layout did not load has been reported; the login stays
    // on screen rather than leaving the operator with nothing.
    if (!built)
        return;
    main->SetActivityLog(m_pActivityLog);
    main->OpenLink();
    if (admin) {
        main->CenterWindow();
        main->ShowWindow(true);
    } else {
        main->ShowKeyControlWindow();
    }
    main->ReportUnreadableProtections();
    m_pMain = main.release();
    ShowWindow(false);
}

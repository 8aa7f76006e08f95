#include "cframewindowwnd.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>

#include "accountname.h"
#include "activitylog.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "loginmessages.h"
#include "matrixtypes.h"
#include "passwordstore.h"
#include "permitpaging.h"
#include "resourcepath.h"
#include "stylesheet.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcLogin, "xbar.login", QtInfoMsg)

CFrameWindowWnd::CFrameWindowWnd() { SetFrameStyle(frame::LoginWindowStyle()); }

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
        if (QWidget* txt = FindControl(QStringLiteral("matrix_type_txt")))
            ui::SetText(txt, ui::GetText(sender));
    }
}

void CFrameWindowWnd::InitControls() {
    QWidget* types = FindControl(QStringLiteral("matrix_type"));
    for (const char* t : matrix::kMatrixTypes)
        ui::ComboAddItem(types, QString::fromLatin1(t));
    if (QWidget* txt = FindControl(QStringLiteral("matrix_type_txt"))) {
        ui::SetTextColor(txt, 0x000000);
        ui::SetLimitText(txt, 8);
    }
    ui::SetLimitText(FindControl(QStringLiteral("password")), 8);
    ui::SetLimitText(FindControl(QStringLiteral("username")), 8);
    // Enter in the password field signs in, as the button does.
    if (auto* password = FindControlAs<QLineEdit>(QStringLiteral("password")))
        connect(password, &QLineEdit::returnPressed, this, &CFrameWindowWnd::CheckLogin);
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
}

void CFrameWindowWnd::LogLogin(const QString& userName, const QString& text) {
    if (m_pActivityLog)
        m_pActivityLog->Add(activity::Direction::Event, userName, text);
}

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
    const QString stored = nameOk ? ini.ReadString(PasswordStore::kUserSection, userName) : QString();

    bool ok = !password.isEmpty() && nameOk && !stored.isEmpty() && PasswordStore::Matches(password, stored);
    if (!ok) {
        LogLogin(userName, QStringLiteral("login failed"));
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
        if (hash.isEmpty() || !ini.WriteString(PasswordStore::kUserSection, userName, hash))
            qCWarning(lcLogin, "a plain stored password could not be replaced by its hash in app_data.ini");
    }

    auto* main = new CMainControl();
    // The program started with the login's part of the style sheet only.
    ui::GiveWholeStyleSheet(main);
    main->m_strMatrixType = matrixType;
    main->m_strUserName = userName;
    main->SetActivityLog(m_pActivityLog);
    LogLogin(userName, QStringLiteral("login (%1)").arg(matrixType));
    const bool admin = accountname::IsAdministrator(userName);
    // A window whose layout did not load has been reported; the login stays
    // on screen rather than leaving the operator with nothing. An ordinary
    // user never sees the main window: its widgets are not built for her.
    if (!(admin ? main->CreateWindow() : main->CreateHidden())) {
        delete main;
        return;
    }
    if (admin) {
        main->CenterWindow();
        main->ShowWindow(true);
    } else {
        main->OpenKeyControlWindow();
        if (!main->m_pKeyControl || !main->m_pKeyControl->HasLayout()) {
            delete main;
            return;
        }
    }
    m_pMain = main;
    ShowWindow(false);
}

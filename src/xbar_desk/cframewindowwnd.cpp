#include "cframewindowwnd.h"

#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "matrixtypes.h"
#include "passwordstore.h"
#include "resourcepath.h"
#include "stylesheet.h"
#include "uiservices.h"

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
}

void CFrameWindowWnd::ChangeSkin() {
    const QString instance = ui::GetInstancePath();
    if (ui::GetResourcePath() == instance)
        ui::SetResourcePath(instance + QStringLiteral("skin/FlashRes"));
    else
        ui::SetResourcePath(instance);
    ui::ApplySkinStyleSheet();
}

void CFrameWindowWnd::CheckLogin() {
    auto& services = CUiServices::Instance();
    const QString matrixType = ui::GetText(FindControl(QStringLiteral("matrix_type")));
    if (matrixType.isEmpty()) {
        services.MessageBox(this, QStringLiteral("请选择矩阵类型！"), QString());
        return;
    }
    CIniFile ini(CMainControl::kAppDataIni);
    const QString userName = ui::GetText(FindControl(QStringLiteral("username")));
    const QString password = ui::GetText(FindControl(QStringLiteral("password")));
    const QString stored = ini.ReadString(QStringLiteral("AllUser"), userName);

    bool ok = !password.isEmpty() && !userName.contains(QLatin1Char(' ')) && !stored.isEmpty() &&
              PasswordStore::Matches(password, stored);
    if (!ok) {
        services.MessageBox(this, QStringLiteral("用户名或密码不正确!"), QString());
        return;
    }

    auto* main = new CMainControl();
    main->m_strMatrixType = matrixType;
    main->m_strUserName = userName;
    main->CreateWindow();
    main->CenterWindow();
    m_pMain = main;
    if (userName.toLower() == QLatin1String("admin")) {
        main->ShowWindow(true);
    } else {
        main->ShowWindow(false);
        main->OpenKeyControlWindow();
    }
    ShowWindow(false);
}

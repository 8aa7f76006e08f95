#pragma once

#include "language.h"
#include "skinwindow.h"
#include "uitext.h"

class CActivityLog;
class CMainControl;

// The login window: matrix size, user name and password.
class CFrameWindowWnd : public CSkinWindow {
    Q_OBJECT
public:
    static inline const QString kLayout = QStringLiteral("login.xml");
    static constexpr UiText kNoSkinText{
        "CFrameWindowWnd", QT_TRANSLATE_NOOP("CFrameWindowWnd", "该文件夹中没有界面文件，皮肤未更换：%1")};

    // The layouts a skin folder must hold that `folder` lacks.
    static QStringList MissingLayouts(const QString& folder);

    CFrameWindowWnd();
    bool CreateWindow() { return Create(kLayout); }

    // The main window created by a successful login, or null.
    CMainControl* MainWindow() const { return m_pMain; }
    // Log-ins go to `log` (names only), and the main window gets it; null logs nothing.
    void SetActivityLog(CActivityLog* log) { m_pActivityLog = log; }
    // The program's translators (set before CreateWindow): "language" shows
    // the one in use and switches it, and the choice is stored for the next
    // start. With none, "language" shows Chinese and a choice is only stored.
    void SetTranslation(i18n::CTranslation* translation) { m_pTranslation = translation; }
    // Puts the keyboard in the user name, or in the password once a name is there.
    void FocusFirstEmptyField();

protected:
    void Notify(const QString& type, QWidget* sender) override;
    void changeEvent(QEvent* e) override;

private:
    void InitControls();
    void CheckLogin();
    void ChangeSkin();
    void ChooseLanguage(int index);
    void ShowMatrixType();

    void LogLogin(const QString& userName, const QString& text);

    CMainControl* m_pMain = nullptr;
    CActivityLog* m_pActivityLog = nullptr; // not owned
    i18n::CTranslation* m_pTranslation = nullptr; // not owned
};

#pragma once

#include "skinwindow.h"

class CMainControl;

// The login window: matrix size, user name and password.
class CFrameWindowWnd : public CSkinWindow {
    Q_OBJECT
public:
    static inline const QString kLayout = QStringLiteral("login.xml");

    CFrameWindowWnd();
    bool CreateWindow() { return Create(kLayout); }

    // The main window created by a successful login, or null.
    CMainControl* MainWindow() const { return m_pMain; }

protected:
    void Notify(const QString& type, QWidget* sender) override;

private:
    void InitControls();
    void CheckLogin();
    void ChangeSkin();

    CMainControl* m_pMain = nullptr;
};

#include "ckeycontrol.h"

#include "uiservices.h"

CKeyControl::CKeyControl(QWidget* owner) : CSkinWindow(owner) {}

QString CKeyControl::LayoutForSize(int matrixSize) {
    if (matrixSize == 8)
        return QStringLiteral("main_ui/keyboard_control_8.xml");
    if (matrixSize == 16)
        return QStringLiteral("main_ui/keyboard_control_16.xml");
    return QStringLiteral("main_ui/keyboard_control.xml");
}

bool CKeyControl::CreateWindow() { return Create(LayoutForSize(m_nMatrixSize)); }

void CKeyControl::Notify(const QString& type, QWidget* sender) {
    if (type == QLatin1String("windowinit")) {
        m_strUserName = m_strUserName.toLower();
        return;
    }
    if (type == QLatin1String("click") && sender->objectName() == QLatin1String("close_keybord")) {
        ShowWindow(false);
        if (m_strUserName != QLatin1String("admin")) {
            if (onClosedForGood)
                onClosedForGood();
            CUiServices::Instance().PostQuit(0);
        }
    }
}

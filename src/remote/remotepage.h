#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class CRemoteServer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The remote-control section of the link page, built in code below the link
// settings: the settings of section "Remote", the server's state and its
// clients. Bad values are refused with a message and never saved; a save
// restarts the server with the new values.
class CRemotePage : public QObject {
    Q_OBJECT
public:
    // Placed at the end of `container`'s layout; `editable` for the administrator.
    CRemotePage(QWidget* container, CRemoteServer& server, QString iniFile, bool editable);
    ~CRemotePage() override;

    void Fill();
    // False when a value was refused or the file could not be written.
    bool Save();

    QWidget* Section() const { return m_pSection; }

private:
    void ShowState();
    void ShowClients();

    CRemoteServer& m_server;
    QString m_strIni;
    QWidget* m_pSection = nullptr;
    QCheckBox* m_pEnabled = nullptr;
    QLineEdit* m_pBind = nullptr;
    QLineEdit* m_pPort = nullptr;
    QLineEdit* m_pMaxClients = nullptr;
    QLineEdit* m_pAccount = nullptr;
    QLineEdit* m_pAllowFrom = nullptr;
    QLabel* m_pState = nullptr;
    QLabel* m_pWarning = nullptr;
    QTreeWidget* m_pClients = nullptr;
    QPushButton* m_pSave = nullptr;
    // The list follows its clients' requests at most a few times a second.
    QTimer m_clientsTimer;
};

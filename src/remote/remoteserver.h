#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "remotesettings.h"
#include "videohubblocks.h"

class CConsoleSession;
class CRemoteClient;
class QTcpServer;
struct LinkState;

// The remote-control server: control surfaces, tally systems and scripts
// speak the Videohub Ethernet protocol to it and switch through the console's
// session, with the account of section "Remote", its permissions, the
// protected outputs, the pacing and the log. What the matrix reports reaches
// every client. Runs on the window's event loop; nothing here waits.
class CRemoteServer : public QObject {
    Q_OBJECT
public:
    // Route reports arriving within this time go out as one block.
    static constexpr int kGatherMs = 20;

    CRemoteServer(CConsoleSession& session, QString iniFile, QObject* parent = nullptr);
    ~CRemoteServer() override;

    // Reads the settings and listens when they say so (or, with `always`,
    // whatever "Enabled" says: the program with no window serves). Stops
    // first when it was listening. False when it does not listen.
    bool Start(bool always = false);
    void Stop();

    bool IsListening() const;
    // In words for the link page: off, listening where and as whom, or why not.
    const QString& StateText() const { return m_strState; }
    const RemoteSettings& Settings() const { return m_settings; }
    quint16 Port() const;

    struct ClientInfo {
        QString address;
        QDateTime since;
        int requests = 0;
    };
    QList<ClientInfo> Clients() const;

signals:
    void stateChanged(const QString& text);
    void clientsChanged();
    // Every line the server puts into the activity log (the program with no
    // window shows them on standard error too).
    void logged(const QString& origin, const QString& text);

private:
    void OnConnection();
    void OnRequest(CRemoteClient* client, const videohub::Request& request);
    void OnClosed(CRemoteClient* client, const QString& why);
    void Route(CRemoteClient* client, const videohub::Request& request);
    void OnOutputsChanged(const QList<int>& outputs);
    void SendGathered();
    void OnLinkState(const LinkState& state);
    void Broadcast(const QByteArray& bytes);
    void Follow();
    void Log(const QString& origin, const QString& text);
    void SetState(const QString& text);
    QString AccountText() const;
    videohub::Snapshot Snapshot() const;

    CConsoleSession& m_session;
    QString m_strIni;
    RemoteSettings m_settings;
    bool m_bAccountUsable = false;
    std::unique_ptr<QTcpServer> m_pServer;
    std::vector<CRemoteClient*> m_clients; // children of this server
    QString m_strState;
    QSet<int> m_gathered; // outputs reported since the last update
    QTimer m_gatherTimer;
    bool m_bPresent = false;
    bool m_bFollowing = false;
    int m_nQueuedRoutes = 0; // routes accepted from clients while the session is still sending
};

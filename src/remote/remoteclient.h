#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

#include "videohubrequest.h"

class QTcpSocket;

// One remote client's connection: reads its requests in turns, so that a
// client sending without pause cannot hold the window's thread, and writes
// what the server says to it. A client that will not end its lines or falls
// too far behind in reading is closed; the others never wait for it.
class CRemoteClient : public QObject {
    Q_OBJECT
public:
    // Bytes read in one turn of the event loop.
    static constexpr qint64 kReadTurnBytes = 16 * 1024;
    // Unread bytes a client may have waiting before it is given up.
    static constexpr qint64 kMaxBehindBytes = 256 * 1024;

    // Takes `socket` over; `channels` bounds the numbers in its requests.
    CRemoteClient(QTcpSocket* socket, int channels, QObject* parent = nullptr);
    ~CRemoteClient() override;

    // "remote (10.0.0.5)": what its switches and log lines are put down to.
    const QString& Origin() const { return m_strOrigin; }
    const QString& Address() const { return m_strAddress; }
    const QDateTime& Since() const { return m_since; }
    int Requests() const { return m_nRequests; }
    bool IsClosed() const { return m_bClosed; }

    // Queues `bytes` for the client; one too far behind is closed instead.
    void Send(const QByteArray& bytes);
    // Ends the connection now; `why` is said once by closed().
    void Close(const QString& why);

signals:
    void requestReceived(CRemoteClient* client, const videohub::Request& request);
    // The connection ended (by the client or by Close); `why` says how.
    void closed(CRemoteClient* client, const QString& why);

private:
    void ReadTurn();

    QTcpSocket* m_pSocket;
    videohub::RequestParser m_parser;
    QString m_strAddress;
    QString m_strOrigin;
    QDateTime m_since;
    int m_nRequests = 0;
    bool m_bClosed = false;
    bool m_bTurnQueued = false;
};

/*
 * Moves bytes between one socket and the request parser. Each ready signal leads to one bounded
 * read, whose parsed requests leave one by one as signals; answers pass a backlog check before
 * they are written. A single closed flag joins the different ways a connection can end, so
 * closed() is emitted once and later reads and sends do nothing.
 */
#include "remoteclient.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

// An IPv4 peer of a dual-stack socket is shown as the operator knows it.
QString PeerText(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).toString() : address.toString();
}

} // namespace

CRemoteClient::CRemoteClient(QTcpSocket* socket, int channels, QObject* parent)
    : QObject(parent), m_pSocket(socket), m_parser(channels), m_since(QDateTime::currentDateTime()) {
    m_pSocket->setParent(this);
    m_strAddress = PeerText(m_pSocket->peerAddress());
    m_strOrigin = QStringLiteral("remote (%1)").arg(m_strAddress);
    // Small kernel buffers: a client that stops reading shows as behind soon,
    // not after megabytes the kernel took for it.
    m_pSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CRemoteClient::ReadTurn);
    connect(m_pSocket, &QTcpSocket::disconnected, this, [this] {
        if (!m_bClosed) {
            m_bClosed = true;
            emit closed(this, QStringLiteral("closed by the client"));
        }
    });
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A normal end by the peer is left to the disconnected handler, which gives it its own
        // reason.
        if (error != QAbstractSocket::RemoteHostClosedError)
            Close(m_pSocket->errorString());
    });
}

CRemoteClient::~CRemoteClient() = default;

void CRemoteClient::ReadTurn() {
    m_bTurnQueued = false;
    if (m_bClosed)
        return;
    // The buffer size is the limit of a turn: 40 KiB waiting takes three turns, of 16, 16 and 8
    // KiB.
    char buffer[kReadTurnBytes];
    const qint64 got = m_pSocket->read(buffer, sizeof buffer);
    if (got <= 0)
        return;
    std::vector<videohub::Request> requests;
    const bool keep = m_parser.Feed(std::string_view(buffer, size_t(got)), requests);
    for (const videohub::Request& request : requests) {
        // A slot may close this client while it answers a request; the rest of the batch is then
        // dropped.
        if (m_bClosed)
            return;
        ++m_nRequests;
        emit requestReceived(this, request);
    }
    if (!keep) {
        Close(QStringLiteral("%1 bytes without a line end").arg(videohub::kMaxPendingBytes));
        return;
    }
    // The rest waits for the next turn: the window and the other clients go first.
    if (!m_bClosed && m_pSocket->bytesAvailable() > 0 && !m_bTurnQueued) {
        m_bTurnQueued = true;
        QTimer::singleShot(0, this, &CRemoteClient::ReadTurn);
    }
}

void CRemoteClient::Send(const QByteArray& bytes) {
    if (m_bClosed || bytes.isEmpty())
        return;
    // Counts what the socket still holds plus the new bytes: 250 KiB waiting and 10 KiB more ends
    // the connection, exactly 256 KiB in total does not.
    if (m_pSocket->bytesToWrite() + bytes.size() > kMaxBehindBytes) {
        Close(QStringLiteral("more than %1 KiB behind in reading").arg(kMaxBehindBytes / 1024));
        return;
    }
    m_pSocket->write(bytes);
}

void CRemoteClient::Close(const QString& why) {
    if (m_bClosed)
        return;
    // Set before abort(), which can emit disconnected at once; that handler would otherwise report
    // the end as the client's.
    m_bClosed = true;
    m_pSocket->abort();
    emit closed(this, why);
}

/*
 * Runs the TCP server for remote clients and stands between them and the console session. Start
 * reads the settings and listens; each accepted connection becomes a client object that gets the
 * full state first and then sends requests here. Route requests go to the session under the
 * configured account and are answered with an Ack or a Nak. Changes come back by the session's
 * signals and are broadcast, routing changes gathered for a moment first. Blocks about state are
 * built from a snapshot taken when they are sent.
 */
#include "remoteserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "activitylog.h"
#include "channellabels.h"
#include "consolesession.h"
#include "croutingstate.h"
#include "protectedoutputs.h"
#include "remoteclient.h"

namespace {

// Stable for one working folder, so that clients that remember devices by
// this ID find the same console after a restart.
QString UniqueId() {
    // The first 6 bytes of the hash give 12 hex digits; another working folder gives another ID.
    const QByteArray hash =
        QCryptographicHash::hash(QDir::current().canonicalPath().toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.left(6).toHex().toUpper());
}

// These words go into the log; the client itself gets a bare Nak. The last return covers a value
// outside the enumeration.
const char* RefusalText(TakeResult::Refusal why) {
    using R = TakeResult::Refusal;
    switch (why) {
    case R::None:
        return "";
    case R::NoInput:
    case R::NoOutput:
        return "nothing to route";
    case R::InputOutOfRange:
    case R::OutputOutOfRange:
        return "out of range";
    case R::InputWithheld:
        return "input withheld from the account";
    case R::OutputsWithheld:
        return "outputs withheld from the account";
    case R::OutputsProtected:
        return "outputs protected";
    case R::LinkDown:
        return "link down";
    }
    return "";
}

// Takes (input, output) pairs: (1, 3) and (1, 4) give "1->3, 1->4".
QString RouteList(const std::vector<std::pair<int, int>>& routes) {
    QStringList parts;
    for (const auto& [input, output] : routes)
        parts << QStringLiteral("%1->%2").arg(input).arg(output);
    return parts.join(QLatin1String(", "));
}

} // namespace

CRemoteServer::CRemoteServer(CConsoleSession& session, QString iniFile, QObject* parent)
    : QObject(parent), m_session(session), m_strIni(std::move(iniFile)) {
    m_gatherTimer.setSingleShot(true);
    m_gatherTimer.setTimerType(Qt::PreciseTimer);
    m_gatherTimer.setInterval(kGatherMs);
    connect(&m_gatherTimer, &QTimer::timeout, this, &CRemoteServer::SendGathered);
    m_strState = QStringLiteral("off");
}

CRemoteServer::~CRemoteServer() {
    Stop();
}

void CRemoteServer::Follow() {
    // The session's parts exist once its matrix type is set.
    if (m_bFollowing || !m_session.Routing())
        return;
    // Keeps a restart from connecting a second time, which would broadcast each change twice. The
    // connections outlive Stop; with no clients the broadcasts then reach nobody.
    m_bFollowing = true;
    connect(m_session.Routing(), &CRoutingState::outputsChanged, this, &CRemoteServer::OnOutputsChanged);
    // The handler takes no argument from the signal, so both label blocks are sent.
    connect(m_session.Labels(), &CChannelLabels::changed, this, [this] {
        const videohub::Snapshot state = Snapshot();
        Broadcast(videohub::LabelsBlock(videohub::Block::InputLabels, state) +
                  videohub::LabelsBlock(videohub::Block::OutputLabels, state));
    });
    connect(&m_session.Protected(), &CProtectedOutputs::changed, this,
            [this](int output, bool) { Broadcast(videohub::LocksBlock(Snapshot(), {output})); });
    connect(&m_session, &CConsoleSession::linkStateChanged, this, &CRemoteServer::OnLinkState);
}

// `always` starts the server even when the settings have it disabled. Stopping comes first, so
// that old clients and the old port are gone before the new settings apply. Returns true only when
// the server listens.
bool CRemoteServer::Start(bool always) {
    Stop();
    Follow();
    m_settings = RemoteSettings::Read(m_strIni);
    if (!m_settings.enabled && !always) {
        SetState(QStringLiteral("off"));
        return false;
    }
    if (!m_session.Routing()) {
        SetState(QStringLiteral("not started: no matrix size chosen"));
        return false;
    }
    const RemoteSettings::Fault fault = m_settings.Check(m_strIni);
    // A bad account does not stop the server: clients may still look.
    m_bAccountUsable = !m_settings.account.isEmpty() && fault != RemoteSettings::Fault::Account;
    if (fault == RemoteSettings::Fault::Account) {
        Log({}, QStringLiteral(
                    "remote control: account \"%1\" is not an ordinary account here; clients may only look")
                    .arg(m_settings.account));
        // The check names a single fault, so a bad account may hide another one. Checking a copy
        // with the account emptied brings that out; m_settings keeps the name, and
        // m_bAccountUsable decides whether it may switch.
        RemoteSettings looking = m_settings;
        looking.account.clear();
        if (looking.Check(m_strIni) != RemoteSettings::Fault::None) {
            SetState(QStringLiteral("not started: bad settings in [Remote]"));
            Log({}, QStringLiteral("remote control not started: bad settings in [Remote]"));
            return false;
        }
    } else if (fault != RemoteSettings::Fault::None) {
        SetState(QStringLiteral("not started: bad settings in [Remote]"));
        Log({}, QStringLiteral("remote control not started: bad settings in [Remote]"));
        return false;
    }
    m_pServer = std::make_unique<QTcpServer>();
    connect(m_pServer.get(), &QTcpServer::newConnection, this, &CRemoteServer::OnConnection);
    if (!m_pServer->listen(QHostAddress(m_settings.bind), quint16(m_settings.port))) {
        // The error text belongs to the server object and must be read before the reset. Without
        // the object, Port() gives 0 and IsListening() false.
        const QString why = m_pServer->errorString();
        m_pServer.reset();
        SetState(
            QStringLiteral("not listening on %1:%2: %3").arg(m_settings.bind).arg(m_settings.port).arg(why));
        Log({}, QStringLiteral("remote control could not listen on %1:%2: %3")
                    .arg(m_settings.bind)
                    .arg(m_settings.port)
                    .arg(why));
        return false;
    }
    // The starting point for OnLinkState, which tells the clients only when the link differs from
    // this.
    m_bPresent = m_session.IsLinkOpen();
    SetState(QStringLiteral("listening on %1:%2, %3").arg(m_settings.bind).arg(Port()).arg(AccountText()));
    Log({}, QStringLiteral("remote control listening on %1:%2, %3")
                .arg(m_settings.bind)
                .arg(Port())
                .arg(AccountText()));
    if (!m_settings.IsLoopback())
        Log({},
            QStringLiteral("warning: remote control reachable from other machines on %1; "
                           "anyone who reaches the port can %2")
                .arg(m_settings.bind, m_bAccountUsable ? QStringLiteral("switch") : QStringLiteral("look")));
    return true;
}

// Also called by Start and the destructor, so it must do no harm when nothing runs: without a
// server it logs nothing and leaves the state text alone.
void CRemoteServer::Stop() {
    m_gatherTimer.stop();
    m_gathered.clear();
    // The list is emptied before the clients are closed, so nothing reached from here finds a
    // client that is going away.
    const std::vector<CRemoteClient*> clients = std::exchange(m_clients, {});
    for (CRemoteClient* client : clients) {
        // Cut off first, so that Close does not come back through OnClosed, which would log and
        // delete the client too. Deletion waits for the event loop, in case one of the client's
        // own methods is still running.
        client->disconnect(this);
        client->Close(QStringLiteral("server stopped"));
        client->deleteLater();
    }
    if (m_pServer) {
        m_pServer->close();
        m_pServer.reset();
        Log({}, QStringLiteral("remote control stopped"));
        SetState(QStringLiteral("off"));
        emit clientsChanged();
    }
}

bool CRemoteServer::IsListening() const {
    return m_pServer && m_pServer->isListening();
}

quint16 CRemoteServer::Port() const {
    return m_pServer ? m_pServer->serverPort() : 0;
}

// Copies the values out, so the caller holds no pointers to clients that may end at any time.
QList<CRemoteServer::ClientInfo> CRemoteServer::Clients() const {
    QList<ClientInfo> list;
    for (const CRemoteClient* client : m_clients)
        list << ClientInfo{client->Address(), client->Since(), client->Requests()};
    return list;
}

QString CRemoteServer::AccountText() const {
    return m_bAccountUsable ? QStringLiteral("account %1").arg(m_settings.account)
                            : QStringLiteral("read-only");
}

void CRemoteServer::OnConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied here.
    while (QTcpSocket* socket = m_pServer->nextPendingConnection()) {
        // Made before the checks so that a refusal can be logged with the client's origin. The
        // matrix size of this moment bounds the numbers its parser accepts.
        auto* client = new CRemoteClient(socket, m_session.MatrixSize(), this);
        QString refusal;
        if (!m_settings.Allows(socket->peerAddress()))
            refusal = QStringLiteral("not in AllowFrom");
        else if (int(m_clients.size()) >= m_settings.maxClients)
            refusal = QStringLiteral("already %1 clients").arg(m_settings.maxClients);
        // A refused client has no signals connected and is not in the list, so its end does not
        // reach OnClosed and it must be deleted here. With a limit of 8, the ninth client ends
        // this way.
        if (!refusal.isEmpty()) {
            Log(client->Origin(), QStringLiteral("remote client refused: %1").arg(refusal));
            client->Close(refusal);
            client->deleteLater();
            continue;
        }
        connect(client, &CRemoteClient::requestReceived, this, &CRemoteServer::OnRequest);
        connect(client, &CRemoteClient::closed, this, &CRemoteServer::OnClosed);
        // Listed and connected before the first send: if that send closes the client, OnClosed can
        // still find and remove it.
        m_clients.push_back(client);
        Log(client->Origin(), QStringLiteral("remote client connected (%1)").arg(AccountText()));
        client->Send(videohub::Prelude(Snapshot()));
        emit clientsChanged();
    }
}

// Reached from the client's own closed() signal, so the object must outlive this call; deleteLater
// sees to that. A client no longer in the list is ignored.
void CRemoteServer::OnClosed(CRemoteClient* client, const QString& why) {
    const auto it = std::find(m_clients.begin(), m_clients.end(), client);
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    Log(client->Origin(),
        QStringLiteral("remote client disconnected: %1, %2 requests").arg(why).arg(client->Requests()));
    client->deleteLater();
    emit clientsChanged();
}

void CRemoteServer::OnRequest(CRemoteClient* client, const videohub::Request& request) {
    using Kind = videohub::Request::Kind;
    switch (request.kind) {
    case Kind::Ping:
        client->Send(videohub::Ack());
        break;
    case Kind::Dump:
        // The Ack and the block go out as one piece, so no other message can come between them.
        client->Send(videohub::Ack() + videohub::FullBlock(request.block, Snapshot()));
        break;
    case Kind::Route:
        Route(client, request);
        break;
    case Kind::Refused:
        // Refused and malformed requests both get a Nak, but only a refused one is logged, with
        // the block it wanted to change.
        Log(client->Origin(), QStringLiteral("remote change of %1 refused: the console owns it (%2)")
                                  .arg(QString::fromLatin1(videohub::Header(request.block).data(),
                                                           qsizetype(videohub::Header(request.block).size())),
                                       AccountText()));
        client->Send(videohub::Nak());
        break;
    case Kind::Malformed:
        client->Send(videohub::Nak());
        break;
    }
    // Each request raises the client's count, which the list shows; listeners should expect this
    // signal often.
    emit clientsChanged();
}

void CRemoteServer::Route(CRemoteClient* client, const videohub::Request& request) {
    std::vector<std::pair<int, int>> routes; // (input, output), channels
    // Requests carry (output, input) counted from 0, the session wants (input, output) counted
    // from 1: output 2 from input 0 becomes (1, 3), logged as "1->3".
    for (const auto& [output, input] : request.routes)
        routes.emplace_back(input + 1, output + 1);
    const auto refuse = [&](const QString& why) {
        Log(client->Origin(),
            QStringLiteral("remote route %1 refused: %2 (%3)").arg(RouteList(routes), why, AccountText()));
        client->Send(videohub::Nak());
    };
    if (!m_bAccountUsable)
        return refuse(QStringLiteral("read-only"));
    // Routes wait in the session's pacing; a client must not queue without end.
    if (!m_session.IsSending())
        m_nQueuedRoutes = 0;
    // The limit is shared by all clients and a request is taken or refused whole. With 16 channels
    // it is 32: when 30 routes are counted, 2 more pass and 3 are refused. The count falls back to
    // 0 only when a request finds the session no longer sending.
    const int most = 2 * m_session.MatrixSize();
    if (m_nQueuedRoutes + int(routes.size()) > most)
        return refuse(QStringLiteral("more than %1 routes waiting").arg(most));
    // The session judges the routes by the rights of the configured account; the origin names the
    // client.
    const TakeResult result = m_session.TakeRoutes(routes, m_settings.account, client->Origin());
    if (!result.Sent())
        return refuse(QString::fromLatin1(RefusalText(result.refusal)));
    // Counted only after the session took the routes, so refused ones use up none of the limit.
    m_nQueuedRoutes += int(routes.size());
    Log(client->Origin(), QStringLiteral("remote route %1 (%2)").arg(RouteList(routes), AccountText()));
    client->Send(videohub::Ack());
}

// Gathers changes so that a burst goes out as one block. The timer is not restarted by later
// changes, so the first one waits no longer than the interval.
void CRemoteServer::OnOutputsChanged(const QList<int>& outputs) {
    if (m_clients.empty())
        return;
    for (int out : outputs)
        m_gathered.insert(out);
    if (!m_gatherTimer.isActive())
        m_gatherTimer.start();
}

void CRemoteServer::SendGathered() {
    // Outputs 7, 2 and 7 again become 2, 7; the snapshot is taken now, so an output that changed
    // twice is sent once, with its latest input.
    std::vector<int> outputs(m_gathered.begin(), m_gathered.end());
    m_gathered.clear();
    std::sort(outputs.begin(), outputs.end());
    if (!outputs.empty())
        Broadcast(videohub::RoutingBlock(Snapshot(), outputs));
}

// Link signals that leave the link as open or as closed as before are dropped. When it opens,
// clients get the state blocks; when it closes, just the device block.
void CRemoteServer::OnLinkState(const LinkState&) {
    const bool present = m_session.IsLinkOpen();
    if (present == m_bPresent)
        return;
    m_bPresent = present;
    const videohub::Snapshot state = Snapshot();
    Broadcast(present ? videohub::StateBlocks(state) : videohub::DeviceBlock(state));
}

void CRemoteServer::Broadcast(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // A client closed while sending leaves the list; go over a copy.
    const std::vector<CRemoteClient*> clients = m_clients;
    // A client that falls behind may be closed in this loop, yet its pointer in the copy stays
    // valid, because OnClosed deletes it only later through the event loop.
    for (CRemoteClient* client : clients)
        client->Send(bytes);
}

videohub::Snapshot CRemoteServer::Snapshot() const {
    videohub::Snapshot state;
    const int n = m_session.MatrixSize();
    state.present = m_session.IsLinkOpen();
    state.modelName = QStringLiteral("XBAR DESK");
    // Both marks take n, so 16 gives 16x16.
    state.friendlyName = QStringLiteral("XBAR DESK %1x%1").arg(n);
    state.uniqueId = UniqueId();
    state.channels = n;
    state.inputLabels.reserve(size_t(n));
    state.outputLabels.reserve(size_t(n));
    // Channels count from 1 and the lists from 0: index 2 holds the labels, the lock and the input
    // of channel 3. The input itself stays counted from 1; 0 is given when there is no routing or
    // it has fewer outputs than the matrix size.
    for (int k = 1; k <= n; ++k) {
        state.inputLabels.push_back(m_session.Label(true, k));
        state.outputLabels.push_back(m_session.Label(false, k));
        state.locked.push_back(m_session.Protected().IsProtected(k));
        const CRoutingState* routing = m_session.Routing();
        state.routing.push_back(routing && k <= routing->Size() ? routing->Model().Output(k).input : 0);
    }
    return state;
}

// An empty origin marks an event of the server itself. The signal goes out even when the session
// has no activity log.
void CRemoteServer::Log(const QString& origin, const QString& text) {
    if (CActivityLog* log = m_session.ActivityLog())
        log->Add(activity::Direction::Event, origin, text);
    emit logged(origin, text);
}

// An unchanged text emits nothing. A restart passes through "off" in Stop, so listeners see that
// state before the new one.
void CRemoteServer::SetState(const QString& text) {
    if (text == m_strState)
        return;
    m_strState = text;
    emit stateChanged(text);
}

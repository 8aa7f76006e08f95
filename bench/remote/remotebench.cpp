// remote_bench: the remote-control server against the in-process matrix
// simulator, each figure beside its floor and measured in turns with it:
//   floor: a loopback echo (one line out, the same line back);
//   route: a "VIDEO OUTPUT ROUTING:" block → "ACK", → its command's bytes at
//          the matrix (a tap on the link between the session and the
//          simulator notes their arrival), and → the update at all of 8
//          clients once the matrix reports it (20 ms gathering included);
//   prelude: building the 144×144 prelude, and connect → "END PRELUDE:";
//   memory: resident bytes per connected client (both ends are in this process).
// Usage: remote_bench [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "cinifile.h"
#include "consolesession.h"
#include "croutingstate.h"
#include "remoteserver.h"
#include "simthread.h"
#include "videohubblocks.h"

using namespace std::chrono;

namespace {

bool Until(const std::function<bool()>& done, milliseconds limit = seconds(5)) {
    const auto end = steady_clock::now() + limit;
    while (!done()) {
        if (steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Client {
    QTcpSocket socket;
    QByteArray got;
    explicit Client(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }
    bool Wait(const QByteArray& text) {
        return Until([&] { return got.contains(text); });
    }
};

struct Stats {
    std::vector<double> us;
    void Add(steady_clock::time_point t0, steady_clock::time_point t1 = steady_clock::now()) {
        us.push_back(duration<double, std::micro>(t1 - t0).count());
    }
    double Median() {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[us.size() / 2];
    }
    double P99() {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[us.size() * 99 / 100];
    }
};

long RssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    CSimThread sim(CSimServer::Options{0, false, 144, 0, 0});
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    // The matrix as the session reaches it: through a tap on this event loop
    // that notes when the console's bytes arrive, then passes them on.
    QTcpServer tap;
    tap.listen(QHostAddress::LocalHost, 0);
    steady_clock::time_point wireAt{};
    bool wireSeen = true;
    QObject::connect(&tap, &QTcpServer::newConnection, [&] {
        QTcpSocket* console = tap.nextPendingConnection();
        auto* matrix = new QTcpSocket(console);
        matrix->connectToHost(QStringLiteral("127.0.0.1"), sim.TcpPort());
        matrix->waitForConnected(5000);
        QObject::connect(console, &QTcpSocket::readyRead, [console, matrix, &wireAt, &wireSeen] {
            if (!wireSeen) {
                wireAt = steady_clock::now();
                wireSeen = true;
            }
            matrix->write(console->readAll());
        });
        QObject::connect(matrix, &QTcpSocket::readyRead, [console, matrix] { console->write(matrix->readAll()); });
    });
    {
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString("Link", "LinkStyle", "NET");
        ini.WriteString("Link", "IP", "127.0.0.1");
        ini.WriteString("Link", "PORT", QString::number(tap.serverPort()));
        ini.WriteString("AllUser", "op1", "x");
        ini.WriteString("Remote", "Enabled", "1");
        ini.WriteString("Remote", "Port", QString::number(port));
        ini.WriteString("Remote", "MaxClients", "64");
        ini.WriteString("Remote", "Account", "op1");
    }
    CConsoleSession session;
    session.SetMatrixType(QStringLiteral("144*144"));
    session.SignIn(QStringLiteral("admin"));
    session.OpenLink();
    if (!Until([&] { return session.IsLinkOpen(); })) {
        std::puts("remote_bench: the link did not open");
        return 1;
    }
    CRemoteServer server(session, QStringLiteral("./app_data.ini"));
    if (!server.Start()) {
        std::puts("remote_bench: the server did not start");
        return 1;
    }

    // The floor: a loopback echo on the same event loop.
    QTcpServer echo;
    echo.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&echo, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = echo.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [peer] { peer->write(peer->readAll()); });
    });
    Client echoClient(echo.serverPort());

    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<Client>(port));
        if (!clients.back()->Wait("END PRELUDE:\n\n")) {
            std::puts("remote_bench: no prelude");
            return 1;
        }
    }
    Client& asker = *clients.front();
    Stats floor, ack, wire, update;
    for (int i = 0; i < rounds; ++i) {
        echoClient.got.clear();
        auto t0 = steady_clock::now();
        echoClient.socket.write("PING:\n\n");
        echoClient.Wait("PING:\n\n");
        floor.Add(t0);

        const int out = i % 144;
        const int in = (i * 7 + 1 + i / 144) % 144;
        const QByteArray line = QByteArray::number(out) + ' ' + QByteArray::number(in) + '\n';
        for (auto& client : clients)
            client->got.clear();
        // The pacing's rest after an earlier group is over long since: one
        // route is one command, sent at once.
        wireSeen = false;
        t0 = steady_clock::now();
        asker.socket.write("VIDEO OUTPUT ROUTING:\n" + line + "\n");
        if (!asker.Wait("ACK\n\n")) {
            std::puts("remote_bench: no ACK");
            return 1;
        }
        ack.Add(t0);
        if (!Until([&] { return wireSeen; })) {
            std::puts("remote_bench: nothing reached the matrix");
            return 1;
        }
        wire.Add(t0, wireAt);
        const QByteArray block = "VIDEO OUTPUT ROUTING:\n" + line + "\n";
        if (!Until([&] {
                return std::all_of(clients.begin(), clients.end(),
                                   [&](const auto& client) { return client->got.contains(block); });
            }))
            continue; // the matrix had it already: no change to report
        update.Add(t0);
    }
    std::printf("floor  loopback echo          median %8.1f us  p99 %8.1f us  (%d rounds)\n", floor.Median(),
                floor.P99(), rounds);
    std::printf("route  block -> ACK           median %8.1f us  p99 %8.1f us  (floor + %.1f us)\n",
                ack.Median(), ack.P99(), ack.Median() - floor.Median());
    std::printf("route  block -> bytes at matrix median %6.1f us  p99 %8.1f us  (floor + %.1f us)\n",
                wire.Median(), wire.P99(), wire.Median() - floor.Median());
    std::printf("route  block -> update at 8   median %8.1f us  p99 %8.1f us  (%zu updates; 20 ms gathering "
                "included)\n",
                update.Median(), update.P99(), update.us.size());

    // The 144×144 prelude: built, and received whole by a new client.
    Stats build, prelude;
    for (int i = 0; i < 50; ++i) {
        videohub::Snapshot state;
        state.channels = 144;
        auto t0 = steady_clock::now();
        for (int k = 1; k <= 144; ++k) {
            state.inputLabels.push_back(session.Label(true, k));
            state.outputLabels.push_back(session.Label(false, k));
            state.locked.push_back(false);
            state.routing.push_back(session.Routing()->Model().Output(k).input);
        }
        const QByteArray bytes = videohub::Prelude(state);
        build.Add(t0);
        t0 = steady_clock::now();
        Client fresh(port);
        if (!fresh.Wait("END PRELUDE:\n\n"))
            return 1;
        prelude.Add(t0);
        fresh.socket.abort();
        Until([&] { return server.Clients().size() == 8; });
        (void)bytes;
    }
    std::printf("prelude 144x144 built         median %8.1f us\n", build.Median());
    std::printf("prelude connect -> END PRELUDE median %8.1f us  p99 %8.1f us\n", prelude.Median(),
                prelude.P99());

    // Memory: 48 more clients, each with its prelude read.
    const long before = RssKiB();
    std::vector<std::unique_ptr<Client>> more;
    for (int i = 0; i < 48; ++i) {
        more.push_back(std::make_unique<Client>(port));
        more.back()->Wait("END PRELUDE:\n\n");
    }
    Until([&] { return false; }, milliseconds(200));
    std::printf("memory  per client            %8.1f KiB  (48 clients, both ends in this process)\n",
                double(RssKiB() - before) / 48);
    server.Stop();
    session.Shutdown(2000);
    return 0;
}

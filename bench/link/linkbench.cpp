// link_bench: latency from SendCommand to the bytes at the peer (TCP and a
// pseudo-terminal), bytes per second through the hand-over to the UI thread, and
// the time from the matrix simulator coming back to the link being up again.
// Figures are printed with the serial wire time at 115200 baud as reference.
// Usage: link_bench [latency rounds] [reconnect rounds]
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "linktransport.h"
#include "ptypeer.h"
#include "simthread.h"
#include "tcppeer.h"

using namespace std::chrono;

namespace {

constexpr double kWireBytesPerSecond = 115200.0 / 10; // 8N1: ten bits a byte

bool WaitOpen(CLinkTransport& link) {
    const auto deadline = steady_clock::now() + seconds(5);
    while (!link.IsLinkOpen() && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    return link.IsLinkOpen();
}

template <class Peer> void Latency(const char* name, CLinkTransport& link, Peer& peer, int rounds) {
    const QString command = QStringLiteral("3,12,Y");
    std::vector<double> micros;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = steady_clock::now();
        link.SendCommand(command);
        if (peer.Read(6, seconds(2)).size() != 6) {
            std::printf("%s: peer missed a command\n", name);
            return;
        }
        micros.push_back(duration<double, std::micro>(steady_clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    const double wire = 6 / kWireBytesPerSecond * 1e6;
    const double median = micros[micros.size() / 2];
    const double p99 = micros[micros.size() * 99 / 100];
    std::printf(
        "latency %-4s  median %8.1f us  p99 %8.1f us  (%d sends; 6-byte wire time at 115200: %.0f us, "
        "median = %.3f x wire)\n",
        name, median, p99, rounds, wire, median / wire);
}

// The peer writes a fixed amount; the UI thread runs its events until all of it was handed over.
template <class Peer>
void Throughput(const char* name, Peer& peer, std::atomic<long long>& bytes, long long total) {
    bytes = 0;
    std::thread writer([&] {
        const std::string chunk(16384, 'A');
        for (long long sent = 0; sent < total; sent += static_cast<long long>(chunk.size()))
            peer.Write(chunk);
    });
    const auto t0 = steady_clock::now();
    while (bytes.load() < total && steady_clock::now() - t0 < seconds(60))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double rate =
        static_cast<double>(bytes.load()) / duration<double>(steady_clock::now() - t0).count();
    writer.join();
    std::printf("hand-over %-4s %12.0f bytes/s  (%lld bytes; %.0f x the 115200-baud wire)\n", name, rate,
                bytes.load(), rate / kWireBytesPerSecond);
}

// The simulator goes away, the link notices and goes down; the simulator comes
// back on the same port at once. Measured: from the simulator listening again to
// IsLinkOpen, with the link's own retry schedule (`schedule` empty: the default).
void Reconnect(const QString& ini, int rounds, std::vector<milliseconds> schedule, const char* label) {
    unsigned short port = 0;
    {
        CTcpPeer probe;
        port = probe.Port();
    }
    CSimServer::Options options;
    options.port = port;
    CLinkTransport link(ini);
    if (!schedule.empty()) {
        LinkOptions linkOptions;
        linkOptions.retrySchedule = std::move(schedule);
        link.SetOptions(linkOptions);
    }
    link.m_strLinkStyle = QStringLiteral("NET");
    auto sim = std::make_unique<CSimThread>(options);
    link.OpenNetLink(QStringLiteral("127.0.0.1"), QString::number(port));
    if (!WaitOpen(link)) {
        std::printf("reconnect: first connect failed\n");
        return;
    }
    std::vector<double> millis;
    for (int i = 0; i < rounds; ++i) {
        sim.reset();
        const auto down = steady_clock::now() + seconds(5);
        while (link.IsLinkOpen() && steady_clock::now() < down)
            std::this_thread::sleep_for(microseconds(200));
        sim = std::make_unique<CSimThread>(options);
        const auto t0 = steady_clock::now();
        if (!WaitOpen(link)) {
            std::printf("reconnect: link did not come back\n");
            return;
        }
        millis.push_back(duration<double, std::milli>(steady_clock::now() - t0).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("reconnect %-16s median %8.1f ms  max %8.1f ms  (%d rounds)\n", label,
                millis[millis.size() / 2], millis.back(), rounds);
    link.Shutdown([] {}, seconds(2));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int reconnects = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const QString ini = dir.filePath("app_data.ini");

    std::atomic<long long> bytes{0};
    CLinkTransport link(ini);
    QObject::connect(&link, &CLinkTransport::blockReceived,
                     [&](const std::string& block) { bytes += static_cast<long long>(block.size()); });

    {
        CTcpPeer peer;
        link.m_strLinkStyle = QStringLiteral("NET");
        link.OpenNetLink(QStringLiteral("127.0.0.1"), QString::number(peer.Port()));
        if (!peer.Accept() || !WaitOpen(link))
            return 1;
        Latency("TCP", link, peer, rounds);
        Throughput("TCP", peer, bytes, 64LL << 20);
    }
    {
        CPtyPeer pty;
        QFile file(ini);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("[SerialDevices]\nCOM1=") + QByteArray::fromStdString(pty.Path()) + "\n");
        file.close();
        link.m_strLinkStyle = QStringLiteral("COM");
        link.OpenSerialLink(QStringLiteral("COM1"), QStringLiteral("115200"));
        if (!WaitOpen(link))
            return 1;
        Latency("PTY", link, pty, rounds);
        Throughput("PTY", pty, bytes, 8LL << 20);
    }
    link.Shutdown([] { QCoreApplication::processEvents(); }, seconds(2));
    if (reconnects > 0) {
        Reconnect(ini, reconnects, {}, "default 1,2,4 s");
        Reconnect(ini, reconnects * 4, {milliseconds(5)}, "every 5 ms");
    }
    return 0;
}

// The administrator's main window, with the activity log writing, against a
// peer that sends long lines: resident memory of the whole program while the
// flood lasts. The receive area and the log keep their newest text by bytes,
// and cut a line past their limit, so the figure must stay flat.
//
//   longlines_bench [seconds, default 180] [lines a second, default 100]
//                   [bytes a line, default 60000] [text|binary, default binary]
//
// "binary" lines hold bytes the log writes as hexadecimal (three characters a
// byte), the worst case; "text" lines are printable. Every 5 s the log page is
// filled again from the entries kept, as an administrator looking at it would.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "activitylog.h"
#include "activitylogpage.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "resourcepath.h"
#include "uiservices.h"

namespace {

using Clock = std::chrono::steady_clock;

class CQuietServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString& text, const QString&) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
};

long StatusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Listens on loopback; the first console to connect gets `rate` lines a
// second of `bytes` bytes each (line end included) until stopped.
class CFloodPeer {
public:
    CFloodPeer(double rate, size_t bytes, bool binary) {
        m_nListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(m_nListener, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(m_nListener, 1);
        ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_nPort = ntohs(addr.sin_port);
        std::string line(bytes > 2 ? bytes - 2 : 0, 'A');
        if (binary)
            for (size_t i = 0; i < line.size(); ++i)
                line[i] = char(i % 9 + 1); // control bytes, no line end among them
        line += "\r\n";
        m_thread = std::thread([this, rate, line] { Run(rate, line); });
    }
    ~CFloodPeer() {
        m_bStop = true;
        ::shutdown(m_nListener, SHUT_RDWR);
        m_thread.join();
        ::close(m_nListener);
    }
    unsigned short Port() const { return m_nPort; }
    long Sent() const { return m_nSent; }

private:
    void Run(double rate, const std::string& line) {
        const int fd = ::accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const auto start = Clock::now();
        while (!m_bStop) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(double(m_nSent + 1) / rate));
            std::this_thread::sleep_until(due);
            if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
                break;
            ++m_nSent;
        }
        ::close(fd);
    }

    int m_nListener = -1;
    unsigned short m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<long> m_nSent{0};
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 180;
    const double rate = argc > 2 ? std::atof(argv[2]) : 100;
    const size_t bytes = argc > 3 ? size_t(std::atol(argv[3])) : 60000;
    const bool binary = !(argc > 4 && std::string(argv[4]) == "text");

    CUiServices::Install(std::make_unique<CQuietServices>());
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    CFloodPeer peer(rate, bytes, binary);
    {
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString("Link", "LinkStyle", "NET");
        ini.WriteString("Link", "IP", "127.0.0.1");
        ini.WriteString("Link", "PORT", QString::number(peer.Port()));
    }
    CActivityLog log(QStringLiteral("activity.log"),
                     CActivityLog::ReadLimits(QStringLiteral("./app_data.ini")));

    auto* main = new CMainControl();
    main->Session().SetMatrixType(QStringLiteral("144*144"));
    main->Session().SignIn(QStringLiteral("admin"));
    main->SetActivityLog(&log);
    if (!main->CreateWindow()) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    main->ShowWindow(true);
    if (!QTest::qWaitFor([&] { return main->IsLinkOpen(); }, 10000)) {
        std::fprintf(stderr, "the link did not open\n");
        return 1;
    }
    const long rssStart = StatusKiB("VmRSS:");
    long rssMax = rssStart;
    const auto start = Clock::now();
    QTimer sample;
    int tick = 0;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (++tick % 5 == 0)
            main->LogPage().Show();
        const long rss = StatusKiB("VmRSS:");
        rssMax = std::max(rssMax, rss);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (tick % 10 == 0) {
            std::printf("%5.0f s  %ld lines sent  resident %ld KiB\n", elapsed, peer.Sent(), rss);
            std::fflush(stdout);
        }
        if (elapsed >= seconds)
            app.quit();
    });
    sample.start(1000);
    app.exec();
    std::printf("%s lines of %zu bytes, %.0f a second for %d s: %ld lines sent, %llu log entries dropped\n",
                binary ? "binary" : "printable", bytes, rate, seconds, peer.Sent(),
                static_cast<unsigned long long>(log.DroppedCount()));
    std::printf(
        "resident memory: %.1f MiB at the start, %.1f MiB at most (sampled), %.1f MiB high-water mark\n",
        rssStart / 1024.0, rssMax / 1024.0, StatusKiB("VmHWM:") / 1024.0);
    std::fflush(stdout);
    main->ShutdownLink();
    main->SetActivityLog(nullptr);
    delete main;
    return 0;
}

// The administrator's main window against the matrix simulator flooding it
// with routing status lines: processor share and resident memory of the whole
// program while the flood lasts, and how long a click waits for its answer.
//
//   recvflood_bench [seconds, default 180] [lines a second, default 2000] [time] [remote] [log]
//
// "time" ticks the receive area's time and sent lines first. "log" writes the
// activity log as the program does (into the bench's temporary folder). "remote" serves
// the remote-control protocol from the window and lets 8 clients (a thread of
// their own, plain sockets) send a route block each every 100 ms while the
// clicks are timed; its floor is the same run without it (rate 0 for both). Clicks are posted
// from a thread of their own every 100 ms, so that a click that arrives while
// the window is busy waits as a real one would; its answer is the keypad
// key's clicked signal.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "activitylog.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "replyparser.h"
#include "resourcepath.h"
#include "uiservices.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the unattended run from stopping on a dialog: message texts go to stderr, pauses return at
// once, and choosing a file yields an empty string. StartTimer drops its callback, so nothing
// scheduled through this service runs during the bench.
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

// Reads the figure afresh from the kernel at each call. atol skips the blanks after the
// six-character label and stops at the unit, so "VmRSS:   51200 kB" gives 51200; -1 means the line
// was not found.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// User plus system time of this process, summed over its threads, the clicker and the remote
// clients included. The simulator is a process of its own and does not count. Use the difference
// between two calls.
double ProcessorSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Takes its own copy, so sorting leaves the caller's order alone. The index is p times the size,
// rounded down: 150 values at 0.99 give index 148. At 1.0 the index would be one past the end, so
// it is clamped to the last value, the maximum. An empty set gives 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 180;
    const QString rate = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("2000");
    bool stamped = false, remote = false, logged = false;
    // The words may come in any order after the first two arguments; unknown ones are ignored.
    for (int i = 3; i < argc; ++i) {
        stamped = stamped || std::string(argv[i]) == "time";
        remote = remote || std::string(argv[i]) == "remote";
        logged = logged || std::string(argv[i]) == "log";
    }
    constexpr int kRemoteClients = 8;
    // Derived from the process id, so that runs side by side seldom share a port: id 12345 gives
    // 29990 + 345 = 30335.
    const int remotePort = 29990 + int(getpid() % 1000);

    CUiServices::Install(std::make_unique<CQuietServices>());
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    QTemporaryDir dir;
    // The relative paths below, app_data.ini and activity.log, land in the temporary folder. It is
    // declared before the log and so outlives it.
    QDir::setCurrent(dir.path());

    QProcess sim;
    sim.setProgram(QStringLiteral(XBAR_SIM));
    sim.setArguments({"--port", "0", "--size", "144", "--flood", rate});
    sim.start();
    QByteArray banner;
    // The banner may arrive in pieces, so reading goes on until its line end. A failed start, or 5
    // s without output, ends the loop too; the prefix test below then reports it.
    while (sim.waitForStarted(5000) && !banner.contains('\n') && sim.waitForReadyRead(5000))
        banner += sim.readAllStandardOutput();
    if (!banner.startsWith("TCP 127.0.0.1:")) {
        std::fprintf(stderr, "the simulator did not start: %s\n", banner.constData());
        return 1;
    }
    {
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString("Link", "LinkStyle", "NET");
        ini.WriteString("Link", "IP", "127.0.0.1");
        ini.WriteString("Link", "PORT",
                        QString::fromLatin1(banner.mid(14, banner.indexOf('\n') - 14).trimmed()));
        if (remote) {
            ini.WriteString("AllUser", "op1", "x");
            ini.WriteString("Remote", "Enabled", "1");
            ini.WriteString("Remote", "Port", QString::number(remotePort));
            ini.WriteString("Remote", "Account", "op1");
        }
    }

    // Stays null without "log", and that null is what the window is given.
    std::unique_ptr<CActivityLog> log;
    if (logged)
        log = std::make_unique<CActivityLog>(QStringLiteral("activity.log"),
                                             CActivityLog::ReadLimits(QStringLiteral("./app_data.ini")));
    auto* main = new CMainControl();
    main->SetActivityLog(log.get());
    main->Session().SetMatrixType(QStringLiteral("144*144"));
    main->Session().SignIn(QStringLiteral("admin"));
    if (!main->CreateWindow()) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    main->ShowWindow(true);
    // qWaitFor keeps the event loop running while it polls, for up to 10 s; a plain sleep would
    // hold up the window's own events.
    if (!QTest::qWaitFor([&] { return main->IsLinkOpen(); }, 10000)) {
        std::fprintf(stderr, "the link did not open\n");
        return 1;
    }
    if (stamped) {
        auto* option = main->FindControlAs<QAbstractButton>(QStringLiteral("show_time"));
        if (!option) {
            std::fprintf(stderr, "this build has no time and sent lines\n");
            return 1;
        }
        option->setChecked(true);
    }
    std::atomic<long> lines{0};
    // Counts what the parser reports, not what the simulator sends, so the printed rate falls
    // below the requested one when the window cannot keep up.
    QObject::connect(&main->ReplyParser(), &CReplyParser::lineReceived, main, [&] { ++lines; });

    // Clicks on a keypad key: it only fills the input field.
    auto* key = main->FindControlAs<QAbstractButton>(QStringLiteral("choose_in1"));
    // Guards posted, which the clicker thread fills and the slot below reads on the window's
    // thread.
    std::mutex mutex;
    std::vector<Clock::time_point> posted;
    std::vector<double> waits; // ms from a click's posting to its answer
    size_t answered = 0;
    QObject::connect(key, &QAbstractButton::clicked, main, [&] {
        std::lock_guard lock(mutex);
        // Pairs answers with postings by order: the first clicked signal belongs to posted[0], the
        // next to posted[1]. This holds because posted events of equal priority reach the key in
        // the order they were posted.
        if (answered < posted.size())
            waits.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - posted[answered++]).count());
    });
    // Worked out here because widgets may be used only from the GUI thread; the clicker thread
    // just reads the finished values.
    const QPointF at(key->width() / 2.0, key->height() / 2.0);
    const QPointF global = key->mapToGlobal(at);
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();

    // Let the window settle and the flood reach its pace before measuring.
    QTest::qWait(3000);
    // Baselines taken after the settling time, so start-up costs stay out of the processor share
    // and the line rate.
    const long rssStart = ResidentKiB();
    long rssMax = rssStart;
    const long linesStart = lines;
    const double cpuStart = ProcessorSeconds();
    const auto start = Clock::now();
    std::atomic<bool> clicking{true};
    // The remote clients: connected, their preludes drained, then a route
    // block each every 100 ms; whatever comes back is read and dropped.
    std::atomic<long> routesSent{0};
    // Started even without "remote", when it returns at once, so that the join at the end needs no
    // condition.
    std::thread clients([&] {
        if (!remote)
            return;
        std::vector<int> fds;
        for (int c = 0; c < kRemoteClients; ++c) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(uint16_t(remotePort));
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The socket is still blocking here, so the result is final. It becomes non-blocking
            // only afterwards, since the read loop below would otherwise hang on a quiet
            // connection. A client that fails is left out and the others carry on.
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                std::fprintf(stderr, "remote client %d could not connect\n", c);
                ::close(fd);
                continue;
            }
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            fds.push_back(fd);
        }
        char sink[65536];
        for (long round = 0; clicking; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (size_t c = 0; c < fds.size(); ++c) {
                while (::read(fds[c], sink, sizeof sink) > 0) {
                }
                // In round 3, client 2 sends output (24 + 2) % 144 = 26 and input (3 + 2) % 144 =
                // 5. Eight clients cover eight neighbouring outputs a round, so 18 rounds go
                // through all 144; when an output comes up again its input has moved on by 18,
                // which makes it a real change of route.
                const std::string block = "VIDEO OUTPUT ROUTING:\n" +
                                          std::to_string((round * 8 + long(c)) % 144) + " " +
                                          std::to_string((round + long(c)) % 144) + "\n\n";
                // Counts blocks the socket took whole, whatever the server answers.
                if (::write(fds[c], block.data(), block.size()) == ssize_t(block.size()))
                    ++routesSent;
            }
        }
        for (int fd : fds)
            ::close(fd);
    });
    std::thread clicker([&] {
        while (clicking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            {
                // The time is stored before the events are posted, so the slot finds its entry
                // however fast the answer comes. The lock is released before posting.
                std::lock_guard lock(mutex);
                posted.push_back(Clock::now());
            }
            // postEvent may be called from another thread and takes ownership of the event, which
            // therefore has to be on the heap.
            QCoreApplication::postEvent(key,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier, mouse));
            QCoreApplication::postEvent(key,
                                        new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier, mouse));
        }
    });

    double cpuMark = cpuStart;
    auto mark = start;
    long linesMark = linesStart;
    QTimer sample;
    // Each printed line covers the interval since the previous sample: 2.5 s of processor time in
    // 10 s shows as 25 %. Memory peaks between two samples do not show in rssMax.
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const long rss = ResidentKiB();
        rssMax = std::max(rssMax, rss);
        const auto now = Clock::now();
        const double cpu = ProcessorSeconds();
        std::printf("%5.0f s  processor %5.1f %%  %6.0f lines/s  resident %ld KiB\n", Seconds(now - start),
                    100 * (cpu - cpuMark) / Seconds(now - mark), (lines - linesMark) / Seconds(now - mark),
                    rss);
        std::fflush(stdout);
        cpuMark = cpu;
        mark = now;
        linesMark = lines;
        // Checked only when a sample is taken, so the run lasts whole sample intervals: 25 seconds
        // asked for ends at about 30.
        if (now - start >= std::chrono::seconds(seconds))
            app.quit();
    });
    sample.start(10000);
    app.exec();
    // Both threads loop on this flag, so it must be cleared before the joins.
    clicking = false;
    clicker.join();
    clients.join();

    const double wall = Seconds(Clock::now() - start);
    const double cpu = ProcessorSeconds() - cpuStart;
    // The slot locks the mutex that this thread holds from the next line to the end of main. A
    // late click delivered in that time would lock it twice on one thread, so the slot is
    // disconnected first.
    QObject::disconnect(key, &QAbstractButton::clicked, main, nullptr);
    std::lock_guard lock(mutex);
    std::printf("flood of %s lines/s for %.0f s%s%s: %.0f lines/s shown\n", qPrintable(rate), wall,
                stamped ? " (time and sent lines)" : "", logged ? " (activity log)" : "",
                (lines - linesStart) / wall);
    if (remote)
        std::printf("remote clients:   %d, %ld route blocks sent\n", kRemoteClients, routesSent.load());
    std::printf("processor share:  %.1f %% of one core\n", 100 * cpu / wall);
    std::printf("resident memory:  %ld KiB at the start, %ld KiB at most, %ld KiB at the end\n", rssStart,
                rssMax, ResidentKiB());
    // Counts answered clicks; those still queued when the event loop ended are left out.
    std::printf("click to answer:  %zu clicks, median %.2f ms, 99th percentile %.2f ms, max %.2f ms\n",
                waits.size(), Percentile(waits, 0.5), Percentile(waits, 0.99), Percentile(waits, 1.0));
    std::fflush(stdout);
    // The window lets go of the log before it is deleted; the log itself lives until main returns.
    main->SetActivityLog(nullptr);
    delete main;
    // Stopped after the window is gone, so the window does not see its link break.
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}

// The activity log's cost while the simulator floods 2000 status lines a
// second: the main window (144×144, offscreen) against `matrix-sim --flood
// 2000`, in phases with the log off and on, in turns:
//   activitylog_bench [seconds per phase, default 5] [rounds, default 3]
// Per phase: lines received, processor share of the whole process (the log's
// writer thread included), resident memory at its end, and the time from a
// TAKE click posted to the event loop until its command is handed to the
// link (a click every 50 ms). It works in a temporary folder of its own.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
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

// Everything is measured from outside the window, through its signals and its event loop. Run
// counts lineReceived, times each posted click up to the next bytesSent and returns the totals as
// a Phase. main takes the simulator's port from its banner, writes it to the INI file before the
// window is built, and then calls Run on that one window, changing only its log pointer between
// phases. The services installed here return at once, so no dialog or pause can hold up a phase,
// and a callback given to StartTimer never runs.
class QuietServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString&, const QString&) override {}
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
};

// This clock adds up the processor time of every thread in the process, so work moved to another
// thread still counts.
double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100 MiB.
// If the file cannot be opened or parsed, the result is 0.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// share is a fraction of one processor, so several busy threads can take it above 1. keyMs gets
// one entry per click that was followed by a send.
struct Phase {
    long long lines = 0;
    double share = 0, residentMiB = 0;
    std::vector<double> keyMs;
};

// Sorts its own copy, so the phase keeps its order. With an even count the upper middle value is
// taken: index 2 of 4.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // With 50 values and p = 0.95 the index is 47, cut down from 47.5. The cap matters for p = 1,
    // which would otherwise index one past the end.
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The window must already hold switch_choose, since the click timer uses that button without a
// check.
Phase Run(CMainControl& main, int seconds) {
    Phase phase;
    auto* take = main.FindControlAs<QAbstractButton>(QStringLiteral("switch_choose"));
    QElapsedTimer clock;
    clock.start();
    // -1 means that no click is waiting. Only the first send after a click is timed, and sends
    // with no click before them are ignored.
    qint64 postedAt = -1;
    const auto lineConn = QObject::connect(&main.ReplyParser(), &CReplyParser::lineReceived,
                                           [&](const std::string&) { ++phase.lines; });
    const auto sentConn = QObject::connect(&main, &CMainControl::bytesSent, [&](const QByteArray&) {
        if (postedAt >= 0)
            phase.keyMs.push_back(double(clock.nsecsElapsed() - postedAt) / 1e6);
        postedAt = -1;
    });
    QTimer clicker;
    int n = 0;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // Inputs run from 1 to 144 and start again. Outputs step by 7, which shares no factor with
        // 144, so all 144 come up before one repeats: 1 to 1, 2 to 8, 3 to 15.
        ui::SetText(main.FindControl(QStringLiteral("choose_in_txt")), QString::number(n % 144 + 1));
        ui::SetText(main.FindControl(QStringLiteral("choose_out_txt")), QString::number((n * 7) % 144 + 1));
        ++n;
        // Stamped before the events are posted, so their time in the queue behind other work is
        // part of the figure.
        postedAt = clock.nsecsElapsed();
        const QPointF at(6, take->height() / 2);
        // The event queue takes ownership of both events and deletes them after delivery.
        QApplication::postEvent(take, new QMouseEvent(QEvent::MouseButtonPress, at, take->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, {}));
        QApplication::postEvent(take, new QMouseEvent(QEvent::MouseButtonRelease, at, take->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::NoButton, {}));
    });
    clicker.start(50);
    const double cpu0 = ProcessSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // One second of processor time in a five-second phase gives 0.2, printed as 20.0%.
    phase.share = (ProcessSeconds() - cpu0) / (double(clock.nsecsElapsed()) / 1e9);
    phase.residentMiB = ResidentMiB();
    // Both lambdas refer to locals of this call, and the window outlives it, so the connections
    // must end before the return.
    QObject::disconnect(lineConn);
    QObject::disconnect(sentConn);
    return phase;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 in atoi and is then raised to 1.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir;
    // The INI and log names below are relative, so the folder must be changed before they are
    // used.
    QDir::setCurrent(dir.path());
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    CUiServices::Install(std::make_unique<QuietServices>());

    QProcess sim;
    sim.start(QStringLiteral(XBAR_RUNTIME_DIR "/matrix-sim"),
              {"--port", "0", "--size", "144", "--flood", "2000"});
    QByteArray banner;
    // Output may arrive in pieces, so it is collected up to the first line end, or until 5 s pass
    // with nothing new.
    while (!banner.contains('\n') && sim.waitForReadyRead(5000))
        banner += sim.readAllStandardOutput();
    if (!banner.startsWith("TCP 127.0.0.1:")) {
        std::fprintf(stderr, "the simulator did not start: %s\n", banner.constData());
        return 1;
    }
    CIniFile ini(QStringLiteral("./app_data.ini"));
    ini.WriteString("Link", "LinkStyle", "NET");
    ini.WriteString("Link", "IP", "127.0.0.1");
    ini.WriteString("Link", "PORT", QString::fromLatin1(banner.mid(14, banner.indexOf('\n') - 14).trimmed()));

    // Declared outside the window's block, so the log outlives the window that holds a pointer to
    // it.
    CActivityLog log(QStringLiteral("./activity.log"), CActivityLog::ReadLimits(QStringLiteral("./app_data.ini")));
    {
        CMainControl main;
        main.Session().SetMatrixType(QStringLiteral("144*144"));
        main.Session().SignIn(QStringLiteral("admin"));
        if (!main.CreateWindow())
            return 1;
        main.ShowWindow(true);
        QElapsedTimer wait;
        wait.start();
        while (!main.IsLinkOpen() && wait.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        Run(main, 1); // warm-up: pages, fonts, the receive area filled
        std::printf("%-4s %10s %9s %12s %14s %14s\n", "log", "lines/s", "cpu", "resident", "key median", "key p95");
        for (int r = 0; r < rounds; ++r)
            for (const bool on : {false, true}) {
                // Off and on alternate within each round, so a slow drift of the machine or of
                // memory use falls on both.
                main.SetActivityLog(on ? &log : nullptr);
                const Phase p = Run(main, seconds);
                std::printf("%-4s %10.0f %8.1f%% %8.1f MiB %11.2f ms %11.2f ms\n", on ? "on" : "off",
                            double(p.lines) / seconds, 100 * p.share, p.residentMiB, Median(p.keyMs),
                            Percentile(p.keyMs, 0.95));
                std::fflush(stdout);
            }
        // The log is detached first, so the link's shutdown runs without it.
        main.SetActivityLog(nullptr);
        main.ShutdownLink();
    }
    // Gives the writer up to 10 s to finish, so that the file size below includes the queued
    // entries.
    log.WaitWritten(std::chrono::seconds(10));
    std::printf("log files: %lld bytes in activity.log, %llu entries dropped\n",
                static_cast<long long>(QFileInfo(QStringLiteral("./activity.log")).size()),
                static_cast<unsigned long long>(log.DroppedCount()));
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}

// How quickly the main window answers a click while an EDID copy to every
// input of a 144×144 matrix runs, against the same clicks with no copy.
//
//   edidcopy_bench [ms between commands, default 20; the program uses 2000]
//
// A probe posts a mouse press and release on a keypad key every 25 ms, as the
// window system would, and takes the time until the window's notification
// handler sees the click.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "controls.h"
#include "consolesession.h"
#include "edidcopy.h"
#include "matrixtypes.h"
#include "ilinkops.h"
#include "resourcepath.h"
#include "skinwindow.h"

namespace {

class CCountingLink : public ILinkOps {
public:
    bool IsLinkOpen() const override { return true; }
    void SendCommand(const QString&) override { ++commands; }
    void SendBytes(const uint8_t*, size_t) override {}
    int commands = 0;
};

class CBenchWindow : public CSkinWindow {
public:
    std::function<void()> probeClicked;

protected:
    void Notify(const QString& type, QWidget* sender) override {
        if (type == QLatin1StringView("click") && sender->objectName() == QLatin1StringView("choose_in1") &&
            probeClicked)
            probeClicked();
    }
};

struct Stats {
    size_t count;
    double median, p99, max;
};

Stats Summarise(std::vector<double> ms) {
    if (ms.empty())
        return {0, 0, 0, 0};
    std::sort(ms.begin(), ms.end());
    return {ms.size(), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back()};
}

// Posts clicks on `key` until `done` and returns how long each took to be handled.
std::vector<double> Probe(CBenchWindow& wnd, QAbstractButton* key, const std::function<bool()>& done) {
    std::vector<double> latencies;
    QElapsedTimer clock;
    clock.start();
    qint64 postedAt = -1;
    wnd.probeClicked = [&] {
        if (postedAt >= 0)
            latencies.push_back((clock.nsecsElapsed() - postedAt) / 1e6);
        postedAt = -1;
    };
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (postedAt >= 0)
            return; // the last click is still waiting
        const QPointF at = key->rect().center();
        const QPointF global = key->mapToGlobal(at);
        postedAt = clock.nsecsElapsed();
        QCoreApplication::postEvent(key, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(key, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    probe.start(25);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    wnd.probeClicked = nullptr;
    return latencies;
}

void Print(const char* what, const Stats& s) {
    std::printf("%-34s %5zu clicks, median %7.3f ms, p99 %7.3f ms, max %7.3f ms\n", what, s.count, s.median,
                s.p99, s.max);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int interval = argc > 1 ? std::atoi(argv[1]) : 20;
    constexpr int kInputs = 144;

    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    CBenchWindow wnd;
    auto* key = wnd.Create(QStringLiteral("main_ui/main_ui_144.xml"))
                    ? wnd.FindControlAs<QAbstractButton>(QStringLiteral("choose_in1"))
                    : nullptr;
    if (!key || !wnd.FindControl(QStringLiteral("edid_in144"))) {
        std::fprintf(stderr, "main_ui_144.xml with choose_in1 and edid_in144 not found in %s\n",
                     XBAR_SKIN_DIR);
        return 1;
    }
    wnd.ShowWindow(true);
    CCountingLink link;
    // The session gives the size; its files stay in a folder of their own.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    CConsoleSession session;
    session.SetMatrixType(matrix::TypeForSize(kInputs));
    CEdidCopy edid(wnd, link, session);
    edid.SetIntervalMs(interval);

    QElapsedTimer idleFor;
    idleFor.start();
    const Stats idle = Summarise(Probe(wnd, key, [&] { return idleFor.elapsed() >= 2000; }));

    for (int i = 1; i <= kInputs; ++i)
        ui::SetSelected(wnd.FindControl(QStringLiteral("edid_in%1").arg(i)), true);
    edid.m_strEdidOutput = QStringLiteral("1");
    QElapsedTimer copyFor;
    copyFor.start();
    edid.CopyEdid();
    const Stats copying = Summarise(Probe(wnd, key, [&] { return !edid.IsCopying(); }));
    const double copySeconds = copyFor.elapsed() / 1000.0;

    std::printf("EDID copy to %d inputs, %d ms between commands: %d commands in %.2f s (paced %.2f s)\n",
                kInputs, interval, link.commands, copySeconds, kInputs * interval / 1000.0);
    Print("click handled, window idle:", idle);
    Print("click handled, during the copy:", copying);
    std::printf("median during the copy / idle:      %.2fx\n",
                idle.median > 0 ? copying.median / idle.median : 0.0);
    // The copy used to pause the window thread for the whole run.
    std::printf("with the window paused for the copy, a click during it would wait up to %.0f s\n",
                kInputs * interval / 1000.0);
    return 0;
}

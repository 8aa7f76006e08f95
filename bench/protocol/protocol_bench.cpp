// Reply throughput through OnLinkData, receive area included, and resident
// memory before and after long floods.
//
//   protocol_bench [megabytes per flood, default 64]
#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include "controls.h"
#include "replyparser.h"
#include "replyview.h"
#include "resourcepath.h"
#include "skinwindow.h"
#include "uiservices.h"

namespace {

class CBenchWindow : public CSkinWindow {
protected:
    void Notify(const QString&, QWidget*) override {}
};

// Counts message boxes instead of opening them: a flood's odd lines raise some.
class CCountingServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString&, const QString&) override { ++boxes; }
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
    long boxes = 0;
};

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Blocks of at most 1024 bytes, the size a reader hands over at once.
std::vector<std::string> MakeBlocks(bool lineEnds) {
    std::vector<std::string> blocks;
    std::string block;
    for (int i = 0; blocks.size() < 64; ++i) {
        std::string piece = "AV: " + std::to_string(i % 144 + 1) + "->" + std::to_string(i % 97 + 1);
        piece += lineEnds ? "\r\n" : " ";
        if (block.size() + piece.size() > 1024) {
            blocks.push_back(block);
            block.clear();
        }
        block += piece;
    }
    return blocks;
}

struct Result {
    double bytesPerSecond;
    long rssKiB;
};

Result Flood(CReplyParser& parser, const CReceiveArea& area, const std::vector<std::string>& blocks,
             size_t totalBytes) {
    size_t sent = 0;
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; sent < totalBytes; ++i) {
        const std::string& b = blocks[i % blocks.size()];
        parser.OnLinkData(b);
        sent += b.size();
        // In the program every block arrives as an event of the UI loop, so
        // the loop runs between blocks; let it run here too.
        if (i % 16 == 15)
            QCoreApplication::processEvents();
    }
    // Until the receive area shows the last block: it appends what arrived
    // together, at most once per turn of the event loop.
    while (area.HasPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QCoreApplication::processEvents();
    std::fprintf(stderr, "  %zu bytes in %.2f s\n", sent, seconds);
    const long rss = ResidentKiB();
    malloc_trim(0);
    std::fprintf(stderr, "  resident %ld KiB, %ld KiB once the allocator returns free pages\n", rss, ResidentKiB());
    return {sent / seconds, rss};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    const size_t total = megabytes << 20;

    auto services = std::make_unique<CCountingServices>();
    CCountingServices& counted = *services;
    CUiServices::Install(std::move(services));
    ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    CBenchWindow wnd;
    if (!wnd.Create(QStringLiteral("main_ui/main_ui_144.xml")) || !wnd.FindControl(QStringLiteral("recv_data"))) {
        std::fprintf(stderr, "layout with recv_data not found in %s\n", XBAR_SKIN_DIR);
        return 1;
    }
    wnd.ShowWindow(true);
    CReplyParser parser;
    CReplyView view(wnd, parser);
    const CReceiveArea& receive = *CReceiveArea::Of(wnd.FindControl(QStringLiteral("recv_data")));

    // 115200 baud, 8N1: ten bits on the wire per byte.
    constexpr double kSerialBytesPerSecond = 115200.0 / 10;
    const auto lines = MakeBlocks(true);
    const auto noLineEnds = MakeBlocks(false);

    // Warm up until the receive area is at its bounds, then measure.
    Flood(parser, receive, lines, 2 << 20);
    const long before = ResidentKiB();
    const Result statusFlood = Flood(parser, receive, lines, total);
    const Result rawFlood = Flood(parser, receive, noLineEnds, total);
    const Result again = Flood(parser, receive, lines, total);

    auto* area = wnd.FindControlAs<QPlainTextEdit>(QStringLiteral("recv_data"));
    std::printf("flood size per run:          %zu MiB in blocks of <= 1024 bytes\n", megabytes);
    std::printf("status-line flood:           %8.2f MB/s (%.0fx a 115200-baud serial link)\n",
                statusFlood.bytesPerSecond / 1e6, statusFlood.bytesPerSecond / kSerialBytesPerSecond);
    std::printf("flood without line ends:     %8.2f MB/s (%.0fx)\n", rawFlood.bytesPerSecond / 1e6,
                rawFlood.bytesPerSecond / kSerialBytesPerSecond);
    std::printf("resident memory:             %ld KiB before, %ld after status flood, %ld after raw flood, "
                "%ld after a second status flood\n",
                before, statusFlood.rssKiB, rawFlood.rssKiB, again.rssKiB);
    std::printf("reception buffer:            %zu bytes pending; receive area %d lines, %d characters\n",
                parser.m_strRxBuffer.size(), area ? area->document()->blockCount() : -1,
                area ? area->document()->characterCount() : -1);
    std::printf("message boxes raised:        %ld (malformed lines of the flood without line ends)\n",
                counted.boxes);
    return 0;
}

// The hand-over of received blocks to the UI thread, and quitting while data flows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "cuihandoff.h"
#include "linktestutil.h"
#include "linktransport.h"
#include "simthread.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

TEST(CUiHandOffTest, ReaderWaitsUntilTheUiThreadTakesItsBlock) {
    std::vector<std::string> handled;
    bool onUiThread = true;
    CUiHandOff handoff([&](std::string block) {
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        handled.push_back(std::move(block));
    });
    std::atomic<bool> returned{false};
    std::thread reader([&] {
        handoff.Deliver("AV: 1->2\r\n");
        returned = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned) << "Deliver must wait for the UI thread";
    ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
    reader.join();
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(handled, std::vector<std::string>{"AV: 1->2\r\n"});

    handoff.Deliver("direct"); // already on the UI thread: no queue, no deadlock
    EXPECT_EQ(handled.back(), "direct");
}

// A message box opened by the handler runs an event loop until the operator
// answers; the reader must read on meanwhile and its next block be handled.
TEST(CUiHandOffTest, ABoxInTheHandlerDoesNotHoldTheReader) {
    std::vector<std::string> handled;
    bool nextHandledWhileBoxOpen = false;
    CUiHandOff handoff([&](std::string block) {
        handled.push_back(block);
        if (block == "malformed")
            nextHandledWhileBoxOpen = WaitUntil([&] { return handled.size() == 2; });
    });
    std::thread reader([&] {
        handoff.Deliver("malformed");
        handoff.Deliver("AV: 3->4\r\n");
    });
    ASSERT_TRUE(WaitUntil([&] { return handled.size() == 2; }));
    reader.join();
    EXPECT_TRUE(nextHandledWhileBoxOpen);
    EXPECT_EQ(handled, (std::vector<std::string>{"malformed", "AV: 3->4\r\n"}));
}

TEST(CUiHandOffTest, CloseDropsPendingBlocksAndReleasesTheReader) {
    int calls = 0;
    CUiHandOff handoff([&](std::string) { ++calls; });
    std::atomic<bool> returned{false};
    std::thread reader([&] {
        handoff.Deliver("pending");
        handoff.Deliver("after close");
        returned = true;
    });
    std::this_thread::sleep_for(20ms); // the reader is now blocked in its first Deliver
    handoff.Close();
    ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
    reader.join();
    EXPECT_EQ(calls, 0);

    bool ran = false;
    handoff.Post([&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

// Counts the hand-over's own events that reach it.
class CEventCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() >= QEvent::User)
            ++count;
        return false;
    }
    int count = 0;
};

// Data that arrives before anybody listens is dropped on the reader's side:
// the reader does not wait for the UI thread and nothing is queued for it.
TEST(CUiHandOffTest, NoHandlerDropsBlocksWithoutWaitingForTheUiThread) {
    CUiHandOff handoff(nullptr);
    CEventCounter counter;
    handoff.installEventFilter(&counter);
    auto returned = std::async(std::launch::async, [&] { handoff.Deliver("early"); });
    EXPECT_EQ(returned.wait_for(2s), std::future_status::ready) << "Deliver waited for the UI thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 0);
}

// A block whose open was replaced while it waited is dropped on the UI thread,
// and its reader is released all the same.
TEST(CUiHandOffTest, BlockNoLongerWantedWhenHandledIsDropped) {
    std::vector<std::string> handled;
    CUiHandOff handoff([&](std::string block) { handled.push_back(std::move(block)); });
    std::atomic<bool> wanted{true};
    auto reader = std::async(std::launch::async, [&] {
        handoff.Deliver("stale", [&] { return wanted.load(); });
        handoff.Deliver("fresh", [] { return true; });
    });
    std::this_thread::sleep_for(20ms); // the first block now waits for the UI thread
    wanted = false;
    ASSERT_TRUE(WaitUntil([&] { return reader.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(handled, std::vector<std::string>{"fresh"});
}

class LinkHandOffTest : public TempDirTest {};

// A flooding matrix: every line arrives whole and in order on the UI thread, and
// closing the hand-over then shutting the link down ends all readers.
TEST_F(LinkHandOffTest, FloodReachesUiThreadInOrderAndShutdownIsPrompt) {
    CSimServer::Options options;
    options.size = 8;
    options.floodRate = 5000;
    CSimThread sim(options);
    WriteFile("app_data.ini", QByteArray("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=") +
                                  QByteArray::number(sim.TcpPort()) + "\n");
    std::string received;
    bool onUiThread = true;
    const auto onThisThread = [&] { onUiThread = onUiThread && QThread::currentThread() == qApp->thread(); };
    CLinkTransport link(QStringLiteral(".\\app_data.ini"));
    QObject::connect(&link, &CLinkTransport::blockReceived, [&](const std::string& block) {
        onThisThread();
        received += block;
    });
    QObject::connect(&link, &CLinkTransport::stateChanged, onThisThread);
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return received.size() > 20000; }, 10s));

    link.Shutdown([] { QCoreApplication::processEvents(); }, 2s);
    EXPECT_EQ(link.ReaderCount(), 0);
    EXPECT_TRUE(onUiThread);
    // Nothing arrives after the shutdown, not even what was read before it.
    const size_t atShutdown = received.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), atShutdown);
    // Whole lines in the simulator's order (input cycles fastest), from wherever
    // the connection joined the flood.
    std::vector<int> sequence;
    size_t at = 0;
    for (size_t end; (end = received.find("\r\n", at)) != std::string::npos; at = end + 2) {
        int in = 0, out = 0;
        ASSERT_EQ(std::sscanf(received.substr(at, end - at).c_str(), "AV: %d->%d", &in, &out), 2)
            << received.substr(at, 40);
        sequence.push_back((out - 1) * 8 + (in - 1));
    }
    ASSERT_GT(sequence.size(), 100u);
    for (size_t i = 1; i < sequence.size(); ++i)
        ASSERT_EQ(sequence[i], (sequence[i - 1] + 1) % 64) << "line " << i;
}

// Quitting as the main window does, with the link open and data flowing: the
// process must end by itself, at once and with success.
TEST(LinkQuitDeathTest, QuitWithDataFlowingEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto quit = []() -> int {
        CSimServer::Options options;
        options.pty = true;
        options.floodRate = 20000;
        CSimThread sim(options);
        QTemporaryDir dir;
        const QString ini = dir.filePath("app_data.ini");
        QFile file(ini);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("[Link]\nLinkStyle=COM\nCOMPORT=COM1\nCOMRATE=115200\n[SerialDevices]\nCOM1=") +
                   QByteArray::fromStdString(sim.PtyPath()) + "\n");
        file.close();
        long long bytes = 0;
        CLinkTransport link(ini);
        QObject::connect(&link, &CLinkTransport::blockReceived,
                         [&](const std::string& block) { bytes += static_cast<long long>(block.size()); });
        link.OpenLink();
        QTimer::singleShot(300, qApp, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        link.Shutdown([] { QCoreApplication::processEvents(); }, 2s);
        return bytes > 0 && link.ReaderCount() == 0 ? 0 : 3;
    };
    EXPECT_EXIT(std::exit(quit()), testing::ExitedWithCode(0), "");
}

// Quitting as the main window does, with data flowing or with the link down and
// retrying: every thread of the link is joined, none is left detached.
struct QuitCase {
    const char* name;
    bool peerUp;
};

class LinkQuitTest : public TempDirTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(LinkQuitTest, ShutdownJoinsEveryLinkThread) {
    CSimServer::Options options;
    options.floodRate = 2000;
    auto sim = std::make_unique<CSimThread>(options);
    const unsigned short port = sim->TcpPort();
    if (!GetParam().peerUp)
        sim.reset(); // nothing listens there any more: refused, then retried
    WriteFile("app_data.ini",
              QByteArray("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=") + QByteArray::number(port) + "\n");
    QCoreApplication::processEvents();
    const int threadsBefore = CountThreads();
    std::atomic<long long> bytes{0};
    CLinkTransport link(QStringLiteral(".\\app_data.ini"));
    QObject::connect(&link, &CLinkTransport::blockReceived,
                     [&](const std::string& block) { bytes += static_cast<long long>(block.size()); });
    link.OpenLink();
    if (GetParam().peerUp)
        ASSERT_TRUE(WaitUntil([&] { return bytes > 4000; }, 10s));
    else
        ASSERT_TRUE(WaitUntil(
            [&] {
                const LinkState state = link.State();
                return state.status == LinkStatus::Down && !state.reason.isEmpty();
            },
            10s));
    ASSERT_GT(CountThreads(), threadsBefore);

    link.Shutdown([] { QCoreApplication::processEvents(); }, 2s);
    EXPECT_EQ(link.ReaderCount(), 0);
    // A joined thread leaves /proc/self/task as soon as the kernel has reaped it.
    EXPECT_TRUE(WaitUntil([&] { return CountThreads() == threadsBefore; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkQuitTest,
                         testing::Values(QuitCase{"DataFlowing", true}, QuitCase{"LinkDownRetrying", false}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// Reliability: many opens in a row leave no thread and no descriptor behind.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "linktestutil.h"
#include "linktransport.h"
#include "simthread.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

class LinkReopenTest : public TempDirTest {};

TEST_F(LinkReopenTest, ThousandOpensPerStyleReturnThreadsAndDescriptors) {
    CSimServer::Options options;
    options.pty = true;
    CSimThread sim(options);
    WriteFile("app_data.ini",
              QByteArray("[SerialDevices]\nCOM1=") + QByteArray::fromStdString(sim.PtyPath()) + "\n");
    // Both counts are taken with the simulator already constructed and before the transport
    // exists. Whatever the simulator holds is therefore in the before and after figures alike, and
    // only the link's own leftovers can make them differ.
    const int threadsBefore = CountThreads();
    const int descriptorsBefore = CountDescriptors();
    constexpr int kOpens = 1000;
    {
        // The inner scope destroys the transport before the counts are compared, so nothing it
        // still owns is counted.
        CLinkTransport link(QStringLiteral(".\\app_data.ini"));
        // The 1000 NET opens come first; the first COM open then replaces a live NET link, so the
        // change of style is covered too.
        for (bool net : {true, false}) {
            link.m_strLinkStyle = net ? QStringLiteral("NET") : QStringLiteral("COM");
            for (int i = 0; i < kOpens; ++i) {
                if (net)
                    link.OpenNetLink(QStringLiteral("127.0.0.1"), QString::number(sim.TcpPort()));
                else
                    link.OpenSerialLink(QStringLiteral("COM1"), QStringLiteral("115200"));
                ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); })) << (net ? "NET " : "COM ") << i;
            }
        }
        link.Shutdown([] {}, 2s);
        EXPECT_EQ(link.ReaderCount(), 0);
    }
    // Polled, not read once, because a finished thread may leave /proc a little later than the
    // shutdown that ended it.
    EXPECT_TRUE(WaitUntil([&] { return CountThreads() == threadsBefore; }))
        << CountThreads() << " threads, " << threadsBefore << " before";
    EXPECT_TRUE(WaitUntil([&] { return CountDescriptors() == descriptorsBefore; }))
        << CountDescriptors() << " descriptors, " << descriptorsBefore << " before";
}

// The matrix keeps sending while the serial port is opened again and again:
// every reopen closes the old port first and comes up, and data keeps flowing.
TEST_F(LinkReopenTest, SerialReopenUnderIncomingData) {
    CSimServer::Options options;
    options.pty = true;
    options.floodRate = 20000;
    CSimThread sim(options);
    WriteFile("app_data.ini",
              QByteArray("[Link]\nLinkStyle=COM\nCOMPORT=COM1\nCOMRATE=115200\n[SerialDevices]\nCOM1=") +
                  QByteArray::fromStdString(sim.PtyPath()) + "\n");
    // Declared before the link, so the string the connected lambda writes to outlives the
    // transport.
    std::string received;
    CLinkTransport link(QStringLiteral(".\\app_data.ini"));
    QObject::connect(&link, &CLinkTransport::blockReceived,
                     [&](const std::string& block) { received += block; });
    for (int i = 0; i < 30; ++i) {
        link.OpenLink();
        ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); })) << "reopen " << i;
    }
    // Down to one reader means that the readers of the 29 earlier opens have ended.
    EXPECT_TRUE(WaitUntil([&] { return link.ReaderCount() == 1; }));
    // Emptied after the last reopen, so the text found next must have been delivered since then.
    received.clear();
    EXPECT_TRUE(WaitUntil([&] { return received.find("\r\nAV: ") != std::string::npos; }));
    link.Shutdown([] { QCoreApplication::processEvents(); }, 2s);
    EXPECT_EQ(link.ReaderCount(), 0);
}

} // namespace

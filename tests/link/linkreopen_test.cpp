// Reliability: many opens in a row leave no thread and no descriptor behind.
#include <gtest/gtest.h>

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
    WriteFile("app_data.ini", QByteArray("[SerialDevices]\nCOM1=") + QByteArray::fromStdString(sim.PtyPath()) + "\n");
    const int threadsBefore = CountThreads();
    const int descriptorsBefore = CountDescriptors();
    constexpr int kOpens = 1000;
    {
        CLinkTransport link(QStringLiteral(".\\app_data.ini"), [](std::string) {}, {});
        for (bool net : {true, false}) {
            link.m_strLinkStyle = net ? QStringLiteral("NET") : QStringLiteral("COM");
            g_bLinkIsNet = net;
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
    EXPECT_TRUE(WaitUntil([&] { return CountThreads() == threadsBefore; }))
        << CountThreads() << " threads, " << threadsBefore << " before";
    EXPECT_TRUE(WaitUntil([&] { return CountDescriptors() == descriptorsBefore; }))
        << CountDescriptors() << " descriptors, " << descriptorsBefore << " before";
}

} // namespace

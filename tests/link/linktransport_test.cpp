// The transport against real peers: loopback TCP sockets and pseudo-terminals.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "linktestutil.h"
#include "linktransport.h"
#include "ptypeer.h"
#include "simthread.h"
#include "tcppeer.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

const QString kIni = QStringLiteral(".\\app_data.ini");

class LinkTransportTest : public TempDirTest {
protected:
    void TearDown() override {
        if (m_pLink)
            m_pLink->Shutdown([] {}, 2s);
        m_pLink.reset();
        TempDirTest::TearDown();
    }

    CLinkTransport& Link(CLinkTransport::DeliverFn deliver = {}) {
        if (!deliver)
            deliver = [this](std::string block) { m_blocks.Add(std::move(block)); };
        m_pLink = std::make_unique<CLinkTransport>(kIni, std::move(deliver),
                                                   [this](const QString& text, const QString&) {
                                                       std::lock_guard lock(m_noticeMutex);
                                                       m_notices << text;
                                                   });
        return *m_pLink;
    }

    void WriteLink(const std::string& lines) { WriteFile("app_data.ini", QByteArray::fromStdString(lines)); }

    std::string NetSettings(unsigned short port, const std::string& ip = "127.0.0.1") {
        return "[Link]\nLinkStyle=NET\nIP=" + ip + "\nPORT=" + std::to_string(port) + "\n";
    }
    std::string ComSettings(const std::string& device) {
        return "[Link]\nLinkStyle=COM\nCOMPORT=COM3\nCOMRATE=9600\n[SerialDevices]\nCOM3=" + device + "\n";
    }

    QStringList Notices() {
        std::lock_guard lock(m_noticeMutex);
        return m_notices;
    }

    std::unique_ptr<CLinkTransport> m_pLink;
    CBlockRecorder m_blocks;
    std::mutex m_noticeMutex;
    QStringList m_notices;
};

TEST_F(LinkTransportTest, SendsAndReceivesOnBothStyles) {
    CSimServer::Options options;
    options.pty = true;
    options.size = 16;
    CSimThread sim(options);
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "NET" : "COM");
        WriteLink(net ? NetSettings(sim.TcpPort()) : ComSettings(sim.PtyPath()));
        CLinkTransport& link = m_pLink ? *m_pLink : Link();
        m_blocks.Clear();
        link.OpenLink();
        ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
        EXPECT_EQ(g_bLinkIsNet.load(), net);

        link.SendCommand(QStringLiteral("3,12,Y"));
        const uint8_t query[] = {'Q', 'I', '.'};
        link.SendBytes(query, sizeof query);
        EXPECT_TRUE(m_blocks.WaitForText("AV: 3->12\r\nQI:YYYYNNNN"));
    }
    EXPECT_TRUE(Notices().isEmpty());
}

// Only "COM" and "NET" count as a style; anything else opens the serial side
// but leaves the link closed for sending.
TEST_F(LinkTransportTest, StyleOtherThanComOrNetNeverSends) {
    struct Case {
        const char* name;
        std::string style;  // the LinkStyle line, or nothing
        bool portConfigured;
    };
    const Case cases[] = {
        {"missing", "", false},
        {"empty", "LinkStyle=\n", false},
        {"lower-case net", "LinkStyle=net\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtyPeer pty;
        std::string ini = "[Link]\n" + c.style + "IP=127.0.0.1\nPORT=1\n";
        if (c.portConfigured)
            ini += "COMPORT=COM3\nCOMRATE=9600\n[SerialDevices]\nCOM3=" + pty.Path() + "\n";
        WriteLink(ini);
        CLinkTransport& link = Link();
        link.OpenLink();
        EXPECT_FALSE(g_bLinkIsNet);
        // The serial open is attempted; it succeeds only when a port is named.
        ASSERT_TRUE(WaitUntil([&] { return link.m_bSerialOpen.load() == c.portConfigured; }));
        if (!c.portConfigured) {
            ASSERT_TRUE(WaitUntil([&] { return link.ReaderCount() == 0; }));
        }
        EXPECT_FALSE(link.IsLinkOpen());
        link.SendCommand(QStringLiteral("Undo."));
        if (c.portConfigured) {
            EXPECT_EQ(pty.Read(1, 100ms), "");
        }
        EXPECT_TRUE(Notices().isEmpty());
        link.Shutdown([] {}, 2s);
    }
}

TEST_F(LinkTransportTest, NetLinkThatCannotConnectStaysClosed) {
    unsigned short refusedPort = 0;
    {
        CTcpPeer closed;  // a port nobody listens on once it is gone
        refusedPort = closed.Port();
    }
    struct Case {
        const char* name;
        std::string ip;
        unsigned short port;
    };
    const Case cases[] = {{"malformed address", "192.168.1", 80},
                          {"not an address", "matrix.local", 80},
                          {"connection refused", "127.0.0.1", refusedPort}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLink(NetSettings(c.port, c.ip));
        CLinkTransport& link = Link();
        link.OpenLink();
        ASSERT_TRUE(WaitUntil([&] { return link.ReaderCount() == 0; }));
        EXPECT_FALSE(g_bTcpConnected);
        EXPECT_FALSE(link.IsLinkOpen());
        link.SendCommand(QStringLiteral("All;"));
        EXPECT_TRUE(Notices().isEmpty());
    }
}

TEST_F(LinkTransportTest, PeerClosingTheConnectionClosesTheLink) {
    CTcpPeer peer;
    WriteLink(NetSettings(peer.Port()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));

    peer.CloseConnection();
    ASSERT_TRUE(WaitUntil([&] { return !link.IsLinkOpen(); }));
    EXPECT_TRUE(WaitUntil([&] { return link.ReaderCount() == 0; }));
    link.SendCommand(QStringLiteral("3,4,Y"));
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(LinkTransportTest, VanishedSerialDeviceClosesTheLink) {
    CPtyPeer pty;
    WriteLink(ComSettings(pty.Path()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));

    pty.Vanish();
    ASSERT_TRUE(WaitUntil([&] { return !link.IsLinkOpen(); }));
    EXPECT_TRUE(WaitUntil([&] { return link.ReaderCount() == 0; }));
    link.SendCommand(QStringLiteral("3,4,Y"));
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(LinkTransportTest, SavingTheSameSerialSettingsAgainReopensThePort) {
    CPtyPeer pty;
    WriteLink(ComSettings(pty.Path()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));

    link.SendCommand(QStringLiteral("5,S"));
    EXPECT_EQ(pty.Read(3), "5,S");
    pty.Write("Save To F5\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("Save To F5\r\n"));
}

// Any open ends the earlier link of either style, so exactly one stays open.
TEST_F(LinkTransportTest, ChangingStyleLeavesExactlyOneLinkOpen) {
    CTcpPeer peer;
    CPtyPeer pty;
    CLinkTransport& link = Link();
    WriteLink(NetSettings(peer.Port()));
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));

    WriteLink(ComSettings(pty.Path()));
    link.OpenLink();
    EXPECT_TRUE(peer.WaitForClose());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));
    EXPECT_FALSE(g_bTcpConnected);
    pty.Write("from serial\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("from serial\r\n"));

    WriteLink(NetSettings(peer.Port()));
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return pty.HungUp(); }));
    EXPECT_FALSE(link.m_bSerialOpen);
    peer.Write("from network\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("from network\r\n"));
    EXPECT_EQ(m_blocks.Joined(), "from serial\r\nfrom network\r\n");
}

// One serial read takes at most 500 bytes; the reader stays behind the hand-over
// while the rest waits, so the block after it is exactly 500 bytes long.
TEST_F(LinkTransportTest, SerialReadTakesAtMost500Bytes) {
    CPtyPeer pty;
    WriteLink(ComSettings(pty.Path()));
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> first{true};
    std::atomic<bool> held{false};
    CLinkTransport& link = Link([&](std::string block) {
        m_blocks.Add(std::move(block));
        if (first.exchange(false)) {
            held = true;
            opened.wait();
        }
    });
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    pty.Write("x");
    ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
    pty.Write(std::string(600, 'a'));
    std::this_thread::sleep_for(200ms);  // let the terminal queue the whole write behind the held reader
    gate.set_value();

    ASSERT_TRUE(WaitUntil([&] { return m_blocks.Joined().size() == 601; }));
    std::vector<std::string> blocks = m_blocks.Blocks();
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], "x");
    EXPECT_EQ(blocks[1].size(), 500u);
    EXPECT_EQ(blocks[1].c_str()[500], '\0');
    for (const std::string& block : blocks)
        EXPECT_LE(block.size(), 500u);
}

TEST_F(LinkTransportTest, BlockEndsAtItsFirstZeroByte) {
    CTcpPeer peer;
    WriteLink(NetSettings(peer.Port()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    peer.Write(std::string("AV:\0 3->5\r\n", 11));
    ASSERT_TRUE(WaitUntil([&] { return !m_blocks.Blocks().empty(); }));
    EXPECT_EQ(m_blocks.Blocks().front(), "AV:");
}

TEST_F(LinkTransportTest, MarkLinkClosedStopsSending) {
    CTcpPeer peer;
    WriteLink(NetSettings(peer.Port()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    link.SendCommand(QStringLiteral("%0911."));
    link.MarkLinkClosed();
    EXPECT_FALSE(link.IsLinkOpen());
    link.SendCommand(QStringLiteral("Undo."));
    EXPECT_EQ(peer.Read(11, 300ms), "%0911.");
}

TEST(SerialDevicePathTest, MapsComNamesThroughSettingsOrDefaults) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("app_data.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SerialDevices]\nCOM2=/dev/ttyUSB0\n");
    file.close();
    struct Case {
        const char* port;
        const char* path;
    };
    const Case cases[] = {{"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyUSB0"}, {"COM10", "/dev/ttyS9"},
                          {"COM11", ""},          {"", ""},                 {"com1", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CLinkTransport::SerialDevicePath(ini, QString::fromLatin1(c.port)), QString::fromLatin1(c.path))
            << c.port;
}

} // namespace

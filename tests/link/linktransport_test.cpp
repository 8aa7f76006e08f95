// The transport against real peers: loopback TCP sockets and pseudo-terminals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <future>
#include <memory>
#include <thread>

#include "linkmessages.h"
#include "linktestutil.h"
#include "linktransport.h"
#include "ptypeer.h"
#include "recorders.h"
#include "simthread.h"
#include "tcppeer.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

const QString kIni = QStringLiteral(".\\app_data.ini");

// Sees each block on its reader thread, before the hand-over: what a test needs
// to hold a reader or to know that one waits for the UI thread.
class CProbedLinkTransport : public CLinkTransport {
public:
    using CLinkTransport::ReaderProbe;
    CProbedLinkTransport(QString iniPath, ReaderProbe probe)
        : CLinkTransport(std::move(iniPath), std::move(probe)) {}
};

class LinkTransportTest : public TempDirTest {
protected:
    void TearDown() override {
        if (m_pLink)
            m_pLink->Shutdown([] {}, 2s);
        m_pLink.reset();
        TempDirTest::TearDown();
    }

    // Blocks and notices as the UI thread receives them.
    CLinkTransport& Link(CProbedLinkTransport::ReaderProbe probe = {}) {
        if (probe)
            m_pLink = std::make_unique<CProbedLinkTransport>(kIni, std::move(probe));
        else
            m_pLink = std::make_unique<CLinkTransport>(kIni);
        QObject::connect(m_pLink.get(), &CLinkTransport::blockReceived,
                         [this](const std::string& block) { m_blocks.Add(block); });
        QObject::connect(m_pLink.get(), &CLinkTransport::noticeRaised,
                         [this](const QString& text, const QString&) { m_notices << text; });
        return *m_pLink;
    }

    void WriteLink(const std::string& lines) { WriteFile("app_data.ini", QByteArray::fromStdString(lines)); }

    // Without reconnection unless asked: a link that fails stays down.
    static std::string Reconnect(bool on) { return on ? "" : "AutoReconnect=0\n"; }
    std::string NetSettings(unsigned short port, const std::string& ip = "127.0.0.1",
                            bool reconnect = false) {
        return "[Link]\nLinkStyle=NET\nIP=" + ip + "\nPORT=" + std::to_string(port) + "\n" +
               Reconnect(reconnect);
    }
    std::string ComSettings(const std::string& device, bool reconnect = false) {
        return "[Link]\nLinkStyle=COM\nCOMPORT=COM3\nCOMRATE=9600\n" + Reconnect(reconnect) +
               "[SerialDevices]\nCOM3=" + device + "\n";
    }

    // Including those a channel's thread posted before now.
    QStringList Notices() {
        QCoreApplication::processEvents();
        return m_notices;
    }

    void ClearNotices() { m_notices.clear(); }

    // Before what the link's receivers use goes away.
    void StopLink() {
        m_pLink->Shutdown([] { QCoreApplication::processEvents(); }, 2s);
        m_pLink.reset();
    }

    // The matrix end of the link of either style, open and connected.
    struct PeerEnd {
        std::function<std::string(size_t, std::chrono::milliseconds)> read;
        std::function<void(const std::string&)> write;
    };
    PeerEnd OpenAgainst(bool net, CTcpPeer& peer, CPtyPeer& pty, CLinkTransport& link) {
        WriteLink(net ? NetSettings(peer.Port()) : ComSettings(pty.Path()));
        link.OpenLink();
        if (net) {
            EXPECT_TRUE(peer.Accept());
        }
        EXPECT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
        if (net)
            return {[&peer](size_t n, std::chrono::milliseconds limit) { return peer.Read(n, limit); },
                    [&peer](const std::string& bytes) { peer.Write(bytes); }};
        return {[&pty](size_t n, std::chrono::milliseconds limit) { return pty.Read(n, limit); },
                [&pty](const std::string& bytes) { pty.Write(bytes); }};
    }

    std::unique_ptr<CLinkTransport> m_pLink;
    CBlockRecorder m_blocks;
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
        EXPECT_EQ(link.IsSerialOpen(), !net);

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
        std::string style; // the LinkStyle line, or nothing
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
        // The serial open is attempted; it succeeds only when a port is named.
        ASSERT_TRUE(WaitUntil([&] { return link.IsSerialOpen() == c.portConfigured; }));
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
        CTcpPeer closed; // a port nobody listens on once it is gone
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
        EXPECT_FALSE(link.IsLinkOpen());
        EXPECT_EQ(link.State().status, LinkStatus::Down);
        link.SendCommand(QStringLiteral("All;"));
        EXPECT_TRUE(Notices().isEmpty());
    }
}

// The far end goes away: the peer closes the connection, or the serial device vanishes.
TEST_F(LinkTransportTest, LosingThePeerClosesTheLink) {
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "NET" : "COM");
        CTcpPeer peer;
        CPtyPeer pty;
        WriteLink(net ? NetSettings(peer.Port()) : ComSettings(pty.Path()));
        CLinkTransport& link = Link();
        link.OpenLink();
        if (net) {
            ASSERT_TRUE(peer.Accept());
        }
        ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));

        if (net)
            peer.CloseConnection();
        else
            pty.Vanish();
        ASSERT_TRUE(WaitUntil([&] { return !link.IsLinkOpen(); }));
        EXPECT_TRUE(WaitUntil([&] { return link.ReaderCount() == 0; }));
        EXPECT_EQ(link.State().status, LinkStatus::Down);
        link.SendCommand(QStringLiteral("3,4,Y"));
        EXPECT_TRUE(Notices().isEmpty());
    }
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
    pty.Write("from serial\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("from serial\r\n"));

    WriteLink(NetSettings(peer.Port()));
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return pty.HungUp(); }));
    EXPECT_FALSE(link.IsSerialOpen());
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
    CLinkTransport& link = Link([&](const std::string&) {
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
    std::this_thread::sleep_for(200ms); // let the terminal queue the whole write behind the held reader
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

// A zero byte is an ordinary byte of the block: nothing after it is lost.
TEST_F(LinkTransportTest, ZeroBytesStayInTheirBlock) {
    CTcpPeer peer;
    WriteLink(NetSettings(peer.Port()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    const std::string sent("X\0\r\nAV: 5->3\r\n\0", 15);
    peer.Write(sent);
    EXPECT_TRUE(m_blocks.WaitForText(sent));
}

// The matrix text "%0911." is sent like any other: the link stays open as long
// as the matrix keeps the connection, and the next command still goes out.
TEST_F(LinkTransportTest, NoTextClosesTheLinkByItself) {
    CTcpPeer peer;
    WriteLink(NetSettings(peer.Port()));
    CLinkTransport& link = Link();
    link.OpenLink();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    link.SendCommand(QStringLiteral("%0911."));
    EXPECT_TRUE(link.IsLinkOpen());
    link.SendCommand(QStringLiteral("Undo."));
    EXPECT_EQ(peer.Read(11), "%0911.Undo.");
    EXPECT_TRUE(Notices().isEmpty());
}

// Pauses the UI thread for real, as EDID copy does between its commands.
class CHoldingServices : public CRecordingServices {
public:
    void Pause(int ms) override {
        CRecordingServices::Pause(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

// The matrix answers every command at once, so an answer waits for the UI
// thread while it is paused; the next command must still leave when it is sent.
TEST_F(LinkTransportTest, CommandsLeaveAtOnceWhileTheUiThreadIsHeld) {
    using Clock = std::chrono::steady_clock;
    constexpr int kPauseMs = 700;
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "NET" : "COM");
        CTcpPeer peer;
        CPtyPeer pty;
        m_blocks.Clear();
        CLinkTransport& link = Link();
        PeerEnd end = OpenAgainst(net, peer, pty, link);
        std::vector<Clock::time_point> arrivals;
        std::thread matrix([&] {
            for (int i = 1; i <= 3; ++i) {
                if (end.read(9, 10s).size() != 9)
                    return;
                arrivals.push_back(Clock::now());
                end.write("EDID Output 7 To Input " + std::to_string(i) + " OK\r\n");
            }
        });
        auto previous = CUiServices::Install(std::make_unique<CHoldingServices>());
        for (int i = 1; i <= 3; ++i) {
            link.SendCommand(QStringLiteral("EDIDM7B%1.").arg(i));
            CUiServices::Instance().Pause(kPauseMs);
        }
        CUiServices::Install(std::move(previous));
        matrix.join();

        ASSERT_EQ(arrivals.size(), 3u);
        // Each command left when it was sent, not when the UI thread came back.
        EXPECT_GE(arrivals[1] - arrivals[0], 500ms);
        EXPECT_GE(arrivals[2] - arrivals[1], 500ms);
        EXPECT_TRUE(m_blocks.WaitForText("Input 3 OK"));
        EXPECT_EQ(m_blocks.Joined(), "EDID Output 7 To Input 1 OK\r\nEDID Output 7 To Input 2 OK\r\n"
                                     "EDID Output 7 To Input 3 OK\r\n");
        StopLink();
    }
}

// A matrix that takes the connection and never reads: the bytes waiting for the
// wire stay bounded, and the failure is told once, not at every later send.
TEST_F(LinkTransportTest, PeerThatNeverReadsGetsABoundedQueueAndOneMessage) {
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "NET" : "COM");
        CTcpPeer peer;
        CPtyPeer pty;
        CLinkTransport& link = Link();
        OpenAgainst(net, peer, pty, link);
        const std::vector<uint8_t> chunk(64 * 1024, 'x');
        int sends = 0;
        // Socket buffers take a few MiB; 64 MiB is far beyond what may wait.
        while (Notices().isEmpty() && sends < 1024) {
            link.SendBytes(chunk.data(), chunk.size());
            ++sends;
        }
        // The serial port itself is fine: the message says the matrix does not take the bytes.
        ASSERT_EQ(Notices(), QStringList{net ? linkmsg::kNetSendFailed : linkmsg::kSerialQueueFull})
            << sends << " sends";
        for (int i = 0; i < 20; ++i)
            link.SendCommand(QStringLiteral("QI."));
        EXPECT_EQ(Notices().size(), 1);
        EXPECT_TRUE(link.IsLinkOpen());
        StopLink(); // before the peer goes away with the bytes it never read
        ClearNotices();
    }
}

TEST_F(LinkTransportTest, StoredPortOutsideTheRangeOpensNoLinkAndSaysWhy) {
    for (const char* port : {"99999", "70000", "0", ""}) {
        SCOPED_TRACE(port);
        WriteLink(std::string("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=") + port + "\n");
        CLinkTransport& link = Link();
        link.OpenLink();
        EXPECT_EQ(link.ReaderCount(), 0);
        EXPECT_FALSE(link.IsLinkOpen());
        EXPECT_EQ(link.State().status, LinkStatus::Down);
        EXPECT_EQ(Notices(), QStringList{linkmsg::kStoredNetPortBad});
        ClearNotices();
    }
}

// A block read before the port was opened again waits for the UI thread, which
// reopens first: that block is dropped, only the new open's data arrives.
TEST_F(LinkTransportTest, BlockOfAnEarlierOpenIsNeverDeliveredAfterAReopen) {
    CPtyPeer pty;
    WriteLink(ComSettings(pty.Path()));
    std::atomic<int> waiting{0};
    CLinkTransport& link = Link([&](const std::string&) { ++waiting; });
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    pty.Write("old\r\n");
    for (int i = 0; i < 5000 && waiting == 0; ++i) // no events processed meanwhile
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(waiting.load(), 1);

    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));
    pty.Write("new\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !m_blocks.Blocks().empty(); }));
    EXPECT_EQ(m_blocks.Blocks(), std::vector<std::string>{"new\r\n"});
    StopLink();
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
    const Case cases[] = {{"COM1", "/dev/ttyS0"},
                          {"COM2", "/dev/ttyUSB0"},
                          {"COM10", "/dev/ttyS9"},
                          {"COM11", ""},
                          {"", ""},
                          {"com1", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CLinkTransport::SerialDevicePath(ini, QString::fromLatin1(c.port)),
                  QString::fromLatin1(c.path))
            << c.port;
}

} // namespace

namespace {

// A matrix reporting line after line, each in a write of its own: the lines
// reach the UI thread gathered into far fewer blocks than lines (a block a
// frame, not a line), every byte once and in order, on either style.
TEST_F(LinkTransportTest, FloodOfShortLinesArrivesGatheredAndInOrder) {
    constexpr int kLines = 120;
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "NET" : "COM");
        CTcpPeer peer;
        CPtyPeer pty;
        m_blocks.Clear();
        CLinkTransport& link = Link();
        PeerEnd end = OpenAgainst(net, peer, pty, link);
        std::string sent;
        for (int i = 1; i <= kLines; ++i)
            sent += "AV: " + std::to_string(i) + "->" + std::to_string(i % 7 + 1) + "\r\n";
        // The UI thread takes blocks meanwhile, as the program's does.
        std::thread matrix([&] {
            for (size_t at = 0; at < sent.size();) {
                const size_t next = sent.find('\n', at) + 1;
                end.write(sent.substr(at, next - at));
                at = next;
                std::this_thread::sleep_for(1ms);
            }
        });
        const bool arrived = m_blocks.WaitForText(sent);
        matrix.join();
        ASSERT_TRUE(arrived);
        EXPECT_EQ(m_blocks.Joined(), sent);
        EXPECT_LT(m_blocks.Blocks().size(), size_t(kLines / 3));
        // A line after a quiet spell is a block of its own.
        std::this_thread::sleep_for(100ms);
        end.write("Save To F5\r\n");
        EXPECT_TRUE(m_blocks.WaitForText(sent + "Save To F5\r\n"));
        EXPECT_EQ(m_blocks.Blocks().back(), "Save To F5\r\n");
        StopLink();
    }
}

} // namespace

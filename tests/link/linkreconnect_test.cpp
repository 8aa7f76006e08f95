// The link's state and its automatic reconnection, against real loopback
// sockets and pseudo-terminals, with a short retry schedule.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "linkmessages.h"
#include "linktestutil.h"
#include "linktransport.h"
#include "ptypeer.h"
#include "simthread.h"
#include "tcppeer.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

const QString kIni = QStringLiteral(".\\app_data.ini");
const QString kRefused = linkmsg::kReasonRefused;
const QString kPeerClosed = linkmsg::kReasonPeerClosed;
const QString kNoDevice = linkmsg::kReasonNoDevice;

// A listener whose accept queue is full: the kernel drops further SYNs, so a
// connect to it hears nothing at all, as on a network that swallows packets.
class CSilentListener {
public:
    CSilentListener() {
        m_nListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(m_nListener, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(m_nListener, 0);
        ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_nPort = ntohs(addr.sin_port);
        for (int& filler : m_fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&addr), len);
        }
    }
    ~CSilentListener() {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_nListener);
    }
    unsigned short Port() const { return m_nPort; }

private:
    int m_nListener = -1;
    int m_fillers[2] = {-1, -1};
    unsigned short m_nPort = 0;
};

class LinkReconnectTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        m_pLink = std::make_unique<CLinkTransport>(kIni);
        QObject::connect(m_pLink.get(), &CLinkTransport::blockReceived,
                         [this](const std::string& block) { m_blocks.Add(block); });
        QObject::connect(m_pLink.get(), &CLinkTransport::noticeRaised,
                         [this](const QString& text, const QString&) { m_notices << text; });
        QObject::connect(m_pLink.get(), &CLinkTransport::stateChanged,
                         [this](const LinkState& state) { m_states.push_back(state); });
        LinkOptions options;
        options.retrySchedule = {20ms, 40ms};
        m_pLink->SetOptions(options);
    }
    void TearDown() override {
        m_pLink->Shutdown([] {}, 2s);
        m_pLink.reset();
        TempDirTest::TearDown();
    }

    // Including what a channel's thread posted before now.
    std::vector<LinkState> States() {
        QCoreApplication::processEvents();
        return m_states;
    }
    int CountStates(LinkStatus status, const QString& reason = {}) {
        int n = 0;
        for (const LinkState& state : States())
            n += state.status == status && (reason.isEmpty() || state.reason == reason);
        return n;
    }
    QStringList Notices() {
        QCoreApplication::processEvents();
        return m_notices;
    }
    void WriteNet(unsigned short port) {
        WriteFile("app_data.ini",
                  QByteArray("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=") + QByteArray::number(port) + "\n");
    }
    static unsigned short RefusingPort() {
        CTcpPeer gone;
        return gone.Port();
    }

    std::unique_ptr<CLinkTransport> m_pLink;
    CBlockRecorder m_blocks;
    std::vector<LinkState> m_states;
    QStringList m_notices;
};

TEST_F(LinkReconnectTest, TcpStateThroughRefusedOpenConnectPeerCloseAndReconnect) {
    const unsigned short port = RefusingPort();
    WriteNet(port);
    CLinkTransport& link = *m_pLink;
    link.OpenLink();
    // Nobody listens: down with the reason, and tried again and again.
    ASSERT_TRUE(WaitUntil([&] { return CountStates(LinkStatus::Down, kRefused) >= 2; }));
    EXPECT_EQ(States().front().status, LinkStatus::Connecting);
    EXPECT_FALSE(link.IsLinkOpen());
    link.SendCommand(QStringLiteral("Undo.")); // typed while down: not kept for later

    auto peer = std::make_unique<CTcpPeer>(port);
    ASSERT_TRUE(peer->Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    EXPECT_EQ(link.State(), (LinkState{LinkStatus::Connected, {}}));
    link.SendCommand(QStringLiteral("All;"));
    EXPECT_EQ(peer->Read(9, 300ms), "All;");

    // The matrix closes the connection: down for that reason, then up again.
    const size_t before = States().size();
    peer->CloseConnection();
    ASSERT_TRUE(peer->Accept());
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    const std::vector<LinkState> states = States();
    ASSERT_GE(states.size(), before + 3);
    EXPECT_EQ(states[before], (LinkState{LinkStatus::Down, linkmsg::kReasonPeerClosed}));
    EXPECT_EQ(states[before + 1].status, LinkStatus::Connecting);
    EXPECT_EQ(states.back().status, LinkStatus::Connected);
    peer->Write("AV: 2->3\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("AV: 2->3\r\n"));
    EXPECT_TRUE(Notices().isEmpty()) << "retries tell the operator nothing";
}

// The serial device goes away (adapter pulled) and comes back under the same name.
TEST_F(LinkReconnectTest, SerialDeviceThatComesBackIsReopened) {
    const QString device = Path("matrix.pty");
    auto pty = std::make_unique<CPtyPeer>();
    ASSERT_TRUE(QFile::link(QString::fromStdString(pty->Path()), device));
    WriteFile("app_data.ini", "[Link]\nLinkStyle=COM\nCOMPORT=COM3\nCOMRATE=9600\n[SerialDevices]\nCOM3=" +
                                  device.toUtf8() + "\n");
    CLinkTransport& link = *m_pLink;
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));

    pty->Vanish();
    ASSERT_TRUE(QFile::remove(device));
    ASSERT_TRUE(WaitUntil([&] { return CountStates(LinkStatus::Down, kNoDevice) >= 1; })) << [&] {
        std::string all;
        for (const LinkState& s : States())
            all += std::to_string(int(s.status)) + " " + s.reason.toStdString() + "\n";
        return all;
    }();
    EXPECT_FALSE(link.IsLinkOpen());

    pty = std::make_unique<CPtyPeer>();
    ASSERT_TRUE(QFile::link(QString::fromStdString(pty->Path()), device));
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen(); }));
    EXPECT_EQ(link.State().status, LinkStatus::Connected);
    link.SendCommand(QStringLiteral("Undo."));
    EXPECT_EQ(pty->Read(5), "Undo.");
    pty->Write("Undo OK.\r\n");
    EXPECT_TRUE(m_blocks.WaitForText("Undo OK.\r\n"));
}

// Saving other settings ends the old link's retries at once.
TEST_F(LinkReconnectTest, OpeningOtherSettingsStopsTheOldRetries) {
    const unsigned short port = RefusingPort();
    WriteNet(port);
    CLinkTransport& link = *m_pLink;
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return CountStates(LinkStatus::Down, kRefused) >= 1; }));

    CPtyPeer pty;
    WriteFile("app_data.ini", QByteArray("[Link]\nLinkStyle=COM\nCOMPORT=COM3\n[SerialDevices]\nCOM3=") +
                                  QByteArray::fromStdString(pty.Path()) + "\n");
    link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.ReaderCount() == 1; }));
    CTcpPeer late(port);
    EXPECT_FALSE(late.Accept(300ms)) << "the old link still tries to connect";
    EXPECT_EQ(link.State().status, LinkStatus::Connected);
}

TEST_F(LinkReconnectTest, AutoReconnectKeyTurnsReconnectionOff) {
    struct Case {
        const char* line;
        bool on;
    };
    const Case cases[] = {{"", true}, {"AutoReconnect=1\n", true}, {"AutoReconnect=0\n", false}};
    const unsigned short port = RefusingPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile("app_data.ini", QByteArray("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=") +
                                      QByteArray::number(port) + "\n" + c.line);
        m_pLink->OpenLink();
        EXPECT_EQ(m_pLink->Options().autoReconnect, c.on);
        if (!c.on) {
            // As before: one attempt, then the link stays down and its thread ends.
            EXPECT_TRUE(WaitUntil([&] { return m_pLink->ReaderCount() == 0; }));
            EXPECT_EQ(m_pLink->State(), (LinkState{LinkStatus::Down, linkmsg::kReasonRefused}));
        }
    }
}

// An open link is only "open" until the matrix sends something; a port with
// nothing attached, or a peer that accepts and never answers, stays there.
TEST_F(LinkReconnectTest, OpenLinkIsAnsweredOnlyOnceTheMatrixSends) {
    CSimServer::Options options;
    options.pty = true;
    options.size = 8;
    // Two simulators: a matrix reports every change on all its ports, so the
    // TCP case's switch would already wait on a shared pseudo-terminal.
    CSimThread sim(options);
    CSimThread simPty(options);
    CTcpPeer silent;
    CPtyPeer empty;
    struct Case {
        const char* name;
        std::string settings;
        CTcpPeer* tcp; // the silent far ends; neither for the simulator
        CPtyPeer* pty;
    };
    const std::string com = "[Link]\nLinkStyle=COM\nCOMPORT=COM3\nCOMRATE=9600\n[SerialDevices]\nCOM3=";
    const std::string net = "[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=";
    const Case cases[] = {
        {"silent TCP peer", net + std::to_string(silent.Port()) + "\n", &silent, nullptr},
        {"empty pseudo-terminal", com + empty.Path() + "\n", nullptr, &empty},
        {"simulator over TCP", net + std::to_string(sim.TcpPort()) + "\n", nullptr, nullptr},
        {"simulator over a pseudo-terminal", com + simPty.PtyPath() + "\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("app_data.ini", QByteArray::fromStdString(c.settings));
        CLinkTransport& link = *m_pLink;
        link.OpenLink();
        if (c.tcp) {
            ASSERT_TRUE(c.tcp->Accept());
        }
        // The channel opens, then reports its state: wait for both.
        ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.State().status == LinkStatus::Connected; }));
        EXPECT_EQ(link.State(), (LinkState{LinkStatus::Connected, {}}));
        EXPECT_FALSE(link.LastAnswer().isValid());

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        link.SendCommand(QStringLiteral("1,2,Y"));
        if (c.tcp || c.pty) {
            // The command reached the far end; nothing came back.
            EXPECT_EQ(c.tcp ? c.tcp->Read(5) : c.pty->Read(5), "1,2,Y");
            EXPECT_EQ(link.State().status, LinkStatus::Connected);
            EXPECT_TRUE(link.IsLinkOpen()) << "sends go on as before";
            continue;
        }
        ASSERT_TRUE(WaitUntil([&] { return link.State().status == LinkStatus::Answered; }));
        EXPECT_TRUE(m_blocks.WaitForText("AV: 1->2\r\n"));
        EXPECT_GE(link.LastAnswer(), before);
        EXPECT_LE(link.LastAnswer(), QDateTime::currentDateTime().addSecs(1));
        // A new open starts without an answer again.
        link.OpenLink();
        ASSERT_TRUE(WaitUntil([&] { return link.IsLinkOpen() && link.State().status == LinkStatus::Connected; }));
        EXPECT_FALSE(link.LastAnswer().isValid());
    }
}

// A connect that hears nothing gives up after its own time and is tried again,
// instead of waiting for the system's two minutes.
TEST_F(LinkReconnectTest, SilentNetworkTimesOutTheConnect) {
    CSilentListener silent;
    LinkOptions options = m_pLink->Options();
    options.connectTimeout = 200ms;
    m_pLink->SetOptions(options);
    WriteNet(silent.Port());
    m_pLink->OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return CountStates(LinkStatus::Down, linkmsg::kReasonConnectTimedOut) >= 2; }));
    EXPECT_FALSE(m_pLink->IsLinkOpen());
    EXPECT_TRUE(Notices().isEmpty());
    EXPECT_EQ(LinkOptions{}.connectTimeout, 5s);
}

// A matrix that vanished without closing is noticed by TCP keep-alive.
TEST_F(LinkReconnectTest, KeepAliveIsOnForTheConnection) {
    struct Case {
        int idle, interval, count;
    };
    for (const Case& c : {Case{10, 5, 4}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.idle);
        LinkOptions options = m_pLink->Options();
        options.keepAliveIdleS = c.idle;
        options.keepAliveIntervalS = c.interval;
        options.keepAliveCount = c.count;
        m_pLink->SetOptions(options);
        CTcpPeer peer;
        WriteNet(peer.Port());
        m_pLink->OpenLink();
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(WaitUntil([&] { return m_pLink->IsLinkOpen(); }));
        EXPECT_EQ(m_pLink->KeepAliveInUse(), (std::vector<int>{1, c.idle, c.interval, c.count}));
    }
    EXPECT_EQ(LinkOptions{}.keepAliveIdleS + LinkOptions{}.keepAliveIntervalS * LinkOptions{}.keepAliveCount,
              30);
}

} // namespace

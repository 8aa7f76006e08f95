// The remote-control server end to end: the console's session linked to the
// simulator program, clients on loopback that read as the common Videohub
// clients do.
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <csignal>
#include <memory>
#include <signal.h>

#include "cinifile.h"
#include "consolesession.h"
#include "croutingstate.h"
#include "protectedoutputs.h"
#include "remoteclient.h"
#include "remoteserver.h"
#include "simulatortest.h"
#include "videohubclient.h"

namespace {

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class RemoteServerTest : public SimulatorTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        StartSimulator({"--size", "8", "--stdin"});
        CIniFile app("./app_data.ini");
        app.WriteString("AllUser", "op1", "x");
        app.WriteString("AllUser", "op2", "x");
        // op1 may not use input 8 nor output 5.
        CIniFile("./permit_set_in.ini").WriteString("Per", "op1", "11111110");
        CIniFile("./permit_set_out.ini").WriteString("Per", "op1", "11110111");
        Set("Enabled", "1");
        Set("Bind", "127.0.0.1");
        m_port = FreePort();
        Set("Port", QString::number(m_port));
        Set("Account", "op1");
    }
    void TearDown() override {
        m_server.reset();
        if (m_session)
            m_session->Shutdown(2000);
        m_session.reset();
        SimulatorTest::TearDown();
    }
    static void Set(const char* key, const QString& value) {
        CIniFile("./app_data.ini").WriteString("Remote", key, value);
    }
    // The operator's session (signed in as the administrator) with its link
    // up, and the server started from the settings.
    void Serve() {
        m_session = std::make_unique<CConsoleSession>();
        m_session->SetMatrixType("8*8");
        m_session->SignIn("admin");
        QObject::connect(m_session.get(), &CConsoleSession::bytesSent,
                         [this](const QByteArray& bytes) { m_wire << bytes; });
        m_session->OpenLink();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_session->IsLinkOpen(); }, 5000));
        m_server = std::make_unique<CRemoteServer>(*m_session, "./app_data.ini");
        QObject::connect(
            m_server.get(), &CRemoteServer::logged,
            [this](const QString& origin, const QString& text) { m_log << origin + " " + text; });
        ASSERT_TRUE(m_server->Start());
    }
    std::unique_ptr<VideohubClient> Client() {
        auto client = std::make_unique<VideohubClient>(m_port);
        EXPECT_TRUE(client->Connected());
        EXPECT_TRUE(client->Next("END PRELUDE:").has_value());
        return client;
    }
    bool Logged(const QString& text) {
        return QTest::qWaitFor([&] { return m_log.join('\n').contains(text); }, 5000);
    }

    quint16 m_port = 0;
    std::unique_ptr<CConsoleSession> m_session;
    std::unique_ptr<CRemoteServer> m_server;
    QByteArrayList m_wire;
    QStringList m_log;
};

TEST_F(RemoteServerTest, PreludeAnswersAndDumps) {
    Serve();
    // A route the matrix reported before the client came is in its prelude.
    m_sim.write("4,7,Y\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_session->Routing()->Model().Output(7).input == 4; }, 5000));
    m_session->Protected().Protect(2, "admin");

    VideohubClient client(m_port);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Next("END PRELUDE:"));
    EXPECT_EQ(client.Headers(), (QStringList{"PROTOCOL PREAMBLE:", "VIDEOHUB DEVICE:", "INPUT LABELS:",
                                             "OUTPUT LABELS:", "VIDEO OUTPUT LOCKS:", "VIDEO OUTPUT ROUTING:",
                                             "CONFIGURATION:", "END PRELUDE:"}));
    client.Skip();
    client.Send("VIDEOHUB DEVICE:\n\n");
    ASSERT_TRUE(client.Next("ACK"));
    const auto device = client.Next("VIDEOHUB DEVICE:");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->lines.contains("Device present: true"));
    EXPECT_TRUE(device->lines.contains("Video inputs: 8"));
    EXPECT_TRUE(device->lines.contains("Video outputs: 8"));

    client.Send("VIDEO OUTPUT ROUTING:\r\n\r\nVIDEO OUTPUT LOCKS:\n\n\nPING:\n\n");
    const auto routing = client.Next("VIDEO OUTPUT ROUTING:");
    ASSERT_TRUE(routing);
    EXPECT_TRUE(routing->lines.contains("6 3")) << routing->lines.join('|').toStdString();
    const auto locks = client.Next("VIDEO OUTPUT LOCKS:");
    ASSERT_TRUE(locks);
    EXPECT_EQ(locks->lines.value(1), "1 L");
    EXPECT_EQ(locks->lines.value(0), "0 U");
    EXPECT_TRUE(client.Next("ACK"));
    EXPECT_FALSE(client.SawCr());
}

// A client's route is taken at once and reaches every client when the
// matrix reports it; so does a change made at the matrix's front panel.
TEST_F(RemoteServerTest, RoutesReachEveryClientWhenTheMatrixReportsThem) {
    Serve();
    auto first = Client();
    auto second = Client();
    first->Send("VIDEO OUTPUT ROUTING:\n1 2\n3 2\n\n");
    ASSERT_TRUE(first->Next("ACK"));
    for (VideohubClient* client : {first.get(), second.get()}) {
        const auto update = client->Next("VIDEO OUTPUT ROUTING:");
        ASSERT_TRUE(update);
        // Both outputs in one block: reports within the gathering time go out together.
        EXPECT_EQ(update->lines, (QStringList{"1 2", "3 2"}));
    }
    // The switch is put down to the client, with the paced keyboard forms on the wire.
    EXPECT_EQ(m_session->Routing()->Model().Output(2).user, "remote (127.0.0.1)");
    EXPECT_EQ(m_wire, QByteArrayList{"3,2,3,4,Y"});
    EXPECT_TRUE(Logged("remote (127.0.0.1) remote route 3->2, 3->4 (account op1)"));

    m_sim.write("6,1~3,Y\n");
    for (VideohubClient* client : {first.get(), second.get()}) {
        const auto update = client->Next("VIDEO OUTPUT ROUTING:");
        ASSERT_TRUE(update);
        EXPECT_EQ(update->lines, (QStringList{"0 5", "1 5", "2 5"}));
    }
}

// Whatever cannot be switched is refused whole: NAK, and not one byte to the matrix.
TEST_F(RemoteServerTest, RefusedRequestsAreNakedWithNothingOnTheWire) {
    Serve();
    auto client = Client();
    auto other = Client();
    m_session->Protected().Protect(3, "admin");
    const auto lock = other->Next("VIDEO OUTPUT LOCKS:");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->lines, QStringList{"2 L"});
    m_wire.clear();
    const struct {
        const char* why;
        QByteArray request;
    } cases[] = {
        {"protected output", "VIDEO OUTPUT ROUTING:\n0 0\n2 0\n\n"},
        {"withheld output", "VIDEO OUTPUT ROUTING:\n4 0\n\n"},
        {"withheld input", "VIDEO OUTPUT ROUTING:\n0 7\n\n"},
        {"output out of range", "VIDEO OUTPUT ROUTING:\n8 0\n\n"},
        {"malformed line", "VIDEO OUTPUT ROUTING:\n0 0\n1 x\n\n"},
        {"label change", "INPUT LABELS:\n0 Cam\n\n"},
        {"lock change", "VIDEO OUTPUT LOCKS:\n0 L\n\n"},
        {"unknown block", "SERIAL PORT ROUTING:\n\n"},
        {"invalid UTF-8", "PING:\xc3\n\n"},
        {"line over 1 KiB", "VIDEO OUTPUT ROUTING:\n" + QByteArray(1100, '1') + " 1\n\n"},
    };
    for (const auto& c : cases) {
        client->Send(c.request + "PING:\n\n");
        const auto answer = client->Next("NAK");
        EXPECT_TRUE(answer) << c.why;
        // The ping after it is answered in turn: the NAK was this request's.
        EXPECT_TRUE(client->Rest().isEmpty() || client->Rest().front().header == "ACK") << c.why;
        ASSERT_TRUE(client->Next("ACK")) << c.why;
    }
    QTest::qWait(150);
    EXPECT_TRUE(m_wire.isEmpty()) << m_wire.join("|").constData();
    EXPECT_TRUE(Logged("remote route 1->1, 1->3 refused: outputs protected (account op1)"));
    EXPECT_TRUE(Logged("remote route 1->5 refused: outputs withheld from the account (account op1)"));
    EXPECT_TRUE(Logged("remote change of INPUT LABELS: refused"));
    // The other client saw no routing change.
    for (const auto& block : other->Rest())
        EXPECT_NE(block.header, "VIDEO OUTPUT ROUTING:");
}

TEST_F(RemoteServerTest, WithoutAnAccountClientsOnlyLook) {
    struct Case {
        const char* account;
    } cases[] = {{""}, {"admin"}, {"nobody"}};
    for (const auto& c : cases) {
        Set("Account", c.account);
        m_log.clear();
        if (!m_server)
            Serve();
        else
            ASSERT_TRUE(m_server->Start());
        auto client = Client();
        m_wire.clear();
        client->Send("VIDEO OUTPUT ROUTING:\n0 0\n\n");
        EXPECT_TRUE(client->Next("NAK")) << c.account;
        EXPECT_TRUE(Logged("refused: read-only")) << c.account;
        EXPECT_TRUE(m_wire.isEmpty()) << c.account;
    }
}

TEST_F(RemoteServerTest, TooManyRoutesWaitingAreNaked) {
    Serve();
    auto client = Client();
    // Eight scattered routes with several inputs go out four to a paced
    // command: two such blocks (2×8 routes) wait, a third is too many.
    const QByteArray block = "VIDEO OUTPUT ROUTING:\n0 1\n1 2\n2 1\n3 2\n4 1\n5 2\n6 1\n7 2\n\n";
    Set("Account", "op2");
    ASSERT_TRUE(m_server->Start());
    client = Client();
    client->Send(block + block + block);
    ASSERT_TRUE(client->Next("ACK"));
    ASSERT_TRUE(client->Next("ACK"));
    EXPECT_TRUE(client->Next("NAK"));
    EXPECT_TRUE(Logged("refused: more than 16 routes waiting"));
    // Once the pacing has sent them, routes are taken again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_session->IsSending(); }, 5000));
    client->Send(block);
    EXPECT_TRUE(client->Next("ACK"));
}

// Bad clients are closed or refused; the others carry on.
TEST_F(RemoteServerTest, BadClientsAreClosedAndTheOthersCarryOn) {
    Set("MaxClients", "3");
    Serve();
    auto good = Client();

    // A client that stops reading while asking for ever more.
    auto sleeper = std::make_unique<QTcpSocket>();
    sleeper->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    sleeper->connectToHost("127.0.0.1", m_port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeper->state() == QAbstractSocket::ConnectedState; }));
    QByteArray flood;
    for (int i = 0; i < 4000; ++i)
        flood += "INPUT LABELS:\n\nOUTPUT LABELS:\n\n";
    sleeper->write(flood);
    // The window's clients keep being answered meanwhile.
    good->Send("PING:\n\n");
    EXPECT_TRUE(good->Next("ACK"));
    EXPECT_TRUE(Logged("remote client disconnected: more than 256 KiB behind in reading"));

    // 64 KiB without a line end.
    VideohubClient talker(m_port);
    ASSERT_TRUE(talker.Connected());
    talker.Send(QByteArray(70 * 1024, 'a'));
    EXPECT_TRUE(talker.Closed());
    EXPECT_TRUE(Logged("bytes without a line end"));

    good->Send("PING:\n\n");
    EXPECT_TRUE(good->Next("ACK"));

    // Beyond MaxClients.
    auto second = Client();
    auto third = Client();
    VideohubClient fourth(m_port);
    EXPECT_TRUE(fourth.Closed());
    EXPECT_FALSE(fourth.Next("END PRELUDE:", 100));
    EXPECT_TRUE(Logged("remote (127.0.0.1) remote client refused: already 3 clients"));
    EXPECT_EQ(m_server->Clients().size(), 3);

    // Outside AllowFrom.
    Set("AllowFrom", "10.0.0.0/8, 192.168.1.7");
    ASSERT_TRUE(m_server->Start());
    VideohubClient outsider(m_port);
    EXPECT_TRUE(outsider.Closed());
    EXPECT_TRUE(Logged("remote client refused: not in AllowFrom"));
    Set("AllowFrom", "10.0.0.0/8, 127.0.0.1");
    ASSERT_TRUE(m_server->Start());
    auto insider = Client();
    insider->Send("PING:\n\n");
    EXPECT_TRUE(insider->Next("ACK"));
}

TEST_F(RemoteServerTest, LinkDownSaysTheDeviceIsGoneAndNaksRoutes) {
    Serve();
    auto client = Client();
    m_sim.terminate();
    m_sim.waitForFinished(5000);
    const auto gone = client->Next("VIDEOHUB DEVICE:");
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->lines.contains("Device present: false"));
    client->Send("VIDEO OUTPUT ROUTING:\n0 0\n\n");
    EXPECT_TRUE(client->Next("NAK"));
    EXPECT_TRUE(Logged("refused: link down"));
}

} // namespace

namespace {

// The program with no window: a gateway between Videohub clients and the
// matrix, ended by SIGTERM like a service.
TEST_F(RemoteServerTest, HeadlessProgramServesAndEndsOnSigterm) {
    QProcess desk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    desk.setProcessEnvironment(env);
    desk.start(QStringLiteral(XBAR_RUNTIME_DIR "/xbar_desk"),
               {"--headless", "--workdir", m_dir.path(), "--size", "8"});
    ASSERT_TRUE(desk.waitForStarted(5000));
    QByteArray said;
    const auto saw = [&](const char* text) {
        return QTest::qWaitFor(
            [&] {
                said += desk.readAllStandardError();
                return said.contains(text);
            },
            10000);
    };
    ASSERT_TRUE(saw("remote control listening on 127.0.0.1:")) << said.constData();
    ASSERT_TRUE(saw("link open")) << said.constData();

    VideohubClient client(m_port);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Next("END PRELUDE:"));
    client.Send("VIDEO OUTPUT ROUTING:\n0 1\n\n");
    ASSERT_TRUE(client.Next("ACK"));
    const auto update = client.Next("VIDEO OUTPUT ROUTING:");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->lines, QStringList{"0 1"});
    EXPECT_TRUE(saw("remote (127.0.0.1) remote route 2->1 (account op1)")) << said.constData();

    ::kill(pid_t(desk.processId()), SIGTERM);
    ASSERT_TRUE(desk.waitForFinished(10000));
    EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desk.exitCode(), 0);
    EXPECT_TRUE(client.Closed());
    const QByteArray log = ReadFile("activity.log");
    EXPECT_TRUE(log.contains("remote route 2->1 (account op1)"));
    EXPECT_TRUE(log.contains("program ended"));
    // The matrix's report of the client's route is put down to the client.
    EXPECT_TRUE(log.contains("remote (127.0.0.1)"));
}

TEST(HeadlessOptions, MisuseIsRefusedWithTheUsage) {
    const QStringList cases[] = {{"--headless", "--size", "7"}, {"--size", "8"}, {"--headless", "--size"}};
    for (const QStringList& arguments : cases) {
        QProcess desk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        desk.setProcessEnvironment(env);
        desk.start(QStringLiteral(XBAR_RUNTIME_DIR "/xbar_desk"),
                   arguments + QStringList{"--workdir", QDir::tempPath() + "/xbar-headless-misuse"});
        ASSERT_TRUE(desk.waitForFinished(10000));
        EXPECT_EQ(desk.exitCode(), 2) << arguments.join(' ').toStdString();
    }
    QProcess help;
    help.start(QStringLiteral(XBAR_RUNTIME_DIR "/xbar_desk"), {"--help"});
    ASSERT_TRUE(help.waitForFinished(10000));
    const QByteArray text = help.readAllStandardOutput();
    EXPECT_TRUE(text.contains("--headless"));
    EXPECT_TRUE(text.contains("--size N"));
}

} // namespace

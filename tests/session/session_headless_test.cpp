// The console's session on its own, against the simulator program: no
// window, no widget library, a QCoreApplication only. What a remote interface
// or a program without a display drives: TAKE, ALL, 1:1, scenes, protections,
// labels, and what another controller changes arriving as a signal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "channellabels.h"
#include "cinifile.h"
#include "consolesession.h"
#include "croutingstate.h"
#include "protectedoutputs.h"
#include "settingsfiles.h"

namespace {

constexpr int kWaitMs = 5000;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_sim.setProgram(QStringLiteral(XBAR_RUNTIME_DIR "/matrix-sim"));
        m_sim.setArguments({"--port", "0", "--size", "16"});
        m_sim.start();
        ASSERT_TRUE(m_sim.waitForStarted(kWaitMs));
        QByteArray banner;
        while (!banner.contains('\n') && m_sim.waitForReadyRead(kWaitMs))
            banner += m_sim.readAllStandardOutput();
        ASSERT_TRUE(banner.startsWith("TCP 127.0.0.1:")) << banner.constData();
        m_nPort = banner.mid(14, banner.indexOf('\n') - 14).trimmed().toUShort();
        CIniFile ini(settingsfiles::kAppData);
        ASSERT_TRUE(ini.WriteString(settingsfiles::kLinkSection, settingsfiles::kLinkStyleKey, "NET"));
        ASSERT_TRUE(ini.WriteString(settingsfiles::kLinkSection, settingsfiles::kIpKey, "127.0.0.1"));
        ASSERT_TRUE(
            ini.WriteString(settingsfiles::kLinkSection, settingsfiles::kPortKey, QString::number(m_nPort)));
    }
    void TearDown() override {
        if (m_session)
            m_session->Shutdown(2000);
        m_session.reset();
        m_sim.terminate();
        m_sim.waitForFinished(kWaitMs);
        QDir::setCurrent(m_oldCwd);
    }

    CConsoleSession& Open(const QString& user) {
        m_session = std::make_unique<CConsoleSession>();
        m_session->SignIn(user);
        m_session->SetMatrixType(QStringLiteral("16*16"));
        m_session->OpenLink();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_session->IsLinkOpen(); }, kWaitMs));
        return *m_session;
    }
    const routing::OutputState& Output(int out) { return m_session->Routing()->Model().Output(out); }
    // True once the matrix has reported every output of `outputs` on `input`.
    bool Reported(int input, std::initializer_list<int> outputs) {
        return QTest::qWaitFor(
            [&] {
                for (int out : outputs)
                    if (Output(out).input != input)
                        return false;
                return true;
            },
            kWaitMs);
    }

    QTemporaryDir m_dir;
    QString m_oldCwd;
    QProcess m_sim;
    quint16 m_nPort = 0;
    std::unique_ptr<CConsoleSession> m_session;
};

// What the console sends goes out paced, and the matrix's report of it is put
// down to the origin the TAKE named.
TEST_F(SessionTest, TakeAllAndOneToOneReachTheMatrixAndAreKnownByTheirOrigin) {
    CConsoleSession& session = Open("admin");
    QSignalSpy sent(&session, &CConsoleSession::takeSent);

    ASSERT_TRUE(session.Take(3, {5}, "admin").Sent());
    ASSERT_TRUE(Reported(3, {5}));
    EXPECT_EQ(Output(5).cause, routing::Cause::Console);
    EXPECT_EQ(Output(5).user, "admin");

    // Scattered outputs: groups of four pairs with their rest between.
    ASSERT_TRUE(session.Take(2, {10, 1, 3, 6, 8, 12}, "remote (10.0.0.5)").Sent());
    EXPECT_TRUE(session.IsSending());
    ASSERT_TRUE(Reported(2, {1, 3, 6, 8, 10, 12}));
    EXPECT_EQ(Output(12).user, "remote (10.0.0.5)");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(1).at(1).value<QList<int>>(), (QList<int>{1, 3, 6, 8, 10, 12}));

    // ALL spares a protected output, 1:1 likewise.
    ASSERT_TRUE(session.Protected().Protect(7, "admin"));
    ASSERT_TRUE(session.TakeAll(4, "admin").Sent());
    ASSERT_TRUE(Reported(4, {1, 2, 6, 8, 16}));
    EXPECT_NE(Output(7).input, 4);
    ASSERT_TRUE(session.OneToOne("admin").Sent());
    ASSERT_TRUE(Reported(16, {16}));
    ASSERT_TRUE(Reported(1, {1}));
    EXPECT_NE(Output(7).input, 7);
}

// A TAKE is refused whole, with one reason, and nothing reaches the wire.
TEST_F(SessionTest, RefusedTakesSendNothing) {
    CIniFile(settingsfiles::kPermitOut).WriteString("Per", "bob", QStringLiteral("1101111111111111"));
    CConsoleSession& session = Open("bob");
    ASSERT_TRUE(session.Protected().Protect(9, "admin"));
    QSignalSpy wire(&session, &CConsoleSession::bytesSent);
    using R = TakeResult::Refusal;
    const struct {
        const char* what;
        int input;
        std::vector<int> outputs;
        R refusal;
        std::vector<int> channels;
    } cases[] = {
        {"no input", 0, {1}, R::NoInput, {}},
        {"no output", 1, {}, R::NoOutput, {}},
        {"input past the matrix", 17, {1}, R::InputOutOfRange, {17}},
        {"output past the matrix", 1, {2, 17}, R::OutputOutOfRange, {17}},
        {"output withheld from the account", 1, {2, 3}, R::OutputsWithheld, {3}},
        {"protected output among others", 1, {8, 9}, R::OutputsProtected, {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TakeResult result = session.Take(c.input, c.outputs, "bob");
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.channels, c.channels);
        EXPECT_EQ(result.reason.isEmpty(), c.refusal == R::NoOutput);
    }
    EXPECT_FALSE(session.IsSending());
    QTest::qWait(100);
    EXPECT_EQ(wire.size(), 0);

    // With the matrix gone, nothing would arrive: refused, not queued.
    m_sim.terminate();
    ASSERT_TRUE(m_sim.waitForFinished(kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.IsLinkOpen(); }, kWaitMs));
    EXPECT_EQ(session.Take(1, {2}, "bob").refusal, R::LinkDown);
    EXPECT_FALSE(session.IsSending());
}

// Scenes, labels and protections are the session's, and another
// controller's change arrives as a signal like any report.
TEST_F(SessionTest, ScenesLabelsAndAnotherControllersChange) {
    CConsoleSession& session = Open("admin");
    ASSERT_TRUE(session.SendCommand("5,S", "admin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.SceneStored(5); }, kWaitMs));

    QSignalSpy labels(session.Labels(), &CChannelLabels::changed);
    ASSERT_TRUE(session.Labels()->Save(labels::Side::Input, 3, QStringLiteral("摄像机-3")));
    EXPECT_EQ(labels.size(), 1);
    EXPECT_EQ(session.Label(true, 3), QStringLiteral("摄像机-3"));
    EXPECT_EQ(CConsoleSession().Label(true, 3), QString()); // no matrix type: no labels yet

    QSignalSpy protections(&session.Protected(), &CProtectedOutputs::changed);
    ASSERT_TRUE(session.Protected().Protect(4, "admin"));
    ASSERT_EQ(protections.size(), 1);
    EXPECT_EQ(session.Take(1, {4}, "admin").refusal, TakeResult::Refusal::OutputsProtected);

    QSignalSpy changed(session.Routing(), &CRoutingState::outputsChanged);
    QTcpSocket other;
    other.connectToHost(QStringLiteral("127.0.0.1"), m_nPort);
    ASSERT_TRUE(other.waitForConnected(kWaitMs));
    other.write("11,14,Y");
    ASSERT_TRUE(other.waitForBytesWritten(kWaitMs));
    ASSERT_TRUE(Reported(11, {14}));
    EXPECT_EQ(Output(14).cause, routing::Cause::Matrix);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(changed.last().at(0).value<QList<int>>().contains(14));
}

} // namespace

int main(int argc, char** argv) {
    // No display and no widget library: the session needs neither.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

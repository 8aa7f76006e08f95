// The simulator program as consoles meet it: every change it reports reaches
// every connected console, and commands on its standard input act as its front
// panel. A test binary of its own: it starts the program with QProcess, whose
// process spawning the thread sanitizer (which runs the link tests) cannot
// follow, so it would report races in later tests that are not there.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <string>

namespace {

// A console on the simulator's TCP port.
class Console {
public:
    explicit Console(unsigned short port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tick{0, 50 * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    }
    ~Console() { ::close(m_fd); }
    bool Connected() const { return m_bConnected; }
    void Send(const std::string& text) { ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), ssize_t(text.size())); }
    // What arrived until `text` is in it, or until the limit.
    std::string ReadUntil(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (m_strReceived.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
            char buffer[512];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0)
                m_strReceived.append(buffer, size_t(n));
        }
        return m_strReceived;
    }

private:
    int m_fd;
    bool m_bConnected = false;
    std::string m_strReceived;
};

TEST(MatrixSimProgramTest, EveryConsoleHearsEveryChangeAndThePanelSwitches) {
    QProcess sim;
    sim.start(QStringLiteral(XBAR_RUNTIME_DIR "/matrix-sim"), {"--port", "0", "--size", "16", "--stdin"});
    ASSERT_TRUE(sim.waitForStarted(5000));
    QByteArray banner;
    while (!banner.contains('\n') && sim.waitForReadyRead(5000))
        banner += sim.readAllStandardOutput();
    ASSERT_TRUE(banner.startsWith("TCP 127.0.0.1:")) << banner.constData();
    const auto port = static_cast<unsigned short>(banner.mid(14, banner.indexOf('\n') - 14).trimmed().toUInt());
    Console first(port), second(port);
    ASSERT_TRUE(first.Connected() && second.Connected());
    // Both connected before anything is switched: one query answered to each.
    first.Send("QO.");
    second.Send("QO.");
    first.ReadUntil("QO:");
    second.ReadUntil("QO:");

    first.Send("3,12,YQI.5,S");
    EXPECT_NE(second.ReadUntil("Save To F5").find("AV: 3->12\r\nSave To F5\r\n"), std::string::npos);
    // A query's answer goes to the asker alone.
    EXPECT_EQ(second.ReadUntil("QI:", std::chrono::milliseconds(300)).find("QI:"), std::string::npos);
    EXPECT_NE(first.ReadUntil("Save To F5").find("QI:"), std::string::npos);

    sim.write("4,1~2,Y\nAll;\n");
    ASSERT_TRUE(sim.waitForBytesWritten(5000));
    for (Console* console : {&first, &second})
        EXPECT_NE(console->ReadUntil("All Through.").find("AV: 4->1\r\nAV: 4->2\r\nAll Through.\r\n"),
                  std::string::npos);
    sim.terminate();
    sim.waitForFinished(5000);
}

} // namespace

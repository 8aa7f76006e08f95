// End to end: the keypad's command goes over a real loopback TCP link to a
// tiny matrix, and its status reply comes back through the reply parser.
#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "cuihandoff.h"
#include "linktransport.h"
#include "protocolwindow.h"
#include "recorders.h"
#include "testdir.h"

namespace {

// Accepts one client, collects what it sends and answers a switch command
// with its status line.
class CTinyMatrix {
public:
    CTinyMatrix() {
        m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(m_nListen, 1) == 0 &&
            ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CTinyMatrix() {
        ::shutdown(m_nListen, SHUT_RDWR);
        if (m_nClient >= 0)
            ::shutdown(m_nClient, SHUT_RDWR);
        m_thread.join();
        ::close(m_nListen);
        if (m_nClient >= 0)
            ::close(m_nClient);
    }
    std::string Received() const {
        std::lock_guard lock(m_mutex);
        return m_strReceived;
    }

    int port = 0;

private:
    void Serve() {
        m_nClient = ::accept(m_nListen, nullptr, nullptr);
        if (m_nClient < 0)
            return;
        char buf[256];
        for (ssize_t n; (n = ::read(m_nClient, buf, sizeof buf)) > 0;) {
            std::lock_guard lock(m_mutex);
            m_strReceived.append(buf, static_cast<size_t>(n));
            if (m_strReceived.find("3,12,Y") != std::string::npos) {
                const std::string reply = "AV: 3->12\r\n";
                if (::write(m_nClient, reply.data(), reply.size()) < 0)
                    return;
            }
        }
    }

    int m_nListen = -1;
    std::atomic<int> m_nClient{-1};
    mutable std::mutex m_mutex;
    std::string m_strReceived;
    std::thread m_thread;
};

class CTransportOps : public ILinkOps {
public:
    bool IsLinkOpen() const override { return transport->IsLinkOpen(); }
    void SendCommand(const QString& text) override { transport->SendCommand(text); }
    void SendBytes(const uint8_t* data, size_t length) override { transport->SendBytes(data, length); }
    void MarkLinkClosed() override { transport->MarkLinkClosed(); }
    CLinkTransport* transport = nullptr;
};

class ProtocolLinkTest : public TempDirTest {};

TEST_F(ProtocolLinkTest, KeypadCommandAndReplyCrossARealTcpLink) {
    ScopedRecorder rec;
    CTinyMatrix matrix;
    ASSERT_NE(matrix.port, 0);
    WriteFile("app_data.ini", QStringLiteral("[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=%1\n").arg(matrix.port).toUtf8());

    CTransportOps ops;
    CProtocolWindow wnd(ops);
    ASSERT_TRUE(wnd.Create(QStringLiteral("main_ui/main_ui_8.xml")));
    wnd.ShowWindow(true);
    CUiHandOff handoff([&](std::string block) { wnd.parser.OnLinkData(std::move(block)); });
    QStringList notices;
    CLinkTransport transport(
        Path("app_data.ini"), [&](std::string block) { handoff.Deliver(std::move(block)); },
        [&](const QString& text, const QString&) { handoff.Post([&notices, text] { notices << text; }); });
    ops.transport = &transport;

    transport.OpenLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport.IsLinkOpen(); }, 5000));
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        wnd.Click(QString::fromLatin1(key));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wnd.Text("recv_data").contains(QStringLiteral("AV: 3->12")); }, 5000));
    EXPECT_EQ(matrix.Received(), "3,12,Y");
    EXPECT_EQ(wnd.Text("recv_data"), QStringLiteral("AV: 3->12\n"));
    EXPECT_EQ(wnd.parser.m_strRxBuffer, "");
    EXPECT_TRUE(rec->boxes.empty());
    EXPECT_TRUE(notices.isEmpty());

    handoff.Close();
    transport.Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::seconds(2));
}

} // namespace

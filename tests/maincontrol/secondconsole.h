#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A second console on the same matrix: a plain TCP connection to the simulator.
class CSecondConsole {
public:
    explicit CSecondConsole(unsigned short port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~CSecondConsole() { ::close(m_fd); }
    bool IsConnected() const { return m_bConnected; }
    void Send(const std::string& text) {
        ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), ssize_t(text.size()));
    }
    // Everything heard so far, waiting up to a few seconds for `expected`.
    bool Hears(const std::string& expected) {
        return QTest::qWaitFor(
            [&] {
                char buffer[4096];
                const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    m_heard.append(buffer, size_t(n));
                return m_heard.find(expected) != std::string::npos;
            },
            5000);
    }

private:
    int m_fd = -1;
    bool m_bConnected = false;
    std::string m_heard;
};

/*
 * Plays the far end of a link for the tests: the constructor opens a loopback listener or a
 * pseudo-terminal and starts one thread, which runs until the destructor stops it. Serve waits for
 * bytes and hands them to Answer, which cuts them into commands, records each with its arrival
 * time and writes back the model's reply. The test's thread reads that record through Arrivals, so
 * the mutex guards it.
 */
#include "answeringpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

CAnsweringPeer::CAnsweringPeer(Style style, int size) : m_style(style), m_model(size) {
    if (style == Style::Net) {
        m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is still zero, so bind picks a free one and getsockname reads it back
        // for LinkSettings.
        if (::bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_nListen, 1) != 0 ||
            ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("loopback listener failed");
        m_nPort = ntohs(addr.sin_port);
    } else {
        char name[256] = {};
        if (::openpty(&m_nConn, &m_nPtySlave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        termios tio{};
        ::tcgetattr(m_nPtySlave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_nPtySlave, TCSANOW, &tio);
        // The slave stays open here so that the master reads block instead of
        // failing before the console opens the port.
        m_strPtyPath = name;
    }
    // Started last, because Serve uses the descriptors opened above.
    m_thread = std::thread([this] { Serve(); });
}

CAnsweringPeer::~CAnsweringPeer() {
    m_bStop = true;
    // Joining before the closes keeps Serve from polling a closed descriptor; it sees the flag
    // within one 50 ms poll.
    m_thread.join();
    for (int fd : {m_nConn, m_nListen, m_nPtySlave})
        if (fd >= 0)
            ::close(fd);
}

std::string CAnsweringPeer::LinkSettings() const {
    if (m_style == Style::Net)
        return "[Link]\nLinkStyle=NET\nIP=127.0.0.1\nPORT=" + std::to_string(m_nPort) + "\n";
    return "[Link]\nLinkStyle=COM\nCOMPORT=COM3\nCOMRATE=115200\n[SerialDevices]\nCOM3=" + m_strPtyPath +
           "\n";
}

std::vector<CAnsweringPeer::Arrival> CAnsweringPeer::Arrivals() const {
    std::lock_guard lock(m_mutex);
    return m_vecArrivals;
}

std::vector<std::string> CAnsweringPeer::Commands() const {
    std::vector<std::string> out;
    for (const Arrival& a : Arrivals())
        out.push_back(a.command);
    return out;
}

void CAnsweringPeer::Serve() {
    while (!m_bStop) {
        // On TCP, m_nConn is -1 until a client is accepted, so the listener is polled first.
        const int fd = m_nConn >= 0 ? m_nConn : m_nListen;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        if (m_nConn < 0) {
            m_nConn = ::accept(m_nListen, nullptr, nullptr);
            continue;
        }
        char buf[512];
        const ssize_t n = ::read(m_nConn, buf, sizeof buf);
        if (n > 0)
            Answer(buf, static_cast<size_t>(n));
        else if (m_style == Style::Net)
            return; // the console closed its end
    }
}

void CAnsweringPeer::Answer(const char* data, size_t size) {
    m_splitter.Feed(std::string_view(data, size));
    while (auto command = m_splitter.Next()) {
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the reply is written, so a test that has seen the answer also finds
            // its command here.
            m_vecArrivals.push_back({*command, std::chrono::steady_clock::now()});
        }
        const std::string reply = m_model.Execute(*command);
        if (::write(m_nConn, reply.data(), reply.size()) < 0)
            return;
    }
}

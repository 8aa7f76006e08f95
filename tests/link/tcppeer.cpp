/*
 * Listens on loopback from construction, so a client can connect before Accept is called. Accept
 * takes one waiting connection, which Write, Read and WaitForClose then use. The waits go through
 * poll, so a silent client costs a test its time limit and does not hang it.
 */
#include "tcppeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {
bool PollIn(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
}
} // namespace

CTcpPeer::CTcpPeer(unsigned short port) {
    m_nListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_nListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on); // a peer that comes back
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    if (::bind(m_nListener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_nListener, 8) != 0 ||
        ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("tcp peer: cannot listen");
    // With port 0 the system picks the port, so the real number is known only after getsockname
    // has filled in the address.
    m_nPort = ntohs(addr.sin_port);
}

CTcpPeer::~CTcpPeer() {
    CloseConnection();
    ::close(m_nListener);
}

bool CTcpPeer::Accept(std::chrono::milliseconds limit) {
    if (!PollIn(m_nListener, limit))
        return false;
    m_nConnection = ::accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_nConnection >= 0;
}

void CTcpPeer::Write(const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error, and so an exception, where
    // SIGPIPE would end the whole test process.
    if (::send(m_nConnection, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("tcp peer: short write");
}

// Returns fewer than `count` bytes if the limit passes or the other end closes first, so callers
// compare the content.
std::string CTcpPeer::Read(size_t count, std::chrono::milliseconds limit) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (!PollIn(m_nConnection, std::chrono::milliseconds(10)))
            continue;
        char buffer[4096];
        ssize_t n = ::recv(m_nConnection, buffer, std::min(sizeof buffer, count - got.size()), 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// Data still arriving is read and thrown away, since the end of the stream shows only after it; a
// receive error counts as closed too.
bool CTcpPeer::WaitForClose(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!PollIn(m_nConnection, std::chrono::milliseconds(10)))
            continue;
        char buffer[256];
        if (::recv(m_nConnection, buffer, sizeof buffer, 0) <= 0)
            return true;
    }
    return false;
}

void CTcpPeer::CloseConnection() {
    if (m_nConnection >= 0)
        ::close(m_nConnection);
    m_nConnection = -1;
}

/*
 * The constructor opens a loopback listener and starts a thread that accepts one connection and
 * stores what arrives as stamped chunks. Test threads read copies of the chunks under a mutex,
 * while the stop and closed flags are atomics. Arrivals then turns the chunks into one time for
 * each command sent.
 */
#pragma once

// A matrix stand-in that only listens, for tests of what reaches the wire
// and when.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A matrix stand-in that only listens: it keeps every byte it receives with
// the time the kernel received it (SO_TIMESTAMPNS), so that a busy test
// thread cannot blur the gaps it measures.
class CStampingPeer {
public:
    // The bytes of one read. TCP keeps no message borders, so a chunk may hold part of a command
    // or several.
    struct Chunk {
        std::string bytes;
        std::chrono::nanoseconds at;
    };

    CStampingPeer() {
        m_nListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The zeroed address asks for port 0, so the system picks a free one and getsockname reads
        // it back.
        if (::bind(m_nListener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(m_nListener, 4) != 0 ||
            ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("stamping peer: cannot listen");
        m_nPort = ntohs(addr.sin_port);
        // Started last, when the socket is listening: a client can connect as soon as the
        // constructor returns.
        m_thread = std::thread([this] { Run(); });
    }
    ~CStampingPeer() {
        // The thread sees the flag after at most one 10 ms poll. It must be joined before the
        // listener is closed, since it may still be polling it.
        m_bStop = true;
        m_thread.join();
        ::close(m_nListener);
    }

    unsigned short Port() const { return m_nPort; }
    std::vector<Chunk> Chunks() const {
        std::lock_guard lock(m_mutex);
        return m_chunks;
    }
    std::string Received() const {
        std::string all;
        for (const Chunk& c : Chunks())
            all += c.bytes;
        return all;
    }
    // True after the other side closed or a read failed; stopping the peer does not set it.
    bool Closed() const { return m_bClosed; }

private:
    static bool PollIn(int fd) {
        pollfd p{fd, POLLIN, 0};
        // The short timeout lets the loops in Run look at m_bStop regularly. A hang-up also counts
        // as ready, and the read that follows then reports the end.
        return ::poll(&p, 1, 10) == 1;
    }

    void Run() {
        int fd = -1;
        while (!m_bStop && fd < 0)
            if (PollIn(m_nListener))
                fd = ::accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        while (!m_bStop) {
            if (!PollIn(fd))
                continue;
            char data[4096];
            // Aligned for cmsghdr because the CMSG macros read headers straight from this buffer.
            alignas(cmsghdr) char control[256];
            iovec iov{data, sizeof data};
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            const ssize_t n = ::recvmsg(fd, &msg, 0);
            if (n <= 0) {
                m_bClosed = true;
                break;
            }
            // Stays 0 when the kernel sends no time stamp with the data.
            std::chrono::nanoseconds at{0};
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec ts;
                    // Copied, as the data of a control message need not be aligned for timespec.
                    std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
                    at = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
                }
            std::lock_guard lock(m_mutex);
            m_chunks.push_back({std::string(data, static_cast<size_t>(n)), at});
        }
        ::close(fd);
    }

    int m_nListener = -1;
    unsigned short m_nPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bClosed{false};
    mutable std::mutex m_mutex;
    std::vector<Chunk> m_chunks;
};

// The time each of `commands` (sent in this order) arrived whole at `peer`,
// as its kernel stamped the chunk that completed it.
inline std::vector<std::chrono::nanoseconds> Arrivals(const CStampingPeer& peer,
                                                      const std::vector<std::string>& commands) {
    std::vector<std::chrono::nanoseconds> arrivals;
    std::string pending;
    for (const auto& chunk : peer.Chunks()) {
        pending += chunk.bytes;
        // Commands are told apart by length alone; their text is not compared. For "AB;" and
        // "CDE;" sent as chunks "AB;C" and "DE;", the first gets the time of chunk one, and the
        // "C" left over waits for chunk two. The result is shorter than `commands` when some have
        // not arrived whole.
        while (arrivals.size() < commands.size() && pending.size() >= commands[arrivals.size()].size()) {
            pending.erase(0, commands[arrivals.size()].size());
            arrivals.push_back(chunk.at);
        }
    }
    return arrivals;
}

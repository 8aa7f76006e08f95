/*
 * Opens a pseudo-terminal pair, keeps the master end and publishes the slave's path for the other
 * side to open. Write and Read then move raw bytes through the master, with Read bounded by a
 * deadline. Closing the master, by Vanish or the destructor, ends the session for whoever holds
 * the slave.
 */
#include "ptypeer.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

CPtyPeer::CPtyPeer() {
    int slave = -1;
    char name[256] = {};
    if (::openpty(&m_nMaster, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw mode stops the terminal from echoing bytes back or translating carriage returns and line
    // feeds.
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::close(slave);
    m_strPath = name;
}

CPtyPeer::~CPtyPeer() {
    Vanish();
}

void CPtyPeer::Write(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(m_nMaster, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            throw std::runtime_error("pty write failed");
        done += static_cast<size_t>(n);
    }
}

std::string CPtyPeer::Read(size_t count, std::chrono::milliseconds limit) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (got.size() < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{m_nMaster, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN))
            continue;
        char buffer[4096];
        // Asking for no more than is still missing leaves later bytes queued for the next Read.
        ssize_t n = ::read(m_nMaster, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0)
            got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

bool CPtyPeer::HungUp() {
    pollfd p{m_nMaster, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP);
}

void CPtyPeer::Vanish() {
    if (m_nMaster >= 0)
        ::close(m_nMaster);
    // Resetting to -1 keeps the destructor from closing the descriptor twice after an explicit
    // Vanish.
    m_nMaster = -1;
}

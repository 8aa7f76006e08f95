/*
 * Carries a signal out of handler context into the Qt event loop. The constructor builds that path
 * before it installs the handlers, and the destructor restores the default actions before it
 * closes the descriptors.
 */
#include "quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler only; set before the handlers are installed.
volatile sig_atomic_t g_nWriteFd = -1;

void OnSignal(int signalNumber) {
    // The handler may interrupt code about to read errno, which write() can overwrite.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a full socket already holds enough reasons to end.
    [[maybe_unused]] const ssize_t n = ::write(g_nWriteFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

CQuitSignals::CQuitSignals(QObject* parent) : QObject(parent) {
    // A second instance stops here with m_fds at -1 and m_bInstalled false, so its destructor
    // leaves the first one's handlers alone.
    if (g_nWriteFd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0)
        return;
    ::fcntl(m_fds[0], F_SETFL, ::fcntl(m_fds[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fds[1], F_SETFL, ::fcntl(m_fds[1], F_GETFL) | O_NONBLOCK);
    g_nWriteFd = m_fds[1];
    m_pNotifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CQuitSignals::Drain);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
    m_bInstalled = true;
}

CQuitSignals::~CQuitSignals() {
    if (m_bInstalled) {
        for (int s : kSignals)
            std::signal(s, SIG_DFL);
        g_nWriteFd = -1;
    }
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
}

void CQuitSignals::Drain() {
    unsigned char bytes[16];
    ssize_t n;
    // Non-blocking, so read() returns -1 once the socket is empty and the loop ends. SIGTERM then
    // SIGINT queued gives received(15), received(2).
    while ((n = ::read(m_fds[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
}

/*
 * Keeps one link to the matrix, over TCP or a serial port, and reopens it after a loss as the
 * retry schedule allows. Run() holds its thread in the event loop that opens, reads, writes and
 * closes the stream, while a second thread hands received blocks to the deliver hook. A block goes
 * from HandleRead through a locked queue to DeliverLoop, which then posts the start of the next
 * read, so a slow receiver slows the reading. Send() reserves room in a byte count and posts its
 * bytes to the loop, which writes them in order. Close() ends the link for good.
 */
#include "linkchannel.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QDateTime>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <thread>

#include "linklog.h"
#include "linkmessages.h"

namespace {

// Sorts system errors into the reasons shown to the user; one that fits no case keeps the system's
// own text as its detail. The limit on connecting is not seen here, as HandleConnect gives that
// reason itself.
LinkReason ReasonOf(const boost::system::error_code& ec) {
    namespace error = boost::asio::error;
    using boost::system::errc::errc_t;
    if (ec == error::connection_refused)
        return linkmsg::kReasonRefused;
    if (ec == error::eof || ec == error::connection_reset || ec == error::broken_pipe)
        return linkmsg::kReasonPeerClosed;
    if (ec == error::timed_out)
        return linkmsg::kReasonTimedOut;
    if (ec == error::host_unreachable || ec == error::network_unreachable)
        return linkmsg::kReasonUnreachable;
    if (ec == errc_t::no_such_file_or_directory || ec == errc_t::no_such_device)
        return linkmsg::kReasonNoDevice;
    if (ec == errc_t::io_error)
        return linkmsg::kReasonDeviceGone;
    return LinkReason::Of(linkmsg::kReasonOther, QString::fromLocal8Bit(ec.message()));
}

bool SetIntOption(int fd, int level, int name, int value) {
    return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

// Gives -1 when the option cannot be read, so a failure stays distinct from an option that is 0.
int GetIntOption(int fd, int level, int name) {
    int value = -1;
    socklen_t size = sizeof value;
    return ::getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
}

} // namespace

// The work guard keeps m_io.run() going while nothing is pending on it, as when the hand-over
// thread is still delivering a block and no read has been started. End() releases it.
CLinkChannel::CLinkChannel(Target target, LinkOptions options, Hooks hooks)
    : m_target(std::move(target)), m_options(std::move(options)), m_hooks(std::move(hooks)),
      m_guard(boost::asio::make_work_guard(m_io)) {
    // DeliverLoop compares a block's length with these same sizes to tell a full read, so the two
    // places must change together.
    m_readBuffer.resize(m_target.net ? kTcpReadSize : kSerialReadSize);
}

CLinkChannel::~CLinkChannel() = default;

void CLinkChannel::Run() {
    std::thread handOver([this] { DeliverLoop(); });
    boost::asio::post(m_io, [this] { Open(); });
    m_io.run();
    {
        // A Close() that comes after the loop has ended posts work that no longer runs; the flag
        // set here lets it return at once instead of waiting out its limit.
        std::lock_guard lock(m_mutex);
        m_bStreamDone = true;
        m_bDeliverStop = true;
    }
    m_cond.notify_all();
    handOver.join();
}

void CLinkChannel::Open() {
    if (m_bStopped)
        return;
    // Each attempt gets its own number and the handlers carry it, so one left over from an earlier
    // connection can tell that it is stale.
    ++m_nConnection;
    SetState(LinkStatus::Connecting, {});
    if (!m_target.net) {
        OpenSerial();
        return;
    }
    const unsigned connection = m_nConnection;
    m_bConnectTimedOut = false;
    m_connectTimer.expires_after(m_options.connectTimeout);
    m_connectTimer.async_wait([this, connection](const boost::system::error_code& ec) {
        // Cancelling a timer does not recall a handler already queued to run, so the handler
        // checks for itself that this attempt is still the one pending.
        if (ec || connection != m_nConnection || m_bStopped || m_bOpen)
            return;
        // Closing the socket ends the pending connect with an error.
        m_bConnectTimedOut = true;
        boost::system::error_code ignored;
        m_socket.close(ignored);
    });
    m_socket.async_connect(
        boost::asio::ip::tcp::endpoint(m_target.address, m_target.port),
        [this, connection](const boost::system::error_code& ec) { HandleConnect(ec, connection); });
}

void CLinkChannel::OpenSerial() {
    using boost::asio::serial_port_base;
    boost::system::error_code ec;
    m_serial.open(m_target.device, ec);
    // Each setting is tried only if the step before it succeeded, so ec keeps the first error. A
    // port that opened but refused a setting is closed again in Lost(), which lets the next
    // attempt open it afresh.
    if (!ec)
        m_serial.set_option(serial_port_base::baud_rate(m_target.baud), ec);
    if (!ec)
        m_serial.set_option(serial_port_base::flow_control(serial_port_base::flow_control::none), ec);
    if (!ec)
        m_serial.set_option(serial_port_base::parity(serial_port_base::parity::none), ec);
    if (!ec)
        m_serial.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::one), ec);
    if (!ec)
        m_serial.set_option(serial_port_base::character_size(8), ec);
    if (ec) {
        // Retries of a link that stays down are traced at debug level only.
        const QString why =
            QStringLiteral("the serial port %1 cannot be opened (%2); the link stays down and "
                           "is tried again")
                .arg(QString::fromLocal8Bit(m_target.device), QString::fromLocal8Bit(ec.message()));
        if (m_nRetry == 0)
            qCWarning(lcLink).noquote() << why;
        else
            qCDebug(lcLink).noquote() << why;
        Lost(ReasonOf(ec));
        return;
    }
    Connected();
}

void CLinkChannel::HandleConnect(const boost::system::error_code& error, unsigned connection) {
    if (connection != m_nConnection || m_bStopped)
        return;
    m_connectTimer.cancel();
    // A connect that completed just as the time ran out found its socket closed.
    if (error || m_bConnectTimedOut) {
        const LinkReason reason =
            m_bConnectTimedOut ? LinkReason(linkmsg::kReasonConnectTimedOut) : ReasonOf(error);
        const QString why =
            QStringLiteral("the matrix cannot be reached over the network (%1); the link stays "
                           "down and is tried again")
                .arg(reason.source);
        if (m_nRetry == 0)
            qCInfo(lcLink).noquote() << why;
        else
            qCDebug(lcLink).noquote() << why;
        Lost(reason);
        return;
    }
    Connected();
}

void CLinkChannel::Connected() {
    // The next loss starts again at the first delay of the schedule, and a failed attempt after it
    // is logged at the normal level once more.
    m_nRetry = 0;
    if (m_target.net) {
        boost::system::error_code ignored;
        m_socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        m_socket.set_option(boost::asio::socket_base::keep_alive(true), ignored);
        // A matrix that lost power never closes the connection: keep-alive probes
        // notice it, and the user timeout does when unanswered data is pending.
        const int fd = m_socket.native_handle();
        const int idle = m_options.keepAliveIdleS, interval = m_options.keepAliveIntervalS;
        // With idle 10, interval 5 and count 3, probing gives up after 10 + 5 * 3 = 25 seconds.
        // The user timeout is set to the same span but counts in milliseconds, hence 25000.
        const int count = m_options.keepAliveCount;
        SetIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, idle);
        SetIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, interval);
        SetIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT, count);
        SetIntOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, (idle + interval * count) * 1000);
    }
    // Close() may have begun while the connect was finishing; the stream must then not count as
    // open, and StartRead below returns without reading.
    m_bOpen = !m_bClosing;
    m_bAnswered = false;
    m_bLowWaterRaised = false; // a new socket
    SetState(LinkStatus::Connected, {});
    StartRead(m_nConnection);
}

// One buffer is enough because a connection has at most one read under way: HandleRead copies the
// bytes out and leaves the next start to DeliverLoop.
void CLinkChannel::StartRead(unsigned connection) {
    if (connection != m_nConnection || m_bStopped || !m_bOpen)
        return;
    if (m_bLowWaterRaised) {
        // Whatever waits now wakes the read (the kernel signals it as the mark drops).
        SetIntOption(m_socket.native_handle(), SOL_SOCKET, SO_RCVLOWAT, 1);
        m_bLowWaterRaised = false;
    }
    std::fill(m_readBuffer.begin(), m_readBuffer.end(), 0);
    auto handler = [this, connection](const boost::system::error_code& ec, size_t n) {
        HandleRead(ec, n, connection);
    };
    if (m_target.net)
        m_socket.async_read_some(boost::asio::buffer(m_readBuffer), handler);
    else
        m_serial.async_read_some(boost::asio::buffer(m_readBuffer), handler);
}

// Runs on the loop's thread once a block has been handed over. The link may have closed or been
// reopened meanwhile, and the read of a new connection must not be started a second time for a
// block of the old one.
void CLinkChannel::StartReadAt(unsigned connection, std::chrono::steady_clock::time_point due) {
    if (connection != m_nConnection || m_bStopped || !m_bOpen)
        return;
    if (due <= std::chrono::steady_clock::now()) {
        StartRead(connection);
        return;
    }
    // Until the read starts, the socket stays quiet below a full block: each
    // line the matrix sends would otherwise wake this thread for nothing.
    if (m_target.net)
        m_bLowWaterRaised =
            SetIntOption(m_socket.native_handle(), SOL_SOCKET, SO_RCVLOWAT, int(kTcpReadSize));
    m_readTimer.expires_at(due);
    m_readTimer.async_wait([this, connection](const boost::system::error_code& ec) {
        if (!ec)
            StartRead(connection);
    });
}

void CLinkChannel::HandleRead(const boost::system::error_code& error, size_t length, unsigned connection) {
    if (connection != m_nConnection || m_bStopped)
        return;
    if (error) {
        qCInfo(lcLink).noquote() << QStringLiteral("the link to the matrix was lost while receiving (%1)")
                                        .arg(QString::fromLocal8Bit(error.message()));
        Lost(ReasonOf(error));
        return;
    }
    // Every byte counts, zero bytes too: the parser decides what to show of them.
    std::string block(m_readBuffer.data(), length);
    m_nLastAnswerMs = QDateTime::currentMSecsSinceEpoch();
    // Connected says only that the stream is open; the first bytes received on it raise the state
    // to Answered, once per connection.
    if (!m_bAnswered) {
        m_bAnswered = true;
        SetState(LinkStatus::Answered, {});
    }
    qCDebug(lcLink).noquote() << QString::fromLocal8Bit(block);
    {
        std::lock_guard lock(m_mutex);
        m_queBlocks.emplace_back(std::move(block), connection);
    }
    m_cond.notify_all();
}

// The hand-over thread: it alone waits on the UI thread. The next read starts
// once the UI thread has taken the block, as a reader that waits in the
// hand-over itself would (back-pressure).
void CLinkChannel::DeliverLoop() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_cond.wait(lock, [this] { return !m_queBlocks.empty() || m_bDeliverStop; });
        // The stop flag alone does not end the loop: blocks still queued are taken out first, and
        // once the link is closing they are dropped without calling the hook.
        if (m_queBlocks.empty())
            return;
        auto item = std::move(m_queBlocks.front());
        m_queBlocks.pop_front();
        // The hook may block for long. Holding the mutex meanwhile would stall HandleRead and
        // Close(), which need it too.
        lock.unlock();
        const auto handed = std::chrono::steady_clock::now();
        const bool full = item.first.size() >= (m_target.net ? kTcpReadSize : kSerialReadSize);
        if (!m_bClosing && m_hooks.deliver)
            m_hooks.deliver(std::move(item.first));
        // A full block suggests that more is waiting, so reading goes on at once. Otherwise the
        // gap counts from before the hand-over: with a gap of 20 ms, a hook that took 5 ms leaves
        // 15 to wait, and one that took 30 leaves none.
        const auto due = full ? handed : handed + kDeliverGap;
        // Posted because the stream and its timers are worked on the loop's thread, not on this
        // one.
        boost::asio::post(m_io, [this, connection = item.second, due] { StartReadAt(connection, due); });
    }
}

// Queued means accepted, not written: the bytes are still dropped if the link closes before their
// turn. Full leaves the count unchanged, so the caller may try again later.
CLinkChannel::SendResult CLinkChannel::Send(std::string bytes) {
    if (!m_bOpen || m_bClosing)
        return SendResult::Closed;
    const size_t size = bytes.size();
    size_t queued = m_nQueuedBytes.load();
    do {
        // With a limit of 100 and 80 queued, 30 more are refused because 80 > 100 - 30. The size
        // is tested first since the unsigned subtraction would wrap around for a block larger than
        // the limit.
        if (size > m_options.maxQueuedBytes || queued > m_options.maxQueuedBytes - size)
            return SendResult::Full;
    } while (!m_nQueuedBytes.compare_exchange_weak(queued, queued + size));
    boost::asio::post(m_io, [this, bytes = std::move(bytes)]() mutable {
        // The link closed after Send() had counted these bytes, so the count must be given back
        // here.
        if (!m_bOpen) {
            m_nQueuedBytes -= bytes.size();
            return;
        }
        m_queWrites.push_back(std::move(bytes));
        if (!m_bWriting)
            StartWrite();
    });
    return SendResult::Queued;
}

// One write runs at a time, as a second async_write on the same stream could mix its bytes with
// the first. HandleWrite starts the next one.
void CLinkChannel::StartWrite() {
    m_bWriting = true;
    const unsigned connection = m_nConnection;
    auto handler = [this, connection](const boost::system::error_code& ec, size_t) {
        HandleWrite(ec, connection);
    };
    // The front stays in the queue, untouched, until its write completes (CloseStream keeps it).
    if (m_target.net)
        boost::asio::async_write(m_socket, boost::asio::buffer(m_queWrites.front()), handler);
    else
        boost::asio::async_write(m_serial, boost::asio::buffer(m_queWrites.front()), handler);
}

void CLinkChannel::HandleWrite(const boost::system::error_code& error, unsigned connection) {
    m_bWriting = false;
    // The front is removed whatever the outcome, which takes off the count just what Send() added
    // for it. This must come before Lost(), whose CloseStream then finds no write in progress and
    // empties the whole queue.
    m_nQueuedBytes -= m_queWrites.front().size();
    m_queWrites.pop_front();
    if (connection != m_nConnection || m_bStopped || error == boost::asio::error::operation_aborted) {
        // Our own close dropped whatever else waited; a reopened stream may have queued more since.
        if (m_bOpen && !m_bStopped && !m_queWrites.empty())
            StartWrite();
        return;
    }
    if (error) {
        qCInfo(lcLink).noquote() << QStringLiteral("a command could not be sent to the matrix (%1)")
                                        .arg(QString::fromLocal8Bit(error.message()));
        if (m_target.net) {
            if (m_hooks.notice)
                m_hooks.notice(linkmsg::kNetWriteFailed, QString());
            Lost(ReasonOf(error));
        } else {
            // A serial port keeps its state; only these bytes are lost.
            while (m_queWrites.size() > 0) {
                m_nQueuedBytes -= m_queWrites.back().size();
                m_queWrites.pop_back();
            }
            if (m_hooks.notice)
                m_hooks.notice(linkmsg::kSerialSendFailed, linkmsg::kCaptionHint);
        }
        return;
    }
    if (!m_queWrites.empty())
        StartWrite();
}

// Clearing m_bOpen first makes sends that are already posted drop their bytes instead of queueing
// them on a closed stream.
void CLinkChannel::CloseStream() {
    m_bOpen = false;
    m_connectTimer.cancel();
    m_readTimer.cancel();
    boost::system::error_code ignored;
    if (m_target.net)
        m_socket.close(ignored);
    else
        m_serial.close(ignored);
    // A write in progress completes (aborted) and removes the front itself.
    while (m_queWrites.size() > (m_bWriting ? 1u : 0u)) {
        m_nQueuedBytes -= m_queWrites.back().size();
        m_queWrites.pop_back();
    }
}

void CLinkChannel::Lost(const LinkReason& reason) {
    CloseStream();
    if (m_bStopped)
        return;
    SetState(LinkStatus::Down, reason);
    if (!m_options.autoReconnect || m_options.retrySchedule.empty()) {
        End();
        return;
    }
    // The last delay repeats for as long as the link stays down: a schedule of three entries is
    // used as 0, 1, 2, 2, 2. An empty schedule has returned above, so size() - 1 cannot wrap.
    const size_t step = std::min(m_nRetry, m_options.retrySchedule.size() - 1);
    ++m_nRetry;
    m_retryTimer.expires_after(m_options.retrySchedule[step]);
    m_retryTimer.async_wait([this](const boost::system::error_code& ec) {
        if (!ec)
            Open();
    });
}

// Final: Open() does nothing once m_bStopped is set. With the timers cancelled and the guard
// released, m_io.run() returns when the remaining handlers have run, and Run() can finish.
void CLinkChannel::End() {
    m_bStopped = true;
    m_retryTimer.cancel();
    m_connectTimer.cancel();
    m_readTimer.cancel();
    m_guard.reset();
}

void CLinkChannel::SetState(LinkStatus status, const LinkReason& reason) {
    // Once Close() has begun, the owner hears of no further state, not even the loss that closing
    // causes.
    if (m_bClosing)
        return;
    LinkState state{status, reason};
    if (state == m_state)
        return;
    m_state = state;
    if (m_hooks.state)
        m_hooks.state(m_state);
}

// Must not be called on the loop's own thread, which would then wait out the limit for work that
// only it can run.
void CLinkChannel::Close(std::chrono::milliseconds limit) {
    m_bClosing = true;
    m_bOpen = false;
    boost::asio::post(m_io, [this] {
        CloseStream();
        End();
        {
            std::lock_guard lock(m_mutex);
            m_bStreamDone = true;
        }
        m_cond.notify_all();
    });
    // Waits for the stream to be closed, not for the hand-over thread. That thread may be blocked
    // in a hook that needs the caller's thread, and waiting for it here could then hold up both.
    std::unique_lock lock(m_mutex);
    m_cond.wait_for(lock, limit, [this] { return m_bStreamDone; });
}

std::vector<int> CLinkChannel::KeepAliveInUse(std::chrono::milliseconds limit) {
    // Shared with the posted handler, which may run after the limit has passed and this call has
    // returned.
    auto result = std::make_shared<std::promise<std::vector<int>>>();
    auto future = result->get_future();
    boost::asio::post(m_io, [this, result] {
        // The order is keep-alive on, idle, interval, count. Four times -1 means a serial link or
        // a closed socket; an empty result means that the loop did not answer in time.
        std::vector<int> values(4, -1);
        if (m_target.net && m_socket.is_open()) {
            const int fd = m_socket.native_handle();
            values = {GetIntOption(fd, SOL_SOCKET, SO_KEEPALIVE), GetIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE),
                      GetIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL),
                      GetIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT)};
        }
        result->set_value(std::move(values));
    });
    if (future.wait_for(limit) != std::future_status::ready)
        return {};
    return future.get();
}

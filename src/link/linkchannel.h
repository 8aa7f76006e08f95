#pragma once

#include <QString>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "linkstate.h"

// How a link behaves once open; the defaults are what the console uses.
struct LinkOptions {
    // Off: a link that fails stays down until it is opened again.
    bool autoReconnect = true;
    // Pauses before the 1st, 2nd, ... attempt after a loss; the last one repeats.
    std::vector<std::chrono::milliseconds> retrySchedule{std::chrono::seconds(1),  std::chrono::seconds(2),
                                                         std::chrono::seconds(4),  std::chrono::seconds(8),
                                                         std::chrono::seconds(16), std::chrono::seconds(30)};
    // TCP keep-alive: a peer that vanished without closing is noticed after
    // idle + interval * count seconds (30 s with these).
    int keepAliveIdleS = 10;
    int keepAliveIntervalS = 5;
    int keepAliveCount = 4;
    // A TCP connect that gets no answer at all gives up after this, so that a
    // silent network does not stretch the retry schedule (the system's own
    // limit is about two minutes).
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
    // Bytes waiting for the wire at most; a send that does not fit is refused.
    size_t maxQueuedBytes = size_t{1} << 20;
};

// One open of the link: a serial port or a TCP connection to one place, with
// its own thread. All I/O runs on that thread's io_context, which never waits
// on anybody: each received block goes to a second thread that hands it to the
// UI thread and waits there, so writes leave at once even while the UI thread is
// busy. The next read starts only after the block was delivered (back-pressure),
// and a short block is followed by the next read no sooner than a frame after it
// was handed over: what a flood of status lines sends meanwhile waits in the
// socket and comes as one block, so the UI thread is woken once a frame, not
// once a line. A full block is read on at once (more is waiting).
class CLinkChannel : public std::enable_shared_from_this<CLinkChannel> {
public:
    struct Target {
        bool net = false;
        std::string device; // serial
        unsigned baud = 0;
        boost::asio::ip::address_v4 address; // TCP
        unsigned short port = 0;
    };
    struct Hooks {
        std::function<void(std::string)> deliver; // hand-over thread; returns once taken
        std::function<void(const QString& text, const QString& caption)> notice; // channel thread
        std::function<void(const LinkState&)> state;                             // channel thread
    };
    enum class SendResult { Queued, Full, Closed };

    CLinkChannel(Target target, LinkOptions options, Hooks hooks);
    ~CLinkChannel();

    // The channel's thread: opens, reads, writes and retries until Close() or,
    // without automatic reconnection, until the link fails.
    void Run();
    // Any thread. Queued bytes leave in order as soon as the wire takes them.
    SendResult Send(std::string bytes);
    // Any thread but the channel's. Returns once the port or socket is closed
    // (or `limit` passed); nothing read after this is delivered.
    void Close(std::chrono::milliseconds limit);

    bool IsNet() const { return m_target.net; }
    bool IsOpen() const { return m_bOpen; }
    // Any thread. Bytes handed to Send() whose write has not completed yet.
    size_t QueuedBytes() const { return m_nQueuedBytes.load(); }
    // When bytes last arrived (milliseconds since the epoch), 0 before any.
    int64_t LastAnswerMs() const { return m_nLastAnswerMs; }
    // Keep-alive options of the connected socket (idle, interval, count; -1 when
    // off or not connected), read on the channel's thread.
    std::vector<int> KeepAliveInUse(std::chrono::milliseconds limit);

    static constexpr size_t kSerialReadSize = 500;
    static constexpr size_t kTcpReadSize = 1024;
    // Blocks handed to the UI thread at most this often while they come short.
    static constexpr std::chrono::milliseconds kDeliverGap{16};

private:
    void Open();
    void OpenSerial();
    void HandleConnect(const boost::system::error_code& error, unsigned connection);
    void Connected();
    void StartRead(unsigned connection);
    // Starts the next read at `due`, or at once when that has passed.
    void StartReadAt(unsigned connection, std::chrono::steady_clock::time_point due);
    void HandleRead(const boost::system::error_code& error, size_t length, unsigned connection);
    void StartWrite();
    void HandleWrite(const boost::system::error_code& error, unsigned connection);
    void Lost(const LinkReason& reason);
    void CloseStream();
    void End();
    void SetState(LinkStatus status, const LinkReason& reason);
    void DeliverLoop();
    void Finished();

    const Target m_target;
    const LinkOptions m_options;
    const Hooks m_hooks;

    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_guard;
    boost::asio::serial_port m_serial{m_io};
    boost::asio::ip::tcp::socket m_socket{m_io};
    boost::asio::steady_timer m_retryTimer{m_io};
    boost::asio::steady_timer m_connectTimer{m_io};
    boost::asio::steady_timer m_readTimer{m_io};

    // Channel thread only.
    std::vector<char> m_readBuffer;
    std::deque<std::string> m_queWrites; // front is being written while m_bWriting
    bool m_bWriting = false;
    unsigned m_nConnection = 0; // moves on with every open of the port or socket
    size_t m_nRetry = 0;
    bool m_bStopped = false;
    bool m_bConnectTimedOut = false;
    bool m_bAnswered = false;       // bytes arrived since this connection opened
    bool m_bLowWaterRaised = false; // SO_RCVLOWAT raised while a read waits for its time
    LinkState m_state;

    std::atomic<bool> m_bOpen{false};
    std::atomic<bool> m_bClosing{false};
    std::atomic<size_t> m_nQueuedBytes{0};
    std::atomic<int64_t> m_nLastAnswerMs{0};

    // Blocks on their way to the hand-over thread, and the end of the channel.
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<std::pair<std::string, unsigned>> m_queBlocks;
    bool m_bDeliverStop = false;
    bool m_bStreamDone = false; // Close() may return
};

#pragma once

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "commandsplitter.h"

class CMatrixModel;

// One console talking to the simulator: a TCP connection or the pseudo-
// terminal's master side, both driven as a plain descriptor.
class CSimSession : public std::enable_shared_from_this<CSimSession> {
public:
    struct Options {
        size_t splitBytes = 0;  // 0: each reply in one write
        std::chrono::milliseconds splitDelay{2};
    };
    using ClosedFn = std::function<void(CSimSession*)>;
    // Told every reply that changes the routing, for the other consoles.
    using ChangedFn = std::function<void(CSimSession*, const std::string& reply)>;

    CSimSession(boost::asio::posix::stream_descriptor stream, CMatrixModel& model, Options options,
                ClosedFn closed, ChangedFn changed = {});

    void Start();
    void Queue(const std::string& text);
    size_t Backlog() const { return m_strOutbox.size(); }
    void Close();

private:
    void Read();
    void WriteNext();

    boost::asio::posix::stream_descriptor m_stream;
    boost::asio::steady_timer m_timer;
    CMatrixModel& m_model;
    Options m_options;
    ClosedFn m_closed;
    ChangedFn m_changed;
    CCommandSplitter m_splitter;
    std::array<char, 1024> m_readBuffer{};
    std::string m_strOutbox;
    std::string m_strWriting;
    bool m_bWriting = false;
    bool m_bClosed = false;
};

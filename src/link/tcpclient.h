#pragma once

#include <QString>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

// The TCP side of the link. Lives on its network thread's io_context: every
// handler runs there, and Send/Close only post work to it, so the socket is
// touched by one thread alone.
class CTcpClient {
public:
    struct Hooks {
        // False once a newer open has replaced this client: it must not touch g_bTcpConnected.
        std::function<bool()> isCurrent;
        // Called on the network thread with the text of each read; returns once handled.
        std::function<void(std::string)> deliver;
        std::function<void(const QString&, const QString&)> notice;
    };

    CTcpClient(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, Hooks hooks);

    // Queue the bytes for writing; false when the network thread has already ended.
    bool Send(std::string bytes);
    bool SendBytes(const uint8_t* data, size_t length);
    // Ends the connection; the pending read fails and the thread's loop runs out of work.
    void Close();

    static constexpr size_t kReadSize = 1024;

private:
    void HandleConnect(const boost::system::error_code& error);
    void HandleRead(const boost::system::error_code& error, size_t length);
    void HandleWrite(const boost::system::error_code& error);
    void StartRead();
    void StartWrite();
    void CloseSocket();

    boost::asio::io_context& m_io;
    boost::asio::ip::tcp::socket m_socket;
    Hooks m_hooks;
    std::array<char, kReadSize> m_recvBuffer{};
    std::deque<std::string> m_queWrites;  // front is being written
};

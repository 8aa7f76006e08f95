/*
 * Runs one TCP connection as two chains of asynchronous steps on the io_context. The constructor
 * starts the connect, its handler the first read, and a successful read starts the next while the
 * socket is open. Writes go one at a time from the front of m_queWrites. The handlers hold a bare
 * this, so the client must outlive them.
 */
#include "tcpclient.h"

#include <boost/asio/placeholders.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/bind/bind.hpp>
#include <cstring>

#include "linklog.h"
#include "linktransport.h"

CTcpClient::CTcpClient(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
                       Hooks hooks)
    : m_io(io), m_socket(io), m_hooks(std::move(hooks)) {
    m_socket.async_connect(endpoint,
                           boost::bind(&CTcpClient::HandleConnect, this, boost::asio::placeholders::error));
}

bool CTcpClient::Send(std::string bytes) {
    if (m_io.stopped())
        return false;
    boost::asio::post(m_io, [this, bytes = std::move(bytes)]() mutable {
        m_queWrites.push_back(std::move(bytes));
        // Size 1 means the queue was empty, so no write is under way; otherwise HandleWrite
        // reaches this entry after those ahead of it.
        if (m_queWrites.size() == 1)
            StartWrite();
    });
    // True says that the bytes were posted, not that they were written.
    return true;
}

bool CTcpClient::SendBytes(const uint8_t* data, size_t length) {
    return Send(std::string(reinterpret_cast<const char*>(data), length));
}

void CTcpClient::Close() {
    boost::asio::post(m_io, [this] { CloseSocket(); });
}

void CTcpClient::CloseSocket() {
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

void CTcpClient::HandleConnect(const boost::system::error_code& error) {
    if (error) {
        CloseSocket();
        if (m_hooks.isCurrent())
            g_bTcpConnected = false;
        return;
    }
    if (m_hooks.isCurrent()) {
        g_bTcpConnected = true;
        boost::system::error_code ignored;
        // Without Nagle's delay a short command leaves at once; a refused option is ignored.
        m_socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    }
    StartRead();
}

void CTcpClient::StartRead() {
    m_recvBuffer.fill(0);
    m_socket.async_read_some(boost::asio::buffer(m_recvBuffer),
                             boost::bind(&CTcpClient::HandleRead, this, boost::asio::placeholders::error,
                                         boost::asio::placeholders::bytes_transferred));
}

// A 10-byte read whose fifth byte is zero delivers 4 bytes and drops the rest.
void CTcpClient::HandleRead(const boost::system::error_code& error, size_t length) {
    if (error) {
        CloseSocket();
        return;
    }
    // The block is text up to its first zero byte.
    std::string block(m_recvBuffer.data(), strnlen(m_recvBuffer.data(), length));
    qCDebug(lcLink).noquote() << QString::fromLocal8Bit(block);
    m_hooks.deliver(std::move(block));
    if (m_socket.is_open())
        StartRead();
}

void CTcpClient::StartWrite() {
    // async_write keeps a view of the front string, not a copy, so the entry stays queued until
    // HandleWrite pops it; push_back on a deque does not move it.
    boost::asio::async_write(m_socket, boost::asio::buffer(m_queWrites.front()),
                             boost::bind(&CTcpClient::HandleWrite, this, boost::asio::placeholders::error));
}

void CTcpClient::HandleWrite(const boost::system::error_code& error) {
    if (error == boost::asio::error::operation_aborted) {
        m_queWrites.clear();  // our own close: the link is being replaced, nothing to tell
        return;
    }
    if (error) {
        m_queWrites.clear();
        // Shown by the receiver on the UI thread; the network thread goes on at once.
        m_hooks.notice(QStringLiteral("网络出现异常，发送失败！"), QString());
        // Closing also makes the pending read fail, which ends the read chain.
        CloseSocket();
        return;
    }
    m_queWrites.pop_front();
    if (!m_queWrites.empty())
        StartWrite();
}

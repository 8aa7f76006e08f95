#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <thread>

#include "simserver.h"

// The matrix simulator running in-process on its own thread.
class CSimThread {
public:
    explicit CSimThread(CSimServer::Options options);
    ~CSimThread();

    unsigned short TcpPort() const { return m_server.TcpPort(); }
    const std::string& PtyPath() const { return m_server.PtyPath(); }

private:
    boost::asio::io_context m_io;
    CSimServer m_server;
    std::thread m_thread;
};

/*
 * Runs the server's event loop on its own thread, and stops the server there before joining.
 */
#include "simthread.h"

#include <boost/asio/post.hpp>

CSimThread::CSimThread(CSimServer::Options options) : m_server(m_io, options) {
    m_server.Start();
    m_thread = std::thread([this] { m_io.run(); });
}

CSimThread::~CSimThread() {
    boost::asio::post(m_io, [this] {
        m_server.Stop();
        m_io.stop();
    });
    m_thread.join();
}

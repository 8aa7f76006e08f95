#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <string>

#include "matrixmodel.h"
#include "simsession.h"

// The simulator's endpoints: a TCP listener on loopback and, optionally, a
// pseudo-terminal whose slave path a console opens as its serial port. All
// sessions share one matrix and run on the caller's io_context.
class CSimServer {
public:
    struct Options {
        unsigned short port = 0;  // 0: any free port
        bool pty = false;
        int size = 144;
        size_t splitBytes = 0;
        double floodRate = 0;  // status lines per second to every session
    };

    CSimServer(boost::asio::io_context& io, Options options);
    ~CSimServer();

    // Opens the endpoints; throws boost::system::system_error when one cannot be opened.
    void Start();
    void Stop();

    unsigned short TcpPort() const { return m_nTcpPort; }
    const std::string& PtyPath() const { return m_strPtyPath; }
    CMatrixModel& Model() { return m_model; }
    // A command given at the matrix itself (its front panel): executed, and a
    // change reported to every console. Returns the reply.
    std::string Control(std::string_view command);

private:
    void Accept();
    void OpenPty();
    void AddSession(boost::asio::posix::stream_descriptor stream);
    void Flood();
    // Queues `text` to every session but `except`.
    void Broadcast(const std::string& text, CSimSession* except = nullptr);

    boost::asio::io_context& m_io;
    Options m_options;
    CMatrixModel m_model;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_floodTimer;
    std::map<CSimSession*, std::shared_ptr<CSimSession>> m_mapSessions;
    unsigned short m_nTcpPort = 0;
    std::string m_strPtyPath;
    int m_nPtySlave = -1;
    std::chrono::steady_clock::time_point m_floodStart;
    long long m_nFloodSent = 0;
};

/*
 * Accepts consoles over TCP and an optional pseudo-terminal and connects them all to one shared
 * matrix model. Start opens the endpoints, and each connection becomes a session held in a map
 * until it reports itself closed. A session runs commands on the model itself and calls back when
 * a reply reports a change, which Broadcast passes to the others. An optional timer loop switches
 * routes at a set rate to create steady traffic. The work is driven by callbacks on the caller's
 * io_context.
 */
#include "simserver.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <boost/asio/ip/address_v4.hpp>
#include <cmath>

namespace {
constexpr size_t kMaxBacklog = 1 << 20;  // a slow reader gets no more flood lines beyond this
}

CSimServer::CSimServer(boost::asio::io_context& io, Options options)
    : m_io(io), m_options(options), m_model(options.size), m_acceptor(io), m_floodTimer(io) {}

CSimServer::~CSimServer() { Stop(); }

void CSimServer::Start() {
    using boost::asio::ip::tcp;
    tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), m_options.port);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    // With port 0 the system chooses the port at bind, so the real number can only be read back
    // now.
    m_nTcpPort = m_acceptor.local_endpoint().port();
    Accept();
    if (m_options.pty)
        OpenPty();
    if (m_options.floodRate > 0) {
        m_floodStart = std::chrono::steady_clock::now();
        Flood();
    }
}

void CSimServer::Stop() {
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    m_floodTimer.cancel();
    // Closing a session calls back into m_mapSessions.erase, which would invalidate a loop over
    // that map. Moving the sessions out first makes the erase harmless and keeps each one alive
    // until its Close returns.
    auto sessions = std::move(m_mapSessions);
    for (auto& [raw, session] : sessions)
        session->Close();
    if (m_nPtySlave >= 0) {
        ::close(m_nPtySlave);
        m_nPtySlave = -1;
    }
}

void CSimServer::Accept() {
    m_acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
        if (ec == boost::asio::error::operation_aborted)
            return;
        if (!ec) {
            // Without this, small pieces written under splitBytes could be merged by TCP before
            // sending. The result is not checked, so the session starts even if the option fails.
            socket.set_option(boost::asio::ip::tcp::no_delay(true), ec);
            // The session drives every stream as a descriptor.
            AddSession(boost::asio::posix::stream_descriptor(m_io, socket.release()));
        }
        Accept();
    });
}

void CSimServer::OpenPty() {
    int master = -1;
    char name[256] = {};
    if (::openpty(&master, &m_nPtySlave, name, nullptr, nullptr) != 0)
        throw boost::system::system_error(errno, boost::system::system_category(), "openpty");
    // Raw on the slave so bytes pass unchanged; keeping the slave open here means the
    // master never sees a hang-up between two opens of the console.
    termios tio{};
    ::tcgetattr(m_nPtySlave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_nPtySlave, TCSANOW, &tio);
    m_strPtyPath = name;
    AddSession(boost::asio::posix::stream_descriptor(m_io, master));
}

void CSimServer::AddSession(boost::asio::posix::stream_descriptor stream) {
    CSimSession::Options options;
    options.splitBytes = m_options.splitBytes;
    auto session = std::make_shared<CSimSession>(
        std::move(stream), m_model, options, [this](CSimSession* closed) { m_mapSessions.erase(closed); },
        [this](CSimSession* from, const std::string& reply) { Broadcast(reply, from); });
    // The map owns the session, keyed by the raw pointer that the closed callback hands back for
    // erasing. It is stored before Start so that the callback finds it.
    m_mapSessions.emplace(session.get(), session);
    session->Start();
}

// Queue only starts asynchronous writes, whose failures arrive later, so no session leaves the map
// during the loop. The backlog limit drops texts for a slow reader here, while a session's replies
// to its own commands bypass it.
void CSimServer::Broadcast(const std::string& text, CSimSession* except) {
    for (auto& [raw, session] : m_mapSessions)
        if (raw != except && session->Backlog() < kMaxBacklog)
            session->Queue(text);
}

std::string CSimServer::Control(std::string_view command) {
    const std::string reply = m_model.Execute(command);
    if (CMatrixModel::IsChangeReport(reply))
        Broadcast(reply);
    return reply;
}

void CSimServer::Flood() {
    using namespace std::chrono;
    auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / m_options.floodRate));
    // Ticks come at most once per millisecond; higher rates send several lines per tick.
    period = std::max<steady_clock::duration>(period, milliseconds(1));
    m_floodTimer.expires_after(period);
    m_floodTimer.async_wait([this](boost::system::error_code ec) {
        if (ec)
            return;
        double elapsed = duration<double>(steady_clock::now() - m_floodStart).count();
        // Counting from the start time lets late ticks catch up: at 5000 lines per second, 10 ms
        // after the start 50 lines are due in total.
        auto due = static_cast<long long>(std::floor(elapsed * m_options.floodRate));
        std::string lines;
        for (; m_nFloodSent < due; ++m_nFloodSent) {
            // Inputs run fastest: with 144 channels, count 143 gives 144->1 and count 144 gives
            // 1->2. Each Route call also replaces the undo step.
            int in = static_cast<int>(m_nFloodSent % m_model.Size()) + 1;
            int out = static_cast<int>((m_nFloodSent / m_model.Size()) % m_model.Size()) + 1;
            // The matrix really switches, so that what a console shows and
            // what it would learn by asking agree.
            lines += m_model.Route(in, out);
        }
        Broadcast(lines);
        Flood();
    });
}

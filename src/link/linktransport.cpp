#include "linktransport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/asio/write.hpp>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>

#include "cinifile.h"
#include "leadingint.h"
#include "linklog.h"
#include "tcpclient.h"

std::atomic<bool> g_bTcpConnected{false};
std::atomic<bool> g_bLinkIsNet{false};

namespace {

constexpr size_t kSerialReadSize = 500;
constexpr int kComPorts = 10;

// The serial port together with the io_context it belongs to: whoever drops the
// last owner (the reader, or a send that still holds it) closes both.
struct SerialLink {
    boost::asio::io_context m_io;
    boost::asio::serial_port m_port{m_io};
    std::array<char, kSerialReadSize> m_readBuffer{};
};

struct TcpLink {
    boost::asio::io_context m_io;
    std::optional<CTcpClient> m_client;
};

// Leading decimal digits; none (or a sign) gives 0.
unsigned LeadingNumber(const QString& text) { return static_cast<unsigned>(std::max(0, text::ReadLeadingInt(text))); }

QString Key(const char* text) { return QString::fromLatin1(text); }

} // namespace

struct CLinkTransport::Core {
    DeliverFn m_deliver;
    NoticeFn m_notice;
    std::atomic<bool> m_bSerialOpen{false};
    std::atomic<bool> m_bStopping{false};
    // Every open and close moves it on; a reader whose number is old has been replaced.
    std::atomic<unsigned> m_nGeneration{0};
    std::atomic<int> m_nReaders{0};
    std::atomic<std::shared_ptr<SerialLink>> m_pSerialPort;
    std::atomic<std::shared_ptr<TcpLink>> m_pTcpClient;

    bool IsCurrent(unsigned generation) const { return m_nGeneration.load() == generation && !m_bStopping; }

    void Deliver(std::string block, bool fromNet) {
        qCDebug(lcLink).noquote() << QString::fromLocal8Bit(block);
        if (m_bStopping || g_bLinkIsNet.load() != fromNet || !m_deliver)
            return;
        m_deliver(std::move(block));
    }

    void Notice(const QString& text, const QString& caption) {
        if (m_notice && !m_bStopping)
            m_notice(text, caption);
    }

    void SerialReader(unsigned generation, const std::string& device, unsigned baud);
    void NetReader(unsigned generation, const std::string& ip, unsigned short port);
    void ReadSerial(SerialLink* link);
};

// Handlers hold plain pointers: the reader thread owns both the core and the link while its loop runs.
void CLinkTransport::Core::ReadSerial(SerialLink* link) {
    link->m_readBuffer.fill(0);
    link->m_port.async_read_some(boost::asio::buffer(link->m_readBuffer),
                                 [this, link](const boost::system::error_code& ec, size_t n) {
                                     if (ec) {
                                         std::cout << "read_some Error: " << ec.message() << std::endl;
                                         return;
                                     }
                                     const char* data = link->m_readBuffer.data();
                                     Deliver(std::string(data, strnlen(data, n)), false);
                                     ReadSerial(link);
                                 });
}

void CLinkTransport::Core::SerialReader(unsigned generation, const std::string& device, unsigned baud) {
    auto link = std::make_shared<SerialLink>();
    try {
        using boost::asio::serial_port_base;
        link->m_port.open(device);
        link->m_port.set_option(serial_port_base::baud_rate(baud));
        link->m_port.set_option(serial_port_base::flow_control(serial_port_base::flow_control::none));
        link->m_port.set_option(serial_port_base::parity(serial_port_base::parity::none));
        link->m_port.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::one));
        link->m_port.set_option(serial_port_base::character_size(8));
    } catch (const std::exception& e) {
        if (IsCurrent(generation))
            m_bSerialOpen = false;
        std::cout << "Exception Error:" << e.what() << std::endl;
        return;
    }
    // The first read is started before the port is published: it switches the
    // descriptor's mode, which a concurrent send must not see half done.
    ReadSerial(link.get());
    m_pSerialPort.store(link);
    m_bSerialOpen = true;
    if (!IsCurrent(generation)) {
        // Replaced while opening: a newer open did not see this port yet.
        std::shared_ptr<SerialLink> expected = link;
        if (m_pSerialPort.compare_exchange_strong(expected, nullptr))
            m_bSerialOpen = false;
        return;
    }
    link->m_io.run();
    std::shared_ptr<SerialLink> expected = link;
    if (m_pSerialPort.compare_exchange_strong(expected, nullptr))
        m_bSerialOpen = false;
}

void CLinkTransport::Core::NetReader(unsigned generation, const std::string& ip, unsigned short port) {
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address_v4(ip, ec);
    if (ec) {
        std::cout << "Exception Error:" << ec.message() << std::endl;
        return;
    }
    auto link = std::make_shared<TcpLink>();
    CTcpClient::Hooks hooks;
    hooks.isCurrent = [this, generation] { return IsCurrent(generation); };
    hooks.deliver = [this](std::string block) { Deliver(std::move(block), true); };
    hooks.notice = [this](const QString& text, const QString& caption) { Notice(text, caption); };
    link->m_client.emplace(link->m_io, boost::asio::ip::tcp::endpoint(address, port), std::move(hooks));
    m_pTcpClient.store(link);
    if (!IsCurrent(generation)) {
        std::shared_ptr<TcpLink> expected = link;
        m_pTcpClient.compare_exchange_strong(expected, nullptr);
        return;
    }
    link->m_io.run();
    std::shared_ptr<TcpLink> expected = link;
    if (m_pTcpClient.compare_exchange_strong(expected, nullptr))
        g_bTcpConnected = false;
}

CLinkTransport::CLinkTransport(QString iniPath, DeliverFn deliver, NoticeFn notice)
    : m_strIniPath(std::move(iniPath)), m_pCore(std::make_shared<Core>()), m_bSerialOpen(m_pCore->m_bSerialOpen) {
    m_pCore->m_deliver = std::move(deliver);
    m_pCore->m_notice = std::move(notice);
}

CLinkTransport::~CLinkTransport() {
    Shutdown([] {}, std::chrono::milliseconds(500));
}

void CLinkTransport::OpenLink() {
    CIniFile ini(m_strIniPath);
    const QString section = Key("Link");
    m_strLinkStyle = ini.ReadString(section, Key("LinkStyle"));
    m_strComPort = ini.ReadString(section, Key("COMPORT"));
    m_strComRate = ini.ReadString(section, Key("COMRATE"));
    m_strNetIp = ini.ReadString(section, Key("IP"));
    m_strNetPort = ini.ReadString(section, Key("PORT"));
    if (m_strLinkStyle == Key("NET")) {
        OpenNetLink(m_strNetIp, m_strNetPort);
        g_bLinkIsNet = true;
    } else {
        OpenSerialLink(m_strComPort, m_strComRate);
        g_bLinkIsNet = false;
    }
}

void CLinkTransport::OpenSerialLink(const QString& port, const QString& rate) {
    m_strComPort = port;
    m_strComRate = rate;
    CloseAll();
    const unsigned generation = m_pCore->m_nGeneration.load();
    const std::string device = SerialDevicePath(m_strIniPath, port).toLocal8Bit().toStdString();
    const unsigned baud = LeadingNumber(rate);
    Spawn([core = m_pCore, generation, device, baud] { core->SerialReader(generation, device, baud); });
}

void CLinkTransport::OpenNetLink(const QString& ip, const QString& port) {
    m_strNetIp = ip;
    m_strNetPort = port;
    CloseAll();
    const unsigned generation = m_pCore->m_nGeneration.load();
    const std::string address = ip.toLocal8Bit().toStdString();
    const auto tcpPort = static_cast<unsigned short>(LeadingNumber(port));
    Spawn([core = m_pCore, generation, address, tcpPort] { core->NetReader(generation, address, tcpPort); });
}

void CLinkTransport::CloseSerialPort() {
    m_pCore->m_bSerialOpen = false;
    if (auto link = m_pCore->m_pSerialPort.exchange(nullptr)) {
        // Closed on the reader's own thread: the pending read then ends the reader.
        SerialLink* raw = link.get();
        boost::asio::post(link->m_io, [raw] {
            boost::system::error_code ignored;
            raw->m_port.close(ignored);
        });
    }
}

void CLinkTransport::CloseNetLink() {
    g_bTcpConnected = false;
    if (auto link = m_pCore->m_pTcpClient.exchange(nullptr))
        link->m_client->Close();
}

// Exactly one link at a time: any open ends the earlier link of either style.
void CLinkTransport::CloseAll() {
    ++m_pCore->m_nGeneration;
    CloseSerialPort();
    CloseNetLink();
    ReapReaders();
}

bool CLinkTransport::IsLinkOpen() const {
    if (m_strLinkStyle == Key("COM"))
        return m_pCore->m_bSerialOpen;
    if (m_strLinkStyle == Key("NET"))
        return g_bTcpConnected;
    return false;
}

void CLinkTransport::SendCommand(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    SendBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

void CLinkTransport::SendBytes(const uint8_t* data, size_t length) {
    if (!IsLinkOpen())
        return;
    if (m_strLinkStyle == Key("COM")) {
        boost::system::error_code ec = boost::asio::error::not_connected;
        if (auto link = m_pCore->m_pSerialPort.load())
            boost::asio::write(link->m_port, boost::asio::buffer(data, length), ec);
        if (ec)
            m_pCore->Notice(QStringLiteral("串口连接失败，请检测串口连接"), QStringLiteral("提示"));
        return;
    }
    auto link = m_pCore->m_pTcpClient.load();
    if (!link || !link->m_client->SendBytes(data, length))
        m_pCore->Notice(QStringLiteral("网络异常，发送数据失败！"), QStringLiteral("提示"));
}

void CLinkTransport::MarkLinkClosed() {
    m_pCore->m_bSerialOpen = false;
    g_bTcpConnected = false;
}

void CLinkTransport::Shutdown(const std::function<void()>& pump, std::chrono::milliseconds limit) {
    m_pCore->m_bStopping = true;
    CloseAll();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_pCore->m_nReaders.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ReapReaders();
    for (Reader& reader : m_vecReaders)
        reader.thread.detach();
    m_vecReaders.clear();
}

int CLinkTransport::ReaderCount() const { return m_pCore->m_nReaders.load(); }

void CLinkTransport::Spawn(std::function<void()> body) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    ++m_pCore->m_nReaders;
    std::thread thread([core = m_pCore, done, body = std::move(body)] {
        body();
        *done = true;
        --core->m_nReaders;
    });
    m_vecReaders.push_back({std::move(thread), std::move(done)});
}

// Joins the readers that have finished; the others keep running until their link closes.
void CLinkTransport::ReapReaders() {
    std::erase_if(m_vecReaders, [](Reader& reader) {
        if (!*reader.done)
            return false;
        reader.thread.join();
        return true;
    });
}

QString CLinkTransport::SerialDevicePath(const QString& iniPath, const QString& portName) {
    const QString configured = CIniFile(iniPath).ReadString(Key("SerialDevices"), portName);
    if (!configured.isEmpty())
        return configured;
    for (int n = 1; n <= kComPorts; ++n)
        if (portName == QStringLiteral("COM%1").arg(n))
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    return QString();
}

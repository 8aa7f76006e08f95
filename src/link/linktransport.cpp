#include "linktransport.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <boost/asio/ip/address_v4.hpp>

#include "cinifile.h"
#include "cuihandoff.h"
#include "leadingint.h"
#include "linkfields.h"
#include "linklog.h"
#include "linkmessages.h"

namespace {

constexpr int kComPorts = 10;
constexpr auto kCloseLimit = std::chrono::seconds(2);

QString Key(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

struct CLinkTransport::Core {
    // Set once at construction, read on every thread. The hand-over lives on
    // the transport's thread; shared, so that a reader that outlived the
    // transport finds it closed instead of gone.
    std::shared_ptr<CUiHandOff> m_pHandOff;
    CLinkTransport* m_pOwner = nullptr; // only inside work the open hand-over runs
    ReaderProbe m_probe;
    std::atomic<bool> m_bStopping{false};
    // Every open and close moves it on; a channel whose number is old has been replaced.
    std::atomic<unsigned> m_nGeneration{0};
    std::atomic<int> m_nReaders{0};
    mutable std::mutex m_stateMutex;
    LinkState m_state;

    bool IsCurrent(unsigned generation) const { return m_nGeneration.load() == generation && !m_bStopping; }

    // Any thread. Posted from a channel's thread: it never waits for the operator.
    void Notice(const QString& text, const QString& caption) {
        if (m_bStopping)
            return;
        if (QThread::currentThread() == m_pHandOff->thread()) {
            emit m_pOwner->noticeRaised(text, caption);
            return;
        }
        m_pHandOff->Post([owner = m_pOwner, text, caption] { emit owner->noticeRaised(text, caption); });
    }

    void SetState(const LinkState& state) {
        {
            std::lock_guard lock(m_stateMutex);
            if (m_state == state)
                return;
            m_state = state;
        }
        // Always posted, also from this thread: a receiver sees the states in
        // the order they were set, whichever thread set them.
        if (!m_bStopping)
            m_pHandOff->Post([owner = m_pOwner, state] { emit owner->stateChanged(state); });
    }
};

CLinkTransport::CLinkTransport(QString iniPath, QObject* parent)
    : CLinkTransport(std::move(iniPath), ReaderProbe{}, parent) {}

CLinkTransport::CLinkTransport(QString iniPath, ReaderProbe probe, QObject* parent)
    : QObject(parent), m_strIniPath(std::move(iniPath)), m_pCore(std::make_shared<Core>()) {
    m_pCore->m_pHandOff = std::shared_ptr<CUiHandOff>(
        new CUiHandOff([this](std::string block) { emit blockReceived(block); }), [](CUiHandOff* handOff) {
            // The last owner may be a detached reader; the object belongs to this thread.
            if (QThread::currentThread() == handOff->thread())
                delete handOff;
            else
                handOff->deleteLater();
        });
    m_pCore->m_pOwner = this;
    m_pCore->m_probe = std::move(probe);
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
    // Reconnection is on unless the key says 0.
    const QString reconnect = ini.ReadString(section, Key("AutoReconnect")).trimmed();
    m_options.autoReconnect = reconnect.isEmpty() || text::ReadLeadingInt(reconnect) != 0;
    if (m_strLinkStyle == Key("NET"))
        OpenNetLink(m_strNetIp, m_strNetPort);
    else
        OpenSerialLink(m_strComPort, m_strComRate);
}

void CLinkTransport::OpenSerialLink(const QString& port, const QString& rate) {
    m_strComPort = port;
    m_strComRate = rate;
    CloseAll();
    // Nothing to open: said as such, not as a device that is missing.
    if (port.trimmed().isEmpty()) {
        qCWarning(lcLink) << "no serial port chosen";
        m_pCore->SetState({LinkStatus::Down, linkmsg::kReasonNoPort});
        return;
    }
    CLinkChannel::Target target;
    target.device = SerialDevicePath(m_strIniPath, port).toLocal8Bit().toStdString();
    target.baud = static_cast<unsigned>(std::max(0, text::ReadLeadingInt(rate)));
    Open(std::move(target));
}

void CLinkTransport::OpenNetLink(const QString& ip, const QString& port) {
    m_strNetIp = ip;
    m_strNetPort = port;
    CloseAll();
    CLinkChannel::Target target;
    target.net = true;
    boost::system::error_code ec;
    target.address = boost::asio::ip::make_address_v4(ip.toLocal8Bit().toStdString(), ec);
    if (ec) {
        qCWarning(lcLink).noquote()
            << QStringLiteral(
                   "the IP address \"%1\" of the link settings is not an address (four numbers from 0 "
                   "to 255 joined by dots); no network link is opened")
                   .arg(ip);
        m_pCore->SetState({LinkStatus::Down, linkmsg::kReasonBadIp});
        return;
    }
    target.port = NetPortNumber(port);
    if (target.port == 0) {
        // A number outside the port range would otherwise wrap to some other port.
        qCWarning(lcLink).noquote()
            << QStringLiteral(
                   "the TCP port \"%1\" of the link settings is not a number from 1 to 65535; no network "
                   "link is opened")
                   .arg(port);
        m_pCore->SetState({LinkStatus::Down, linkmsg::kReasonBadPort});
        m_pCore->Notice(linkmsg::kStoredNetPortBad, linkmsg::kCaptionHint);
        return;
    }
    Open(std::move(target));
}

void CLinkTransport::Open(CLinkChannel::Target target) {
    const unsigned generation = m_pCore->m_nGeneration.load();
    LinkOptions options = m_options;
    // Nothing to wait for when no device is configured at all.
    if (!target.net && target.device.empty())
        options.autoReconnect = false;
    CLinkChannel::Hooks hooks;
    std::weak_ptr<Core> weak = m_pCore;
    hooks.deliver = [weak, generation](std::string block) {
        auto core = weak.lock();
        if (!core || !core->IsCurrent(generation))
            return;
        if (core->m_probe)
            core->m_probe(block);
        // Checked again when the UI thread takes the block: a block of an
        // earlier open never arrives after a newer open.
        core->m_pHandOff->Deliver(std::move(block), [weak, generation] {
            auto current = weak.lock();
            return current && current->IsCurrent(generation);
        });
    };
    hooks.notice = [weak, generation](const QString& text, const QString& caption) {
        if (auto core = weak.lock(); core && core->IsCurrent(generation))
            core->Notice(text, caption);
    };
    hooks.state = [weak, generation](const LinkState& state) {
        if (auto core = weak.lock(); core && core->IsCurrent(generation))
            core->SetState(state);
    };
    auto channel = std::make_shared<CLinkChannel>(std::move(target), options, std::move(hooks));
    m_pChannel = channel;

    auto done = std::make_shared<std::atomic<bool>>(false);
    ++m_pCore->m_nReaders;
    std::thread thread([core = m_pCore, done, channel] {
        channel->Run();
        *done = true;
        --core->m_nReaders;
    });
    m_vecReaders.push_back({std::move(thread), std::move(done)});
}

void CLinkTransport::CloseSerialPort() {
    if (m_pChannel && !m_pChannel->IsNet())
        CloseAll();
}

// Exactly one link at a time: any open ends the earlier link of either style,
// and waits until its port or socket is closed, so the same device opens again.
void CLinkTransport::CloseAll() {
    ++m_pCore->m_nGeneration;
    m_bSendFailShown = false;
    if (auto channel = std::exchange(m_pChannel, nullptr))
        channel->Close(kCloseLimit);
    ReapReaders();
}

bool CLinkTransport::IsLinkOpen() const {
    if (!m_pChannel || !m_pChannel->IsOpen())
        return false;
    if (m_strLinkStyle == Key("COM"))
        return !m_pChannel->IsNet();
    if (m_strLinkStyle == Key("NET"))
        return m_pChannel->IsNet();
    return false;
}

bool CLinkTransport::IsSerialOpen() const {
    return m_pChannel && !m_pChannel->IsNet() && m_pChannel->IsOpen();
}

bool CLinkTransport::IsAllWritten() const {
    return !m_pChannel || m_pChannel->QueuedBytes() == 0;
}

void CLinkTransport::SendCommand(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    SendBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

void CLinkTransport::SendBytes(const uint8_t* data, size_t length) {
    if (!IsLinkOpen())
        return;
    std::string bytes(reinterpret_cast<const char*>(data), length);
    const auto result = m_pChannel->Send(bytes);
    if (result == CLinkChannel::SendResult::Queued) {
        m_bSendFailShown = false;
        emit bytesQueued(QByteArray::fromStdString(bytes));
        return;
    }
    // A peer that stopped reading fills the queue: told once, not at every tick of a timed send.
    if (m_bSendFailShown)
        return;
    m_bSendFailShown = true;
    QString text = linkmsg::kNetSendFailed;
    if (!m_pChannel->IsNet())
        text = result == CLinkChannel::SendResult::Full ? linkmsg::kSerialQueueFull : linkmsg::kSerialSendFailed;
    m_pCore->Notice(text, linkmsg::kCaptionHint);
}

void CLinkTransport::Shutdown(const std::function<void()>& pump, std::chrono::milliseconds limit) {
    m_pCore->m_bStopping = true;
    m_pCore->m_pHandOff->Close();
    ReleaseHandOff();
    CloseAll();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (m_pCore->m_nReaders.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        ReleaseHandOff();
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ReapReaders();
    for (Reader& reader : m_vecReaders)
        reader.thread.detach();
    m_vecReaders.clear();
}

LinkState CLinkTransport::State() const {
    std::lock_guard lock(m_pCore->m_stateMutex);
    return m_pCore->m_state;
}

QDateTime CLinkTransport::LastAnswer() const {
    const int64_t ms = m_pChannel ? m_pChannel->LastAnswerMs() : 0;
    return ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime();
}

int CLinkTransport::ReaderCount() const {
    return m_pCore->m_nReaders.load();
}

std::vector<int> CLinkTransport::KeepAliveInUse() const {
    if (!m_pChannel || !m_pChannel->IsNet())
        return {};
    return m_pChannel->KeepAliveInUse(std::chrono::seconds(2));
}

// Closed, the hand-over drops what waits in it: the readers blocked there go on
// to see that their link is closed. Only the hand-over's own events run here.
void CLinkTransport::ReleaseHandOff() {
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(m_pCore->m_pHandOff.get());
}

// Joins the channel threads that have finished; the others keep running until their link closes.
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

unsigned short CLinkTransport::NetPortNumber(const QString& text) {
    return linkfields::PortNumber(text);
}

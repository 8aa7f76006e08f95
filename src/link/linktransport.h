#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ilinkops.h"
#include "linkchannel.h"
#include "linkstate.h"

// The link to the matrix: a serial port or a TCP connection, exactly one open at
// a time. Each open is one CLinkChannel with its own thread. What the link
// learns reaches the thread that created the transport (the UI thread) as
// signals: received blocks cross through the transport's own hand-over, whose
// reader waits only until the UI thread has taken its block. Sends only queue
// the bytes for the channel's thread, so they never wait for the wire nor for a
// reader that is handing a block over. Whether the link is up belongs to the
// open channel, nothing process-wide.
class CLinkTransport : public QObject, public ILinkOps {
    Q_OBJECT
public:
    explicit CLinkTransport(QString iniPath, QObject* parent = nullptr);
    ~CLinkTransport() override;
    CLinkTransport(const CLinkTransport&) = delete;
    CLinkTransport& operator=(const CLinkTransport&) = delete;

    // Reads section "Link" of the settings file and opens the chosen style.
    void OpenLink();
    void OpenSerialLink(const QString& port, const QString& rate);
    void OpenNetLink(const QString& ip, const QString& port);
    // Closes the serial port, if that is the open link, and waits until it is closed.
    void CloseSerialPort();
    bool IsLinkOpen() const override;
    bool IsSerialOpen() const;
    // True once every byte sent so far has been written to the port or socket
    // (or dropped with a closed link).
    bool IsAllWritten() const override;
    // Local 8-bit text, sent as it stands: each command carries its own ending.
    void SendCommand(const QString& text) override;
    void SendBytes(const uint8_t* data, size_t length) override;
    // Closes everything, stops delivering (no signal after this) and waits at
    // most `limit` for the channel threads, releasing readers that wait in the
    // hand-over and calling `pump` meanwhile. Threads still running after that
    // are detached; they hold only shared state and deliver nothing more.
    void Shutdown(const std::function<void()>& pump, std::chrono::milliseconds limit);

    LinkState State() const;
    // When the matrix last sent anything on the link in use; invalid before that.
    QDateTime LastAnswer() const;
    // Channel threads alive now (started and not yet finished).
    int ReaderCount() const;
    // Options for the next opens; "AutoReconnect" of the settings file still decides on reconnection.
    void SetOptions(const LinkOptions& options) { m_options = options; }
    const LinkOptions& Options() const { return m_options; }
    // SO_KEEPALIVE, TCP_KEEPIDLE, TCP_KEEPINTVL, TCP_KEEPCNT of the open TCP link; empty without one.
    std::vector<int> KeepAliveInUse() const;

    // "COM1" ... "COM10" -> device path: key of section "SerialDevices" in the
    // settings file, else /dev/ttyS0 ... /dev/ttyS9; empty for any other name.
    static QString SerialDevicePath(const QString& iniPath, const QString& portName);
    // The TCP port a text names, or 0 when it is not one of 1 ... 65535.
    static unsigned short NetPortNumber(const QString& text);

    QString m_strLinkStyle, m_strComPort, m_strComRate, m_strNetIp, m_strNetPort;

signals:
    // A block the matrix sent, taken over from the reader; never one of an open
    // that a newer open has replaced.
    void blockReceived(const std::string& block);
    void stateChanged(const LinkState& state);
    // A failure for the operator; raised where it happened when that is this
    // thread, else posted, so a network thread never waits for a message box.
    void noticeRaised(const QString& text, const QString& caption);
    // Every block queued for the wire, at once on the sending thread: what a
    // log or the receive area shows as sent.
    void bytesQueued(const QByteArray& bytes);

protected:
    // Tests only: `probe` sees each block on its reader thread just before the
    // hand-over, and may hold the reader there (what a busy hand-over does).
    using ReaderProbe = std::function<void(const std::string& block)>;
    CLinkTransport(QString iniPath, ReaderProbe probe, QObject* parent = nullptr);

private:
    struct Core;
    struct Reader {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Open(CLinkChannel::Target target);
    void CloseAll();
    void ReapReaders();
    void ReleaseHandOff();

    QString m_strIniPath;
    LinkOptions m_options;
    std::shared_ptr<Core> m_pCore;
    // UI thread only.
    std::shared_ptr<CLinkChannel> m_pChannel;
    std::vector<Reader> m_vecReaders;
    bool m_bSendFailShown = false; // one message per run of failed sends
};

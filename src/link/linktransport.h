#pragma once

#include <QDateTime>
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
// a time. Each open is one CLinkChannel with its own thread; received blocks go
// to DeliverFn. Sends only queue the bytes for that thread, so they never wait
// for the wire nor for a reader that is handing a block to the UI thread.
// Whether the link is up belongs to the open channel, nothing process-wide.
class CLinkTransport : public ILinkOps {
public:
    // On a hand-over thread; returns once the UI thread took the block.
    // `stillCurrent` tells, on any thread, whether the block's open is still the link in use: the receiver
    // checks it when it finally handles the block, so that a block of an earlier
    // open never arrives after a newer open.
    using DeliverFn = std::function<void(std::string block, std::function<bool()> stillCurrent)>;
    using NoticeFn = std::function<void(const QString& text, const QString& caption)>; // any thread
    using StateFn = std::function<void(const LinkState& state)>;                       // any thread

    CLinkTransport(QString iniPath, DeliverFn deliver, NoticeFn notice, StateFn state = {});
    ~CLinkTransport();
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
    // Told of every block queued for the wire, on the thread that sent it (the
    // window's): what a log or the receive area shows as sent.
    using SentFn = std::function<void(const std::string& bytes)>;
    void SetSentObserver(SentFn observer) { m_sentObserver = std::move(observer); }
    // Closes everything, stops delivering and waits at most `limit` for the
    // channel threads, calling `pump` meanwhile so that a hand-over blocked on the
    // UI thread gets released. Threads still running after that are detached;
    // they hold only shared state and deliver nothing more.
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

private:
    struct Core;
    struct Reader {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Open(CLinkChannel::Target target);
    void CloseAll();
    void ReapReaders();

    QString m_strIniPath;
    LinkOptions m_options;
    std::shared_ptr<Core> m_pCore;
    // UI thread only.
    std::shared_ptr<CLinkChannel> m_pChannel;
    std::vector<Reader> m_vecReaders;
    bool m_bSendFailShown = false; // one message per run of failed sends
    SentFn m_sentObserver;
};

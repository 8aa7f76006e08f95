#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Written by the reader threads and the UI thread, read by both; plain atomics, no lock.
extern std::atomic<bool> g_bTcpConnected;  // the newest TCP client is connected
extern std::atomic<bool> g_bLinkIsNet;     // whose blocks reach the window: true TCP, false serial

// The link to the matrix: a serial port or a TCP connection, exactly one open at
// a time. Each open starts one reader thread with its own io_context; received
// blocks go to DeliverFn on that thread. Sends run on the calling (UI) thread and
// hold the port or client through a shared owner, so a reader that releases it
// at the same moment cannot pull it away.
class CLinkTransport {
public:
    using DeliverFn = std::function<void(std::string block)>;  // on a reader thread; returns once handled
    using NoticeFn = std::function<void(const QString& text, const QString& caption)>;  // any thread

    CLinkTransport(QString iniPath, DeliverFn deliver, NoticeFn notice);
    ~CLinkTransport();
    CLinkTransport(const CLinkTransport&) = delete;
    CLinkTransport& operator=(const CLinkTransport&) = delete;

    // Reads section "Link" of the settings file and opens the chosen style.
    void OpenLink();
    void OpenSerialLink(const QString& port, const QString& rate);
    void OpenNetLink(const QString& ip, const QString& port);
    void CloseSerialPort();
    bool IsLinkOpen() const;
    // Local 8-bit text, sent as it stands: each command carries its own ending.
    void SendCommand(const QString& text);
    void SendBytes(const uint8_t* data, size_t length);
    // After "%0911." the matrix no longer listens: both open flags drop until the next open.
    void MarkLinkClosed();
    // Closes everything, stops delivering and waits at most `limit` for the reader
    // threads, calling `pump` meanwhile so that a reader blocked in a hand-over to
    // the UI thread gets released. Threads still running after that are detached;
    // they hold only shared state and deliver nothing more.
    void Shutdown(const std::function<void()>& pump, std::chrono::milliseconds limit);

    // Reader threads alive now (started and not yet finished).
    int ReaderCount() const;

    // "COM1" ... "COM10" -> device path: key of section "SerialDevices" in the
    // settings file, else /dev/ttyS0 ... /dev/ttyS9; empty for any other name.
    static QString SerialDevicePath(const QString& iniPath, const QString& portName);

    QString m_strLinkStyle, m_strComPort, m_strComRate, m_strNetIp, m_strNetPort;

private:
    struct Core;
    struct Reader {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void CloseNetLink();
    void CloseAll();
    void Spawn(std::function<void()> body);
    void ReapReaders();

    QString m_strIniPath;
    std::shared_ptr<Core> m_pCore;
    std::vector<Reader> m_vecReaders;  // UI thread only

public:
    // True from the moment the serial port is open until it fails or is closed.
    // Lives in the state the reader threads share, so a reader that outlives this
    // object never writes freed memory.
    std::atomic<bool>& m_bSerialOpen;
};

#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "keypadcommands.h"

class QObject;

// Sends commands in order and keeps the link quiet for each command's rest
// before the next one goes out. The rest is counted from the moment the
// command has left for the wire, not from when it was handed to the link, so
// the matrix sees at least the whole rest. It runs on the program's timers
// (CTimerServices), so the window keeps working meanwhile.
class CPacedSender {
public:
    // `origin` is the one the commands were queued for.
    using SendFn = std::function<void(const QString& text, const QString& origin)>;
    // True once everything handed to the link has left for the wire.
    using WrittenFn = std::function<bool()>;

    CPacedSender(QObject* owner, SendFn send, WrittenFn written = {});
    ~CPacedSender();
    CPacedSender(const CPacedSender&) = delete;
    CPacedSender& operator=(const CPacedSender&) = delete;

    // Queues the commands after any still waiting and sends what may go now.
    void Send(const std::vector<keypad::Command>& commands, const QString& origin = {});
    bool IsIdle() const { return !m_bResting && m_queue.empty(); }

    // The timer id on the owner.
    static constexpr int kTimerId = 0x4B50;
    // How often the link is asked whether a resting command has left yet.
    static constexpr int kWirePollMs = 1;

private:
    void Drain();
    void StartRest();
    void EndRest();

    QObject* m_pOwner;
    SendFn m_send;
    WrittenFn m_written;
    struct Queued {
        keypad::Command command;
        QString origin;
    };
    std::deque<Queued> m_queue;
    int m_nRestMs = 0;
    bool m_bResting = false;
    bool m_bDraining = false;
};

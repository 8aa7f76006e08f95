#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "keypadcommands.h"

class QWidget;

// Sends commands in order and keeps the link quiet for each command's rest
// before the next one goes out. The rest runs on the window timer of the UI
// services, so the window keeps working meanwhile.
class CPacedSender {
public:
    using SendFn = std::function<void(const QString& text)>;

    CPacedSender(QWidget* owner, SendFn send);
    ~CPacedSender();
    CPacedSender(const CPacedSender&) = delete;
    CPacedSender& operator=(const CPacedSender&) = delete;

    // Queues the commands after any still waiting and sends what may go now.
    void Send(const std::vector<keypad::Command>& commands);
    bool IsIdle() const { return !m_bResting && m_queue.empty(); }

    // The timer id on the owner window.
    static constexpr int kTimerId = 0x4B50;

private:
    void Drain();
    void EndRest();

    QWidget* m_pOwner;
    SendFn m_send;
    std::deque<keypad::Command> m_queue;
    bool m_bResting = false;
    bool m_bDraining = false;
};

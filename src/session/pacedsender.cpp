#include "pacedsender.h"

#include "timerservices.h"

CPacedSender::CPacedSender(QObject* owner, SendFn send, WrittenFn written)
    : m_pOwner(owner), m_send(std::move(send)), m_written(std::move(written)) {}

CPacedSender::~CPacedSender() {
    if (m_bResting)
        CTimerServices::Instance().KillTimer(m_pOwner, kTimerId);
}

void CPacedSender::Send(const std::vector<keypad::Command>& commands, const QString& origin) {
    for (const keypad::Command& command : commands)
        m_queue.push_back({command, origin});
    Drain();
}

void CPacedSender::Drain() {
    // A send may run a nested event loop (a message box); the guard keeps the
    // order when the timer or another switch arrives meanwhile.
    if (m_bDraining)
        return;
    m_bDraining = true;
    while (!m_bResting && !m_queue.empty()) {
        const Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        const keypad::Command& command = next.command;
        m_send(command.text, next.origin);
        if (command.restAfterMs > 0) {
            m_bResting = true;
            m_nRestMs = command.restAfterMs;
            StartRest();
        }
    }
    m_bDraining = false;
}

// The link writes on its own thread: until the command has left, the rest
// has not begun.
void CPacedSender::StartRest() {
    auto& services = CTimerServices::Instance();
    if (!m_written || m_written()) {
        services.StartTimer(m_pOwner, kTimerId, m_nRestMs, [this] { EndRest(); });
        return;
    }
    services.StartTimer(m_pOwner, kTimerId, kWirePollMs, [this] {
        if (m_written())
            CTimerServices::Instance().StartTimer(m_pOwner, kTimerId, m_nRestMs, [this] { EndRest(); });
    });
}

void CPacedSender::EndRest() {
    CTimerServices::Instance().KillTimer(m_pOwner, kTimerId);
    m_bResting = false;
    Drain();
}

#include "pacedsender.h"

#include "uiservices.h"

CPacedSender::CPacedSender(QWidget* owner, SendFn send) : m_pOwner(owner), m_send(std::move(send)) {}

CPacedSender::~CPacedSender() {
    if (m_bResting)
        CUiServices::Instance().KillTimer(m_pOwner, kTimerId);
}

void CPacedSender::Send(const std::vector<keypad::Command>& commands) {
    m_queue.insert(m_queue.end(), commands.begin(), commands.end());
    Drain();
}

void CPacedSender::Drain() {
    // A send may run a nested event loop (a message box); the guard keeps the
    // order when the timer or another switch arrives meanwhile.
    if (m_bDraining)
        return;
    m_bDraining = true;
    while (!m_bResting && !m_queue.empty()) {
        const keypad::Command command = std::move(m_queue.front());
        m_queue.pop_front();
        if (command.restAfterMs > 0) {
            m_bResting = true;
            CUiServices::Instance().StartTimer(m_pOwner, kTimerId, command.restAfterMs,
                                               [this] { EndRest(); });
        }
        m_send(command.text);
    }
    m_bDraining = false;
}

void CPacedSender::EndRest() {
    CUiServices::Instance().KillTimer(m_pOwner, kTimerId);
    m_bResting = false;
    Drain();
}

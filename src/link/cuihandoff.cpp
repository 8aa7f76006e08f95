#include "cuihandoff.h"

#include <QThread>

CUiHandOff::CUiHandOff(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

void CUiHandOff::Deliver(std::string block) {
    if (m_bClosed || !m_handler)
        return;
    if (QThread::currentThread() == thread()) {
        Run(block);
        return;
    }
    m_nHandOffs.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        this,
        [this, &block] {
            m_nHandOffs.load(std::memory_order_acquire);
            Run(block);
            m_nHandOffs.fetch_add(1, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    m_nHandOffs.load(std::memory_order_acquire);
}

void CUiHandOff::Post(std::function<void()> work) {
    if (m_bClosed)
        return;
    m_nHandOffs.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            m_nHandOffs.load(std::memory_order_acquire);
            if (!m_bClosed)
                work();
        },
        Qt::QueuedConnection);
}

void CUiHandOff::Close() { m_bClosed = true; }

void CUiHandOff::Run(std::string& block) {
    if (!m_bClosed)
        m_handler(std::move(block));
}

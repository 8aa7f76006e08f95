#include "cuihandoff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct HandOffWait {
    std::mutex mutex;
    std::condition_variable cond;
    bool done = false;
};

// One block on its way to the UI thread. Its reader waits until the UI thread
// takes the block, or until Qt deletes the event unhandled with the receiver,
// so no reader is left waiting. This stands in for Qt's blocking queued call,
// whose semaphore ThreadSanitizer cannot see.
class CHandOffEvent : public QEvent {
public:
    CHandOffEvent(std::string block, std::function<bool()> stillWanted, std::shared_ptr<HandOffWait> wait)
        : QEvent(Type()), m_strBlock(std::move(block)), m_stillWanted(std::move(stillWanted)),
          m_pWait(std::move(wait)) {}
    ~CHandOffEvent() override { Release(); }
    void Release() {
        std::lock_guard lock(m_pWait->mutex);
        m_pWait->done = true;
        m_pWait->cond.notify_all();
    }
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    std::string m_strBlock;
    std::function<bool()> m_stillWanted;

private:
    std::shared_ptr<HandOffWait> m_pWait;
};

} // namespace

CUiHandOff::CUiHandOff(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

void CUiHandOff::Deliver(std::string block, std::function<bool()> stillWanted) {
    if (m_bClosed || !m_handler)
        return;
    if (QThread::currentThread() == thread()) {
        if (!stillWanted || stillWanted())
            m_handler(std::move(block));
        return;
    }
    auto wait = std::make_shared<HandOffWait>();
    QCoreApplication::postEvent(this, new CHandOffEvent(std::move(block), std::move(stillWanted), wait));
    std::unique_lock lock(wait->mutex);
    wait->cond.wait(lock, [&] { return wait->done; });
}

bool CUiHandOff::event(QEvent* e) {
    if (e->type() != CHandOffEvent::Type())
        return QObject::event(e);
    auto* handOff = static_cast<CHandOffEvent*>(e);
    const bool wanted = !m_bClosed && (!handOff->m_stillWanted || handOff->m_stillWanted());
    std::string block = std::move(handOff->m_strBlock);
    // The reader reads on once its block is taken: the UI thread is here, so
    // the next block waits at most until this one is handled, and a message
    // box the handler opens (whose event loop takes the next blocks) never
    // holds the link.
    handOff->Release();
    if (wanted)
        m_handler(std::move(block));
    return true;
}

void CUiHandOff::Post(std::function<void()> work) {
    if (m_bClosed)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            if (!m_bClosed)
                work();
        },
        Qt::QueuedConnection);
}

void CUiHandOff::Close() {
    m_bClosed = true;
}

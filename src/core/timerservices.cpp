/*
 * Runs repeating callbacks on Qt timers that are found again by owner and id, and holds the choice
 * of timer services for the program. Instance() returns what Use() last set, or the shared
 * QtTimers() when that is null.
 */
#include "timerservices.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QTimer>

struct CQtTimers::Table {
    // The owner deletes its timers as their parent. QPointer then turns null, so KillTimer does
    // not touch a deleted timer.
    QMap<QPair<QObject*, int>, QPointer<QTimer>> timers;
};

CQtTimers::CQtTimers() : m_pTable(new Table) {}

CQtTimers::~CQtTimers() {
    delete m_pTable;
}

void CQtTimers::StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) {
    // Without this a restart would leave the old timer ticking beside the new one.
    KillTimer(owner, id);
    auto* timer = new QTimer(owner);
    // Pacing rests of 100 ms must not come early: a coarse timer may fire
    // up to 5 % before its time.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] { tick(); });
    timer->start(periodMs);
    m_pTable->timers.insert({owner, id}, timer);
}

void CQtTimers::KillTimer(QObject* owner, int id) {
    const auto it = m_pTable->timers.find({owner, id});
    if (it == m_pTable->timers.end())
        return;
    if (QTimer* t = it.value()) {
        t->stop();
        // A tick may stop or restart its own timer, so the timer must not be deleted while its
        // signal is still running.
        t->deleteLater();
    }
    m_pTable->timers.erase(it);
}

namespace {
CTimerServices*& Current() {
    static CTimerServices* services = nullptr;
    return services;
}
} // namespace

CTimerServices& QtTimers() {
    static CQtTimers timers;
    return timers;
}

CTimerServices& CTimerServices::Instance() {
    CTimerServices* services = Current();
    return services ? *services : QtTimers();
}

void CTimerServices::Use(CTimerServices* services) {
    Current() = services;
}

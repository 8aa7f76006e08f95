#pragma once

#include <QObject>
#include <functional>

// The one timer seam of the program, below the windows: pacing and polling
// run on it, so that tests fire timers by hand instead of sleeping. The UI
// services derive from it, and installing them installs their timers too;
// without them (a program with no windows) Qt's timers run.
class CTimerServices {
public:
    virtual ~CTimerServices() = default;
    // Starts (or restarts) timer `id` of `owner`; `tick` runs on the owner's
    // thread every `periodMs`. The timer ends with its owner.
    virtual void StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) = 0;
    virtual void KillTimer(QObject* owner, int id) = 0;

    static CTimerServices& Instance();
    // The services in use from now on (not owned; null: Qt's timers again).
    static void Use(CTimerServices* services);
};

// Qt's timers, keyed by owner and id; one table for the program (QtTimers()).
class CQtTimers : public CTimerServices {
public:
    CQtTimers();
    ~CQtTimers() override;
    void StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) override;
    void KillTimer(QObject* owner, int id) override;

private:
    struct Table;
    Table* m_pTable;
};

// The program's Qt timers: what Instance() gives while nothing else is in use.
CTimerServices& QtTimers();

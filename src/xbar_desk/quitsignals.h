#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a service stop, the session ending, ^C)
// into a Qt signal on the UI thread, so that the program can end in order
// instead of being killed with unsaved settings. The handler only writes the
// signal number into a socket pair (write() is async-signal-safe); a socket
// notifier reads it in the event loop. One instance per process.
class CQuitSignals : public QObject {
    Q_OBJECT
public:
    explicit CQuitSignals(QObject* parent = nullptr);
    // Puts the default actions back.
    ~CQuitSignals() override;

    bool IsInstalled() const { return m_bInstalled; }

signals:
    // Once for every signal that arrived.
    void received(int signalNumber);

private:
    void Drain();

    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_pNotifier = nullptr;
    bool m_bInstalled = false;
};

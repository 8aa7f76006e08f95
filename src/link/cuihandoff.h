#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <string>

// Carries received blocks from the reader threads to the UI thread, where this
// object lives. Deliver() blocks its reader until the UI thread takes the block
// (the hand-over that gives the link its back-pressure: a busy UI thread holds
// the reader, a message box the handler opens does not); Close() ends
// deliveries for good, so that at quit no reader keeps waiting on the UI.
class CUiHandOff : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(std::string)>;

    explicit CUiHandOff(Handler handler, QObject* parent = nullptr);

    // Any thread. Without a handler, or once closed, the block is dropped; so is
    // a block whose `stillWanted` (checked on the UI thread, just before the
    // handler would run) says no.
    void Deliver(std::string block, std::function<bool()> stillWanted = {});
    // Any thread, without waiting: runs `work` on the UI thread unless closed by then
    // (for the link's failure messages, which must not stop the network thread).
    void Post(std::function<void()> work);
    // UI thread. Later and pending deliveries are dropped without calling the handler;
    // a reader blocked in Deliver returns once the UI thread processes events.
    void Close();

protected:
    bool event(QEvent* e) override;

private:
    Handler m_handler;
    std::atomic<bool> m_bClosed{false};
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "uiservices.h"

// Test stand-ins for the UI services: message boxes and pauses are recorded,
// timers are fired by hand, the file chooser answers from a queue.
class CRecordingServices : public CUiServices {
public:
    struct Box {
        QWidget* owner;
        QString text;
        QString caption;
    };
    struct Timer {
        int periodMs;
        std::function<void()> tick;
    };

    void MessageBox(QWidget* owner, const QString& text, const QString& caption) override;
    // Recorded like a message box; answers `confirmAnswer`.
    bool Confirm(QWidget* owner, const QString& text, const QString& caption) override;
    void Pause(int ms) override;
    void StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) override;
    void KillTimer(QObject* owner, int id) override;
    QString ChooseFile(QWidget* owner, const QString& startDir, const QString& filter) override;
    // Answers from the same list as the open chooser.
    QString ChooseSaveFile(QWidget* owner, const QString& suggested, const QString& filter) override {
        return ChooseFile(owner, suggested, filter);
    }
    // Runs `onDialog` on the open dialog (it fills and presses its buttons);
    // without one the dialog is rejected. Answers the dialog's result.
    int ExecDialog(QDialog* dialog) override;
    void PostQuit(int code) override { quitCodes.push_back(code); }

    // Fires timer `id` once; false when it is not running.
    bool FireTimer(int id);
    bool TimerRunning(int id) const { return timers.count(id) != 0; }
    QStringList BoxTexts() const;

    std::vector<Box> boxes;
    std::vector<Box> confirms;
    bool confirmAnswer = true;
    std::vector<int> pauses;
    std::vector<int> quitCodes;
    std::map<int, Timer> timers;
    QStringList chooserAnswers;  // taken from the front; empty list = cancel
    QString lastChooserStartDir;
    QString lastChooserFilter;
    // Runs inside MessageBox, for tests that act while a box would be open.
    std::function<void(const Box&)> onBox;
    // Runs inside Confirm, before it answers: what has happened while the question is open.
    std::function<void(const Box&)> onConfirm;
    std::function<void(QDialog*)> onDialog;
    int dialogsRun = 0;
    // Set for tests that measure real time: the window timers run on Qt's
    // timers instead of being fired by hand (and are not recorded).
    bool realTimers = false;

private:
    std::unique_ptr<CUiServices> m_pQtTimers = MakeQtUiServices();
};

// Installs a CRecordingServices for the lifetime of the guard.
class ScopedRecorder {
public:
    ScopedRecorder();
    ~ScopedRecorder();
    CRecordingServices& operator*() { return *m_rec; }
    CRecordingServices* operator->() { return m_rec; }

private:
    CRecordingServices* m_rec;
    std::unique_ptr<CUiServices> m_previous;
};

/*
 * Each call to the recorder is noted first and then handed to an optional handler, so a test can
 * act while the box or dialog would be open. ScopedRecorder swaps the recorder in and puts the
 * previous services back.
 */
#include "recorders.h"

#include <QDialog>

void CRecordingServices::MessageBox(QWidget* owner, const QString& text, const QString& caption) {
    boxes.push_back({owner, text, caption});
    if (onBox)
        onBox(boxes.back());
}

bool CRecordingServices::Confirm(QWidget* owner, const QString& text, const QString& caption) {
    confirms.push_back({owner, text, caption});
    if (onConfirm)
        onConfirm(confirms.back());
    // Read after the handler, which may therefore still change the answer.
    return confirmAnswer;
}

int CRecordingServices::ExecDialog(QDialog* dialog) {
    ++dialogsRun;
    // Set before the handler, so a dialog it neither accepts nor rejects ends as rejected.
    dialog->setResult(QDialog::Rejected);
    if (onDialog)
        onDialog(dialog);
    return dialog->result();
}

void CRecordingServices::Pause(int ms) { pauses.push_back(ms); }

void CRecordingServices::StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) {
    // The flag is read on every call, so set it before the first timer starts; KillTimer looks
    // only where the flag points.
    if (realTimers) {
        m_pQtTimers->StartTimer(owner, id, periodMs, std::move(tick));
        return;
    }
    // Starting a running id replaces its period and tick; the owner plays no part.
    timers[id] = Timer{periodMs, std::move(tick)};
}

void CRecordingServices::KillTimer(QObject* owner, int id) {
    if (realTimers) {
        m_pQtTimers->KillTimer(owner, id);
        return;
    }
    timers.erase(id);
}

QString CRecordingServices::ChooseFile(QWidget*, const QString& startDir, const QString& filter) {
    lastChooserStartDir = startDir;
    lastChooserFilter = filter;
    if (chooserAnswers.isEmpty())
        return {};
    return chooserAnswers.takeFirst();
}

bool CRecordingServices::FireTimer(int id) {
    auto it = timers.find(id);
    if (it == timers.end())
        return false;
    auto tick = it->second.tick;  // the tick may restart or kill the timer
    tick();
    return true;
}

QStringList CRecordingServices::BoxTexts() const {
    QStringList out;
    for (const auto& b : boxes)
        out << b.text;
    return out;
}

ScopedRecorder::ScopedRecorder() {
    auto rec = std::make_unique<CRecordingServices>();
    // Taken before the move, which leaves `rec` empty.
    m_rec = rec.get();
    m_previous = CUiServices::Install(std::move(rec));
}

ScopedRecorder::~ScopedRecorder() { CUiServices::Install(std::move(m_previous)); }

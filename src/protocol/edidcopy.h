#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "inotifypage.h"

class CConsoleSession;
class CSkinWindow;
class ILinkOps;

// The EDID page: copies the EDID of the chosen output to the ticked inputs, or
// to every enabled input. The matrix needs two seconds per input, so the
// commands are paced by a timer instead of pausing the window: it stays usable,
// shows the progress in "edid_copy_progress" and can cancel with
// "edid_copy_cancel". One copy at a time; destroying the page stops it.
class CEdidCopy : public INotifyPage {
public:
    // The session gives the matrix size the channels are checked against.
    CEdidCopy(CSkinWindow& wnd, ILinkOps& link, const CConsoleSession& session);

    // True when the notification belongs to the EDID page.
    bool OnSelectChanged(const QString& name);
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;
    void CopyEdid();
    // Every enabled input, after the operator confirmed how long it takes.
    void CopyEdidAll();
    // Drops the inputs not sent yet; the copy ends when the wait after the
    // last command sent is over.
    void Cancel();
    // Stops at once, nothing more is sent (the program is ending); returns
    // the inputs that were not sent, a cancel's included.
    std::vector<int> Stop();
    bool IsCopying() const { return !m_vecInputs.empty(); }
    // The running copy: its output, the commands sent and all it was to send.
    const QString& CopyOutput() const { return m_strCopyOutput; }
    size_t SentCount() const { return m_nSent; }
    size_t TotalCount() const { return m_vecInputs.size() + m_vecDropped.size(); }

    // Time the matrix needs to write an EDID before the next command.
    static constexpr int kPauseMs = 2000;
    // How often the link is asked whether the last command has left yet.
    static constexpr int kWirePollMs = 1;
    // Tests shorten the spacing; the program keeps kPauseMs.
    void SetIntervalMs(int ms) { m_nIntervalMs = ms; }

    QString m_strEdidOutput;

private:
    // Starts sending to `inputs` (increasing order) from `output`.
    void Start(const QString& output, std::vector<int> inputs);
    void SendNext();
    void OnTimer();
    // The wait after the last command sent is over.
    void OnWaitOver();
    void Finish(const QString& text);
    void ShowProgress(const QString& text, bool cancellable);
    bool RefuseWhileCopying();
    // The inputs up to the matrix size whose option exists and passes `take`.
    std::vector<int> Inputs(const std::function<bool(QWidget*)>& take) const;
    QWidget* InputOption(int input) const;

    CSkinWindow& m_wnd;
    ILinkOps& m_link;
    const CConsoleSession& m_session;
    int m_nIntervalMs = kPauseMs;
    // The running copy: its source, its inputs and how many were sent.
    QString m_strCopyOutput;
    std::vector<int> m_vecInputs;
    size_t m_nSent = 0;
    bool m_bCancelled = false;
    std::vector<int> m_vecDropped; // inputs a cancel left unsent
    // Started when the last command sent had left for the wire; invalid while
    // it is still waiting in the link.
    QElapsedTimer m_sinceOnWire;
    QTimer m_timer;
};

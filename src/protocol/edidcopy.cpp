#include "edidcopy.h"

#include "consolesession.h"
#include "controls.h"
#include "ilinkops.h"
#include "linkmessages.h"
#include "messages.h"
#include "skinwindow.h"
#include "switchcommand.h"
#include "uiservices.h"

using namespace protocol;

namespace {
const QString kProgress = QStringLiteral("edid_copy_progress");
const QString kCancel = QStringLiteral("edid_copy_cancel");

QString Duration(long long ms) {
    const long long seconds = (ms + 999) / 1000;
    if (seconds < 60)
        return msg::kSeconds.arg(seconds);
    return msg::kMinutesSeconds.arg(seconds / 60).arg(seconds % 60);
}
} // namespace

CEdidCopy::CEdidCopy(CSkinWindow& wnd, ILinkOps& link, const CConsoleSession& session)
    : m_wnd(wnd), m_link(link), m_session(session) {
    // The matrix needs the whole gap: a coarse timer may fire a little early.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { OnTimer(); });
}

bool CEdidCopy::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1StringView("selectchanged"))
        return name.contains(QLatin1StringView("edid_out"));
    return type == QLatin1StringView("click") &&
           (name == QLatin1StringView("copy_edid") || name == QLatin1StringView("copy_edid_all") || name == kCancel);
}

void CEdidCopy::Handle(const QString& type, const QString& name, QWidget*) {
    if (type == QLatin1StringView("click"))
        OnClick(name);
    else
        OnSelectChanged(name);
}

bool CEdidCopy::OnSelectChanged(const QString& name) {
    if (!name.contains(QLatin1StringView("edid_out")))
        return false;
    // Selected or unselected alike: the last option touched is the source.
    m_strEdidOutput = QString(name).remove(QLatin1StringView("edid_out"));
    return true;
}

bool CEdidCopy::OnClick(const QString& name) {
    if (name == kCancel) {
        Cancel();
        return true;
    }
    if (name.contains(QLatin1StringView("copy_edid_all"))) {
        CopyEdidAll();
        return true;
    }
    if (name.contains(QLatin1StringView("edid_in")))
        return true;
    if (!name.contains(QLatin1StringView("copy_edid")))
        return false;
    CopyEdid();
    return true;
}

bool CEdidCopy::RefuseWhileCopying() {
    if (!IsCopying())
        return false;
    // Two copies would interleave their commands and break the spacing.
    CUiServices::Instance().MessageBox(&m_wnd, msg::kEdidCopyRunning, QString());
    return true;
}

QWidget* CEdidCopy::InputOption(int input) const {
    return m_wnd.FindControl(QStringLiteral("edid_in%1").arg(input));
}

std::vector<int> CEdidCopy::Inputs(const std::function<bool(QWidget*)>& take) const {
    std::vector<int> inputs;
    const int size = m_session.MatrixSize();
    for (int i = 1; i <= size; ++i)
        if (QWidget* option = InputOption(i); option && take(option))
            inputs.push_back(i);
    return inputs;
}

void CEdidCopy::CopyEdid() {
    if (RefuseWhileCopying())
        return;
    if (m_strEdidOutput.isEmpty()) {
        CUiServices::Instance().MessageBox(&m_wnd, msg::kChooseOutput, QString());
        return;
    }
    // The inputs ticked now are the copy; ticks changed meanwhile wait for the next one.
    Start(m_strEdidOutput, Inputs([](QWidget* option) { return ui::IsSelected(option); }));
}

void CEdidCopy::CopyEdidAll() {
    if (RefuseWhileCopying())
        return;
    if (m_strEdidOutput.isEmpty()) {
        CUiServices::Instance().MessageBox(&m_wnd, msg::kChooseOutput, QString());
        return;
    }
    std::vector<int> inputs = Inputs([](QWidget* option) { return ui::IsEnabled(option); });
    if (inputs.empty())
        return;
    const QString question = msg::kEdidCopyAllConfirm.arg(m_strEdidOutput)
                                 .arg(inputs.size())
                                 .arg(Duration(static_cast<long long>(inputs.size()) * m_nIntervalMs));
    if (!CUiServices::Instance().Confirm(&m_wnd, question, linkmsg::kCaptionHint))
        return;
    Start(m_strEdidOutput, std::move(inputs));
}

void CEdidCopy::Start(const QString& output, std::vector<int> inputs) {
    if (inputs.empty())
        return;  // nothing ticked: nothing sent, no message
    m_strCopyOutput = output;
    m_vecInputs = std::move(inputs);
    m_nSent = 0;
    m_vecDropped.clear();
    m_bCancelled = false;
    SendNext();
}

void CEdidCopy::SendNext() {
    const int input = m_vecInputs[m_nSent++];
    // A closed link sends nothing; the spacing and the ticks behave the same.
    m_link.SendCommand(FormatCommand("EDIDM%sB%d.", {m_strCopyOutput}, {input}));
    const long long left = static_cast<long long>(m_vecInputs.size() - m_nSent + 1) * m_nIntervalMs;
    ShowProgress(msg::kEdidProgress.arg(m_strCopyOutput)
                     .arg(input)
                     .arg(m_nSent)
                     .arg(m_vecInputs.size())
                     .arg(Duration(left)),
                 true);
    // The gap starts once the command has left for the wire (the link writes
    // on its own thread), and each gap is timed on its own: a late turn of the
    // window's loop lengthens one gap and never shortens the next.
    m_sinceOnWire.invalidate();
    OnTimer();
}

void CEdidCopy::OnTimer() {
    if (!m_sinceOnWire.isValid()) {
        if (!m_link.IsAllWritten()) {
            m_timer.start(kWirePollMs);
            return;
        }
        m_sinceOnWire.start();
    }
    const qint64 leftNs = qint64(m_nIntervalMs) * 1000000 - m_sinceOnWire.nsecsElapsed();
    if (leftNs > 0) {
        m_timer.start(int((leftNs + 999999) / 1000000));
        return;
    }
    OnWaitOver();
}

void CEdidCopy::OnWaitOver() {
    // An input's tick is cleared once the matrix had its time for it.
    ui::SetSelected(InputOption(m_vecInputs[m_nSent - 1]), false);
    if (m_nSent < m_vecInputs.size()) {
        SendNext();
        return;
    }
    Finish((m_bCancelled ? msg::kEdidCancelled : msg::kEdidDone).arg(m_nSent).arg(TotalCount()));
}

void CEdidCopy::Cancel() {
    if (!IsCopying() || m_bCancelled)
        return;
    m_bCancelled = true;
    m_vecDropped.assign(m_vecInputs.begin() + std::ptrdiff_t(m_nSent), m_vecInputs.end());
    // Unsent inputs keep their ticks, so a second copy can resume them.
    m_vecInputs.resize(m_nSent);
    ShowProgress(msg::kEdidCancelling.arg(m_nSent).arg(TotalCount()), false);
}

std::vector<int> CEdidCopy::Stop() {
    std::vector<int> unsent;
    if (m_nSent < m_vecInputs.size())
        unsent.assign(m_vecInputs.begin() + std::ptrdiff_t(m_nSent), m_vecInputs.end());
    unsent.insert(unsent.end(), m_vecDropped.begin(), m_vecDropped.end());
    m_timer.stop();
    m_vecInputs.clear();
    m_nSent = 0;
    m_bCancelled = false;
    m_vecDropped.clear();
    return unsent;
}

void CEdidCopy::Finish(const QString& text) {
    Stop();
    ShowProgress(text, false);
}

void CEdidCopy::ShowProgress(const QString& text, bool cancellable) {
    ui::SetText(m_wnd.FindControl(kProgress), text);
    ui::SetEnabled(m_wnd.FindControl(kCancel), cancellable);
}

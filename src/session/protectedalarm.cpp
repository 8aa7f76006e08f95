/*
 * Remembers the input each protected output was last seen on and compares every change report with
 * it. Protection changes add outputs to that table or drop them, and a switch made by the matrix
 * itself becomes a pending alarm. Alarms collect until Acknowledge() clears them all at once.
 */
#include "protectedalarm.h"

#include "croutingstate.h"
#include "protectedoutputs.h"

CProtectedAlarm::CProtectedAlarm(const CRoutingState& state, const CProtectedOutputs& outputs,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_pOutputs(&outputs) {
    // Outputs protected before the connections below exist are entered by hand.
    for (int out : outputs.Outputs())
        OnProtectionChanged(out, true);
    connect(&state, &CRoutingState::outputsChanged, this, &CProtectedAlarm::OnOutputsChanged);
    connect(&outputs, &CProtectedOutputs::changed, this, &CProtectedAlarm::OnProtectionChanged);
}

void CProtectedAlarm::OnProtectionChanged(int output, bool isProtected) {
    if (!isProtected) {
        m_lastInput.remove(output);
        return;
    }
    // 0 stands for an unknown input; the first input seen after it raises no alarm.
    m_lastInput[output] = output >= 1 && output <= m_state.Size() ? m_state.Model().Output(output).input : 0;
}

void CProtectedAlarm::OnOutputsChanged(const QList<int>& outputs) {
    bool any = false;
    for (int out : outputs) {
        const auto it = m_lastInput.find(out);
        if (it == m_lastInput.end())
            continue;
        const routing::OutputState& now = m_state.Model().Output(out);
        // Stored before the tests below, so a switch that raises no alarm moves the baseline too:
        // after this console's own switch from 5 to 9, a matrix report of 7 is compared with 9.
        const int before = std::exchange(it.value(), now.input);
        // Only a report of the matrix's own doing, onto an input other than
        // the one known before: a confirmation or this console's own scene or
        // undo is no alarm, and an output never known has nothing to compare.
        if (!now.confirmed || now.cause != routing::Cause::Matrix || !now.IsKnown() || before == 0 ||
            before == now.input)
            continue;
        const Alarm alarm{out, now.input, now.changedMs};
        m_pending.append(alarm);
        emit raised(alarm);
        any = true;
    }
    // Sent once per batch: three alarms give three raised() and one pendingChanged().
    if (any)
        emit pendingChanged();
}

void CProtectedAlarm::Acknowledge() {
    if (m_pending.isEmpty())
        return;
    // Counted before the list is cleared; the signals follow the clearing, so receivers find
    // Pending() empty.
    const int count = int(m_pending.size());
    m_pending.clear();
    emit acknowledged(count);
    emit pendingChanged();
}

QString CProtectedAlarm::Text(const Alarm& alarm) {
    return kText.arg(alarm.output).arg(alarm.input);
}

QString CProtectedAlarm::LogText(const Alarm& alarm) {
    return QStringLiteral("protected output %1 was switched to input %2 by the matrix")
        .arg(alarm.output)
        .arg(alarm.input);
}

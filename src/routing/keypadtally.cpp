/*
 * Builds the text of the keypad's tally label from the keyed output number, the last route sent
 * and the model's routing. Show alone sets the label, and field edits, model changes, reports, the
 * timer, new labels and protection changes lead to it. OnSwitchSent opens a wait that a matching
 * report or the timeout ends; SentText reads the outcome from m_bAnswered and whether the timer
 * still runs.
 */
#include "keypadtally.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "croutingstate.h"
#include "protectedoutputs.h"
#include "routingtexts.h"

CKeypadTally::CKeypadTally(CRoutingState& state, QLineEdit* outputField, QLabel* tally,
                           labelstore::Labels labels, QObject* parent)
    : QObject(parent), m_state(state), m_pField(outputField), m_pTally(tally), m_labels(std::move(labels)) {
    if (m_pField)
        connect(m_pField, &QLineEdit::textChanged, this, [this] { Show(); });
    connect(&m_state, &CRoutingState::outputsChanged, this, [this](const QList<int>& outputs) {
        const int keyed = KeyedOutput();
        if ((keyed && outputs.contains(keyed)) || (m_nSentOutput && outputs.contains(m_nSentOutput)))
            Show();
    });
    // The matrix's report answers the TAKE even when it changes nothing (the
    // output carried that input already).
    connect(&m_state, &CRoutingState::reported, this, [this](const routing::Report& report) {
        if (!m_nSentOutput || m_bAnswered)
            return;
        // Input and output must both match: after 3 was sent to 12, a report of 5 on 12 leaves the
        // wait open. A match after the timeout still counts and takes the mark away.
        const bool answers =
            report.kind == routing::Report::Kind::Route && report.input == m_nSentInput &&
            std::find(report.outputs.begin(), report.outputs.end(), m_nSentOutput) != report.outputs.end();
        if (answers) {
            m_bAnswered = true;
            m_answerWait.stop();
            Show();
        }
    });
    m_answerWait.setSingleShot(true);
    m_answerWait.setInterval(kAnswerMs);
    connect(&m_answerWait, &QTimer::timeout, this, [this] { Show(); });
    Show();
}

void CKeypadTally::OnSwitchSent(int input, int output) {
    if (input < 1 || output < 1 || output > m_state.Size())
        return;
    m_nSentInput = input;
    m_nSentOutput = output;
    m_bAnswered = false;
    // Started before Show, since SentText takes an idle timer without an answer as a missed one. A
    // new TAKE restarts the full wait.
    m_answerWait.start();
    Show();
}

// Until the answer comes, the sent route is shown whatever the model holds. Example: 3 is sent to
// 12 and answered, then 12 is switched to 5: the text becomes the model's tally for 12.
QString CKeypadTally::SentText() const {
    const routing::OutputState& now = m_state.Model().Output(m_nSentOutput);
    // Changed since (by someone else, or undone): what the output carries now
    // is what counts, unknown or assumed as it may be.
    if (m_bAnswered && (!now.IsKnown() || now.input != m_nSentInput || !now.confirmed))
        return routingtexts::Tally(m_nSentOutput, now, m_labels);
    QString text = QString::number(m_nSentOutput);
    if (const QString& label = m_labels.Of(labels::Side::Output, m_nSentOutput); !label.isEmpty())
        text += QLatin1Char(' ') + label;
    text += QStringLiteral(" %1 %2").arg(routingtexts::kArrow).arg(m_nSentInput);
    if (const QString& label = m_labels.Of(labels::Side::Input, m_nSentInput); !label.isEmpty())
        text += QLatin1Char(' ') + label;
    if (!m_bAnswered && !m_answerWait.isActive())
        text += QStringLiteral(" (%1)").arg(kNoAnswerYet.Str());
    return text;
}

void CKeypadTally::SetLabels(labelstore::Labels labels) {
    m_labels = std::move(labels);
    Show();
}

void CKeypadTally::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    if (outputs)
        connect(outputs, &CProtectedOutputs::changed, this, [this] { Show(); });
    Show();
}

int CKeypadTally::KeyedOutput() const {
    if (!m_pField)
        return 0;
    bool ok = false;
    const int output = m_pField->text().trimmed().toInt(&ok);
    // On a 32-output matrix "12" gives 12, while "0", "40", letters or an empty field give 0.
    return ok && output >= 1 && output <= m_state.Size() ? output : 0;
}

void CKeypadTally::Show() {
    if (!m_pTally)
        return;
    int output = KeyedOutput();
    QString text;
    // A keyed number wins over the sent route, which returns once the field holds no valid output.
    if (output)
        text = routingtexts::Tally(output, m_state.Model().Output(output), m_labels);
    else if (m_nSentOutput) {
        output = m_nSentOutput;
        text = SentText();
    }
    if (output && m_pProtected && m_pProtected->IsProtected(output))
        text += QLatin1Char(' ') + routingtexts::kProtectedMark.Str();
    m_pTally->setText(text);
}

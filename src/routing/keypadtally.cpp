#include "keypadtally.h"

#include <QLabel>
#include <QLineEdit>

#include "croutingstate.h"
#include "protectedoutputs.h"
#include "routingtexts.h"

CKeypadTally::CKeypadTally(CRoutingState& state, QLineEdit* outputField, QLabel* tally, labelstore::Labels labels,
                           QObject* parent)
    : QObject(parent), m_state(state), m_pField(outputField), m_pTally(tally), m_labels(std::move(labels)) {
    if (m_pField)
        connect(m_pField, &QLineEdit::textChanged, this, [this] { Show(); });
    connect(&m_state, &CRoutingState::outputsChanged, this, [this](const QList<int>& outputs) {
        const int keyed = KeyedOutput();
        if (keyed && outputs.contains(keyed))
            Show();
    });
    Show();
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
    return ok && output >= 1 && output <= m_state.Size() ? output : 0;
}

void CKeypadTally::Show() {
    if (!m_pTally)
        return;
    const int output = KeyedOutput();
    QString text = output ? routingtexts::Tally(output, m_state.Model().Output(output), m_labels) : QString();
    if (output && m_pProtected && m_pProtected->IsProtected(output))
        text += QLatin1Char(' ') + routingtexts::kProtectedMark.Str();
    m_pTally->setText(text);
}

#pragma once

#include <QObject>
#include <QPointer>

#include "labelstore.h"

class CProtectedOutputs;
class CRoutingState;
class QLabel;
class QLineEdit;

// The switching keypad's tally: while an output number is keyed, the label
// beside the keypad shows the input that output carries ("12 ← 3 CAM-3"), and
// follows the matrix while it stays keyed.
class CKeypadTally : public QObject {
    Q_OBJECT
public:
    CKeypadTally(CRoutingState& state, QLineEdit* outputField, QLabel* tally, labelstore::Labels labels,
                 QObject* parent = nullptr);

    void SetLabels(labelstore::Labels labels);
    // Marks a keyed output that this console refuses to switch.
    void SetProtected(const CProtectedOutputs* outputs);
    // The output now keyed, 0 for none or one outside the matrix.
    int KeyedOutput() const;

private:
    void Show();

    CRoutingState& m_state;
    QPointer<QLineEdit> m_pField;
    QPointer<QLabel> m_pTally;
    labelstore::Labels m_labels;
    QPointer<const CProtectedOutputs> m_pProtected;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>

#include "labelstore.h"
#include "uitext.h"

class CProtectedOutputs;
class CRoutingState;
class QLabel;
class QLineEdit;

// The switching keypad's tally: while an output number is keyed, the label
// beside the keypad shows the input that output carries ("12 ← 3 CAM-3"), and
// follows the matrix while it stays keyed. With nothing keyed it shows the
// last route TAKE sent from this keypad ("12 WALL ← 3 CAM-3") until the next
// one, marked when the matrix has not reported it within a second.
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
    // TAKE sent `input` to `output` from this keypad.
    void OnSwitchSent(int input, int output);

    // How long a route may go unreported before the tally says so.
    static constexpr int kAnswerMs = 1000;
    static constexpr UiText kNoAnswerYet{"CKeypadTally",
                                         QT_TRANSLATE_NOOP("CKeypadTally", "已发送，矩阵尚未应答")};

private:
    void Show();
    QString SentText() const;

    CRoutingState& m_state;
    QPointer<QLineEdit> m_pField;
    QPointer<QLabel> m_pTally;
    labelstore::Labels m_labels;
    QPointer<const CProtectedOutputs> m_pProtected;
    // The last route sent from the keypad: 0 before the first.
    int m_nSentInput = 0;
    int m_nSentOutput = 0;
    bool m_bAnswered = false;
    QTimer m_answerWait; // its second for an answer
};

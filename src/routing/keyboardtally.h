#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <vector>

#include "labelstore.h"

class CProtectedOutputs;
class CRoutingState;
class QAbstractButton;
class QLabel;
class QWidget;

// The keyboard window's tally: every output key shows the input it carries in
// its corner ("← 3"; the key's own text stays the channel's label), and the
// outputs carrying the selected input are lit. Keys the user may not use show
// nothing. Keys are looked up by name when shown, so pages built late are
// covered by the next refresh.
class CKeyboardTally : public QObject {
    Q_OBJECT
public:
    CKeyboardTally(CRoutingState& state, QWidget* window, int channels, labelstore::Labels labels);

    // Shows every output key again; the window calls it after a page turn.
    void Refresh();
    // The labels the tooltips name, shown at once.
    void SetLabels(labelstore::Labels labels);
    // Marks the outputs this console refuses to switch, and follows them.
    void SetProtected(const CProtectedOutputs* outputs);
    // A page of keys built after the tally was made: its input keys light
    // outputs, its output keys show their input at once.
    void AddKeysOf(QWidget* page);
    // The input whose outputs are lit; 0 for none.
    int LitInput() const { return m_nLitInput; }
    // Named for tests: the corner text of output `k`, empty when none is shown.
    QString CornerText(int output) const;
    bool IsLit(int output) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* OutputKey(int output) const;
    void Watch(QAbstractButton* key) const;
    void ShowOutput(int output);
    void OnInputToggled();
    // Restyles `widget` (output `output`'s key or corner) now if it is in
    // view, or marks it in `stale` for when its key comes into view.
    void Restyle(int output, QWidget* widget, std::vector<bool>& stale);

    CRoutingState& m_state;
    QPointer<QWidget> m_pWindow;
    int m_nChannels;
    labelstore::Labels m_labels;
    QVector<QPointer<QLabel>> m_corners; // index k for output k
    // Keys found so far, index k for channel k: a window of 144 keys a side is
    // not searched at every change.
    QVector<QPointer<QAbstractButton>> m_outputKeys;
    QVector<QPointer<QAbstractButton>> m_inputKeys;
    int m_nLitInput = 0;
    // The looks set on each output's corner and key, index k for output k.
    std::vector<bool> m_lastKnown;
    std::vector<bool> m_lit;
    // Restyles waiting for the key to come into view.
    std::vector<bool> m_staleKey;
    std::vector<bool> m_staleCorner;
    QPointer<const CProtectedOutputs> m_pProtected;
};

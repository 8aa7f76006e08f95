#pragma once

#include <QPixmap>
#include <QWidget>
#include <set>

#include "labelstore.h"

class CProtectedOutputs;
class CRoutingState;

// Inputs across, outputs down, the routed crosspoint of each output lit, the
// channel labels on both axes. For the small matrices (8 to 32 channels) whose
// whole grid fits the page.
class CCrosspointGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSize = 32;
    static constexpr int kCell = 18;
    static constexpr int kRowHeader = 110;
    static constexpr int kColumnHeader = 84;

    CCrosspointGrid(const CRoutingState& state, QWidget* parent = nullptr);

    void SetLabels(const labelstore::Labels& labels);
    void SetSelection(int input, const std::set<int>& outputs);
    // Marks the outputs this console refuses to switch, and follows them.
    void SetProtected(const CProtectedOutputs* outputs);
    QSize sizeHint() const override;
    // The crosspoint under `pos`: {output, input}, 0 where the point is on a header or outside.
    std::pair<int, int> HitTest(QPoint pos) const;
    QRect CellRect(int output, int input) const;

signals:
    // A crosspoint clicked (output and input), an output's or an input's header clicked.
    void crosspointClicked(int output, int input, Qt::KeyboardModifiers modifiers);
    void outputClicked(int output, Qt::KeyboardModifiers modifiers);
    void inputClicked(int input);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    void changeEvent(QEvent* event) override;

private:
    // The header texts of both axes, drawn once per set of labels: text is
    // most of a repaint's cost, and a busy matrix repaints the grid often.
    const QPixmap& Headers();

    const CRoutingState& m_state;
    QPixmap m_headers;
    labelstore::Labels m_labels;
    int m_nInput = 0;
    std::set<int> m_outputs;
    const CProtectedOutputs* m_pProtected = nullptr;
};

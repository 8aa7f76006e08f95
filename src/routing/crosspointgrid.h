#pragma once

#include <QPixmap>
#include <QWidget>
#include <set>

#include "labelstore.h"
#include "matrixsizes.h"

class CProtectedOutputs;
class CRoutingState;

// Inputs across, outputs down, the routed crosspoint of each output lit, the
// channel labels on both axes, written horizontally (cut short where room is
// short, whole in the tooltip). For the small matrices (8 to 32 channels)
// whose whole grid fits the page: the cells grow to fill the room it has.
class CCrosspointGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSize = matrix::kLargestGridSize;
    static constexpr int kMinCell = 18; // the smallest cell, for 32 channels
    static constexpr int kMaxCell = 64; // beyond this a cell only looks empty
    static constexpr int kRowHeader = 110;
    static constexpr int kColumnHeader = 40; // two lines: number, label

    CCrosspointGrid(const CRoutingState& state, QWidget* parent = nullptr);

    void SetLabels(const labelstore::Labels& labels);
    void SetSelection(int input, const std::set<int>& outputs);
    // Marks the outputs this console refuses to switch, and follows them.
    void SetProtected(const CProtectedOutputs* outputs);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The side of a cell at the present size.
    int Cell() const { return m_nCell; }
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
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The header texts of both axes, drawn once per set of labels: text is
    // most of a repaint's cost, and a busy matrix repaints the grid often.
    const QPixmap& Headers();

    // "3 CAM-3" of a channel, for a header's tooltip.
    QString ChannelText(bool input, int channel) const;

    const CRoutingState& m_state;
    int m_nCell = kMinCell;
    QPixmap m_headers;
    labelstore::Labels m_labels;
    int m_nInput = 0;
    std::set<int> m_outputs;
    const CProtectedOutputs* m_pProtected = nullptr;
};

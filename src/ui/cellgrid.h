#pragma once

#include <QColor>
#include <QWidget>

// The box of channel cells on the paged device pages: each layout placed in
// this widget's grid is one cell (a channel's number and its controls), and
// the widget draws the cells' rounded boxes behind them. A frame per cell
// would look the same, but every styled widget keeps some kilobytes of style
// data for as long as it lives, and these pages hold over a hundred cells.
// The colours and the radius come from the style sheet ("qproperty-"), so
// that each skin keeps its own look in its sheet; they are given as the grid
// is styled, before its first paint.
class CCellGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor cellBackground MEMBER cellBackground)
    Q_PROPERTY(QColor cellBorder MEMBER cellBorder)
    Q_PROPERTY(int cellRadius MEMBER cellRadius)

public:
    explicit CCellGrid(QWidget* parent = nullptr) : QWidget(parent) {}

    // The rectangles of the cells, in this widget's coordinates.
    QList<QRect> CellRects() const;

    QColor cellBackground;
    QColor cellBorder;
    int cellRadius = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
};

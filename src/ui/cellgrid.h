#pragma once

#include <QColor>
#include <QWidget>

// The box of channel cells on the paged device pages: each layout placed in
// this widget's grid is one cell (a channel's number and its controls), and
// the widget draws the cells' rounded boxes behind them. A frame per cell
// would look the same, but every styled widget keeps some kilobytes of style
// data for as long as it lives, and these pages hold over a hundred cells.
// The colours and the radius come from the style sheet ("qproperty-"), so
// that each skin keeps its own look in its sheet.
class CCellGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor cellBackground READ CellBackground WRITE SetCellBackground)
    Q_PROPERTY(QColor cellBorder READ CellBorder WRITE SetCellBorder)
    Q_PROPERTY(int cellRadius READ CellRadius WRITE SetCellRadius)

public:
    explicit CCellGrid(QWidget* parent = nullptr) : QWidget(parent) {}

    QColor CellBackground() const { return m_background; }
    void SetCellBackground(const QColor& c);
    QColor CellBorder() const { return m_border; }
    void SetCellBorder(const QColor& c);
    int CellRadius() const { return m_nRadius; }
    void SetCellRadius(int radius);

    // The rectangles of the cells, in this widget's coordinates.
    QList<QRect> CellRects() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_background;
    QColor m_border;
    int m_nRadius = 0;
};

/*
 * Draws the boxes behind a grid of cells in one paint pass. CellRects collects the geometry of the
 * grid's nested layouts, and paintEvent draws those that touch the region to repaint.
 */
#include "cellgrid.h"

#include <QLayout>
#include <QPaintEvent>
#include <QPainter>

QList<QRect> CCellGrid::CellRects() const {
    QList<QRect> cells;
    if (QLayout* grid = layout())
        for (int i = 0; i < grid->count(); ++i)
            if (QLayoutItem* item = grid->itemAt(i); item && item->layout())
                cells.append(item->geometry());
    return cells;
}

void CCellGrid::paintEvent(QPaintEvent* e) {
    // A colour that was not set is invalid, and that part of the box is left out.
    if (!cellBackground.isValid() && !cellBorder.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px line centred on the pixel inside the cell's edge, as a styled
    // frame draws its border.
    p.setPen(cellBorder.isValid() ? QPen(cellBorder, 1) : QPen(Qt::NoPen));
    p.setBrush(cellBackground.isValid() ? QBrush(cellBackground) : QBrush(Qt::NoBrush));
    // The outline runs half a pixel inside the edge, so its radius shrinks equally: 6 gives 5.5,
    // while 0 stays 0.
    const qreal radius = qMax<qreal>(0, cellRadius - 0.5);
    for (const QRect& cell : CellRects())
        if (cell.intersects(e->rect()))
            p.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

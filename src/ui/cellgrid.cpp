#include "cellgrid.h"

#include <QLayout>
#include <QPaintEvent>
#include <QPainter>

void CCellGrid::SetCellBackground(const QColor& c) {
    m_background = c;
    update();
}

void CCellGrid::SetCellBorder(const QColor& c) {
    m_border = c;
    update();
}

void CCellGrid::SetCellRadius(int radius) {
    m_nRadius = qMax(0, radius);
    update();
}

QList<QRect> CCellGrid::CellRects() const {
    QList<QRect> cells;
    if (QLayout* grid = layout())
        for (int i = 0; i < grid->count(); ++i)
            if (QLayoutItem* item = grid->itemAt(i); item && item->layout())
                cells.append(item->geometry());
    return cells;
}

void CCellGrid::paintEvent(QPaintEvent* e) {
    if (!m_background.isValid() && !m_border.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px line centred on the pixel inside the cell's edge, as a styled
    // frame draws its border.
    p.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    p.setBrush(m_background.isValid() ? QBrush(m_background) : QBrush(Qt::NoBrush));
    const qreal radius = qMax<qreal>(0, m_nRadius - 0.5);
    for (const QRect& cell : CellRects())
        if (cell.intersects(e->rect()))
            p.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

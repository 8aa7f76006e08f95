#include "routinglist.h"

#include <QAccessible>
#include <QHeaderView>
#include <algorithm>

void CRoutingList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    // One cell, a hidden list or a tree-like parent: as the view does it.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid() ||
        topLeft.parent().isValid() || !isVisible() || horizontalHeader()->sectionsMoved() ||
        verticalHeader()->sectionsMoved()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The rows in view only: at 144 rows most of an "All" is scrolled away.
    const int firstShown = std::max(rowAt(0), 0);
    const int lastShown =
        rowAt(viewport()->height() - 1) < 0 ? model()->rowCount() - 1 : rowAt(viewport()->height() - 1);
    const int top = std::max(topLeft.row(), firstShown);
    const int bottom = std::min(bottomRight.row(), lastShown);
    if (top <= bottom) {
        const QRect from = visualRect(model()->index(top, topLeft.column()));
        const QRect to = visualRect(model()->index(bottom, bottomRight.column()));
        // The grid lines at the cells' edges are drawn with them.
        viewport()->update(from.united(to).adjusted(-1, -1, 1, 1));
    }
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
#endif
}

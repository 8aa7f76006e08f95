#pragma once

#include <QTableView>

// The routing page's list. A change that touches many rows (an "All" reaches
// every output) repaints only the cells it names, where a plain table view
// repaints its whole view for any range: every visible cell's text laid out
// again, most of an "All"'s cost at 144 channels.
class CRoutingList : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};

/*
 * Filters the routing table's rows by one trimmed text, tried first against the channel numbers
 * and then against the labels.
 */
#include "routingfilter.h"

#include "routingtablemodel.h"

void CRoutingFilter::SetText(const QString& text) {
    m_strText = text.trimmed();
    invalidateFilter();
}

bool CRoutingFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_strText.isEmpty())
        return true;
    const QAbstractItemModel* model = sourceModel();
    auto cell = [&](int column) { return model->index(sourceRow, column, sourceParent).data().toString(); };
    // Numbers must match whole, so "1" does not bring up 10 to 19; a label containing 1 still
    // passes below.
    for (int column : {CRoutingTableModel::OutputColumn, CRoutingTableModel::InputColumn})
        if (cell(column) == m_strText)
            return true;
    for (int column : {CRoutingTableModel::OutputLabelColumn, CRoutingTableModel::InputLabelColumn})
        if (cell(column).contains(m_strText, Qt::CaseInsensitive))
            return true;
    return false;
}

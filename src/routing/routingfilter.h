#pragma once

#include <QSortFilterProxyModel>

// Keeps the rows whose output or input has the typed number, or whose labels
// contain the typed text (any letter case). An empty filter keeps every row.
class CRoutingFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_strText;
};

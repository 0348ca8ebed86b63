#pragma once

#include <QSortFilterProxyModel>

// The filter model of the item trees (canned responses, knowledge trees, colleague roster): a
// row passes when its display text contains the search text, compared as plain text without
// regard to case, or when any of its descendants passes. So a matching entry keeps every
// ancestor visible, and a matching parent stays visible while its other children are hidden.
// An empty search text shows every row.
//
// Set the search text with setFilterText (the base class's pattern setters are not read):
// nothing in it is taken as a pattern.
class CUWSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CUWSortFilterProxyModel(QObject* parent = nullptr);

    void setFilterText(const QString& text);
    QString filterText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_text;
};

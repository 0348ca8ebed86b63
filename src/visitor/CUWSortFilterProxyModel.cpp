#include "visitor/CUWSortFilterProxyModel.h"

CUWSortFilterProxyModel::CUWSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The model asks for the descendants of a row that does not pass by itself.
    setRecursiveFilteringEnabled(true);
}

// A new text re-lays the shown tree once (a layout change) instead of removing and inserting the
// rows that change one by one, which a tree view of thousands of rows follows row by row.
void CUWSortFilterProxyModel::setFilterText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidate();
}

bool CUWSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    return index.data(filterRole()).toString().contains(m_text, filterCaseSensitivity());
}

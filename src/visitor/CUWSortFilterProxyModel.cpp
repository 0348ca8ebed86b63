#include "visitor/CUWSortFilterProxyModel.h"

CUWSortFilterProxyModel::CUWSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The model asks for the descendants of a row that does not pass by itself.
    setRecursiveFilteringEnabled(true);
}

void CUWSortFilterProxyModel::setFilterText(const QString& text)
{
    setFilterFixedString(text);
}

bool CUWSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QString text = filterRegExp().pattern();
    if (text.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    return index.data(filterRole()).toString().contains(text, filterCaseSensitivity());
}

/*
 * Wraps two widgets in a splitter, which becomes their parent, and gives the host a new layout, so
 * the host must not have one already.
 */
#include "collab/InternalConversationSplit.h"

#include <QHBoxLayout>
#include <QSplitter>

QSplitter* placeSideBySide(QWidget* host, QWidget* first, QWidget* second, const QList<int>& sizes, int growing)
{
    auto* splitter = new QSplitter(Qt::Horizontal, host);
    first->setMinimumWidth(50);
    second->setMinimumWidth(50);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes(sizes);
    splitter->setStretchFactor(growing, 1);
    // Names the other side: with growing 0 this is index 1.
    splitter->setStretchFactor(1 - growing, 0);
    auto* layout = new QHBoxLayout(host);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return splitter;
}

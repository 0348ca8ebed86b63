#include "chat/ChatCurrentListView.h"

#include "chat/ChatCurrentListViewStandardItemDelegate.h"

#include <QAction>

ChatCurrentListView::ChatCurrentListView(QWidget* parent) : ChatContextMenuListView(tr("close chat"), parent)
{
    setItemDelegate(new ChatCurrentListViewStandardItemDelegate(this));
    connect(contextAction(), &QAction::triggered, this, &ChatCurrentListView::signalCloseChat);
}

#include "chat/UnreadMessageUnevalListView.h"

#include "chat/ChatCurrentListViewStandardItemDelegate.h"

#include <QAction>

UnreadMessageUnevalListView::UnreadMessageUnevalListView(QWidget* parent)
    : ChatContextMenuListView(tr("evaludate"), parent)
{
    setItemDelegate(new ChatCurrentListViewStandardItemDelegate(this));
    connect(contextAction(), &QAction::triggered, this, &UnreadMessageUnevalListView::signalEvaludate);
}

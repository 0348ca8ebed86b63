#include "chat/UnreadMessageTabWidget.h"

#include "chat/UnreadMessageTabBar.h"
#include "chat/UnreadMessageUnEvalListWidget.h"

UnreadMessageTabWidget::UnreadMessageTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new UnreadMessageTabBar(this));
    m_unevaluatedList = new UnreadMessageUnEvalListWidget;
    addTab(m_unevaluatedList, tr("uneval"));
    addTab(new QWidget, tr("unread"));
    addTab(new QWidget, tr("allmsg"));
}

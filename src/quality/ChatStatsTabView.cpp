/*
 * Builds a row of buttons from a group's table rows above the group's tab widget, and passes page
 * loads on to that widget.
 */
#include "ChatStatsTabView.h"

#include "hub/PictureIcon.h"
#include "quality/ChatStatsGroupTabWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

ChatStatsTabView::ChatStatsTabView(ChatStatsGroup group, const char* context, ChatStatsGroupTabWidget* tabWidget,
                                   QWidget* parent)
    : QWidget(parent)
    , m_tabWidget(tabWidget)
{
    auto* row = new QHBoxLayout;
    for (const ChatStatsRow& statistic : chatStatsRows(group)) {
        auto* button = new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")),
                                       QCoreApplication::translate(context, statistic.buttonText));
        // Buttons are kept in row order, so an index names the same statistic in `button`,
        // `connectButton` and the table.
        m_buttons << button;
        row->addWidget(button);
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(row);
    // The layout makes the tab widget, passed in without a parent, a child of this view.
    layout->addWidget(m_tabWidget);
}

void ChatStatsTabView::loadPage(int index)
{
    m_tabWidget->loadPage(index);
}

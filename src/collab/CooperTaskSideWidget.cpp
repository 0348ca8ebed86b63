/*
 * Lays two buttons over a tab widget that the caller has made, and forwards each click to the tab
 * widget's load call for that page.
 */
#include "collab/CooperTaskSideWidget.h"

#include "collab/CooperTaskTabWidget.h"
#include "hub/PictureIcon.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

CooperTaskSideWidget::CooperTaskSideWidget(CooperTaskTabWidget* tabWidget, QWidget* parent)
    : QWidget(parent)
    , m_tabWidget(tabWidget)
    , m_refreshButton(new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("refresh"), this))
    , m_doneButton(new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("done task"), this))
{
    // Takes over the tab widget passed in: as a child it is deleted together with this widget. It
    // is used here without a check, so the caller must not pass null.
    m_tabWidget->setParent(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_refreshButton);
    buttons->addWidget(m_doneButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_tabWidget);
    connect(m_refreshButton, &QPushButton::clicked, this, &CooperTaskSideWidget::slotUndoneButtonClicked);
    connect(m_doneButton, &QPushButton::clicked, this, &CooperTaskSideWidget::slotDoneButtonClicked);
}

void CooperTaskSideWidget::slotUndoneButtonClicked()
{
    m_tabWidget->loadUndonePage();
}

void CooperTaskSideWidget::slotDoneButtonClicked()
{
    m_tabWidget->loadDonePage();
}

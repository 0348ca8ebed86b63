/*
 * Keeps a table of the visitors whose messages arrive and opens the evaluation dialog for the
 * selected one. Each incoming message updates the row with its full JID or appends one. The button
 * and the table's right-click entry lead to the same slot, which reads the visitor back from the
 * row.
 */
#include "chat/ChatEvaluationWidget.h"

#include "basics/AgentSessionWindow.h"
#include "chat/ChatEvaluateDialog.h"
#include "chat/ChatEvaluationTableView.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

ChatEvaluationWidget::ChatEvaluationWidget(QWidget* parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel(0, ColumnCount, this))
    , m_evaluateDialog(new ChatEvaluateDialog(this))
{
    // The dialog already exists here, made in the initializer list, and is kept for reuse, so its
    // fields last from one opening to the next.
    AgentSessionWindow::tie(m_evaluateDialog);
    m_model->setHorizontalHeaderLabels({tr("nickname"), tr("timestamp"), tr("fulljid"), tr("evaluation")});
    m_view = new ChatEvaluationTableView;
    m_view->setModel(m_model);
    m_view->setColumnWidth(NicknameColumn, 100);
    m_evaluateButton = new QPushButton(tr("evaluate"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_evaluateButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttonRow);
    layout->addWidget(m_view);

    connect(m_evaluateButton, &QPushButton::clicked, this, &ChatEvaluationWidget::slotEvaluatePushButtonClicked);
    connect(m_view, &ChatEvaluationTableView::signalEvaluate, this,
            &ChatEvaluationWidget::slotEvaluatePushButtonClicked);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalMessageReceived, this, &ChatEvaluationWidget::slotMessageReceived);
}

ChatEvaluationWidget::~ChatEvaluationWidget()
{
    // Deleting the dialog here also takes it out of its parent's children, so it is not deleted
    // again with them.
    delete m_evaluateDialog;
}

void ChatEvaluationWidget::slotMessageReceived(const QString& fulljid, const QString& nickname, const QString&)
{
    // The search stops at the matching row or at rowCount. With three rows and no match, row is 3,
    // and insertRow(3) appends. The whole JID is compared, so the same user with another resource
    // gets a separate row.
    int row = 0;
    while (row < m_model->rowCount() && m_model->data(m_model->index(row, FullJidColumn)).toString() != fulljid)
        ++row;
    if (row == m_model->rowCount())
        m_model->insertRow(row);
    // The nickname shown as outside text is, and kept whole for the evaluation.
    m_model->setData(m_model->index(row, NicknameColumn), outsideText(nickname));
    m_model->setData(m_model->index(row, NicknameColumn), nickname, Qt::UserRole);
    m_model->setData(m_model->index(row, TimestampColumn), currentTimeString());
    m_model->setData(m_model->index(row, FullJidColumn), fulljid);
}

// The selected row's visitor is the one evaluated; without a selection the dialog opens as it
// was left.
void ChatEvaluationWidget::slotEvaluatePushButtonClicked()
{
    const QModelIndex current = m_view->currentIndex();
    // The current cell can outlast the selection, for example after a Ctrl-click deselects its
    // row, so the selection is tested as well.
    if (current.isValid() && m_view->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        const int row = current.row();
        // The view shows m_model directly and sorting reorders the model itself, so the view's row
        // number is valid in the model. The nickname comes from Qt::UserRole, not from the display
        // text.
        m_evaluateDialog->setVisitor(m_model->data(m_model->index(row, FullJidColumn)).toString(),
                                     m_model->data(m_model->index(row, NicknameColumn), Qt::UserRole).toString());
    }
    m_evaluateDialog->showAndActivate();
}

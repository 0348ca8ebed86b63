/*
 * Lists rows for selection only and turns the "evaluate" entry of its right-click menu into
 * signalEvaluate, leaving the action to the listener.
 */
#include "chat/ChatEvaluationTableView.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

ChatEvaluationTableView::ChatEvaluationTableView(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    m_evaluateAction = new QAction(tr("evaluate"), this);
    connect(m_evaluateAction, &QAction::triggered, this, &ChatEvaluationTableView::signalEvaluate);
}

void ChatEvaluationTableView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the clicked row is current before the menu offers to evaluate
    // it.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu lives on the heap and deletes itself on closing; the
    // action belongs to the view and stays.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_evaluateAction);
    menu->popup(event->globalPos());
}

#include "chat/InputTipWidget.h"

#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const int InsertTextRole = Qt::UserRole + 1;
}

InputTipWidget::InputTipWidget(QWidget* parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel(0, 1, this))
    , m_proxy(new QSortFilterProxyModel(this))
{
    m_proxy->setSourceModel(m_model);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterKeyColumn(0);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("inputTipView"));
    m_view->setModel(m_proxy);
    m_view->setColumnWidth(0, 800);
    m_view->horizontalHeader()->hide();
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(800, 250);

    connect(m_view, &QTableView::clicked, this, &InputTipWidget::slotClicked);
    connect(m_view, &QTableView::doubleClicked, this, &InputTipWidget::slotDoubleClicked);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalCategoryItemReceived, this,
                &InputTipWidget::slotCUWCategoryItemReceived);
        connect(app, &SingleApplication::signalCategoryItemAdded, this, &InputTipWidget::slotCUWCategoryItemAdded);
        connect(app, &SingleApplication::signalKnowledgeHumanQueryResults, this,
                &InputTipWidget::slotKnowledgeHumanQueryResults);
    }
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this, &InputTipWidget::slotAgentChanged);
}

void InputTipWidget::addTip(const QString& key, const QString& shown, const QString& inserted)
{
    if (m_keys.contains(key))
        return;
    m_keys.insert(key);
    auto* item = new QStandardItem(shown);
    item->setData(inserted, InsertTextRole);
    item->setEditable(false);
    m_model->appendRow(item);
}

void InputTipWidget::slotCUWCategoryItemReceived(const QString&, const QString& itemId, const QString& itemText)
{
    addTip(itemId, itemText, itemText);
}

void InputTipWidget::slotCUWCategoryItemAdded(const QString& content, const QString&, const QString& categoryitemid)
{
    addTip(categoryitemid, content, content);
}

void InputTipWidget::slotKnowledgeHumanQueryResults(const QString&, const QString& id, const QString& title,
                                                    const QString& content, const QString&)
{
    addTip(id, title + QStringLiteral("___") + content, content);
}

// The previous agent's canned responses and knowledge answers are not offered to another agent;
// the server sends the new agent's own after its login. A re-login of the same agent keeps them,
// as the knowledge answers are not all sent again.
void InputTipWidget::slotAgentChanged()
{
    m_model->removeRows(0, m_model->rowCount());
    m_keys.clear();
    hide();
}

void InputTipWidget::filterByText(const QString& text)
{
    m_proxy->setFilterFixedString(text);
    setVisible(m_proxy->rowCount() > 0);
}

QStringList InputTipWidget::shownTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        texts << m_proxy->index(row, 0).data().toString();
    return texts;
}

void InputTipWidget::slotClicked(const QModelIndex& index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    if (source.isValid())
        emit signalTipItem(source.data(InsertTextRole).toString());
}

void InputTipWidget::slotDoubleClicked(const QModelIndex& index)
{
    slotClicked(index);
}

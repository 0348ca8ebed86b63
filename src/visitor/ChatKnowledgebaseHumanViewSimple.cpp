/*
 * Shows the human knowledge tree beside a preview of the chosen entry. The server's answers arrive
 * one entry at a time and go straight into KnowledgeTree, which also does the searching and
 * reloading. A click fills the preview, while a double click emits the entry's title and content
 * for others to use. The refresh button rests for a fixed time after each use, and a change of
 * agent empties everything shown.
 */
#include "visitor/ChatKnowledgebaseHumanViewSimple.h"

#include "hub/AgentSession.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/KnowledgeTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

ChatKnowledgebaseHumanViewSimple::ChatKnowledgebaseHumanViewSimple(QWidget* parent)
    : QWidget(parent)
    , m_tree(new KnowledgeTree(KnowledgeTree::Kind::Human, this))
{
    // With a name and a parent the timer can be found through findChild.
    m_refreshTimer.setObjectName(QStringLiteral("refreshTimer"));
    m_refreshTimer.setParent(this);
    m_refreshTimer.setInterval(refreshRestMs);
    setupWidgets();
    setupConnections();
}

void ChatKnowledgebaseHumanViewSimple::setupWidgets()
{
    m_refreshButton = new QPushButton(tr("refresh"));
    m_refreshButton->setFixedWidth(100);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_tree->searchBox());
    leftLayout->addWidget(m_tree->view());

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBox = new QTextEdit;
    m_titleBox->setFixedHeight(30);
    // At 30 pixels the box has room for about one line, and a scroll bar would only take width
    // from it.
    m_titleBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentBox = new QTextEdit;
    rightLayout->addWidget(new QLabel(tr("title:")));
    rightLayout->addWidget(m_titleBox);
    rightLayout->addWidget(new QLabel(tr("content:")));
    rightLayout->addWidget(m_contentBox);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width is shared 1 to 3: of 400 more pixels the tree side gets 100 and the preview 300,
    // as far as the widgets' own size limits allow.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_refreshButton);
    layout->addWidget(splitter);
}

void ChatKnowledgebaseHumanViewSimple::setupConnections()
{
    connect(m_tree->view(), &ChatKnowledgeBaseTreeView::signalClicked, this,
            &ChatKnowledgebaseHumanViewSimple::slotTreeViewClicked);
    connect(m_tree->view(), &ChatKnowledgeBaseTreeView::signalDoubleClicked, this,
            &ChatKnowledgebaseHumanViewSimple::slotTreeViewDoubleClicked);
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalKnowledgeHumanQueryResults, this,
                &ChatKnowledgebaseHumanViewSimple::slotKnowledgeHumanQueryResults);
    connect(m_refreshButton, &QPushButton::clicked, this, &ChatKnowledgebaseHumanViewSimple::slotRefreshButtonClicked);
    connect(m_tree->searchBox(), &QLineEdit::textChanged, this,
            &ChatKnowledgebaseHumanViewSimple::slotSearchLineEditTextChanged);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ChatKnowledgebaseHumanViewSimple::slotRefreshTimeout);
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this,
                &ChatKnowledgebaseHumanViewSimple::slotAgentChanged);
}

void ChatKnowledgebaseHumanViewSimple::slotTreeViewClicked(const QModelIndex& index)
{
    const ChatKnowledgeBaseTreeItem* entry = m_tree->itemAt(index);
    // An index without an entry leaves the preview as it was.
    if (!entry)
        return;
    // The title is set as plain text, so markup in it shows literally, whereas the content is
    // rendered from its HTML.
    m_titleBox->setPlainText(entry->title());
    m_contentBox->setHtml(entry->html());
}

void ChatKnowledgebaseHumanViewSimple::slotTreeViewDoubleClicked(const QModelIndex& index)
{
    const ChatKnowledgeBaseTreeItem* entry = m_tree->itemAt(index);
    if (!entry)
        return;
    // Listeners get content(), not the html() that the preview shows.
    emit signalKnowledgeDoubleClicked(entry->title(), entry->content());
}

void ChatKnowledgebaseHumanViewSimple::slotKnowledgeHumanQueryResults(const QString& parentid, const QString& id,
                                                                      const QString& title, const QString& content,
                                                                      const QString& html)
{
    m_tree->addQueryResult(parentid, id, title, content, html);
}

void ChatKnowledgebaseHumanViewSimple::slotRefreshButtonClicked()
{
    m_tree->reload();
    // The button rests for refreshRestMs whether or not the answers have come, so quick repeated
    // clicks cannot set off a reload each.
    m_refreshButton->setEnabled(false);
    m_refreshTimer.start();
}

void ChatKnowledgebaseHumanViewSimple::slotSearchLineEditTextChanged(const QString& search)
{
    m_tree->search(search);
}

void ChatKnowledgebaseHumanViewSimple::slotRefreshTimeout()
{
    m_refreshButton->setEnabled(true);
    // A QTimer repeats by default; stopping it makes this a single rest per click.
    m_refreshTimer.stop();
}

// The knowledge base is the workgroup's of the agent signed in: another agent's login empties
// the tree, the preview and the search, and the new agent's answers (asked for afresh at each
// login) then fill the tree. A re-login of the same agent keeps them.
void ChatKnowledgebaseHumanViewSimple::slotAgentChanged()
{
    // The tree is emptied before the search box, whose clear() emits textChanged if it held text
    // and so runs a search: that search then meets an empty tree.
    m_tree->clear();
    m_tree->searchBox()->clear();
    m_titleBox->clear();
    m_contentBox->clear();
}

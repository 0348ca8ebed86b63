#include "chat/UnreadMessageUnEvalListWidget.h"

#include "basics/AgentSessionWindow.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatSystemTexts.h"
#include "chat/UnreadMessageEvaluateDialog.h"
#include "chat/UnreadMessageUnevalListView.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <utility>

UnreadMessageUnEvalListWidget::UnreadMessageUnEvalListWidget(QWidget* parent)
    : QWidget(parent)
{
    m_pictureText = tr("picture");
    m_voiceText = tr("voice");
    m_search = new QLineEdit;
    m_search->setPlaceholderText(tr("search unevaluated chat"));
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_listView = new UnreadMessageUnevalListView;
    m_listView->setModel(m_proxy);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_listView);

    connect(m_search, &QLineEdit::textChanged, this, &UnreadMessageUnEvalListWidget::slotSearchTextChanged);
    connect(m_listView, &QListView::clicked, this,
            &UnreadMessageUnEvalListWidget::slotUnreadMessageUnevalListViewClicked);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageWithIdReceived, this,
                &UnreadMessageUnEvalListWidget::slotMessageWithIdReceived);
        connect(app, &SingleApplication::signalAgentSessionEnded, this,
                &UnreadMessageUnEvalListWidget::slotAgentSessionEnded);
    }
}

UnreadMessageUnEvalListWidget::~UnreadMessageUnEvalListWidget()
{
    delete m_evaluateDialog;
}

// The evaluation form is made when first opened.
UnreadMessageEvaluateDialog* UnreadMessageUnEvalListWidget::evaluateDialog()
{
    if (!m_evaluateDialog) {
        m_evaluateDialog = new UnreadMessageEvaluateDialog(this);
        AgentSessionWindow::tie(m_evaluateDialog);
    }
    return m_evaluateDialog;
}

// The typed text is searched for as text, in any letter case.
void UnreadMessageUnEvalListWidget::slotSearchTextChanged(const QString& searchtext)
{
    writeKept();
    m_proxy->setFilterFixedString(searchtext);
}

void UnreadMessageUnEvalListWidget::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid,
                                                              const QString& nickname, const QString& msgbody)
{
    const Message message{fulljid, nickname, msgbody, currentSecond()};
    ChatCurrentListViewStandardItem* item = m_sessions.value(sessionid);
    if (item && !isVisible()) {
        m_kept.insert(sessionid, message); // written when the rows are shown or asked for
        return;
    }
    if (!item) {
        item = new ChatCurrentListViewStandardItem;
        item->setFullJid(fulljid);
        item->setToolTip(plainToolTip(nickname));
        m_model->insertRow(0, item);
        m_sessions.insert(sessionid, item);
        // The session begun longest ago, at the bottom, goes.
        while (m_model->rowCount() > kSessionLimit) {
            const int last = m_model->rowCount() - 1;
            const QString gone = m_model->index(last, 0).data(ChatSessionIdRole).toString();
            m_sessions.remove(gone);
            m_kept.remove(gone);
            m_model->removeRow(last);
        }
    }
    write(item, sessionid, message);
}

void UnreadMessageUnEvalListWidget::write(ChatCurrentListViewStandardItem* item, const QString& sessionid,
                                          const Message& message) const
{
    // An empty text leaves its role as it was (the search text excepted).
    QMap<int, QVariant> roles;
    const auto setIfGiven = [&roles](int role, const QString& text) {
        if (!text.isEmpty())
            roles.insert(role, text);
    };
    roles.insert(Qt::DisplayRole, message.fulljid + message.nickname + message.msgbody);
    setIfGiven(ChatSessionIdRole, sessionid);
    setIfGiven(ClientTypeRole, jidResourcePart(message.fulljid));
    setIfGiven(NicknameRole, message.nickname);
    setIfGiven(LastMessageRole, chatMessagePreview(message.msgbody, message.msgbody, m_pictureText, m_voiceText));
    setIfGiven(LastTimeRole, timeString(message.time));
    m_model->setItemData(item->index(), roles);
}

void UnreadMessageUnEvalListWidget::writeKept() const
{
    if (m_kept.isEmpty())
        return;
    const QHash<QString, Message> kept = std::exchange(m_kept, {});
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (ChatCurrentListViewStandardItem* item = m_sessions.value(it.key()))
            write(item, it.key(), it.value());
    }
}

void UnreadMessageUnEvalListWidget::showEvent(QShowEvent* event)
{
    writeKept();
    QWidget::showEvent(event);
}

QStandardItemModel* UnreadMessageUnEvalListWidget::model() const
{
    writeKept();
    return m_model;
}

QSortFilterProxyModel* UnreadMessageUnEvalListWidget::proxy() const
{
    writeKept();
    return m_proxy;
}

UnreadMessageUnevalListView* UnreadMessageUnEvalListWidget::listView() const
{
    writeKept();
    return m_listView;
}

void UnreadMessageUnEvalListWidget::slotUnreadMessageUnevalListViewClicked(const QModelIndex& index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    if (!source.isValid())
        return;
    evaluateDialog()->openForVisitor(source.data(ChatSessionIdRole).toString(), source.data(FullJidRole).toString(),
                                     source.data(NicknameRole).toString());
}

void UnreadMessageUnEvalListWidget::slotAgentSessionEnded()
{
    if (m_evaluateDialog)
        m_evaluateDialog->close();
    m_sessions.clear();
    m_kept.clear();
    m_model->removeRows(0, m_model->rowCount());
    m_search->clear();
}

#include "chat/ChatTransferDialog.h"

#include "chat/ChatInformationBox.h"
#include "chat/PromptBox.h"
#include "hub/AgentSession.h"
#include "hub/PictureIcon.h"
#include "hub/RoleType.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Only agents and workgroup administrators take transferred chats.
bool takesTransfers(const QString& roletype)
{
    const RoleType role = roleTypeOf(roletype);
    return role != RoleType::QualityChecker && role != RoleType::QualityCheckerAdministrator &&
        role != RoleType::OtherCooperator && role != RoleType::SystemAdministrator;
}

} // namespace

ChatTransferDialog::ChatTransferDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    m_onlineText = tr("online");
    m_offlineText = tr("offline");
    m_promotionText = tr("promotion");
    m_emptyMessageText = tr("message should not be null");
    m_agentOfflineText = tr("agent is offline, can not be transfered");
    setupUi();
    setupConnections();
}

void ChatTransferDialog::setupUi()
{
    setDialogTitle(tr("transfer user"));
    resize(400, 350);

    m_refreshButton = new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("refresh presence"));
    m_refreshButton->setFlat(true);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addStretch();
    refreshRow->addWidget(m_refreshButton);

    m_rosterModel = new QStandardItemModel(0, ColumnCount, this);
    // The two workgroup headers are shown as they stand.
    m_rosterModel->setHorizontalHeaderLabels(
        {tr("status"), tr("nick"), tr("account"), QStringLiteral("工作组id"), QStringLiteral("工作组")});
    m_rosterView = new QTableView;
    m_rosterView->setModel(m_rosterModel);
    m_rosterView->setSortingEnabled(true);
    m_rosterView->setAlternatingRowColors(true);
    m_rosterView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rosterView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rosterView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rosterView->setFixedHeight(250);
    m_rosterView->setColumnHidden(WorkgroupNameColumn, true);
    m_rosterView->verticalHeader()->hide();
    m_rosterView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_rosterView->horizontalHeader()->setStretchLastSection(true);

    auto* messageBox = new QVBoxLayout;
    messageBox->setSpacing(0);
    messageBox->setContentsMargins(0, 0, 0, 0);
    messageBox->addWidget(new QLabel(tr("message:")));
    m_message = new QTextEdit;
    m_message->setAcceptRichText(false);
    m_message->setFixedHeight(50);
    messageBox->addWidget(m_message);

    m_transferButton = new QPushButton(tr("transfer chat"));
    m_transferButton->setEnabled(false);
    m_closeButton = new QPushButton(tr("close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_transferButton);
    buttons->addWidget(m_closeButton);

    QVBoxLayout* layout = dialogLayout();
    layout->addLayout(refreshRow);
    layout->addWidget(m_rosterView);
    layout->addLayout(messageBox);
    layout->addLayout(buttons);
}

void ChatTransferDialog::setupConnections()
{
    connect(m_refreshButton, &QPushButton::clicked, this, &ChatTransferDialog::slotRefreshAgentPresence);
    connect(m_rosterView, &QTableView::clicked, this, &ChatTransferDialog::slotRosterTableViewClicked);
    connect(m_transferButton, &QPushButton::clicked, this, &ChatTransferDialog::slotTransferChatButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &ChatTransferDialog::slotCloseButtonClicked);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalWorkgroupRoster, this, &ChatTransferDialog::slotWorkgroupRoster);
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this, &ChatTransferDialog::slotAgentChanged);
}

void ChatTransferDialog::setChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    m_chosenAgent.clear();
    m_rosterView->clearSelection();
    // The visitor's name as it is shown (a nickname of a megabyte is not put into the box), without
    // the invisible marks that keep it apart on one line.
    m_message->setPlainText(withoutIsolates(outsideText(nickname)));
}

void ChatTransferDialog::setVisitor(const QString& fulljid)
{
    m_fulljid = fulljid;
    m_chosenAgent.clear();
    m_rosterView->clearSelection();
}

void ChatTransferDialog::slotRefreshAgentPresence()
{
    appInstance()->queryRoster();
}

int ChatTransferDialog::rowOfAgent(const QString& barejid) const
{
    for (int row = 0; row < m_rosterModel->rowCount(); ++row)
        if (m_rosterModel->data(m_rosterModel->index(row, AccountColumn)).toString() == barejid)
            return row;
    return -1;
}

void ChatTransferDialog::slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                                             const QString&, const QString& roletype, const QString& workgroupname,
                                             const QString& workgroupnick)
{
    if (barejid.isEmpty())
        return;
    if (jidUserPart(barejid).compare(appInstance()->username(), Qt::CaseInsensitive) == 0)
        return;
    if (!takesTransfers(roletype))
        return;
    int row = rowOfAgent(barejid);
    const bool online = presence.startsWith(QLatin1String("online"));
    if (row < 0) {
        // A colleague first seen offline is not listed; one who goes offline stays, marked offline.
        if (presence == QLatin1String("offline"))
            return;
        row = m_rosterModel->rowCount();
        m_rosterModel->insertRow(row);
    }
    // The colleague's names as outside text is shown; the account as it came (the answer names it).
    const QStringList cells = {online ? m_onlineText : m_offlineText, outsideText(nickname), barejid,
                               outsideText(workgroupname), outsideText(workgroupnick)};
    for (int column = 0; column < ColumnCount; ++column)
        m_rosterModel->setData(m_rosterModel->index(row, column), cells.at(column), Qt::EditRole);
    m_rosterModel->setData(m_rosterModel->index(row, StatusColumn), online, OnlineRole);
}

void ChatTransferDialog::slotRosterTableViewClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_chosenAgent = m_rosterModel->data(m_rosterModel->index(index.row(), AccountColumn)).toString();
    m_transferButton->setEnabled(true);
}

void ChatTransferDialog::slotTransferChatButtonClicked()
{
    if (m_chosenAgent.trimmed().isEmpty())
        return;
    const QString message = m_message->toPlainText().trimmed();
    if (message.isEmpty()) {
        showPromptInformation(this, m_promotionText, m_emptyMessageText);
        return;
    }
    // The chosen colleague's own row decides, wherever the table's current row is.
    const int row = rowOfAgent(m_chosenAgent);
    if (row < 0 || !m_rosterModel->data(m_rosterModel->index(row, StatusColumn), OnlineRole).toBool()) {
        showPromptInformation(this, m_promotionText, m_agentOfflineText);
        return;
    }
    if (!appInstance()->transferChat(m_fulljid, m_nickname, m_chosenAgent, m_chatsessionid, message)) {
        showNotDone(this); // the dialog stays open with the choice and the message
        return;
    }
    close();
}

void ChatTransferDialog::slotCloseButtonClicked()
{
    close();
}

void ChatTransferDialog::slotAgentChanged()
{
    m_rosterModel->removeRows(0, m_rosterModel->rowCount());
    m_chosenAgent.clear();
}

#include "shell/VisitorCardDialogs.h"

#include "chat/ChatTransferDialog.h"
#include "collab/ChatCreateCooperationTaskDialog.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SingleApplication.h"

void VisitorCardDialogs::attach(ChatVCardWidget& card)
{
    ChatVCardWidget* owner = &card;
    QObject::connect(owner, &ChatVCardWidget::signalTransferRequested, owner,
                     [owner](const QString& fulljid, const QString& nickname, const QString& chatsessionid) {
                         // Shown without waiting: the window goes on while the agent picks a colleague.
                         ChatTransferDialog* dialog = transferDialog(*owner);
                         dialog->setChat(fulljid, nickname, chatsessionid);
                         dialog->showAndActivate();
                     });
    QObject::connect(owner, &ChatVCardWidget::signalAddFollowRequested, owner,
                     [owner](const QString& fulljid, const QString& nickname, const QString& chatsessionid) {
                         cooperationTaskDialog(*owner)->showForUser(fulljid, nickname, chatsessionid);
                     });
}

ChatTransferDialog* VisitorCardDialogs::transferDialog(ChatVCardWidget& card)
{
    auto* dialog = card.findChild<ChatTransferDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new ChatTransferDialog(&card);
        // The roster replies of the login came before the dialog: the colleagues' presence is
        // asked for again, and the table fills from the replies.
        if (SingleApplication* app = appInstance(); app && !app->workgroupJid().isEmpty())
            app->queryRoster();
    }
    return dialog;
}

ChatCreateCooperationTaskDialog* VisitorCardDialogs::cooperationTaskDialog(ChatVCardWidget& card)
{
    auto* dialog = card.findChild<ChatCreateCooperationTaskDialog*>(QString(), Qt::FindDirectChildrenOnly);
    return dialog ? dialog : new ChatCreateCooperationTaskDialog(&card);
}

#pragma once

class ChatCreateCooperationTaskDialog;
class ChatTransferDialog;
class ChatVCardWidget;

// The dialogs of other panes that the visitor card above a conversation (composer) asks for: the
// chat workspace's transfer to a colleague and the internal collaboration's follow-up task. The
// card's request carries the visitor and the chat session; the dialog opens for those, without
// waiting, whatever the card shows by then. Each dialog is made on first use, as a child window
// of its card.
class VisitorCardDialogs {
public:
    // The card's transfer and follow-up requests open the dialogs from now on.
    static void attach(ChatVCardWidget& card);

    // The card's dialogs (made on first call).
    static ChatTransferDialog* transferDialog(ChatVCardWidget& card);
    static ChatCreateCooperationTaskDialog* cooperationTaskDialog(ChatVCardWidget& card);
};

/*
 * Fills the hub's texts, most of them through Qt's translation lookup, and picks the one that
 * replaces a message body by the kind of the message.
 */
#include "hub/SystemTexts.h"

#include <QCoreApplication>

SystemTexts SystemTexts::translated()
{
    // Each argument of tr() is the key of its translation, spelling and leading space included. An
    // altered key no longer matches an existing entry, and Qt then shows the key itself.
    SystemTexts t;
    t.visitorCome = tr("system:visitor come");
    t.visitorLeave = tr("system:visitor leave");
    t.visitorCloseChatSession = tr("system:visitor close chat session");
    t.visitorRated = tr("system:visitor rated");
    t.monitor = tr("system:monitor");
    t.autoCloseChatSession = tr("system:auto close chat session");
    t.promotion = tr("prmotion");
    t.transferAccepted = tr(" has accepted your transfered chat");
    t.transferOffline = tr(" is offline now, transfer chat failed");
    t.transferRejected = tr(" has rejected your transfer chat");
    t.mustEvaluateBeforeQuit = tr("you must evaluate all the chatsessions before quit!");
    t.visitorsWaitingCannotQuit = QStringLiteral("队列中有等待用户,不能退出");
    t.visitorAlreadyRated = QStringLiteral("用户已经评价过,不能重复发起评价");
    return t;
}

QString SystemTexts::text(velmora::MessageKind kind) const
{
    using velmora::MessageKind;
    // No default case, so a compiler can warn when a new MessageKind is not handled. Kinds that
    // keep their body leave the switch and get the empty string.
    switch (kind) {
    case MessageKind::Join:
    case MessageKind::WebJoin:
        return visitorCome;
    case MessageKind::Leave:
        return visitorLeave;
    case MessageKind::Close:
        return visitorCloseChatSession;
    case MessageKind::AutoClose:
        return autoCloseChatSession;
    case MessageKind::Rated:
        return visitorRated;
    case MessageKind::AlreadyRated:
        return visitorAlreadyRated;
    case MessageKind::Ordinary:
    case MessageKind::Whisper:
        break;
    }
    return QString();
}

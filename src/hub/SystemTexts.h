#pragma once
// The hub's texts, translated once at start-up. Message bodies that announce a visitor's
// join, leave, close or rating are replaced by these texts, for display and storage only: what
// a message is travels as its kind (MessageKind) beside the text.

#include "hub/MessageKind.h"

#include <QCoreApplication>
#include <QString>

struct SystemTexts {
    Q_DECLARE_TR_FUNCTIONS(SingleApplication)

public:
    QString visitorCome;
    QString visitorLeave;
    QString visitorCloseChatSession;
    QString visitorRated;
    QString monitor;
    QString autoCloseChatSession;
    QString promotion; // the title of the hub's balloons
    QString transferAccepted; // follows an agent's user name
    QString transferOffline;
    QString transferRejected;
    QString mustEvaluateBeforeQuit;
    QString visitorsWaitingCannotQuit; // shown as written, untranslated
    QString visitorAlreadyRated; // shown as written, untranslated

    // The text that replaces the body of a system message of this kind; empty for an ordinary
    // message and a whisper (their bodies stay).
    QString text(velmora::MessageKind kind) const;

    // Translates the texts with the application's installed translations (context "SingleApplication").
    static SystemTexts translated();
};

#pragma once
// The hub's texts, translated once at start-up. Message bodies that announce a visitor's
// join, leave, close or rating are replaced by the first six; the chat workspace recognises
// them by comparing with its own translations of the same source texts.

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

    // Translates the texts with the application's installed translations (context "SingleApplication").
    static SystemTexts translated();
};

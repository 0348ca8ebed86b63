/*
 * Extends the shared quality bridge with two leave-message calls, one without and one with the
 * reply content. Each has a slot for the page script to call and a signal for the application to
 * connect to. Between them stands one private check, so a listener hears only calls that were
 * accepted.
 */
#pragma once

#include "quality/QualityBridge.h"

// The script object of the agent's quality pages ("agentquerychatsessions",
// "agentqueryleavemsg", "agentqueryqualitychecker"): the shared quality methods
// (`QualityBridge`) and a leave-message, to answer or to view with its earlier reply.
class QualityAgentBridge : public QualityBridge {
    Q_OBJECT

public:
    explicit QualityAgentBridge(QObject* parent = nullptr);

public slots:
    // The call without reply content. Its eight arguments are all strings, so the compiler cannot
    // notice two that are swapped.
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& sessionid, const QString& timestamp, const QString& mobile,
                                             const QString& content, const QString& reply, const QString& agentname);
    // Here `replycontent` stands eighth and `agentname` ninth, while in the other call `agentname`
    // is eighth.
    void slotCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& sessionid, const QString& timestamp,
                                                const QString& mobile, const QString& content, const QString& reply,
                                                const QString& replycontent, const QString& agentname);

signals:
    // Carries the slot's arguments unchanged and in the same order.
    void signalCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                               const QString& sessionid, const QString& timestamp,
                                               const QString& mobile, const QString& content, const QString& reply,
                                               const QString& agentname);
    // Emitted also when `replycontent` is empty, provided the call was accepted.
    void signalCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                  const QString& sessionid, const QString& timestamp,
                                                  const QString& mobile, const QString& content, const QString& reply,
                                                  const QString& replycontent, const QString& agentname);

private:
    // `accept` of a leave-message call; `replycontent` only for the view (null otherwise).
    bool acceptLeaveMessage(const char* method, const QString& username, const QString& fromclient,
                            const QString& sessionid, const QString& timestamp, const QString& mobile,
                            const QString& content, const QString& reply, const QString* replycontent,
                            const QString& agentname) const;
};

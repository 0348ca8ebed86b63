#pragma once

#include "quality/BackOfficeBridge.h"

// The script object of the agent's quality pages ("agentquerychatsessions",
// "agentqueryleavemsg", "agentqueryqualitychecker"). Each accepted call is passed on as
// the signal of the same name and arguments; the export is opened here.
class QualityAgentBridge : public BackOfficeBridge {
    Q_OBJECT

public:
    explicit QualityAgentBridge(QObject* parent = nullptr);

public slots:
    void slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                           const QString& chatsessionid);
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& sessionid, const QString& timestamp, const QString& mobile,
                                             const QString& content, const QString& reply, const QString& agentname);
    void slotCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& sessionid, const QString& timestamp,
                                                const QString& mobile, const QString& content, const QString& reply,
                                                const QString& replycontent, const QString& agentname);
    void slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                            const QString& chatsessionid);
    void slotCallCheckerRecordsExport(const QString& url);

signals:
    void signalCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid);
    void signalCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                               const QString& sessionid, const QString& timestamp,
                                               const QString& mobile, const QString& content, const QString& reply,
                                               const QString& agentname);
    void signalCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                  const QString& sessionid, const QString& timestamp,
                                                  const QString& mobile, const QString& content, const QString& reply,
                                                  const QString& replycontent, const QString& agentname);
    void signalCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                              const QString& chatsessionid);
};

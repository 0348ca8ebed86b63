#pragma once

#include "composer/BackOfficeBridge.h"

// What the quality checker's and the agent's quality pages both call: a chat session and
// a check record, each named by the visitor (user name and client) and the session id,
// and the export of records. The two bridges add their own methods. Accepted calls are
// passed on as the signals of the same names and arguments; the export opens here.
class QualityBridge : public BackOfficeBridge {
    Q_OBJECT

public slots:
    void slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                           const QString& chatsessionid);
    void slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                            const QString& chatsessionid);
    void slotCallCheckerRecordsExport(const QString& url);

signals:
    void signalCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid);
    void signalCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                              const QString& chatsessionid);

protected:
    explicit QualityBridge(QObject* parent);

    // `accept` of a call that names a visitor's session (and has no other arguments).
    bool acceptSession(const char* method, const QString& username, const QString& fromclient,
                       const QString& sessionid) const;
};

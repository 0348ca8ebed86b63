#pragma once

#include "quality/BackOfficeBridge.h"

// The script object of the quality checker's pages ("checkerquerychatsessions",
// "checkerqueryleavemsg", "checkerqueryqualitychecker"). Each accepted call is passed on
// as the signal of the same name and arguments; the export is opened here.
class QualityCheckerBridge : public BackOfficeBridge {
    Q_OBJECT

public:
    explicit QualityCheckerBridge(QObject* parent = nullptr);

public slots:
    void slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                           const QString& chatsessionid);
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid, const QString& content,
                                             const QString& createtimestamp);
    void slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                            const QString& chatsessionid);
    void slotCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& chatsessionid);
    void slotCallCheckerRecordsExport(const QString& url);

signals:
    void signalCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid);
    void signalCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                               const QString& chatsessionid, const QString& content,
                                               const QString& createtimestamp);
    void signalCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                              const QString& chatsessionid);
    void signalCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                  const QString& chatsessionid);
};

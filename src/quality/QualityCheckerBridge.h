#pragma once

#include "quality/QualityBridge.h"

// The script object of the quality checker's pages ("checkerquerychatsessions",
// "checkerqueryleavemsg", "checkerqueryqualitychecker"): the shared quality methods
// (`QualityBridge`) and the leave-message check and the viewing of a check.
class QualityCheckerBridge : public QualityBridge {
    Q_OBJECT

public:
    explicit QualityCheckerBridge(QObject* parent = nullptr);

public slots:
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& chatsessionid, const QString& content,
                                             const QString& createtimestamp);
    void slotCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& chatsessionid);

signals:
    void signalCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                               const QString& chatsessionid, const QString& content,
                                               const QString& createtimestamp);
    void signalCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                  const QString& chatsessionid);
};

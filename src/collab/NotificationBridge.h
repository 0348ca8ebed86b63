#pragma once

#include "composer/BackOfficeBridge.h"

// The script object of the notice pages ("notifsendbyme", "notifmyreceived"). Each
// accepted call is passed on as the signal of the same name and arguments.
class NotificationBridge : public BackOfficeBridge {
    Q_OBJECT

public:
    explicit NotificationBridge(QObject* parent = nullptr);

public slots:
    void slotSendNow(const QString& id);
    void slotUpdateRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void slotViewRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void slotDeleteRecord(const QString& id);
    void slotRefresh();

signals:
    void signalSendNow(const QString& id);
    void signalUpdateRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void signalViewRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void signalDeleteRecord(const QString& id);
    void signalRefresh();
};

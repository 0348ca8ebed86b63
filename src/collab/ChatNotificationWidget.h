#pragma once

#include <QWidget>

class ChatNotificationTabWidget;
class QPushButton;

// The notice tab of the internal collaboration page: "send notif" (a new notice in the
// composer), the refresh buttons of the two lists, and the lists themselves.
class ChatNotificationWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatNotificationWidget(QWidget* parent = nullptr);

    ChatNotificationTabWidget* tabWidget() const { return m_tabWidget; }
    QPushButton* sendNotifButton() const { return m_sendNotifButton; }
    QPushButton* sendByMeButton() const { return m_sendByMeButton; }
    QPushButton* receivedNotifButton() const { return m_receivedNotifButton; }

public slots:
    void slotSendNotifButtonClicked();
    void slotSendByMeButtonClicked();
    void slotReceivedNotifButtonClicked();
    // "send notif" for the administrators ("1", "5") only; the whole text is compared, and
    // nothing changes while the debug switch is on.
    void slotRoleType(const QString& roleType);

private:
    QPushButton* m_sendNotifButton = nullptr;
    QPushButton* m_sendByMeButton = nullptr;
    QPushButton* m_receivedNotifButton = nullptr;
    ChatNotificationTabWidget* m_tabWidget = nullptr;
};

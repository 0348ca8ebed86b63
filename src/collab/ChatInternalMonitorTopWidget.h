#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;
class QToolButton;

// The header of the monitor view: the chat on view and "start monitor" / "stop monitor". It
// keeps the chats being monitored (started and not stopped since), so that the buttons fit
// each chat shown, also after the list of current chats was refreshed.
class ChatInternalMonitorTopWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMonitorTopWidget(QWidget* parent = nullptr);

    void showSession(const QString& chatsessionid, const QString& displayName);
    // The chat is no longer monitored (the service refused it): "start monitor" is offered again.
    void dropMonitored(const QString& chatsessionid);

    QString shownSessionId() const { return m_shownSessionId; }
    QStringList monitoredSessions() const { return m_monitored; }
    bool isMonitored(const QString& chatsessionid) const { return m_monitored.contains(chatsessionid); }
    QToolButton* nameButton() const { return m_nameButton; }
    QPushButton* startButton() const { return m_startButton; }
    QPushButton* stopButton() const { return m_stopButton; }

signals:
    // A join of the chat was sent with this key (SingleApplication::sendKeyed): its answer names it.
    void signalStartMonitor(const QString& chatsessionid, const QString& requestKey);
    void signalStopMonitor(const QString& chatsessionid);

public slots:
    void slotAvatarButtonClicked();
    void slotStartMonitorButtonClicked();
    void slotStopMonitorButtonClicked();

private:
    void showButtonsFor(bool monitored);

    QString m_shownSessionId;
    QStringList m_monitored;
    quint64 m_joinsSent = 0;
    QToolButton* m_nameButton;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
};

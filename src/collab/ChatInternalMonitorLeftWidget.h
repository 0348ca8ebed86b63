#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The monitor's statistics: queuing and chatting visitors, online and offline agents, as the
// last statistics answer gave them; its first showing in an agent's session asks for them, and
// "refresh stats" asks again.
class ChatInternalMonitorLeftWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMonitorLeftWidget(QWidget* parent = nullptr);

    QPushButton* refreshStatsButton() const { return m_refreshStatsButton; }
    // The four values in order: queuing, chatting, online, offline.
    QStringList values() const;

public slots:
    void slotMonitorStats(const QString& queuing, const QString& chatting, const QString& online,
                          const QString& offline);
    void slotRefreshStatsButtonClicked();
    void slotAgentSessionEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_askedThisSession = false;
    QPushButton* m_refreshStatsButton;
    QLabel* m_values[4];
};

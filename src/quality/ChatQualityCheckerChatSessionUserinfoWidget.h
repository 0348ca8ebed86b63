#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

// A visitor's card (name, sex, nickname, type, mobile, email, location, birthday) for the
// check-session window. The window does not show it yet and asks for no card, so it
// listens to no card either: a card of another visitor would land in it.
class ChatQualityCheckerChatSessionUserinfoWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckerChatSessionUserinfoWidget(QWidget* parent = nullptr);

    QStringList values() const;

private slots:
    void slotVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                           const QString& language, const QString& city, const QString& province,
                           const QString& country, const QString& other);

private:
    QString m_visitorJid;
    QString m_chatSessionId;
    QVector<QLabel*> m_values;
};

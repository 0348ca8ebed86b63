#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// One page of the device information: a row per detail (caption, value, stretch), filled from
// the server's device reply of the visitor the tab shows. A reply for another visitor is ignored.
class ChatRightUtilDeviceInfoPage : public QWidget {
    Q_OBJECT

public:
    // The captions are translated texts, one row each, top to bottom.
    ChatRightUtilDeviceInfoPage(const QStringList& captions, QWidget* parent = nullptr);

    // Empties the values; replies are then taken for this visitor's user name only.
    void clearInfo();
    void expectUser(const QString& username) { m_username = username; }
    QString value(int row) const;

protected:
    // Fills the values in row order when the reply names the expected visitor.
    void showReply(const QString& username, const QStringList& values);

private:
    QList<QLabel*> m_values;
    QString m_username;
};

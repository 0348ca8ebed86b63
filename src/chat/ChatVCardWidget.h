#pragma once

#include <QWidget>

class QLabel;

// The visitor card above a conversation. Made now with the operations and the signal that
// the chat area uses; it shows the visitor's nickname until the visitor pane's work gives it
// the avatar, the note nickname and the transfer and evaluate buttons.
class ChatVCardWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatVCardWidget(QWidget* parent = nullptr);

    void setVisitor(const QString& fulljid, const QString& nickname, const QString& chatsessionid, bool isonline);
    void setPeer(const QString& fulljid, const QString& nickname);

    QString fulljid() const { return m_fulljid; }
    QString nickname() const { return m_nickname; }
    QString chatsessionid() const { return m_chatsessionid; }

signals:
    void signalNotenicknameChanged(const QString& fulljid, const QString& notenickname);

private:
    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QLabel* m_nameLabel = nullptr;
};

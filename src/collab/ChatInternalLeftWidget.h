#pragma once

#include <QDateTime>
#include <QWidget>

class ChatInternalMucWidget;
class ChatInternalRosterWidget;
class QPushButton;
class QStackedWidget;

// The left side of the internal chat: two switch buttons ("one chat", "muc chat") over the
// colleague roster and the chat-group list, one shown at a time. It passes row clicks up, hands
// incoming messages to the list that keeps their row, and marks the hidden list's button
// "(new)" when a message for it arrives; only a click on that button removes the mark.
class ChatInternalLeftWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalLeftWidget(QWidget* parent = nullptr);

    ChatInternalRosterWidget* rosterWidget() const { return m_rosterWidget; }
    ChatInternalMucWidget* mucWidget() const { return m_mucWidget; }
    QPushButton* oneChatButton() const { return m_oneChatButton; }
    QPushButton* mucChatButton() const { return m_mucChatButton; }
    QStackedWidget* pages() const { return m_pages; }

signals:
    void signalRosterTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void signalMUCTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void signalRosterButtonClicked();
    void signalMUCButtonClicked();

public slots:
    void slotInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                     const QDateTime& received);
    void slotMUCMessageReceived(const QString& roomname, const QString& from, const QString& content,
                                const QDateTime& received);

private slots:
    void slotOneChatButtonClicked();
    void slotMUCChatButtonClicked();

private:
    QPushButton* m_oneChatButton;
    QPushButton* m_mucChatButton;
    QStackedWidget* m_pages;
    ChatInternalRosterWidget* m_rosterWidget;
    ChatInternalMucWidget* m_mucWidget;
};

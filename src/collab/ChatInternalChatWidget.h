#pragma once

#include <QWidget>

class ChatInternalLeftWidget;
class ChatInternalMucMRWidget;
class ChatInternalRoserMRWidget;
class QSplitter;
class QStackedWidget;

// The tab "chat internal": the list pane (colleagues or chat groups) beside the conversation
// view of the list on show: the colleague view (first) or the group view. A row click opens its
// conversation; a message reaches the list pane through the view of its kind, once.
class ChatInternalChatWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalChatWidget(QWidget* parent = nullptr);

    ChatInternalLeftWidget* leftWidget() const { return m_leftWidget; }
    QStackedWidget* viewStack() const { return m_viewStack; }
    ChatInternalRoserMRWidget* rosterView() const { return m_rosterView; }
    ChatInternalMucMRWidget* mucView() const { return m_mucView; }

public slots:
    void slotRosterButtonClicked();
    void slotMUCButtonClicked();

private:
    ChatInternalLeftWidget* m_leftWidget;
    QStackedWidget* m_viewStack;
    ChatInternalRoserMRWidget* m_rosterView;
    ChatInternalMucMRWidget* m_mucView;
};

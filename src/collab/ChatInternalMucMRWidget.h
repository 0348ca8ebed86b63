#pragma once

#include <QDateTime>
#include <QWidget>

class ChatInternalMiddleWidget;
class ChatInternalRightWidget;

// The group view of the internal chat: the group conversation column beside the group's
// members. A row click of the group list opens the group's conversation and lists its members;
// the column's group messages go on to the list pane.
class ChatInternalMucMRWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMucMRWidget(QWidget* parent = nullptr);

    ChatInternalMiddleWidget* middleWidget() const { return m_middleWidget; }
    ChatInternalRightWidget* rightWidget() const { return m_rightWidget; }

signals:
    void signalMUCTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void signalMUCMessageReceived(const QString& roomname, const QString& from, const QString& content,
                                  const QDateTime& received);

private:
    ChatInternalMiddleWidget* m_middleWidget;
    ChatInternalRightWidget* m_rightWidget;
};

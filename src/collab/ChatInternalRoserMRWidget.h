#pragma once

#include <QDateTime>
#include <QWidget>

class ChatInternalMiddleWidget;
class ChatInternalRightWidget;

// The colleague view of the internal chat: the one-to-one conversation column beside a member
// pane that is switched off and hidden (it would stay empty). A row click of the roster opens the colleague's
// conversation; the column's colleague messages go on to the list pane.
class ChatInternalRoserMRWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalRoserMRWidget(QWidget* parent = nullptr);

    ChatInternalMiddleWidget* middleWidget() const { return m_middleWidget; }
    ChatInternalRightWidget* rightWidget() const { return m_rightWidget; }

signals:
    void signalRosterTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void signalInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                       const QDateTime& received);

private:
    ChatInternalMiddleWidget* m_middleWidget;
    ChatInternalRightWidget* m_rightWidget;
};

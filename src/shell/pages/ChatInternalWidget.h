#pragma once

#include <QWidget>

// Main-window page: internal collaboration (page 1): colleagues, chat groups and their conversations.
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatInternalWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatInternalWidget(QWidget* parent = nullptr);

signals:
    void signalSendMessage(const QString& fulljid, const QString& msgbody);
    void signalSendImageMessage(const QString& fulljid, const QString& msgbody);
};

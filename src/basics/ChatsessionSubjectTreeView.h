#pragma once

#include <QTreeView>

// A tree of chat-session subjects: not editable, scrolled per pixel, without frame or header,
// its rows drawn by ChatsessionSubjectItemDelegate.
class ChatsessionSubjectTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit ChatsessionSubjectTreeView(QWidget* parent = nullptr);
};

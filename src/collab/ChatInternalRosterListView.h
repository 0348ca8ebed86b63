#pragma once

#include <QTreeView>

// The tree of colleagues under their workgroups (the roster pane, the monitor's current
// chats): no editing, per-pixel scrolling, no frame, no header, rows painted by
// `ChatInternalRosterItemDelegate`.
class ChatInternalRosterListView : public QTreeView {
    Q_OBJECT
public:
    explicit ChatInternalRosterListView(QWidget* parent = nullptr);
};

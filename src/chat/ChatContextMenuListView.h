#pragma once

#include <QListView>

class QAction;
class QMenu;

// A chat list's view: no editing, rows of one size, and a context menu of one action that a right-button
// press opens at the cursor (after the list's own handling of the press, which makes the
// pressed row current). The menu pops up without waiting for the choice.
class ChatContextMenuListView : public QListView {
    Q_OBJECT

public:
    ChatContextMenuListView(const QString& actionText, QWidget* parent);

    QAction* contextAction() const { return m_action; }
    QMenu* contextMenu() const { return m_menu; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QMenu* m_menu;
    QAction* m_action;
};

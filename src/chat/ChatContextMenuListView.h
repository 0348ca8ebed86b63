#pragma once

#include <QListView>
#include <QTimer>

class QAction;
class QMenu;

// A chat list's view: no editing, rows of one size, and a context menu of one action that a right-button
// press opens at the cursor (after the list's own handling of the press, which makes the
// pressed row current). The menu pops up without waiting for the choice.
//
// Changes of its rows are painted at most once per frame: a change after a quiet frame is painted
// at the next turn of the event loop; the changes that follow within the frame (a flood of
// messages, each changing a row) are painted together when it ends: the rows from the first to
// the last that changed. Nothing else waits: a repaint asked for, a scroll or a new row is
// painted as always. A frame without changes ends the frames: nothing is painted again until
// the next change.
class ChatContextMenuListView : public QListView {
    Q_OBJECT

public:
    // A list's frame: 10 a second. A row is read by a person: its preview changing ten times a
    // second is more than anyone reads, and the first change after a quiet frame is painted at
    // once. A flood of messages (1,000 a second from 20 visitors) changes every row many times
    // per frame; each frame costs the changed rows' new texts laid out and painted.
    static constexpr int kFrameMs = 100;

    ChatContextMenuListView(const QString& actionText, QWidget* parent);

    QAction* contextAction() const { return m_action; }
    QMenu* contextMenu() const { return m_menu; }
    // Whether a frame is open: a change now waits for its end. A quiet frame closes it.
    bool isFrameOpen() const { return m_frame.isActive(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

private:
    void endFrame();

    QMenu* m_menu;
    QAction* m_action;
    QTimer m_frame;
    // The rows changed within the open frame (none: -1).
    int m_firstChanged = -1;
    int m_lastChanged = -1;
};

#pragma once

#include <QPoint>

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWidget;
class ToolbarPushButton;

// The title bar that the workstation's frameless windows draw themselves: the main
// window, the dialog base and with it the login dialog and every other dialog.
// It holds the parts the windows share (the small logo, the caption in white, the
// minimise and close picture buttons), lets the window be moved by dragging its
// top strip and optionally runs an action on a double click there, and paints the
// blue band behind the title bar with white below it.
//
// The window keeps its mouse and paint handlers and passes the events on; the
// buttons' clicks are connected by the window to its own slots.
class FramelessTitleBar {
public:
    // `window` is the top-level widget; a press or move with y <= `dragZoneBottom`
    // (window coordinates) belongs to the title bar.
    FramelessTitleBar(QWidget* window, int dragZoneBottom, const QString& caption, const QString& minTip,
                      const QString& closeTip);

    QLabel* logoLabel() const { return m_logoLabel; }
    QLabel* captionLabel() const { return m_captionLabel; }
    ToolbarPushButton* minButton() const { return m_minButton; }
    ToolbarPushButton* closeButton() const { return m_closeButton; }

    // A title row with no spacing and no margins holding `widgets` in order; a null
    // entry stands for the stretch.
    static QHBoxLayout* makeRow(std::initializer_list<QWidget*> widgets);

    // The window's mouse events. A left press in the strip records the offset from
    // the frame's top-left corner to the pointer; a move in the strip with the left
    // button held moves the window to the pointer minus that offset (the offset of
    // the last press in the strip, (0, 0) before any); a double click in the strip
    // runs the double-click action. Each returns whether it acted.
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    void setDoubleClickAction(std::function<void()> action) { m_doubleClick = std::move(action); }

    QPoint dragPosition() const { return m_dragPosition; }
    int dragZoneBottom() const { return m_dragZoneBottom; }

    // Fills the whole window in the title bar's blue, outlined in it, then white,
    // without outline, from y = `whiteFrom` to the bottom edge.
    static void paintBand(QWidget* window, int whiteFrom);
    // Buttons that only a click presses: they never take the keyboard and are never the
    // default button, so keys typed into a window that came up while the agent typed elsewhere
    // (a notice, a pop-up) press nothing. The title bar's own buttons are made so.
    static void makeClickOnly(std::initializer_list<QPushButton*> buttons);
    // The text colour of a label on the band: white in every colour group.
    static void makeTextWhite(QWidget* widget);

private:
    bool inStrip(const QMouseEvent* event) const;

    QWidget* m_window;
    int m_dragZoneBottom;
    QPoint m_dragPosition;
    std::function<void()> m_doubleClick;
    QLabel* m_logoLabel;
    QLabel* m_captionLabel;
    ToolbarPushButton* m_minButton;
    ToolbarPushButton* m_closeButton;
};

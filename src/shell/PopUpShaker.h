#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QTimer;
class QWidget;

// What the two pop-up windows share: their place on the screen (the bottom-right corner, or
// the free place the notifier gives, PopUpPlace.h), the shaking that draws the agent's eye every 3 seconds until the
// pop-up is answered, and dragging from anywhere on them. Both paint the title bar's band (FramelessTitleBar) with
// white from y = `whiteFrom` down.
//
// A shake is 20 moves 40 ms apart around the home position (up, up-left, left, home,
// five times), ending at home. The shaking stops when the pop-up is answered and
// whenever it is hidden, however that happens: a hidden pop-up keeps no timer running.
class PopUpShaker : public QObject {
    Q_OBJECT

public:
    static constexpr int shakeIntervalMs = 3000;
    static constexpr int stepIntervalMs = 40;
    static constexpr int shakeSteps = 20;
    static constexpr int shakeDistance = 10;

    // Watches `window` (which owns this) for being hidden.
    explicit PopUpShaker(QWidget* window);

    // The bottom-right corner of the available desktop area, 5 pixels inside it, for
    // a 250 x 150 window; measured anew at each call.
    static QPoint homePosition();
    // Moves the window home and starts shaking every 3 seconds (again, if it was). A hidden
    // window's home becomes `place`; one on the screen keeps its home, so that it covers no
    // pop-up that came after it.
    void startShaking(const QPoint& place = homePosition());
    QPoint home() const { return m_home; }
    void stopShaking();
    bool isShaking() const;
    int stepCounter() const { return m_stepCounter; }

    // Dragging: a left press anywhere records the pointer's offset from the frame's
    // top-left corner; a move with the left button held moves the window along.
    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);

    static constexpr int whiteFrom = 30;

public slots:
    void slotShakeTimerTimeout();
    void slotMoveWindowTimeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QTimer* m_shakeTimer;
    QTimer* m_stepTimer;
    int m_stepCounter = 0;
    QPoint m_home;
    QPoint m_dragOffset;
};

#pragma once

#include "shell/PopUpShaker.h"

#include <QWidget>

#include <memory>

class FramelessTitleBar;
class QLabel;
class QPushButton;

// What a tray balloon says, on a desktop without a tray host (DesktopNotifier): a small
// window on top of the others, in a free place beside the pop-ups (PopUpPlace.h) so that it
// covers none of them, still (it does not shake), until "OK" or its close button hides it. A
// later balloon replaces the words and leaves the window where it is. The words are shown as
// plain text.
class BalloonWindow : public QWidget {
    Q_OBJECT

public:
    explicit BalloonWindow(QWidget* parent = nullptr);
    ~BalloonWindow() override;

    // The title over the text; shows the window at `place` when it was hidden.
    void showBalloon(const QString& title, const QString& text, const QPoint& place = PopUpShaker::homePosition());
    QString messageText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<FramelessTitleBar> m_titleBar; // logo, caption, minimise and close
    QLabel* m_messageLabel;
    QPushButton* m_okButton;
    PopUpShaker* m_shaker; // dragging only
};

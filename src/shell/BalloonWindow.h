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
// plain text, wrapped; a run without spaces too wide for the window wraps anywhere, and the window
// grows taller when the words need it, so that none is cut.
class BalloonWindow : public QWidget {
    Q_OBJECT

public:
    explicit BalloonWindow(QWidget* parent = nullptr);
    ~BalloonWindow() override;

    static constexpr int width = 250;
    static constexpr int leastHeight = 150;

    // The title over the text; the window grows taller than leastHeight when the words need it.
    void setMessage(const QString& title, const QString& text);
    // Shows the window at `place` when it was hidden.
    void showAt(const QPoint& place);
    // Both.
    void showBalloon(const QString& title, const QString& text, const QPoint& place = PopUpShaker::homePosition());
    // The words as given (the label may show break opportunities in a long run without spaces).
    QString messageText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<FramelessTitleBar> m_titleBar; // logo, caption, minimise and close
    QString m_text;
    QLabel* m_messageLabel;
    QPushButton* m_okButton;
    PopUpShaker* m_shaker; // dragging only
};

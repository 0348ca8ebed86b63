#pragma once

#include <QPushButton>

// A 25 x 20 picture button of the title bars. Its face is the picture for its
// state: the path itself when normal, path + "_hover" while the pointer is over
// it and path + "_pressed" while the left button is down.
class ToolbarPushButton : public QPushButton {
    Q_OBJECT

public:
    enum State { Normal = 0, Hovered = 1, Pressed = 2 };

    explicit ToolbarPushButton(const QString& picturePath, QWidget* parent = nullptr);

    int state() const { return m_state; }
    // The resource path of the picture shown in the current state.
    QString currentPicturePath() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setState(int state);

    QString m_picturePath;
    int m_state = Normal;
};

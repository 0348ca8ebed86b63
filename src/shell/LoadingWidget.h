#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The login dialog's waiting page: an eight-frame animation (":/login/1" to
// ":/login/8", 100 ms a frame) beside the text "logining". Stopping keeps the
// frame, so the animation resumes where it stopped.
class LoadingWidget : public QWidget {
    Q_OBJECT

public:
    explicit LoadingWidget(QWidget* parent = nullptr);

    void start();
    void stop();
    bool isRunning() const;
    int frame() const { return m_frame; }

private slots:
    void slotUpdateLoadingLabelPixmap();

private:
    QLabel* m_pictureLabel;
    QLabel* m_textLabel;
    int m_frame = 1;
    QTimer* m_timer;
};

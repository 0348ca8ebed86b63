#pragma once
// The window that shows a finished region capture before it is sent: the picture above a
// "send" and a "clear" button. "send" hands the picture's path back to the input toolbar,
// which uploads it; both buttons close the window. The toolbar keeps one for its lifetime.

#include <QMainWindow>

class QLabel;
class QPushButton;

class CapImageViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit CapImageViewer(QWidget* parent = nullptr);

    // Shows the picture of the file and the window.
    void showCapturedImage(const QString& path);

    QString imagePath() const { return m_path; }
    QLabel* imageLabel() const { return m_imageLabel; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* clearButton() const { return m_clearButton; }

signals:
    void signalDoSendPixmap(const QString& capImagePath);

private slots:
    void slotSendButtonClicked();
    void slotClearButtonClicked();

private:
    void setupUi();

    QString m_path;
    QLabel* m_imageLabel;
    QPushButton* m_sendButton;
    QPushButton* m_clearButton;
};

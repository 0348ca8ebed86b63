#pragma once
// A small window that takes a picture of the whole desktop, after a delay of 0 to 60 seconds
// and, when asked, with itself hidden meanwhile; the picture can be saved to a file or sent
// (handed to the input toolbar's capture viewer, which asks before it uploads). Each use makes
// a new window, which frees itself when it is closed. GUI thread only.

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class Screenshot : public QWidget {
    Q_OBJECT
public:
    explicit Screenshot(QWidget* parent = nullptr);

    QPixmap shot() const { return m_shot; }
    QLabel* previewLabel() const { return m_previewLabel; }
    QSpinBox* delaySpinBox() const { return m_delaySpinBox; }
    QCheckBox* hideThisWindowCheckBox() const { return m_hideThisWindowCheckBox; }
    QPushButton* newScreenshotButton() const { return m_newScreenshotButton; }
    QPushButton* saveScreenshotButton() const { return m_saveScreenshotButton; }
    QPushButton* sendScreenshotButton() const { return m_sendScreenshotButton; }

    // The label's picture: the shot scaled to the label's size, proportions kept.
    void refreshPreview();

signals:
    // "Send Screenshot": the shot saved as "captured_images/<user>_<yyyyMMddhhmmss>.png" of the
    // per-user data folder (private, 0700).
    void signalSendScreenshot(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void newScreenshot();
    void saveScreenshot();
    void sendScreenshot();
    void shootScreen();
    void updateCheckBox();

private:
    void setupUi();

    QPixmap m_shot;
    QLabel* m_previewLabel;
    QGroupBox* m_optionsGroupBox;
    QSpinBox* m_delaySpinBox;
    QCheckBox* m_hideThisWindowCheckBox;
    QPushButton* m_newScreenshotButton;
    QPushButton* m_saveScreenshotButton;
    QPushButton* m_sendScreenshotButton;
    QPushButton* m_quitScreenshotButton;
};

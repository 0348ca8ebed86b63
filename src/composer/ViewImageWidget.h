#pragma once
// The picture viewer of a transcript: one picture in a window of its own (500 by 500), turned
// by quarter turns and downloaded through the hub's downloader. Each transcript view and the
// records browser create one (without parent) and call `showImage`. The page runs no script
// and follows no navigation (`ViewImagePage`): the picture comes from the picture fetch, at
// most 2048 by 2048, and is turned by a style set on its element from here. GUI thread only.

#include <QMainWindow>
#include <QString>

class QAction;
class QWebView;

class ViewImageWidget : public QMainWindow {
    Q_OBJECT
public:
    explicit ViewImageWidget(QWidget* parent = nullptr);
    ~ViewImageWidget() override;

    // Shows the picture at the address (an "http" or "https" address of an allowed picture host,
    // `PictureHosts`; any other is refused and nothing is shown), unturned, and brings the
    // window to the front.
    void showImage(const QString& url);

    int angle() const { return m_angle; }
    QString pictureUrl() const { return m_pictureUrl; }
    QWebView* webView() const { return m_webView; }

private slots:
    void slotRotateLeftActionTriggered();
    void slotRotateRightActionTriggered();
    void slotDownloadActionTriggered();
    void slotWebViewFinishLoading(bool flag);

private:
    void setupUi();
    void rotate(int degrees);
    void turnPicture();

    int m_angle = 0;
    QString m_pictureUrl;
    QAction* m_rotateLeftAction = nullptr;
    QAction* m_rotateRightAction = nullptr;
    QAction* m_downloadAction = nullptr;
    QWebView* m_webView = nullptr;
};

#pragma once

#include <QMainWindow>

class NewsWebPage;
class QWebView;

// The platform's news page in a window of its own, opened from the tray menu. The
// page is loaded again each time the window opens; links meant for a new window open
// in the desktop's browser.
class NewsWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit NewsWindow(QWidget* parent = nullptr);

    // Loads the news page (the "newswindowurl" setting; web addresses only) and shows
    // and activates the window.
    void showNews();

    QWebView* webView() const { return m_webView; }
    NewsWebPage* page() const { return m_page; }

private:
    NewsWebPage* m_page;
    QWebView* m_webView;
};

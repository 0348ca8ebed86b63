#pragma once

#include <QWebView>

// The web view of a quality-check page: a web view of its own class name.
class ChatQualityCheckWebView : public QWebView {
    Q_OBJECT

public:
    explicit ChatQualityCheckWebView(QWidget* parent = nullptr);
};

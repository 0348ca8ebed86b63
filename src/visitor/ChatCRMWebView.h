#pragma once

#include <QWebView>

// The web view of a CRM tab: a web view of its own class name.
class ChatCRMWebView : public QWebView {
    Q_OBJECT

public:
    explicit ChatCRMWebView(QWidget* parent = nullptr);
};

#pragma once

#include <QTabBar>

// The CRM page's tab bar: a tab bar of its own class name, for the style sheet.
class ChatCRMTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit ChatCRMTabBar(QWidget* parent = nullptr);
};

#pragma once

#include <QTabWidget>

class UnreadMessageUnEvalListWidget;

// The message dialog's three pages: "uneval" (the visitors' chat sessions), "unread" and
// "allmsg" (empty).
class UnreadMessageTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit UnreadMessageTabWidget(QWidget* parent = nullptr);

    UnreadMessageUnEvalListWidget* unevaluatedList() const { return m_unevaluatedList; }

private:
    UnreadMessageUnEvalListWidget* m_unevaluatedList = nullptr;
};

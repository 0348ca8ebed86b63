#pragma once

#include <QWidget>

class QLabel;

// Two lines above a chat's transcript: the visitor's note (note nickname and remark) and
// the contact statistics (last agent, number of accepted chats, last time). Plain text.
class ChatTopRemarkWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatTopRemarkWidget(QWidget* parent = nullptr);

    void clearLines();
    void setRemarkLine(const QString& text);
    void setStatsLine(const QString& text);

    QString remarkLine() const;
    QString statsLine() const;

private:
    QLabel* m_remarkLabel = nullptr;
    QLabel* m_statsLabel = nullptr;
};

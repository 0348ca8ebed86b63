#include "chat/ChatTopRemarkWidget.h"

#include <QLabel>
#include <QVBoxLayout>

ChatTopRemarkWidget::ChatTopRemarkWidget(QWidget* parent)
    : QWidget(parent)
    , m_remarkLabel(new QLabel(this))
    , m_statsLabel(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    for (QLabel* label : {m_remarkLabel, m_statsLabel}) {
        label->setTextFormat(Qt::PlainText);
        // A long line wraps inside the chat area instead of being cut off; room for two lines is
        // kept, as the chat area's splitter does not grow a pane when its text changes.
        label->setWordWrap(true);
        label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(label);
    }
}

void ChatTopRemarkWidget::clearLines()
{
    m_remarkLabel->clear();
    m_statsLabel->clear();
}

void ChatTopRemarkWidget::setRemarkLine(const QString& text)
{
    m_remarkLabel->setText(text);
}

void ChatTopRemarkWidget::setStatsLine(const QString& text)
{
    m_statsLabel->setText(text);
}

QString ChatTopRemarkWidget::remarkLine() const
{
    return m_remarkLabel->text();
}

QString ChatTopRemarkWidget::statsLine() const
{
    return m_statsLabel->text();
}

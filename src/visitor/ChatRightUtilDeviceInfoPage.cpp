/*
 * Builds a column of caption and value labels, and later fills or empties the values by row
 * number. A reply is shown only while a user name is expected and the reply carries that same
 * name.
 */
#include "visitor/ChatRightUtilDeviceInfoPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ChatRightUtilDeviceInfoPage::ChatRightUtilDeviceInfoPage(const QStringList& captions, QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    for (const QString& caption : captions) {
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(caption);
        auto* value = new QLabel;
        // Keeps markup in a reply from being rendered; it appears as typed.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(name);
        row->addWidget(value);
        row->addStretch();
        rows->addLayout(row);
        m_values << value;
    }
    rows->addStretch();
}

void ChatRightUtilDeviceInfoPage::clearInfo()
{
    for (QLabel* value : m_values)
        value->clear();
}

QString ChatRightUtilDeviceInfoPage::value(int row) const
{
    return row >= 0 && row < m_values.size() ? m_values.at(row)->text() : QString();
}

void ChatRightUtilDeviceInfoPage::showReply(const QString& username, const QStringList& values)
{
    if (m_username.isEmpty() || username != m_username)
        return;
    // Runs over the rows, not the values: with five rows and three values, rows 3 and 4 become
    // empty.
    for (int row = 0; row < m_values.size(); ++row)
        m_values.at(row)->setText(values.value(row));
}

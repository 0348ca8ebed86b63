#include "chat/ChatVCardWidget.h"

#include <QHBoxLayout>
#include <QLabel>

ChatVCardWidget::ChatVCardWidget(QWidget* parent) : QWidget(parent), m_nameLabel(new QLabel(this))
{
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setObjectName(QStringLiteral("vcardNameLabel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_nameLabel);
    layout->addStretch();
    setFixedHeight(40);
}

void ChatVCardWidget::setVisitor(const QString& fulljid, const QString& nickname, const QString& chatsessionid, bool)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    m_nameLabel->setText(nickname);
}

void ChatVCardWidget::setPeer(const QString& fulljid, const QString& nickname)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid.clear();
    m_nameLabel->setText(nickname);
}

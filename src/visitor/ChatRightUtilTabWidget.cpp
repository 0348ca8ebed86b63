#include "visitor/ChatRightUtilTabWidget.h"

#include "visitor/ChatRightUtilDeviceInfoWidget.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"

ChatRightUtilTabWidget::ChatRightUtilTabWidget(QWidget* parent, WeixinAvatarFetcher* weixin)
    : QTabWidget(parent)
    , m_note(new ChatRightUtilEvaluateWidget)
    , m_device(new ChatRightUtilDeviceInfoWidget)
    , m_info(new ChatRightUtilInfoWidget(nullptr, weixin))
{
    addTab(m_note, tr("note info"));
    addTab(m_device, tr("device info"));
    addTab(m_info, tr("user info"));
}

void ChatRightUtilTabWidget::queryVisitorInfo(const QString& fulljid, const QString& nickname,
                                              const QString& chatsessionid)
{
    m_device->queryDeviceInfo(fulljid, nickname, chatsessionid);
    m_note->queryNote(fulljid, nickname, chatsessionid);
    m_info->queryInfo(fulljid, nickname, chatsessionid);
}

void ChatRightUtilTabWidget::clearVisitor()
{
    m_device->clearVisitor();
    m_note->clearVisitor();
    m_info->clearVisitor();
}

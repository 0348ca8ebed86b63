/*
 * Switches between three device pages and sends the one query that suits the visitor's client
 * kind. All pages first forget the previous visitor and then expect the new user name, so a late
 * reply for someone else is dropped. The answers do not come back through this widget: each page
 * listens for its own reply signal.
 */
#include "visitor/ChatRightUtilDeviceInfoWidget.h"

#include "composer/VisitorClientKind.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "visitor/ChatRightUtilDeviceInfoAndroidWidget.h"
#include "visitor/ChatRightUtilDeviceInfoWebWidget.h"
#include "visitor/ChatRightUtilDeviceInfoiOSWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

ChatRightUtilDeviceInfoWidget::ChatRightUtilDeviceInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget)
    , m_android(new ChatRightUtilDeviceInfoAndroidWidget)
    , m_ios(new ChatRightUtilDeviceInfoiOSWidget)
    , m_web(new ChatRightUtilDeviceInfoWebWidget)
{
    // The order of adding gives the page numbers, so it must follow the Page enum: Android 0, iOS
    // 1, web 2.
    m_pages->addWidget(m_android);
    m_pages->addWidget(m_ios);
    m_pages->addWidget(m_web);
    m_pages->setCurrentIndex(WebPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

void ChatRightUtilDeviceInfoWidget::clearVisitor()
{
    // The casts give the list one element type, which the braced loop needs.
    for (ChatRightUtilDeviceInfoPage* page :
         {static_cast<ChatRightUtilDeviceInfoPage*>(m_android), static_cast<ChatRightUtilDeviceInfoPage*>(m_ios),
          static_cast<ChatRightUtilDeviceInfoPage*>(m_web)}) {
        page->clearInfo();
        // An empty expected name makes showReply refuse every reply.
        page->expectUser(QString());
    }
    m_fulljid.clear();
    m_nickname.clear();
    m_chatsessionid.clear();
    m_pages->setCurrentIndex(WebPage);
}

void ChatRightUtilDeviceInfoWidget::queryDeviceInfo(const QString& fulljid, const QString& nickname,
                                                    const QString& chatsessionid)
{
    clearVisitor();
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    const QString username = jidUserPart(fulljid);
    // The name is set before the query goes out, so the answer finds its page ready.
    for (ChatRightUtilDeviceInfoPage* page :
         {static_cast<ChatRightUtilDeviceInfoPage*>(m_android), static_cast<ChatRightUtilDeviceInfoPage*>(m_ios),
          static_cast<ChatRightUtilDeviceInfoPage*>(m_web)})
        page->expectUser(username);
    switch (visitorClientKind(fulljid)) {
    case VisitorClientKind::Android:
        m_pages->setCurrentIndex(AndroidPage);
        appInstance()->sendWorkgroupDeviceInfoAndroidQuery(username);
        break;
    case VisitorClientKind::IPhone:
        m_pages->setCurrentIndex(IOSPage);
        appInstance()->sendWorkgroupDeviceInfoiOSQuery(username);
        break;
    default:
        m_pages->setCurrentIndex(WebPage);
        appInstance()->sendWorkgroupDeviceInfoWebQuery(username);
        break;
    }
}

int ChatRightUtilDeviceInfoWidget::currentPage() const
{
    return m_pages->currentIndex();
}

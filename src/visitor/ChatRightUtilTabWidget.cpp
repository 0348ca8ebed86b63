#include "visitor/ChatRightUtilTabWidget.h"

#include "visitor/ChatRightUtilDeviceInfoWidget.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"

ChatRightUtilTabWidget::ChatRightUtilTabWidget(QWidget* parent, WeixinAvatarFetcher* weixin)
    : QTabWidget(parent)
    , m_weixin(weixin)
    , m_note(new ChatRightUtilEvaluateWidget)
{
    addTab(m_note, tr("note info"));
    // Plain widgets take indexes 1 and 2, so both titles are on the bar from the start.
    addTab(new QWidget, tr("device info"));
    addTab(new QWidget, tr("user info"));
    connect(this, &QTabWidget::currentChanged, this, &ChatRightUtilTabWidget::makeTab);
}

bool ChatRightUtilTabWidget::isMade(Tab tab) const
{
    switch (tab) {
    case NoteTab:
        return true;
    case DeviceTab:
        return m_device;
    case InfoTab:
        return m_info;
    }
    return false;
}

ChatRightUtilDeviceInfoWidget* ChatRightUtilTabWidget::deviceTab()
{
    makeTab(DeviceTab);
    return m_device;
}

ChatRightUtilInfoWidget* ChatRightUtilTabWidget::infoTab()
{
    makeTab(InfoTab);
    return m_info;
}

// A tab made now asks about the visitor on view, as it would have when that chat opened.
void ChatRightUtilTabWidget::makeTab(int index)
{
    // Without a visitor the new tab stays empty; the next queryVisitorInfo reaches it through its
    // pointer.
    const bool visitor = !m_fulljid.isEmpty();
    if (index == DeviceTab && !m_device) {
        m_device = new ChatRightUtilDeviceInfoWidget;
        putInPlace(DeviceTab, m_device);
        if (visitor)
            m_device->queryDeviceInfo(m_fulljid, m_nickname, m_chatsessionid);
    } else if (index == InfoTab && !m_info) {
        m_info = new ChatRightUtilInfoWidget(nullptr, m_weixin);
        putInPlace(InfoTab, m_info);
        if (visitor)
            m_info->queryInfo(m_fulljid, m_nickname, m_chatsessionid);
    }
}

void ChatRightUtilTabWidget::putInPlace(int index, QWidget* tab)
{
    // Inserting and removing pages can move the current index, and currentChanged runs makeTab.
    // The signal is held back until the old index is set again.
    const QSignalBlocker quiet(this);
    const int current = currentIndex();
    QWidget* standIn = widget(index);
    const QString text = tabText(index);
    insertTab(index, tab, text);
    removeTab(index + 1);
    delete standIn;
    setCurrentIndex(current);
}

void ChatRightUtilTabWidget::queryVisitorInfo(const QString& fulljid, const QString& nickname,
                                              const QString& chatsessionid)
{
    // Stored first, and also when no late tab exists yet, because makeTab reads these fields
    // later.
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    if (m_device)
        m_device->queryDeviceInfo(fulljid, nickname, chatsessionid);
    m_note->queryNote(fulljid, nickname, chatsessionid);
    if (m_info)
        m_info->queryInfo(fulljid, nickname, chatsessionid);
}

void ChatRightUtilTabWidget::clearVisitor()
{
    m_fulljid.clear();
    m_nickname.clear();
    m_chatsessionid.clear();
    if (m_device)
        m_device->clearVisitor();
    m_note->clearVisitor();
    if (m_info)
        m_info->clearVisitor();
}

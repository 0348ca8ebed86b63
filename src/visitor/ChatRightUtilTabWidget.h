#pragma once

#include <QString>
#include <QTabWidget>

class ChatRightUtilDeviceInfoWidget;
class ChatRightUtilEvaluateWidget;
class ChatRightUtilInfoWidget;
class WeixinAvatarFetcher;

// The information tabs at the top of the visitor pane: note, device and user information.
// The note tab is on view and made with the pane; the device and user information tabs are made
// when first shown (or asked for): an empty stand-in holds their place until then. A tab made
// late asks about the visitor on view at that moment, as it would have when the chat opened, and
// takes only the answers about that visitor.
class ChatRightUtilTabWidget : public QTabWidget {
    Q_OBJECT

public:
    enum Tab { NoteTab = 0, DeviceTab = 1, InfoTab = 2 };

    explicit ChatRightUtilTabWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* weixin = nullptr);

    // The agent opened this visitor's chat: every tab made shows it.
    void queryVisitorInfo(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // No visitor on view (no chat is open, the agent's session ended): every tab empties and takes no
    // reply until a visitor is shown again.
    void clearVisitor();

    ChatRightUtilEvaluateWidget* noteTab() const { return m_note; }
    // Made when first asked for.
    ChatRightUtilDeviceInfoWidget* deviceTab();
    ChatRightUtilInfoWidget* infoTab();
    bool isMade(Tab tab) const;

private:
    void makeTab(int index);
    void putInPlace(int index, QWidget* tab);

    WeixinAvatarFetcher* m_weixin;
    ChatRightUtilEvaluateWidget* m_note;
    ChatRightUtilDeviceInfoWidget* m_device = nullptr;
    ChatRightUtilInfoWidget* m_info = nullptr;
    // The visitor on view (empty without one), for a tab made later.
    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
};

#pragma once

#include <QString>
#include <QTabWidget>

class ChatRightUtilDeviceInfoWidget;
class ChatRightUtilEvaluateWidget;
class ChatRightUtilInfoWidget;
class WeixinAvatarFetcher;

// The information tabs at the top of the visitor pane: note, device and user information.
class ChatRightUtilTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit ChatRightUtilTabWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* weixin = nullptr);

    // The agent opened this visitor's chat: every tab shows it.
    void queryVisitorInfo(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // No visitor on view (no chat is open, the agent's session ended): every tab empties and takes no
    // reply until a visitor is shown again.
    void clearVisitor();

    ChatRightUtilEvaluateWidget* noteTab() const { return m_note; }
    ChatRightUtilDeviceInfoWidget* deviceTab() const { return m_device; }
    ChatRightUtilInfoWidget* infoTab() const { return m_info; }

private:
    ChatRightUtilEvaluateWidget* m_note;
    ChatRightUtilDeviceInfoWidget* m_device;
    ChatRightUtilInfoWidget* m_info;
};

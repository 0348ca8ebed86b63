#pragma once

#include <QString>
#include <QWidget>

class ChatRightUtilDeviceInfoAndroidWidget;
class ChatRightUtilDeviceInfoWebWidget;
class ChatRightUtilDeviceInfoiOSWidget;
class QStackedWidget;

// The "device info" tab of the visitor pane: what the server knows of the device of the visitor
// whose chat is open, on the page of the visitor's client kind (Android app, iOS app, anything else).
class ChatRightUtilDeviceInfoWidget : public QWidget {
    Q_OBJECT

public:
    enum Page { AndroidPage = 0, IOSPage = 1, WebPage = 2 };

    explicit ChatRightUtilDeviceInfoWidget(QWidget* parent = nullptr);

    // The agent opened this visitor's chat: empties the pages, picks the page and asks the server.
    void queryDeviceInfo(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // No chat is open: the pages empty and take no reply.
    void clearVisitor();

    int currentPage() const;
    ChatRightUtilDeviceInfoAndroidWidget* androidPage() const { return m_android; }
    ChatRightUtilDeviceInfoiOSWidget* iosPage() const { return m_ios; }
    ChatRightUtilDeviceInfoWebWidget* webPage() const { return m_web; }

private:
    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QStackedWidget* m_pages;
    ChatRightUtilDeviceInfoAndroidWidget* m_android;
    ChatRightUtilDeviceInfoiOSWidget* m_ios;
    ChatRightUtilDeviceInfoWebWidget* m_web;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QWidget>

class ChatAddToCRMDialog;
class ChatVCardDialog;
class QPushButton;
class QToolButton;
class WeixinAvatarFetcher;

// The strip above a conversation: who the agent is talking to (the client kind's icon, or a
// WeChat visitor's own picture, and the name) and the actions on that person (profile, add to
// CRM, follow-up, rating request, transfer). A WeChat visitor's picture comes from the shared
// background fetch, once per visitor; a picture that arrives for someone else is not shown.
class ChatVCardWidget : public QWidget {
    Q_OBJECT

public:
    // The WeChat pictures come from `weixin` (none: the program's shared fetch).
    explicit ChatVCardWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* weixin = nullptr);

    // The visitor of the chat the agent opened.
    void setVisitor(const QString& fulljid, const QString& nickname, const QString& chatsessionid, bool isonline);
    // A colleague or chat group of the internal chat.
    void setPeer(const QString& fulljid, const QString& nickname);
    // Nobody: no chat is on view (the name and picture go, the buttons act on nobody).
    void clearVisitor();
    // For the internal chat: only the (disabled) avatar stays.
    void hideVisitorButtons();

    QToolButton* avatarButton() const { return m_avatar; }
    // Made when first asked for.
    ChatVCardDialog* profileDialog();
    ChatAddToCRMDialog* addToCrmDialog();

    QPushButton* transferButton() const { return m_transferButton; }
    QPushButton* addFollowButton() const { return m_addFollowButton; }

signals:
    void signalNotenicknameChanged(const QString& fulljid, const QString& notenickname);
    // The transfer and follow-up buttons ask for their dialogs (the chat workspace's transfer
    // dialog, the internal collaboration's cooperation task) for the visitor set last: the shell
    // opens them (shell/VisitorCardDialogs).
    void signalTransferRequested(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    void signalAddFollowRequested(const QString& fulljid, const QString& nickname, const QString& chatsessionid);

public slots:
    // The chat window may switch the two buttons off (e.g. while no chat is open).
    void slotSetTransferAvailable(bool available);
    void slotSetAddFollowAvailable(bool available);

private slots:
    void slotAvatarButtonClicked();
    void slotAddToCRMButtonClicked();
    void slotAddFollowButtonClicked();
    void slotRateButtonClicked();
    void slotTransferButtonClicked();

private:
    void setupUi();
    void showKind(const QString& fulljid, const QString& nickname, bool isonline, bool peer);
    void fetchWeixinAvatar(const QString& fulljid);
    // The picture at the address the visitor's WeChat information names, fetched once per visitor
    // by the shared fetcher (without waiting) and shown if the card still shows that visitor.
    void loadAvatarFromUrl(const QString& barejid, const QString& url, const QByteArray& bytes);
    // The client kind's icon in this file, made once.
    QIcon clientIcon(const QString& file);

    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QString m_rateTitle, m_rateQuestion, m_androidPrefix, m_iphonePrefix, m_weixinPrefix;

    WeixinAvatarFetcher* m_weixin = nullptr;
    QToolButton* m_avatar = nullptr;
    QHash<QString, QIcon> m_clientIcons; // the client kinds' icons by file (a handful)
    QPushButton* m_addToCrmButton = nullptr;
    QPushButton* m_addFollowButton = nullptr;
    QPushButton* m_rateButton = nullptr;
    QPushButton* m_transferButton = nullptr;
    ChatVCardDialog* m_profile = nullptr;
    ChatAddToCRMDialog* m_addToCrm = nullptr;
};

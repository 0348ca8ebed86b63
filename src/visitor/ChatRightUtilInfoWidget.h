#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextEdit;
class WeixinAvatarFetcher;

// The "user info" tab of the visitor pane: what is known of the visitor whose chat is open,
// read-only. A WeChat visitor's details come from the platform's WeChat information service
// (through the shared background fetch, once per visitor); any other visitor's from the server's
// user tags. The note name and note come from the visitor's remark. Answers about another
// visitor are ignored.
class ChatRightUtilInfoWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatRightUtilInfoWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* weixin = nullptr);

    void queryInfo(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // No chat is open: every value empties and no answer is taken.
    void clearVisitor();

    // The shown values: account, nickname, note name, sex, language, city, province, country,
    // other, note.
    QStringList values() const;

private slots:
    void slotVCardReceived(const QString& username, const QString& nickname, const QString& sex,
                           const QString& language, const QString& city, const QString& province,
                           const QString& country, const QString& other);
    void slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname);
    void slotWeixinInfoFetched(const QString& barejid, const QStringList& fields);
    void slotWeixinInfoFailed(const QString& barejid);

private:
    void setupUi();
    void requestWeixinInfo();
    bool isVisitor(const QString& jid) const;
    void showOther(const QString& text);

    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    WeixinAvatarFetcher* m_weixin = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_nicknameField = nullptr;
    QLineEdit* m_noteName = nullptr;
    QLineEdit* m_sex = nullptr;
    QLineEdit* m_language = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_other = nullptr;
    QTextEdit* m_note = nullptr;
};

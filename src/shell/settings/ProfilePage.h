#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QWidget>

#include <memory>

class AwaitedRequests;
class NetworkLabel;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class SettingsChangeNicknameDialog;
class SettingsChangePasswordDialog;
class ShellHub;

// The settings dialog's "profile" page: the agent's user name, nickname, workgroup and
// avatar, the buttons that open the change-password and change-nickname dialogs, and the
// avatar upload: a picture file posted to the back office ("uploadavatarurl"), whose
// answer, the stored picture's address, becomes the agent's avatar on the server. What it shows
// and an upload under way are the agent's: the end of the session (or another agent's login after
// a lost connection) drops them, and the next opening shows the next agent's avatar.
class ProfilePage : public QWidget {
    Q_OBJECT

public:
    explicit ProfilePage(ShellHub& hub, QWidget* parent = nullptr);
    ~ProfilePage() override;

    // Shows the hub's user name, nickname and workgroup, and fetches the avatar while the
    // label has not had a picture yet. Every opening of the settings dialog calls it.
    void refreshProfile();
    // Posts a picture file as the new avatar (the upload button's file dialog ends here).
    // Files larger than `maximumAvatarBytes` or that are no picture are refused with a box.
    void uploadAvatar(const QString& filePath);
    bool isUploading() const { return !m_uploadReply.isNull(); }

    SettingsChangePasswordDialog* passwordDialog() const { return m_passwordDialog.get(); }
    SettingsChangeNicknameDialog* nicknameDialog() const { return m_nicknameDialog.get(); }

    static constexpr qint64 maximumAvatarBytes = 2 * 1024 * 1024;

public slots:
    // The upload's reply reports here.
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);

private slots:
    void slotChangePasswordPushButton();
    void slotChangeNicknamePushButton();
    void slotUploadAvatarButtonClicked();
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotChanageNickname(const QString& nickname);
    void slotAgentSessionEnded();

private:
    void buildLayout();
    void showUploadError(const QString& text);

    ShellHub& m_hub;
    QLabel* m_usernameLabel = nullptr;
    QLabel* m_nicknameLabel = nullptr;
    QLabel* m_workgroupLabel = nullptr;
    NetworkLabel* m_avatarLabel = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QNetworkAccessManager* m_networkManager = nullptr;
    QPointer<QNetworkReply> m_uploadReply;
    QString m_avatarFilePath; // the absolute path of the picture being posted
    QString m_uploadFileName; // its name in the upload: user name, dot, the file's suffix
    QString m_avatarUrl; // the address the avatar label shows
    AwaitedRequests* m_avatarRequests = nullptr; // the avatar changes sent, each until its answer
    int m_progressQuarter = -1; // the last quarter of an upload reported in a balloon
    std::unique_ptr<SettingsChangePasswordDialog> m_passwordDialog;
    std::unique_ptr<SettingsChangeNicknameDialog> m_nicknameDialog;

    struct Texts {
        QString sendingPicture, sendPictureError, selectImageFile, imageFormat, tooLarge, notAPicture, notAnAddress,
            avatarNotChanged;
    } m_texts;
};

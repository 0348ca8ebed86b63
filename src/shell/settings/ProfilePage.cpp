/*
 * Shows the agent's names, workgroup and avatar, and opens the dialogs that change the password
 * and nickname. A new avatar takes two stages: the picture file is uploaded, then the address in
 * the answer is sent to the server as an awaited request. m_uploadReply marks the current upload,
 * and the network slots ignore other replies, so an upload abandoned at the session's end has no
 * effect. m_avatarUrl is the address now shown; a refusal is checked against it before the earlier
 * picture is put back.
 */
#include "ProfilePage.h"

#include "basics/AgentSessionWindow.h"
#include "basics/MultipartUpload.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "shell/NetworkLabel.h"
#include "shell/ShellHub.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "storage/Jid.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>

// Both dialogs have the page as parent and a smart pointer as owner. The members are destroyed
// before QWidget deletes its children, so each dialog is deleted once.
ProfilePage::ProfilePage(ShellHub& hub, QWidget* parent)
    : QWidget(parent)
    , m_hub(hub)
    , m_passwordDialog(std::make_unique<SettingsChangePasswordDialog>(hub, nullptr, this))
    , m_nicknameDialog(std::make_unique<SettingsChangeNicknameDialog>(hub, this))
{
    m_texts.sendingPicture = tr("sending picture");
    m_texts.sendPictureError = tr("send pictrue error");
    m_texts.selectImageFile = tr("Please Select image file");
    m_texts.imageFormat = tr("Image Format (*.png *.jpg *.bmp *.gif)");
    m_texts.tooLarge = tr("the picture is larger than %1 MB, please choose a smaller one");
    m_texts.notAPicture = tr("the file is not a picture that can be read");
    m_texts.notAnAddress = tr("the server did not answer with the address of the picture");
    m_texts.avatarNotChanged = tr("the avatar was not changed: %1");

    // They change the logged-in agent's password and nickname: they go with that agent's session.
    AgentSessionWindow::tie(m_passwordDialog.get());
    AgentSessionWindow::tie(m_nicknameDialog.get());
    buildLayout();
    m_networkManager = new QNetworkAccessManager(this);
    m_avatarRequests = new AwaitedRequests(this);
    // The manager reports aborted replies as finished too, so the slot also receives those that
    // slotAgentSessionEnded() gave up.
    connect(m_networkManager, &QNetworkAccessManager::finished, this, &ProfilePage::slotNetworkUploadReplyFinished);
    connect(m_nicknameDialog.get(), &SettingsChangeNicknameDialog::signalChanageNickname, this,
            &ProfilePage::slotChanageNickname);
    // These are first values; refreshProfile() later replaces the workgroup's full address with a
    // name.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &ProfilePage::slotAgentSessionEnded);
        m_usernameLabel->setText(app->username());
        m_nicknameLabel->setText(app->nickname());
        m_workgroupLabel->setText(app->workgroupJid());
    }
}

// Defaulted here, where the includes make both dialog types complete, as deleting them through a
// unique_ptr requires.
ProfilePage::~ProfilePage() = default;

void ProfilePage::buildLayout()
{
    auto* grid = new QGridLayout(this);
    auto valueLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText); // names come from the server
        return label;
    };
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_usernameLabel = valueLabel("usernameLabel");
    m_nicknameLabel = valueLabel("nicknameLabel");
    m_workgroupLabel = valueLabel("workgroupLabel");
    m_avatarLabel = new NetworkLabel(this);
    m_avatarLabel->setObjectName(QStringLiteral("avatarLabel"));
    m_avatarLabel->setFixedSize(150, 150);
    QPushButton* passwordButton = button(tr("change password"), "changePasswordButton");
    QPushButton* nicknameButton = button(tr("change nickname"), "changeNicknameButton");
    m_uploadButton = button(tr("upload"), "uploadAvatarButton");

    grid->addWidget(new QLabel(tr("username:"), this), 0, 0);
    grid->addWidget(m_usernameLabel, 0, 1);
    grid->addWidget(passwordButton, 0, 2);
    grid->addWidget(new QLabel(tr("nickname:"), this), 1, 0);
    grid->addWidget(m_nicknameLabel, 1, 1);
    grid->addWidget(nicknameButton, 1, 2);
    grid->addWidget(new QLabel(tr("workgroup:"), this), 2, 0);
    grid->addWidget(m_workgroupLabel, 2, 1);
    grid->addWidget(new QLabel(tr("header:"), this), 3, 0, Qt::AlignTop);
    grid->addWidget(m_avatarLabel, 3, 1);
    grid->addWidget(m_uploadButton, 3, 2, Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    connect(passwordButton, &QPushButton::clicked, this, &ProfilePage::slotChangePasswordPushButton);
    connect(nicknameButton, &QPushButton::clicked, this, &ProfilePage::slotChangeNicknamePushButton);
    connect(m_uploadButton, &QPushButton::clicked, this, &ProfilePage::slotUploadAvatarButtonClicked);
}

void ProfilePage::refreshProfile()
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    m_usernameLabel->setText(app->username());
    m_nicknameLabel->setText(app->nickname());
    const QString workgroupNickname = app->workgroupNickname();
    m_workgroupLabel->setText(workgroupNickname.trimmed().isEmpty() ? jidUserPart(app->workgroupJid())
                                                                    : workgroupNickname);
    // A picture already shown is kept, so a refresh does not load over an avatar changed in this
    // session. slotAgentSessionEnded() clears it, and the next refresh loads the new agent's.
    if (!m_avatarLabel->hasPicture()) {
        m_avatarUrl = app->avatarUrl();
        m_avatarLabel->setImageUrl(m_avatarUrl);
    }
}

// The agent's avatar and upload go with the agent: an upload still under way is abandoned, so
// that its answer never becomes another agent's avatar.
void ProfilePage::slotAgentSessionEnded()
{
    if (QNetworkReply* upload = m_uploadReply.data()) {
        // Cleared before abort(), which can emit the reply's error and finished signals while it
        // runs: the slots must already find that the reply is not the current one, or they would
        // report a failed upload.
        m_uploadReply = nullptr;
        upload->abort();
    }
    // The finished slot returns early for an abandoned reply, so the button has to be enabled
    // again here.
    m_uploadButton->setEnabled(true);
    // Without the old address, a late refusal finds no match and does not bring back the former
    // agent's picture.
    m_avatarUrl.clear();
    m_avatarLabel->clearPicture();
}

void ProfilePage::slotChangePasswordPushButton()
{
    m_passwordDialog->showDialog();
}

void ProfilePage::slotChangeNicknamePushButton()
{
    m_nicknameDialog->showDialog();
}

void ProfilePage::slotChanageNickname(const QString& nickname)
{
    m_nicknameLabel->setText(nickname);
}

// The file dialog does not wait in a loop of its own: the chosen file arrives later.
void ProfilePage::slotUploadAvatarButtonClicked()
{
    // The dialog deletes itself on closing. Cancelling selects no file, so no upload starts.
    auto* dialog = new QFileDialog(this, m_texts.selectImageFile, QString(), m_texts.imageFormat);
    dialog->setObjectName(QStringLiteral("avatarFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ProfilePage::uploadAvatar);
    dialog->open();
}

// Checks the file and starts the upload, which slotNetworkUploadReplyFinished() completes. A call
// while isUploading() holds is dropped without a message.
void ProfilePage::uploadAvatar(const QString& filePath)
{
    if (filePath.isEmpty() || isUploading())
        return;
    const QFileInfo file(filePath);
    // A file that does not exist has size 0 and passes this test; the isFile() check below catches
    // it.
    if (file.size() > maximumAvatarBytes) {
        showUploadError(m_texts.tooLarge.arg(maximumAvatarBytes / (1024 * 1024)));
        return;
    }
    QImageReader picture(file.absoluteFilePath());
    // The content decides, not the extension: a PNG named "a.jpg" is accepted, while a text file
    // renamed to "a.png" is not.
    picture.setDecideFormatFromContent(true);
    if (!file.isFile() || !picture.canRead()) {
        showUploadError(m_texts.notAPicture);
        return;
    }
    m_avatarFilePath = file.absoluteFilePath();
    SingleApplication* app = appInstance();
    // Only the part after the last dot is taken from the chosen file: user "agent7" with
    // "my.photo.png" uploads "agent7.png".
    m_uploadFileName = (app ? app->username() : QString()) + QLatin1Char('.') + file.suffix();
    QNetworkReply* reply =
        postMultipartFile(m_networkManager, uploadAvatarUrl(), m_avatarFilePath, m_uploadFileName, this);
    if (!reply) {
        showUploadError(m_texts.notAPicture);
        return;
    }
    m_uploadReply = reply;
    // -1 matches no quarter, so the first usable report shows a balloon even at 0%.
    m_progressQuarter = -1;
    m_uploadButton->setEnabled(false);
}

// A balloon when the upload reaches a further quarter, not one per report.
void ProfilePage::slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // The total can be -1 (unknown) or 0, and neither works as the divisor below.
    if (bytesTotal <= 0 || sender() != m_uploadReply)
        return;
    const float percent = float(bytesSent) / float(bytesTotal) * 100;
    // The result runs from 0 to 4: 24.9% gives 0, 60% gives 2, and only 100% gives 4. A rising
    // upload therefore shows at most five balloons.
    const int quarter = int(percent) / 25;
    if (quarter == m_progressQuarter)
        return;
    m_progressQuarter = quarter;
    m_hub.showTrayMessage(m_texts.sendingPicture, QString::number(percent, 'g', 6) + QLatin1Char('%'));
}

void ProfilePage::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    // There is no sender when the slot is called directly; the message then holds the error number
    // alone.
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply && reply != m_uploadReply)
        return; // abandoned at the end of its agent's session
    showUploadError(QString::number(int(errorCode)) +
                    (reply ? QStringLiteral(": ") + reply->errorString() : QString()));
}

void ProfilePage::showUploadError(const QString& text)
{
    m_hub.showInformation(this, m_texts.sendPictureError, text);
}

// Only a successful upload's answer, a web address, becomes the avatar; after a failure
// the avatar stays as it was.
void ProfilePage::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    // Abandoned replies are released here as well. Deletion waits for the event loop, so the reply
    // can still be read below.
    reply->deleteLater();
    if (reply != m_uploadReply)
        return; // abandoned at the end of its agent's session
    m_uploadReply = nullptr;
    m_uploadButton->setEnabled(true);
    const std::optional<QString> address = uploadAnswer(reply);
    if (!address) {
        // Network errors are left to slotNetworkUpLoadError(), as reporting them here too would
        // give two messages. What remains is an answer turned down without such an error, shown by
        // its HTTP status.
        if (reply->error() == QNetworkReply::NoError) // a status without a network error
            showUploadError(QString::number(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()));
        return;
    }
    // Until this check the answer is just text; it is neither sent on nor loaded as a picture
    // unless it passes.
    if (!isSafeLink(*address)) {
        showUploadError(m_texts.notAnAddress);
        return;
    }
    const QString previous = m_avatarUrl;
    SingleApplication* app = appInstance();
    if (!app)
        return;
    // The server refused this very change (its answer names it): the avatar shown before it is
    // shown again, unless a later change has replaced it meanwhile.
    const QString sent = *address;
    // The refusal callback runs after this method has returned, so it holds copies of both
    // addresses. The answered callback is empty because the new picture is already shown by then.
    const QString key = m_avatarRequests->send(
        QStringLiteral("change-avatar"), [&] { return app->sendWorkgroupChangeAvatar(sent); }, {},
        [this, previous, sent](const QString& condition) {
            // With A shown, B sent and then C sent, the refusal of B finds C here and leaves it in
            // place.
            if (m_avatarUrl == sent) {
                m_avatarUrl = previous;
                m_avatarLabel->setImageUrl(previous);
            }
            m_hub.showInformation(this, m_texts.sendPictureError, m_texts.avatarNotChanged.arg(condition));
        });
    if (key.isEmpty()) { // not sent (no connection): the avatar stays as it was
        m_hub.showInformation(this, m_texts.sendPictureError,
                              m_texts.avatarNotChanged.arg(QStringLiteral("disconnected")));
        return;
    }
    // Set only once the request has gone out, but without waiting for the answer; the refusal
    // callback above undoes it.
    m_avatarUrl = sent;
    m_avatarLabel->setImageUrl(sent);
}

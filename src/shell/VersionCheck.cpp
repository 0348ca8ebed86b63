/*
 * Asks for a version text over the network and turns the outcome into a box: a newer version, none
 * newer, not a version, or an error number. m_versionReply marks the current query, and the
 * handlers compare their reply with it to ignore one that start has dropped. Request errors are
 * shown by the error slot, while the finished slot judges the answer and signals the end.
 */
#include "VersionCheck.h"

#include "shell/ShellHub.h"
#include "shell/VersionCompare.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

VersionCheck::VersionCheck(ShellHub& hub, Texts texts, QWidget* boxParent, QObject* parent)
    : QObject(parent)
    , m_hub(hub)
    , m_texts(std::move(texts))
    , m_boxParent(boxParent)
    , m_currentVersion(buildVersion())
    , m_networkManager(new QNetworkAccessManager(this))
{
    connect(m_networkManager, &QNetworkAccessManager::finished, this, &VersionCheck::slotNetworkGetReplyFinished);
}

void VersionCheck::start()
{
    // The pointer is cleared before the abort because aborting makes the reply emit its signals,
    // and the handlers would otherwise take them for the current query's.
    if (m_versionReply) {
        QNetworkReply* previous = m_versionReply;
        m_versionReply = nullptr; // its end is not reported
        previous->abort();
    }
    const QUrl url = checkedLink(newVersionQueryUrl()); // web addresses only
    // No reply will follow a refused address, so the end is signalled here, before start returns.
    if (!url.isValid()) {
        showError(QNetworkReply::ProtocolUnknownError);
        emit signalCheckFinished();
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    m_answerTooLarge = false;
    m_versionReply = m_networkManager->get(request);
    connect(m_versionReply, &QNetworkReply::errorOccurred, this, &VersionCheck::slotNetworkGetError);
    connect(m_versionReply, &QNetworkReply::uploadProgress, this, &VersionCheck::slotNetworkGetProgress);
    // Stops an oversized answer while it is arriving: 4096 bytes pass, 4097 abort. The flag is set
    // first because the abort leads into the handlers that read it.
    connect(m_versionReply, &QNetworkReply::downloadProgress, this,
            [this, reply = m_versionReply.data()](qint64 received, qint64) {
                if (received > maximumAnswerBytes && reply == m_versionReply) {
                    m_answerTooLarge = true;
                    reply->abort();
                }
            });
}

void VersionCheck::slotNetworkGetError(QNetworkReply::NetworkError errorCode)
{
    if (sender() != m_versionReply)
        return; // a query that was dropped
    // The flag is tested along with the code because a cancelled request need not have been too
    // large.
    if (errorCode == QNetworkReply::OperationCanceledError && m_answerTooLarge)
        return; // reported as an answer that is not a version
    showError(errorCode);
}

void VersionCheck::showError(QNetworkReply::NetworkError errorCode)
{
    m_hub.showInformation(m_boxParent, m_texts.errorTitle, QString::number(int(errorCode)));
}

void VersionCheck::slotNetworkGetProgress(qint64, qint64) { }

void VersionCheck::slotNetworkGetReplyFinished(QNetworkReply* reply)
{
    // Comes before the check so that dropped replies are freed too; deletion is deferred because
    // the reply is still emitting.
    reply->deleteLater();
    if (reply != m_versionReply)
        return;
    m_versionReply = nullptr;
    if (m_answerTooLarge) {
        m_hub.showInformation(m_boxParent, m_texts.errorTitle, m_texts.notAVersion);
    } else if (reply->error() == QNetworkReply::NoError) {
        const QString body = QString::fromUtf8(reply->read(maximumAnswerBytes)).trimmed();
        const QString firstLoginUrl = firstLoginCheckUrl();
        // The empty test matters: each address starts with an empty string, so version answers
        // would be taken for first-login replies.
        if (!firstLoginUrl.isEmpty() && reply->url().toString().startsWith(firstLoginUrl)) {
            if (body.startsWith(QLatin1String("yes")))
                emit signalFirstLoginReply();
        } else {
            handleVersion(body);
        }
    }
    emit signalCheckFinished();
}

void VersionCheck::handleVersion(const QString& body)
{
    if (!isVersionText(body)) {
        m_hub.showInformation(m_boxParent, m_texts.errorTitle, m_texts.notAVersion);
    } else if (isNewerVersion(body, m_currentVersion)) {
        // The download address is read and checked only once the agent confirms. The callback
        // captures nothing, so it does not depend on this object still existing.
        m_hub.confirm(m_boxParent, m_texts.foundNewVersion, m_texts.goDownload, [] {
            const QUrl download = checkedLink(newVersionDownloadUrl());
            if (download.isValid())
                QDesktopServices::openUrl(download);
        });
    } else {
        m_hub.showInformation(m_boxParent, m_texts.noNewVersionFound, m_texts.noNewVersionFound);
    }
}

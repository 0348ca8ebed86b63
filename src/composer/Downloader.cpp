/*
 * Runs each download as one entry in m_transfers, keyed by its network reply. downloadFile() picks
 * the target by the address's suffix, at once for a voice clip or through a dialog, and
 * beginTransfer() opens the file, starts the request and arms the timers. The reply's signals then
 * drive the slots, which find their entry through sender(). Success, network errors, limits and
 * timeouts all end in slotDownloadFinished(), the place where the entry is removed, the file
 * committed or discarded and the outcome reported. Target names in use are shared by all
 * downloaders of the process.
 */
#include "composer/Downloader.h"

#include "basics/AgentSessionWindow.h"
#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/VoiceClipPlayer.h"
#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"
#include "storage/FileNames.h"
#include "storage/SafeFileName.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QTimer>

namespace {

// The target names of the downloads running in this process, whichever downloader runs them.
QSet<QString>& reservedFileNames()
{
    static QSet<QString> names;
    return names;
}

// A running download counts as well as a file on disk, because QSaveFile does not create the
// target name until commit(). Paths are made absolute so that the same file is found however it
// was written.
bool isTaken(const QString& path)
{
    return QFileInfo::exists(path) || reservedFileNames().contains(QFileInfo(path).absoluteFilePath());
}

// The file name of the address's path, as the address gives it.
QString addressFileName(const QUrl& url)
{
    return QFileInfo(url.path()).fileName();
}

} // namespace

Downloader::Downloader(QWidget* parent) : QWidget(parent), m_manager(new QNetworkAccessManager(this))
{
    // Its save dialog and boxes are the agent's session's; a download of that session still on its
    // way when the session ends is kept (a voice clip is stored) but neither played nor reported.
    AgentSessionWindow::tieWindowsUnder(this);
}

Downloader::~Downloader()
{
    // Each reply is disconnected before abort(), which emits finished(): slotDownloadFinished()
    // would otherwise remove entries from the table while this loop walks it.
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        reservedFileNames().remove(QFileInfo(it->fileName).absoluteFilePath());
        it.key()->disconnect(this);
        it.key()->abort();
        delete it->file; // discards what was written
    }
}

QString Downloader::voiceFolder()
{
    return QDir::cleanPath(userDataDir(QStringLiteral("downloaded_voices")));
}

bool Downloader::isVoiceClip(const QUrl& url)
{
    // Only the path counts, so "clip.amr?id=1" is a voice clip. The match is case-sensitive and
    // looks at the start of the suffix: "clip.amrx" matches, "clip.AMR" goes to the save dialog.
    return QFileInfo(addressFileName(url)).suffix().startsWith(QLatin1String("amr"));
}

QString Downloader::voiceClipFileName(const QString& folder, const QUrl& url)
{
    // Splits at the last dot: "a.b.amr" has the base name "a.b" and the suffix "amr". A name of
    // only a suffix, ".amr", becomes "unnamed_download.amr".
    const QFileInfo raw(addressFileName(url));
    const QString suffix = raw.suffix();
    const QString ending = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const QString wanted =
        raw.completeBaseName().isEmpty() ? QStringLiteral("unnamed_download") + ending : raw.fileName();
    // The sanitiser keeps the name inside the folder; the numbering goes before its suffix.
    const QFileInfo safe(safeBaseName(wanted));
    // The name is split again because the sanitiser may have changed it. If only a leading dot is
    // left to split at, the whole name is the stem and the number goes at its end.
    const QString stem = safe.completeBaseName().isEmpty() ? safe.fileName() : safe.completeBaseName();
    const QString safeEnding =
        safe.completeBaseName().isEmpty() || safe.suffix().isEmpty() ? QString() : QLatin1Char('.') + safe.suffix();
    QString path = folder + QLatin1Char('/') + stem + safeEnding;
    // With "a.amr" on disk and "a-1.amr" still downloading, the result is "a-2.amr". The name is
    // not reserved here; beginTransfer() does that.
    for (int n = 1; isTaken(path); ++n)
        path = folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(n) + safeEnding;
    return path;
}

void Downloader::downloadFile(const QNetworkRequest& request)
{
    const QUrl url = request.url();
    if (!isVoiceClip(url)) {
        chooseSaveFile(url);
        return;
    }
    const QString folder = voiceFolder();
    // An empty result means that the folder could not be made ready, so no transfer starts.
    if (privateUserDataDir(QStringLiteral("downloaded_voices")).isEmpty()) {
        showBox(tr("Unable to save the file %1: %2.").arg(folder, tr("the folder cannot be created")));
        return;
    }
    beginTransfer(url, voiceClipFileName(folder, url), true);
}

void Downloader::chooseSaveFile(const QUrl& url)
{
    const QFileInfo raw(addressFileName(url));
    auto* dialog =
        new QFileDialog(this, tr("Save File"), safeBaseName(raw.fileName()), QStringLiteral("*.") + raw.suffix());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // An existing name is refused below, with the downloader's own note.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The address is captured by value, since this method returns before the user has chosen a
    // name.
    connect(dialog, &QFileDialog::fileSelected, this, [this, url](const QString& chosen) {
        if (chosen.trimmed().isEmpty())
            return;
        if (QFileInfo::exists(chosen)) {
            showBox(tr("file exist"));
            return;
        }
        beginTransfer(url, chosen, false);
    });
    dialog->open(); // the transfer goes on when a name is chosen; cancelling does nothing
}

void Downloader::beginTransfer(const QUrl& url, const QString& fileName, bool voiceClip)
{
    if (SingleApplication* app = appInstance())
        app->showTrayMessage(tr("promotion"), tr("start downloading file"));
    auto* file = new QSaveFile(fileName);
    // Opening creates the temporary file, so an unwritable folder shows up here, before any
    // request is sent. The error text is read before the file object is deleted.
    if (!file->open(QIODevice::WriteOnly)) {
        showBox(tr("Unable to save the file %1: %2.").arg(QDir::toNativeSeparators(fileName), file->errorString()));
        delete file;
        return;
    }
    Transfer transfer;
    transfer.url = url;
    transfer.fileName = fileName;
    transfer.file = file;
    // The limit is copied into the transfer, so a later setLimits() leaves running downloads as
    // they are.
    transfer.limit = voiceClip ? m_limits.voiceClipBytes : m_limits.fileBytes;
    if (SingleApplication* app = appInstance())
        transfer.agentSession = app->agentSession().number();
    reservedFileNames().insert(QFileInfo(fileName).absoluteFilePath());

    QNetworkReply* reply = startRequest(url);
    // The timers are children of the reply and go with it. One that fires after the transfer has
    // ended does nothing, because giveUp() no longer finds the entry.
    transfer.idle = new QTimer(reply);
    transfer.idle->setSingleShot(true);
    transfer.idle->setInterval(m_limits.idleMs);
    connect(transfer.idle, &QTimer::timeout, reply, [this, reply] { giveUp(reply, tr("the download timed out")); });
    transfer.idle->start();
    // The idle timer alone would let a slow clip run on: with some data every 20 s it never
    // reaches 30 s of silence, but this deadline still ends it after 120 s.
    if (voiceClip) {
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, reply, [this, reply] { giveUp(reply, tr("the download timed out")); });
        deadline->start(m_limits.voiceClipMs);
    }
    m_transfers.insert(reply, transfer);
}

QNetworkReply* Downloader::startRequest(const QUrl& url)
{
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::downloadProgress, this, &Downloader::slotDownloadDataReadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &Downloader::slotDownloadReadReady);
    connect(reply, &QNetworkReply::finished, this, &Downloader::slotDownloadFinished);
    return reply;
}

// Data that arrives after a transfer was given up is ignored, so the first reason stands.
void Downloader::slotDownloadReadReady()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || !it->failure.isEmpty())
        return;
    // Starting a running timer again resets it, so it measures the silence since the last data.
    it->idle->start();
    const QByteArray data = reply->readAll();
    it->received += data.size();
    // Checked before writing, so the file never grows past the limit. Exactly the limit is
    // allowed: a voice clip of 10485760 bytes passes, one more byte ends it.
    if (it->received > it->limit) {
        giveUp(reply, tr("the file is too large"));
        return;
    }
    if (it->file->write(data) != data.size())
        giveUp(reply, it->file->errorString());
}

void Downloader::slotDownloadDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const auto it = m_transfers.constFind(reply);
    // An announced length over the limit ends the transfer before the data arrives.
    if (it != m_transfers.constEnd() && it->failure.isEmpty() && totalBytes > it->limit)
        giveUp(reply, tr("the file is too large"));
}

void Downloader::giveUp(QNetworkReply* reply, const QString& reason)
{
    auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || !it->failure.isEmpty())
        return;
    // The reason must be stored before abort(), because finished() can run slotDownloadFinished()
    // inside that call and remove the entry. The iterator must not be used afterwards, and callers
    // return at once.
    it->failure = reason;
    reply->abort(); // finishes the reply
}

void Downloader::slotDownloadFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!m_transfers.contains(reply))
        return;
    // Taken out of the table first, so that a late timer or signal finds nothing. The reply is
    // still emitting its signal, hence deleteLater() and not delete.
    Transfer transfer = m_transfers.take(reply);
    reply->deleteLater();
    reservedFileNames().remove(QFileInfo(transfer.fileName).absoluteFilePath());

    // The downloader's own reason comes first, since an aborted reply would only report that it
    // was cancelled. Next comes the network error, then a status outside 200 to 299; a reply
    // without an HTTP status skips that last check.
    QString failure = transfer.failure;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    else if (failure.isEmpty() && status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        failure = tr("the server answered with status %1").arg(status.toInt());
    if (failure.isEmpty()) {
        // Data may remain that no readyRead() delivered, so the rest is counted against the limit
        // and written before commit() gives the file its name.
        const QByteArray rest = reply->readAll();
        transfer.received += rest.size();
        if (transfer.received > transfer.limit)
            failure = tr("the file is too large");
        else if (transfer.file->write(rest) != rest.size() || !transfer.file->commit())
            failure = transfer.file->errorString();
    }
    delete transfer.file; // without a commit, what was written is discarded
    const QString url = transfer.url.toString();
    // A download of a session that has ended is not the next agent's business: its file is kept
    // (or discarded when it failed), but nothing is shown or played.
    const bool current = isCurrentSession(transfer.agentSession);
    if (!failure.isEmpty()) {
        if (current)
            showBox(tr("Download failed: %1.").arg(failure));
        emit signalDownloadFailed(url, transfer.fileName, failure);
        return;
    }
    // A clip with another suffix that merely starts with "amr" is stored but not played.
    if (transfer.fileName.endsWith(QLatin1String(".amr")) && current) {
        if (SingleApplication* app = appInstance(); app && app->voicePlayer())
            app->voicePlayer()->play(transfer.fileName);
    }
    emit signalDownloadFinished(url, transfer.fileName);
}

bool Downloader::isCurrentSession(quint64 agentSession)
{
    SingleApplication* app = appInstance();
    // Without an application object there are no sessions to tell apart, and every transfer counts
    // as current.
    return !app || app->agentSession().isCurrent(agentSession);
}

void Downloader::showBox(const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, tr("promotion"), text, QMessageBox::Ok, this);
    // The text can hold file names and server messages, which plain text format keeps from being
    // read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->show(); // not modal: results arrive from the event loop
}

#pragma once
// Fetches files over HTTP to the local disk. Voice clips (addresses whose file suffix starts
// with "amr") go without asking into "downloaded_voices" of the per-user data folder (made
// private, 0700: `privateUserDataDir`, storage/FileNames.h) and are
// played by the hub's voice player when they end in ".amr"; any other file goes where the user
// chooses in a "Save File" dialog. The hub owns one (`SingleApplication::downloader`) and every
// transcript page one more. Never shown; the parent of its dialogs and message boxes.
//
// A file arrives under a temporary name beside its target and takes its name only when the
// whole answer has arrived: a failed, cut, oversized or timed-out download leaves no file.
// Names from the address are reduced to a safe base name inside their folder. Several
// downloads may run at once, each with its own file. GUI thread only.

#include "composer/DownloadLimits.h"

#include <QHash>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

class Downloader : public QWidget {
    Q_OBJECT
public:
    explicit Downloader(QWidget* parent = nullptr);
    ~Downloader() override;

    // Chooses the target from the request's URL (only the URL is used) and starts the transfer.
    void downloadFile(const QNetworkRequest& request);

    void setLimits(const DownloadLimits& limits) { m_limits = limits; }
    DownloadLimits limits() const { return m_limits; }
    int runningCount() const { return m_transfers.size(); }

    // The folder of voice clips, an absolute path: "downloaded_voices" of the per-user data folder.
    static QString voiceFolder();
    // Whether the address names a voice clip: its file suffix starts with "amr".
    static bool isVoiceClip(const QUrl& url);
    // The free name in `folder` for the voice clip at `url`: the address's file name made safe
    // ("unnamed_download" when it has no base name), with "-1", "-2", ... before the suffix
    // while the name is taken on the disk or by a running download.
    static QString voiceClipFileName(const QString& folder, const QUrl& url);

signals:
    void signalDownloadFinished(const QString& url, const QString& fileName);
    void signalDownloadFailed(const QString& url, const QString& fileName, const QString& errorText);

protected:
    // Issues the GET through the downloader's own manager.
    QNetworkReply* startRequest(const QUrl& url);

private slots:
    void slotDownloadReadReady();
    void slotDownloadDataReadProgress(qint64 bytesRead, qint64 totalBytes);
    void slotDownloadFinished();

private:
    struct Transfer {
        QUrl url;
        QString fileName;
        QSaveFile* file = nullptr;
        QTimer* idle = nullptr;
        qint64 limit = 0;
        qint64 received = 0;
        QString failure; // why the downloader gave the transfer up
        quint64 agentSession = 0; // the number of the agent's session it was started in (AgentSession)
    };

    void chooseSaveFile(const QUrl& url);
    void beginTransfer(const QUrl& url, const QString& fileName, bool voiceClip);
    void giveUp(QNetworkReply* reply, const QString& reason);
    void showBox(const QString& text);
    // Whether a transfer started in that session still belongs to the agent's open session.
    static bool isCurrentSession(quint64 agentSession);

    QNetworkAccessManager* m_manager;
    DownloadLimits m_limits;
    QHash<QNetworkReply*, Transfer> m_transfers;
};

#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QWidget;
class ShellHub;

// Asks the platform's web back office whether a newer build exists ("pcquerynewversionapiurl"),
// and offers its download page ("downloadnewversionpcurl") in the desktop's browser, opened
// only when the agent chooses OK. The program downloads and runs nothing itself.
//
// The answer is a version (VersionCompare.h), compared number by number with this build's.
// A failed request shows only its error; an answer that is not a version says so. The same
// reply handling recognises the reply of a first-login check (an address starting with a
// non-empty "checkforfirstloginurl") and reports a "yes" as `signalFirstLoginReply`.
class VersionCheck : public QObject {
    Q_OBJECT

public:
    // The texts of the boxes, in the caller's translation.
    struct Texts {
        QString foundNewVersion, goDownload, noNewVersionFound, errorTitle, notAVersion;
    };

    VersionCheck(ShellHub& hub, Texts texts, QWidget* boxParent, QObject* parent = nullptr);

    // The version this build compares with; `buildVersion()` unless set.
    void setCurrentVersion(const QString& version) { m_currentVersion = version; }
    // Sends the version query; a query still under way is dropped.
    void start();
    bool isRunning() const { return !m_versionReply.isNull(); }

    // The largest answer read, and how long a query may take.
    static constexpr qint64 maximumAnswerBytes = 4096;
    static constexpr int timeoutMs = 15000;

signals:
    void signalFirstLoginReply();
    // Each query's end, however it ended (for callers that wait on it).
    void signalCheckFinished();

private slots:
    void slotNetworkGetReplyFinished(QNetworkReply* reply);
    void slotNetworkGetError(QNetworkReply::NetworkError errorCode);
    void slotNetworkGetProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    void handleVersion(const QString& body);
    void showError(QNetworkReply::NetworkError errorCode);

    ShellHub& m_hub;
    Texts m_texts;
    QWidget* m_boxParent;
    QString m_currentVersion;
    QNetworkAccessManager* m_networkManager;
    QPointer<QNetworkReply> m_versionReply;
    bool m_answerTooLarge = false;
};

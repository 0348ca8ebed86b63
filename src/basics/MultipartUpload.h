#pragma once
// Every upload of the workstation: one local file posted as multipart/form-data with the
// boundary "******" and one part named "uploadedfile", to an upload endpoint of the back
// office, which answers with the address of the stored file as text.
//
//     m_manager = new QNetworkAccessManager(this);
//     connect(m_manager, &QNetworkAccessManager::finished, this, &Caller::slotNetworkUploadReplyFinished);
//     ...
//     m_upload = postMultipartFile(m_manager, uploadImageUrl(), path, name, this);
//     if (!m_upload) { /* the file cannot be read: nothing was sent */ }
//     ...
//     void Caller::slotNetworkUploadReplyFinished(QNetworkReply* reply)
//     {
//         reply->deleteLater();
//         const std::optional<QString> address = uploadAnswer(reply);
//         if (!address) return; // failed: slotNetworkUpLoadError has reported it
//         ...
//     }
//
// The receiver has the slots slotNetworkUpLoadError(QNetworkReply::NetworkError) and
// slotNetworkUploadProgress(qint64, qint64).

#include <QNetworkReply>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QObject;

namespace multipart {

// The boundary of every upload body, unless the file itself holds it (see below).
inline constexpr char kBoundary[] = "******";

// The part file name as it goes between the double quotes of the part header: a double quote,
// CR and LF are written "%22", "%0D" and "%0A", as browsers send them, so that a name can
// neither end the quoted string nor add a header line; everything else, UTF-8 included, stays.
QByteArray quotedFileName(const QString& partFileName);

// The boundary for a file: "******", or, when the file holds "--******" somewhere (where a
// server would take it for the end of the part), one made of random letters and digits that
// the file does not hold. Empty when the file cannot be read.
QByteArray boundaryFor(const QString& localFile);

// Builds and posts the request; the reply, or null when the local file cannot be opened for
// reading (then nothing is sent). The file is streamed from the disk, never read whole into
// memory; the body belongs to the reply.
QNetworkReply* post(QNetworkAccessManager* manager, const QString& endpoint, const QString& localFile,
                    const QString& partFileName);

} // namespace multipart

// Posts `localFile` to `endpoint` under the part file name `partFileName` through the caller's
// manager and returns the reply at once (null when the file cannot be opened: nothing is
// sent). The reply's errorOccurred reaches receiver->slotNetworkUpLoadError(errorCode) and its
// uploadProgress receiver->slotNetworkUploadProgress(bytesSent, bytesTotal).
template <class Receiver>
QNetworkReply* postMultipartFile(QNetworkAccessManager* manager, const QString& endpoint, const QString& localFile,
                                 const QString& partFileName, Receiver* receiver)
{
    QNetworkReply* reply = multipart::post(manager, endpoint, localFile, partFileName);
    if (!reply)
        return nullptr;
    QObject::connect(reply, &QNetworkReply::errorOccurred, receiver, &Receiver::slotNetworkUpLoadError);
    QObject::connect(reply, &QNetworkReply::uploadProgress, receiver, &Receiver::slotNetworkUploadProgress);
    return reply;
}

// The answer of a finished upload: the body decoded as UTF-8 with white space trimmed at both
// ends. None when the request failed (a network error or an HTTP status outside 200 to 299):
// the body of a failed request is never an address.
std::optional<QString> uploadAnswer(QNetworkReply* reply);

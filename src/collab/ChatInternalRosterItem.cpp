#include "collab/ChatInternalRosterItem.h"

#include "basics/PictureThumbnail.h"

#include <QPixmap>

namespace {

constexpr int kPictureSide = 48;

} // namespace

void ChatInternalRosterItem::setAvatarUrl(const QString& url)
{
    if (!url.isEmpty())
        setData(url, RosterAvatarUrlRole);
}

void ChatInternalRosterItem::setAvatarData(const QByteArray& bytes)
{
    // The roster answers again at every change of presence: the same picture is not decoded again.
    if (data(RosterAvatarPictureRole).isValid() && data(RosterAvatarDataRole).toByteArray() == bytes)
        return;
    setData(bytes, RosterAvatarDataRole);
    // Never larger than the 48-by-48 square it is drawn in; a smaller one is brought up to it.
    QImage picture = PictureThumbnail::decode(bytes, QSize(kPictureSide, kPictureSide));
    if (!picture.isNull() && picture.width() < kPictureSide && picture.height() < kPictureSide)
        picture = picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    setData(QPixmap::fromImage(picture), RosterAvatarPictureRole);
}

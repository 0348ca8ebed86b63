#include "composer/MessageRenderer.h"

#include "storage/HtmlEscape.h"
#include "storage/SafeLink.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// The shortest run from "[" to the next "]".
const QRegularExpression& facePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[.*?\\]"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// An address that ends the text: "http", any "s", "://" and more slashes, the characters
// of an address, and a last character that is none of "(.png)|jeifbm" (so that addresses
// of pictures stay text).
const QRegularExpression& trailingLinkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("http[s]*://+[A-Za-z_0-9\\-/#?=.&]*[^(.png)|(.jpg)|(.jpeg)|(.gif)|(.bmp)]\\z"));
    return pattern;
}

// <img src='address'/> as picture messages carry it (either quote, optional blanks and slash).
const QRegularExpression& pictureElementPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\A<img\\s+src\\s*=\\s*(['\"])([^'\"]*)\\1\\s*/?\\s*>\\z"));
    return pattern;
}

bool endsLikeVoiceClip(const QString& raw)
{
    return raw.endsWith(QLatin1String(".amr")) || raw.endsWith(QLatin1String(".wav"));
}

QString picture(const QString& address)
{
    return QStringLiteral("<img src=\"") + htmlEscaped(address) + QStringLiteral("\"/>");
}

struct Piece {
    QString text;
    QString face; // the face picture's address; empty for text
};

} // namespace

MessageRenderer::MessageRenderer(Context context) : m_context(std::move(context)) { }

QString MessageRenderer::body(const QString& raw, Rules rules) const
{
    const bool http = raw.startsWith(QLatin1String("http://"));
    if ((rules & VoiceLink) && http && endsLikeVoiceClip(raw) && isSafeLink(raw))
        return voiceLink(raw);
    if ((rules & AmrVoiceLink) && http && raw.endsWith(QLatin1String(".amr")) && isSafeLink(raw))
        return voiceLink(raw);
    if ((rules & NamedVoiceLink) && endsLikeVoiceClip(raw)) {
        // The sender's name, ":", the clip's address (which keeps its own colons).
        const int colon = raw.indexOf(QLatin1Char(':'));
        const QString address = colon < 0 ? QString() : raw.mid(colon + 1);
        if (isSafeLink(address) && address == address.trimmed())
            return text(raw.left(colon)) + QStringLiteral(": ") + voiceLink(address);
    }
    const QString& prefix = m_context.weixinPicturePrefix;
    if ((rules & WeixinPicture) && !prefix.isEmpty() && raw.startsWith(prefix) && isSafeLink(raw) &&
        raw == raw.trimmed())
        return pictureOrLink(raw);
    if (rules & PictureElement) {
        const QRegularExpressionMatch element = pictureElementPattern().match(raw);
        if (element.hasMatch() && isSafeLink(element.captured(2)) &&
            element.captured(2) == element.captured(2).trimmed())
            return pictureOrLink(element.captured(2));
    }
    if (rules & (Faces | Links))
        return facesAndLinks(raw, rules & Links, rules & Faces);
    return text(raw);
}

QString MessageRenderer::message(const QString& raw, const QString& time, bool right, Rules rules) const
{
    return messageBlock(time, body(raw, rules), right);
}

QString MessageRenderer::voiceLink(const QString& address) const
{
    return QStringLiteral("<a href=\"") + htmlEscaped(address) + QStringLiteral("\">") +
        htmlEscaped(m_context.voiceText) + QStringLiteral("</a>");
}

QString MessageRenderer::pictureOrLink(const QString& address) const
{
    if (m_context.pictureAllowed && m_context.pictureAllowed(address))
        return picture(address);
    // Not a picture host: the address as a link the agent may open, never fetched by the page.
    return QStringLiteral("<a href=\"") + htmlEscaped(address) + QStringLiteral("\" target=\"_blank\">") +
        htmlEscaped(address) + htmlEscaped(m_context.linkHint) + QStringLiteral("</a>");
}

QString MessageRenderer::faceImage(const QString& pictureName) const
{
    return QStringLiteral("<img src=\"") + htmlEscaped(m_context.faceImagePrefix + pictureName) +
        QStringLiteral("\" height=\"25px\" width=\"25px\" />");
}

QString MessageRenderer::facesAndLinks(const QString& raw, bool links, bool faces) const
{
    // The face texts of the body that the face table knows, with their pictures.
    QHash<QString, QString> known;
    if (faces && !m_context.faceImagePrefix.isEmpty() && m_context.facePicture && raw.contains(QLatin1Char('['))) {
        QRegularExpressionMatchIterator found = facePattern().globalMatch(raw);
        while (found.hasNext()) {
            const QString face = found.next().captured();
            if (known.contains(face))
                continue;
            const QString pictureName = m_context.facePicture(face);
            if (!pictureName.trimmed().isEmpty())
                known.insert(face, faceImage(pictureName));
        }
    }

    // Text and faces, in order: every occurrence of a known face text is a face.
    std::vector<Piece> pieces;
    int position = 0;
    while (position < raw.size()) {
        int next = -1;
        QString nextFace;
        for (auto face = known.cbegin(); face != known.cend(); ++face) {
            const int at = raw.indexOf(face.key(), position);
            if (at >= 0 && (next < 0 || at < next || (at == next && face.key().size() > nextFace.size()))) {
                next = at;
                nextFace = face.key();
            }
        }
        if (next < 0) {
            pieces.push_back({raw.mid(position), QString()});
            break;
        }
        if (next > position)
            pieces.push_back({raw.mid(position, next - position), QString()});
        pieces.push_back({nextFace, known.value(nextFace)});
        position = next + nextFace.size();
    }

    // The address that ends the text, when the text (not a face) ends the body.
    QString address;
    if (links && !pieces.empty() && pieces.back().face.isEmpty()) {
        // A blank that ends the text is not part of the address.
        const QString found = trailingLinkPattern().match(pieces.back().text).captured().trimmed();
        if (isSafeLink(found))
            address = found;
    }

    QString html;
    html.reserve(raw.size() + 16);
    for (const Piece& piece : pieces) {
        if (!piece.face.isEmpty()) {
            html += piece.face;
            continue;
        }
        if (address.isEmpty()) {
            html += text(piece.text);
            continue;
        }
        // Every occurrence of the address is the link.
        int from = 0;
        for (int at = piece.text.indexOf(address); at >= 0; at = piece.text.indexOf(address, from)) {
            html += text(piece.text.mid(from, at - from));
            html += QStringLiteral("<a href=\"") + htmlEscaped(address) + QStringLiteral("\" target=\"_blank\">") +
                htmlEscaped(address) + htmlEscaped(m_context.linkHint) + QStringLiteral("</a>");
            from = at + address.size();
        }
        html += text(piece.text.mid(from));
    }
    return html;
}

QString MessageRenderer::messageBlock(const QString& time, const QString& content, bool right)
{
    return QStringLiteral("<div>") + timeLine(time) + bubble(content, right) + QStringLiteral("</div>");
}

QString MessageRenderer::timeLine(const QString& time)
{
    return QStringLiteral("<p class='triangle-time'>") + htmlEscaped(time) + QStringLiteral("</p>");
}

QString MessageRenderer::bubble(const QString& content, bool right)
{
    return (right
                ? QStringLiteral("<div class='bubble-row'><p class='triangle-right right'><span class='tail'></span>")
                : QStringLiteral("<div class='bubble-row'><p class='triangle-left left'><span class='tail'></span>")) +
        content + QStringLiteral("</p></div>");
}

QString MessageRenderer::text(const QString& plain)
{
    QString escaped = htmlEscaped(plain);
    if (escaped.contains(QLatin1Char('\n')) || escaped.contains(QLatin1Char('\r'))) {
        escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        escaped.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    }
    return escaped;
}

QString MessageRenderer::skeleton()
{
    static const QString page = [] {
        QFile file(QStringLiteral(":/chat/style"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QStringLiteral("<html><body style='background:#ffffff'>");
    }();
    return page;
}

QString MessageRenderer::chunkStart()
{
    return QStringLiteral("<div class='chunk'>");
}

QString MessageRenderer::chunkEnd()
{
    return QStringLiteral("</div>");
}

QString MessageRenderer::closingTail()
{
    return QStringLiteral("<div id='bottom'></div></body></html>");
}

QString MessageRenderer::bottomAnchor()
{
    return QStringLiteral("bottom");
}

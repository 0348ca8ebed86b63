#include "composer/MessageRenderer.h"

#include "storage/HtmlEscape.h"
#include "storage/OutsideText.h"
#include "storage/SafeLink.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Whether the text holds a character that can reorder what stands beside it: a right-to-left
// letter or digit, or an explicit direction mark (embedding, override, isolate, their end).
bool canReorder(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (code < 0x0590) // nothing before the Hebrew block reorders
            continue;
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// A stretch of outside text, ready as page text, in a bidi isolate of its own when it holds
// something that could reorder what follows it (an embedding it does not close, say).
QString isolated(const QString& plain, const QString& html)
{
    return canReorder(plain) ? QStringLiteral("<bdi>") + html + QStringLiteral("</bdi>") : html;
}

// Outside text as the page shows it: without the two direction overrides (U+202D, U+202E), which
// turn a run of letters around ("Eve" U+202E "fdp.exe" would read "Eveexe.pdf"). Embeddings,
// isolates and direction marks stay: they only settle where a run goes, never reverse one.
QString withoutOverrides(const QString& text)
{
    constexpr QChar kLro(0x202D), kRlo(0x202E);
    if (!text.contains(kLro) && !text.contains(kRlo))
        return text;
    QString shown = text;
    shown.remove(kLro);
    shown.remove(kRlo);
    return shown;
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

} // namespace

MessageRenderer::MessageRenderer(Context context) : m_context(std::move(context)) { }

QString MessageRenderer::body(const QString& raw, Rules rules) const
{
    // A body longer than the page takes is no whole-body form: its first characters, their faces
    // and links, and the cut mark.
    if (raw.size() > shownLength)
        return facesAndLinks(raw, rules & Links, rules & Faces);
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
    return facesAndLinks(raw, rules & Links, rules & Faces);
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
        htmlEscaped(withoutOverrides(address)) + htmlEscaped(m_context.linkHint) + QStringLiteral("</a>");
}

QString MessageRenderer::faceImage(const QString& pictureName) const
{
    return QStringLiteral("<img src=\"") + htmlEscaped(m_context.faceImagePrefix + pictureName) +
        QStringLiteral("\" height=\"25px\" width=\"25px\" />");
}

std::vector<MessageRenderer::Stretch> MessageRenderer::stretches(const QString& shown, bool faces) const
{
    // Text and faces, in order, in one pass from left to right. A face text of the table is a
    // "[", a name and a "]" with no bracket and no line break inside, so every occurrence of one
    // is a run from a "[" to the next "]" with no other "[" and no line break in between: each
    // such run is asked of the table (each distinct run once) and is a face when the table has a
    // picture for it. A "[" that no "]" follows on its line hides nothing after it.
    std::vector<Stretch> found;
    int textStart = 0;
    if (faces && !m_context.faceImagePrefix.isEmpty() && m_context.facePicture) {
        QHash<QString, QString> asked; // every run asked of the table: its face element, or empty
        int open = -1; // the latest "[" with no "]" or line break after it
        for (int at = 0; at < shown.size(); ++at) {
            const QChar c = shown.at(at);
            if (c == QLatin1Char('[')) {
                open = at;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                open = -1;
            } else if (c == QLatin1Char(']') && open >= 0) {
                const QString run = shown.mid(open, at - open + 1);
                auto face = asked.constFind(run);
                if (face == asked.cend()) {
                    const QString pictureName = m_context.facePicture(run);
                    face = asked.insert(run, pictureName.trimmed().isEmpty() ? QString() : faceImage(pictureName));
                }
                if (!face.value().isEmpty()) {
                    if (open > textStart)
                        found.push_back({shown.mid(textStart, open - textStart), QString()});
                    found.push_back({run, face.value()});
                    textStart = at + 1;
                }
                open = -1;
            }
        }
    }
    if (textStart < shown.size())
        found.push_back({shown.mid(textStart), QString()});
    return found;
}

QString MessageRenderer::trailingAddress(const QString& text)
{
    // A blank that ends the text is not part of the address.
    const QString found = trailingLinkPattern().match(text).captured().trimmed();
    return isSafeLink(found) ? found : QString();
}

QString MessageRenderer::facesAndLinks(const QString& raw, bool links, bool faces) const
{
    // A body longer than the page takes shows its first characters (a character of two halves
    // is not split), and its links are the occurrences there of the address that ends the body.
    const bool cut = raw.size() > shownLength;
    const QString shown = cut ? raw.left(shownLength - (raw.at(shownLength - 1).isHighSurrogate() ? 1 : 0)) : raw;
    const std::vector<Stretch> pieces = stretches(shown, faces);

    // The address that ends the text, when the text (not a face) ends the body.
    QString address;
    if (links && !pieces.empty()) {
        if (!cut && pieces.back().face.isEmpty())
            address = trailingAddress(pieces.back().text);
        else if (cut && !endsWithFace(raw, faces))
            address = trailingAddress(raw);
    }

    QString html;
    html.reserve(shown.size() + 16);
    int elements = 0; // faces and links so far: after `shownElements` of them the rest is text
    for (const Stretch& stretch : pieces) {
        if (!stretch.face.isEmpty()) {
            html += elements < shownElements ? stretch.face : text(stretch.text);
            ++elements;
            continue;
        }
        if (address.isEmpty()) {
            html += text(stretch.text);
            continue;
        }
        // Every occurrence of the address is the link.
        int from = 0;
        for (int at = stretch.text.indexOf(address); at >= 0 && elements < shownElements;
             at = stretch.text.indexOf(address, from)) {
            html += text(stretch.text.mid(from, at - from));
            html += QStringLiteral("<a href=\"") + htmlEscaped(address) + QStringLiteral("\" target=\"_blank\">") +
                isolated(address, htmlEscaped(withoutOverrides(address))) + htmlEscaped(m_context.linkHint) +
                QStringLiteral("</a>");
            from = at + address.size();
            ++elements;
        }
        html += text(stretch.text.mid(from));
    }
    if (cut)
        html += cutMark(raw, raw.size() - shown.size());
    return html;
}

bool MessageRenderer::endsWithFace(const QString& raw, bool faces) const
{
    if (!faces || m_context.faceImagePrefix.isEmpty() || !m_context.facePicture || !raw.endsWith(QLatin1Char(']')))
        return false;
    const int open = raw.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return false;
    const QString run = raw.mid(open);
    if (run.contains(QLatin1Char('\n')) || run.contains(QLatin1Char('\r')) || run.indexOf(QLatin1Char(']')) != run.size() - 1)
        return false;
    return !m_context.facePicture(run).trimmed().isEmpty();
}

QString MessageRenderer::cutMark(const QString& raw, int notShown) const
{
    const QString key = m_context.keepWhole ? m_context.keepWhole(raw) : QString();
    return QStringLiteral("<br/><span class=\"cut\"") +
        (key.isEmpty() ? QString() : QStringLiteral(" data-whole=\"") + htmlEscaped(key) + QLatin1Char('"')) +
        QLatin1Char('>') + htmlEscaped(m_context.cutText.arg(notShown)) + QStringLiteral("</span>");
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

QString MessageRenderer::text(const QString& given)
{
    const QString plain = withoutOverrides(given);
    QString escaped = htmlEscaped(boundedMarks(plain));
    if (escaped.contains(QLatin1Char('\n')) || escaped.contains(QLatin1Char('\r'))) {
        escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        escaped.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    }
    return isolated(plain, escaped);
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

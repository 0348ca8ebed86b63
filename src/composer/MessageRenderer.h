#pragma once
// The one renderer of message bodies for every transcript (visitor chats, internal chats,
// monitoring, the evaluation dialog, the records browser): a raw body as it was received or
// stored becomes an HTML fragment of a transcript page.
//
// Nothing of the body is ever markup: the body is cut into text, face texts and addresses,
// the text is escaped (`htmlEscaped`), and only the forms below become elements, each from
// an address that `checkedLink` accepts (http or https), escaped inside a double-quoted
// attribute:
//
//   rule             the whole body is ...                              becomes
//   VoiceLink        "http://" ... ".amr" or ".wav"                     a link reading the voice text
//   AmrVoiceLink     "http://" ... ".amr" (records browser)             the same
//   NamedVoiceLink   sender ":" address ending ".amr" or ".wav"         the sender, ": " and a voice link
//   WeixinPicture    an address starting with the WeChat picture prefix a picture (*)
//   PictureElement   <img src='address'/> (the form picture messages travel in)  a picture (*)
//   Faces            (anywhere) a face text of the face table          a 25 by 25 face picture
//                    (every run from a "[" to the next "]" with no other "[" and no line break
//                    inside that the table knows: every occurrence of a face text, whatever
//                    stands before it; one pass from left to right, so the cost grows with the
//                    body's length only)
//   Links            (at the end) an http(s) address                   a link, the address and the hint
//
// What one message puts on the page is bounded, whatever its sender: a body longer than
// `shownLength` characters shows its first ones and then a mark (the context's `cutText`), and the
// context's `keepWhole` gets the whole body, so that the view can copy it (the store keeps it
// whole); of its faces and links only the first `shownElements` are elements, the rest stays
// text. So a body of "http://a " or of one face a megabyte long costs the page what a short one
// costs.
//
// The first of VoiceLink, AmrVoiceLink, NamedVoiceLink, WeixinPicture and PictureElement that
// applies gives the whole content; otherwise the text with its faces and its link. A form
// whose address is refused falls through to the next rule, at last to plain text.
// (*) Only an address that the context's `pictureAllowed` accepts becomes a picture; any other
// is a link (the address and the hint, as a detected link), so the page never fetches it. Tests
// compare letter case exactly (".AMR" is no voice clip). Line breaks in text are kept.
//
// Every stretch of text keeps at most `outsideMarksPerCharacter` combining marks after each
// character (`boundedMarks`): a letter with thousands of stacked marks lays out as fast as a plain
// one, and the store keeps the body whole.
//
// The two direction overrides (U+202D, U+202E) are left out of every stretch of outside text that
// the page shows (a run of text, a sender's name, the text of a link): they turn a run of letters
// around, so "Eve" U+202E "fdp.exe" would read "Eveexe.pdf". Embeddings, isolates and direction
// marks stay. Every stretch that then holds a right-to-left character or an explicit direction
// mark goes into a bidi isolate of its own ("<bdi>"): an embedding it leaves open reorders
// nothing after it (the face, the link, the text after them). Text without such characters is
// written as it is. The body handed to the context's `keepWhole` and the stored body keep them.
//
// Pure: no settings, no store, no widget; the context says what the caller's settings and
// face table hold. Safe to use from any thread.

#include <QString>

#include <functional>
#include <vector>

class MessageRenderer {
public:
    enum Rule : unsigned {
        VoiceLink = 1u << 0,
        AmrVoiceLink = 1u << 1,
        NamedVoiceLink = 1u << 2,
        WeixinPicture = 1u << 3,
        PictureElement = 1u << 4,
        Faces = 1u << 5,
        Links = 1u << 6,
    };
    using Rules = unsigned;
    // A visitor's chat: stored history, live and transferred messages.
    static constexpr Rules ChatRules = VoiceLink | WeixinPicture | PictureElement | Faces | Links;
    // A chat group's stored history: group voice clips come as "sender:address".
    static constexpr Rules GroupRules = VoiceLink | NamedVoiceLink | PictureElement | Faces | Links;
    // Messages that a host appends (its own and the ones it was given).
    static constexpr Rules AppendRules = VoiceLink | NamedVoiceLink | WeixinPicture | PictureElement | Faces | Links;
    // The server's message records.
    static constexpr Rules RecordRules = AmrVoiceLink | PictureElement | Faces;

    struct Context {
        QString weixinPicturePrefix; // "getweixinpictstarturl"; empty: no body is a WeChat picture
        QString faceImagePrefix; // "emotionfaceimageurl"; empty: face texts stay text
        std::function<QString(const QString& faceText)> facePicture; // picture file name, or empty
        QString voiceText; // the text of a voice link
        QString linkHint; // written after the address of a detected link
        // Whether a picture's address is on a picture host (`PictureHosts`); empty: none is.
        std::function<bool(const QString& address)> pictureAllowed;
        // The mark after a cut body ("%1": the characters not shown).
        QString cutText;
        // Keeps the whole of a cut body and gives a key for it, written into the mark
        // ("<span class=\"cut\" data-whole=\"key\">"); none: the mark has no key.
        std::function<QString(const QString& raw)> keepWhole;
    };

    // The characters of a body the page shows: a longer body is cut after them.
    static constexpr int shownLength = 10000;
    // The faces and links of a body the page shows as such: the ones after them are text.
    static constexpr int shownElements = 100;

    explicit MessageRenderer(Context context);

    // The content of one bubble.
    QString body(const QString& raw, Rules rules) const;
    // A time line and a bubble: one message as the page shows it (`messageBlock`).
    QString message(const QString& raw, const QString& time, bool right, Rules rules) const;

    // One message: the time line (`time` escaped) and the bubble around ready content, in a
    // block of their own.
    static QString messageBlock(const QString& time, const QString& content, bool right);

    // "<p class='triangle-time'>" time "</p>" (the time escaped).
    static QString timeLine(const QString& time);
    // The grey bubble on the left or the green one on the right around ready content, with its
    // tail, in a row that clears the bubble's float. Nothing in it is positioned or clips (see
    // the skeleton's style rules), so the page lays out and paints a new message without going
    // over the earlier ones.
    static QString bubble(const QString& content, bool right);
    // A page holds its messages in chunks of a few dozen: "<div class='chunk'>" ... "</div>".
    // A new message goes into the last chunk, so the page's body has a chunk, not a message,
    // per few dozen messages to go over when it lays out or paints.
    static QString chunkStart();
    static QString chunkEnd();
    // Plain text as page text: without direction overrides, its marks bounded, escaped, line
    // breaks kept.
    static QString text(const QString& plain);
    // The page up to the opening body tag (the resource ":/chat/style").
    static QString skeleton();
    // "<div id='bottom'></div></body></html>": new messages go in before the anchor.
    static QString closingTail();
    // The id of the closing tail's anchor.
    static QString bottomAnchor();

private:
    QString voiceLink(const QString& address) const;
    QString pictureOrLink(const QString& address) const;
    struct Stretch {
        QString text;
        QString face; // the face element; empty for text
    };
    // The shown part of a body, its faces and links, and the cut mark when it is cut.
    QString facesAndLinks(const QString& raw, bool links, bool faces) const;
    // The text and the faces of a body, in order.
    std::vector<Stretch> stretches(const QString& shown, bool faces) const;
    // The checked address that ends the text, or empty.
    static QString trailingAddress(const QString& text);
    // Whether the body ends with a face text of the table.
    bool endsWithFace(const QString& raw, bool faces) const;
    QString cutMark(const QString& raw, int notShown) const;
    QString faceImage(const QString& pictureName) const;

    Context m_context;
};

// The renderer of message bodies as a table: raw body and rule set in, the exact HTML fragment
// out. Hostile bodies (script, event handlers, quotes inside addresses, markup beside faces or
// in a sender's name) come out as text; only the defined forms become elements, from checked
// addresses inside double-quoted, escaped attributes.
#include "composer/MessageRenderer.h"
#include "composer/PictureHosts.h"

#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The clip address that rows use both as a body and as the expected target. It stands as the whole
// body there, and in that form the records rules turn it into a voice link too, while a .wav clip
// in records stays text.
const char kVoice[] = "http://media.test/v/1.amr";
// The expected element for a face: the faceImagePrefix set in renderer() followed by the file name
// that its facePicture table gives for the face. A change to either of those must be made here
// too, because bodies are compared character by character.
const char kFace1[] = "<img src=\"http://faces.test/velmora_f001.png\" height=\"25px\" width=\"25px\" />";
const char kFace2[] = "<img src=\"http://faces.test/velmora_f002.png\" height=\"25px\" width=\"25px\" />";

// The whole bodies the renderer handed over to be kept, in order; the key of each is its number.
QStringList g_kept;

// Builds a new renderer on each call, but all of them append to the one g_kept list. A test that
// expects a certain key or list must therefore clear g_kept before it renders; the key "1" in the
// cut rows rests on that.
MessageRenderer renderer()
{
    MessageRenderer::Context context;
    context.weixinPicturePrefix = QStringLiteral("http://wx.test/pic/");
    context.faceImagePrefix = QStringLiteral("http://faces.test/");
    // A face missing from the table yields a default-constructed, empty QString from value(),
    // which is how the renderer learns that a bracketed word is no face. The entry of two blanks
    // is there for the row where a name exists but holds nothing usable.
    context.facePicture = [](const QString& face) {
        static const QHash<QString, QString> table{{QStringLiteral("[微笑]"), QStringLiteral("velmora_f001.png")},
                                                   {QStringLiteral("[大笑]"), QStringLiteral("velmora_f002.png")},
                                                   {QStringLiteral("[空白]"), QStringLiteral("  ")}};
        return table.value(face);
    };
    context.voiceText = QStringLiteral("voice");
    context.linkHint = QStringLiteral("(右键打开)");
    const PictureHosts pictureHosts({QStringLiteral("http://up.test/upload"), context.weixinPicturePrefix}, QString());
    // Captured by value, since the local pictureHosts ends with this function while the returned
    // renderer still calls the lambda.
    context.pictureAllowed = [pictureHosts](const QString& address) { return pictureHosts.allows(address); };
    context.cutText = QStringLiteral("(%1 more)");
    // The key is the size of the list after the append, so the first body kept after a clear gets
    // "1" and the second "2".
    context.keepWhole = [](const QString& raw) {
        g_kept << raw;
        return QString::number(g_kept.size());
    };
    return MessageRenderer(context);
}

// Turns the rules column of a row into the enum value, which keeps the data tables plain text. Any
// name other than the first three falls through to the records rules, so a misspelt name raises no
// error and simply runs the row as "records".
MessageRenderer::Rules rulesNamed(const QString& name)
{
    if (name == QLatin1String("chat"))
        return MessageRenderer::ChatRules;
    if (name == QLatin1String("group"))
        return MessageRenderer::GroupRules;
    if (name == QLatin1String("append"))
        return MessageRenderer::AppendRules;
    return MessageRenderer::RecordRules;
}

// Expected HTML of a web link. The one arg() call fills both places marked %1, so the address is
// escaped alike in the attribute and in the visible text: q?a=1&b=2 shows as q?a=1&amp;b=2 in
// both. The hint is written out here and has to match the linkHint of the context under test.
QString link(const QString& address)
{
    const QString escaped = address.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\" target=\"_blank\">%1(右键打开)</a>").arg(escaped);
}

// Expected HTML of a voice clip. The address goes in unescaped, so use this for addresses without
// markup characters; one with an ampersand would need the escaping that link() does. The word
// between the tags must equal voiceText.
QString voiceLink(const QString& address)
{
    return QStringLiteral("<a href=\"%1\">voice</a>").arg(address);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once for each
// row, so both names must change together.
class MessageRendererTest : public QObject {
    Q_OBJECT
private slots:
    void bodies_data();
    void bodies();
    void everyRuleSetEscapesHostileBodies_data();
    void everyRuleSetEscapesHostileBodies();
    void timeLinesAndBubbles();
    void noPictureHostsNoPictures();
    void emptyPrefixesTurnTheirRulesOff();
    void skeletonAndTail();
    void whatOneMessagePutsOnThePage_data();
    void whatOneMessagePutsOnThePage();
    void cutBodies_data();
    void cutBodies();
    void directionControlsShown_data();
    void directionControlsShown();
};

// Each row gives a body, the name of a rule set and the exact fragment expected. The same body
// often appears under several rule sets, because the point of many rows is where a form is not
// recognised.
void MessageRendererTest::bodies_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("html");
    const QString face1 = QString::fromUtf8(kFace1);
    const QString face2 = QString::fromUtf8(kFace2);
    // clang-format off
    // Text.
    QTest::newRow("plain text") << "hello there" << "chat" << "hello there";
    QTest::newRow("Chinese text") << "你好，请问" << "chat" << "你好，请问";
    // The single quote becomes &#39;, which QString::toHtmlEscaped() does not do by itself.
    // Expected values for bodies with single quotes are therefore spelled out by hand, not built
    // with that call.
    QTest::newRow("markup characters are text") << "a < b & c > d \"q\" 'x'" << "chat" << "a &lt; b &amp; c &gt; d &quot;q&quot; &#39;x&#39;";
    // The pair \r\n counts as one line break, not two. A lone \r makes a break as well, as a row
    // among the faces shows.
    QTest::newRow("line breaks kept") << "one\ntwo\r\nthree" << "chat" << "one<br/>two<br/>three";
    QTest::newRow("system line") << "system:visitor come" << "chat" << "system:visitor come";
    QTest::newRow("WeChat JSON body is text") << "{\"touser\":\"oAb1\",\"msgtype\":\"text\",\"text\":{\"content\":\"<b>hi</b>\"}}" << "append" << "{&quot;touser&quot;:&quot;oAb1&quot;,&quot;msgtype&quot;:&quot;text&quot;,&quot;text&quot;:{&quot;content&quot;:&quot;&lt;b&gt;hi&lt;/b&gt;&quot;}}";
    QTest::newRow("WeChat JSON image body is text") << "{\"touser\":\"oAb1\",\"msgtype\":\"image\",\"image\":{\"media_id\":\"m1\"}}" << "chat" << "{&quot;touser&quot;:&quot;oAb1&quot;,&quot;msgtype&quot;:&quot;image&quot;,&quot;image&quot;:{&quot;media_id&quot;:&quot;m1&quot;}}";
    // Voice clips.
    QTest::newRow("voice link amr") << kVoice << "chat" << voiceLink(kVoice);
    QTest::newRow("voice link wav") << "http://media.test/v/2.wav" << "append" << voiceLink("http://media.test/v/2.wav");
    // The suffix match is case-sensitive, so .AMR misses the voice form and the address falls
    // through to the general link rule.
    QTest::newRow("voice suffix in capitals is a web link") << "http://media.test/v/1.AMR" << "chat" << link("http://media.test/v/1.AMR");
    QTest::newRow("https clip is a web link") << "https://media.test/v/1.amr" << "chat" << link("https://media.test/v/1.amr");
    // The group and append rules split a name from the clip that follows it, and the output gains
    // a blank after the colon that the body did not have. The expected "agent7: " depends on that
    // blank.
    QTest::newRow("named voice link") << "agent7:http://media.test/v/b.amr" << "append" << "agent7: " + voiceLink("http://media.test/v/b.amr");
    QTest::newRow("named voice in a group history") << "agent7:http://media.test/v/b.wav" << "group" << "agent7: " + voiceLink("http://media.test/v/b.wav");
    // The body holds several colons: after the name, after http and before the port. The split has
    // to come at the colon in front of the address; taking the last one would leave "8080/v/b.amr"
    // as the clip.
    QTest::newRow("named voice keeps the port") << "agent7:http://127.0.0.1:8080/v/b.amr" << "group" << "agent7: " + voiceLink("http://127.0.0.1:8080/v/b.amr");
    // Without the split the same body still ends in an address, so the general link rule applies:
    // the target is linked with its full address and hint, and no blank is added after the name.
    QTest::newRow("named voice not split in a visitor chat") << "agent7:http://media.test/v/b.amr" << "chat" << "agent7:" + link("http://media.test/v/b.amr");
    QTest::newRow("markup in a sender's name") << "<b onclick='x()'>agent7</b>:http://media.test/v/b.amr" << "group" << "&lt;b onclick=&#39;x()&#39;&gt;agent7&lt;/b&gt;: " + voiceLink("http://media.test/v/b.amr");
    QTest::newRow("text merely ending in .wav") << "see report.wav" << "append" << "see report.wav";
    // What follows the name is not an accepted address, so the split is dropped altogether. The
    // body comes out as one piece of text, without the blank a named clip would get.
    QTest::newRow("named clip at a refused address") << "agent7:javascript:alert(1)//.amr" << "append" << "agent7:javascript:alert(1)//.amr";
    // Pictures.
    QTest::newRow("WeChat picture") << "http://wx.test/pic/a.jpg" << "chat" << "<img src=\"http://wx.test/pic/a.jpg\"/>";
    // The WeChat prefix does not count in group rules, and the general link rule leaves an address
    // ending in .jpg as text, so nothing is turned into an element.
    QTest::newRow("WeChat picture not in a group history") << "http://wx.test/pic/a.jpg" << "group" << "http://wx.test/pic/a.jpg";
    QTest::newRow("picture element") << "<img src='http://up.test/p/1.png'/>" << "chat" << "<img src=\"http://up.test/p/1.png\"/>";
    QTest::newRow("picture element, double quotes") << "<img src=\"https://up.test/p/1.png\" />" << "append" << "<img src=\"https://up.test/p/1.png\"/>";
    QTest::newRow("picture element in records") << "<img src='http://up.test/p/1.png'/>" << "records" << "<img src=\"http://up.test/p/1.png\"/>";
    QTest::newRow("picture host in capitals") << "<img src='https://UP.test/p/2.png'/>" << "chat" << "<img src=\"https://UP.test/p/2.png\"/>";
    // The picture form is recognised but its host is not allowed, so the reader gets a link to
    // open by choice and the page does not load the address. The ampersand of the raw address is
    // escaped on the way, as link() does for the expected value.
    QTest::newRow("picture elsewhere is a link") << "<img src='http://tracker.test/p.gif?u=1&t=2'/>" << "chat" << link("http://tracker.test/p.gif?u=1&t=2");
    QTest::newRow("picture at the agent's machine is a link") << "<img src=\"http://127.0.0.1:631/admin\">" << "append" << link("http://127.0.0.1:631/admin");
    QTest::newRow("picture on another port of the picture host") << "<img src='http://up.test:8080/p/1.png'/>" << "records" << link("http://up.test:8080/p/1.png");
    // The part before the @ is a user name; the host is evil.test. A check that looked only at how
    // the address begins would take this for the picture host.
    QTest::newRow("picture host as a user name") << "<img src='http://up.test@evil.test/p/1.png'/>" << "group" << link("http://up.test@evil.test/p/1.png");
    // Faces.
    QTest::newRow("face") << "[微笑]" << "chat" << face1;
    QTest::newRow("same face twice") << "[微笑]hi[微笑]" << "chat" << face1 + "hi" + face1;
    QTest::newRow("two faces and text") << "a[大笑]b[微笑]c" << "append" << "a" + face2 + "b" + face1 + "c";
    QTest::newRow("face beside markup") << "[微笑]<b>bold</b>" << "chat" << face1 + "&lt;b&gt;bold&lt;/b&gt;";
    QTest::newRow("unknown bracketed word") << "[hello] there" << "chat" << "[hello] there";
    QTest::newRow("bracket never closed") << "[微笑 there" << "chat" << "[微笑 there";
    // The table does know this face, but its picture name is two blanks. It is treated like an
    // unknown word, since a blank name would give an image element with no usable file.
    QTest::newRow("blank picture name") << "[空白]" << "chat" << "[空白]";
    QTest::newRow("face in records") << "ok[微笑]" << "records" << "ok" + face1;
    // An opening bracket that is followed by another one before any closing bracket is plain text,
    // and the search starts again at the later bracket. Here the first "[" is written out and
    // "[微笑]" still becomes the picture.
    QTest::newRow("bracket before a face") << "[[微笑]" << "chat" << "[" + face1;
    QTest::newRow("unmatched bracket before a face, inside text") << "a[[微笑]b" << "chat" << "a[" + face1 + "b";
    QTest::newRow("unmatched brackets before two faces") << "[x[[大笑]y[微笑]" << "append" << "[x[" + face2 + "y" + face1;
    QTest::newRow("bracket before a face seen again") << "[[微笑] [微笑]" << "chat" << "[" + face1 + " " + face1;
    QTest::newRow("face inside a bracketed run") << "[a[大笑]b]" << "chat" << "[a" + face2 + "b]";
    QTest::newRow("face inside a run, and alone") << "[a[大笑]b][大笑]" << "chat" << "[a" + face2 + "b]" + face2;
    QTest::newRow("line break inside a run before a face") << "[a\nb[微笑]" << "chat" << "[a<br/>b" + face1;
    QTest::newRow("carriage return inside a run") << "[a\rb[微笑]" << "chat" << "[a<br/>b" + face1;
    QTest::newRow("line break, then a face seen only after it") << "[a\n[微笑]" << "chat" << "[a<br/>" + face1;
    QTest::newRow("faces side by side") << "[大笑][微笑]" << "chat" << face2 + face1;
    QTest::newRow("closing bracket first") << "]x[微笑]" << "chat" << "]x" + face1;
    QTest::newRow("bracketed run across a line break") << "[微\n笑]" << "chat" << "[微<br/>笑]";
    // The run of 70 letters is given up as a face, yet the scan must go on after it: the real face
    // directly behind it is still found.
    QTest::newRow("run too long for a face") << "[" + QString(70, 'x') + "][微笑]" << "chat" << "[" + QString(70, 'x') + "]" + face1;
    // Links.
    QTest::newRow("address ending the text") << "see http://x.test/a.html" << "chat" << "see " + link("http://x.test/a.html");
    QTest::newRow("ampersand in a link") << "go http://x.test/q?a=1&b=2" << "chat" << "go " + link("http://x.test/q?a=1&b=2");
    QTest::newRow("address twice, both linked") << "http://x.test/a1 or http://x.test/a1" << "chat" << link("http://x.test/a1") + " or " + link("http://x.test/a1");
    QTest::newRow("address followed by words") << "http://x.test/a.html is it" << "chat" << "http://x.test/a.html is it";
    QTest::newRow("picture address stays text") << "see http://x.test/a.png" << "chat" << "see http://x.test/a.png";
    // The last letter of the address decides: one ending in e stays text while a1 is linked. An
    // address picked for a new link row should therefore have an ending that another row already
    // shows as linked.
    QTest::newRow("last letter e stays text") << "http://x.test/page" << "chat" << "http://x.test/page";
    // A blank after the address does not stop it from ending the text; the blank itself is kept
    // behind the link.
    QTest::newRow("trailing blank") << "http://x.test/a1 " << "chat" << link("http://x.test/a1") + " ";
    QTest::newRow("file address") << "file: http://files.test/f/report.docx" << "chat" << "file: " + link("http://files.test/f/report.docx");
    QTest::newRow("pdf address stays text") << "http://files.test/f/report.pdf" << "chat" << "http://files.test/f/report.pdf";
    QTest::newRow("face then link") << "[微笑] http://x.test/a.html" << "chat" << face1 + " " + link("http://x.test/a.html");
    QTest::newRow("markup, then a link") << "<img src=x onerror=alert(1)> http://a.test/b1" << "chat" << "&lt;img src=x onerror=alert(1)&gt; " + link("http://a.test/b1");
    QTest::newRow("markup, then an address ending in b") << "<img src=x onerror=alert(1)> http://a.test/b" << "chat" << "&lt;img src=x onerror=alert(1)&gt; http://a.test/b";
    QTest::newRow("script, face, then a link") << "<script>x()</script>[微笑] <b>http://a.test/c1" << "append" << "&lt;script&gt;x()&lt;/script&gt;" + face1 + " &lt;b&gt;" + link("http://a.test/c1");
    QTest::newRow("markup between two links") << "http://a.test/c1 <i onclick=x()> http://a.test/c1" << "chat" << link("http://a.test/c1") + " &lt;i onclick=x()&gt; " + link("http://a.test/c1");
    QTest::newRow("no link in records") << "see http://x.test/a.html" << "records" << "see http://x.test/a.html";
    QTest::newRow("records: wav stays text") << "http://media.test/v/2.wav" << "records" << "http://media.test/v/2.wav";
    QTest::newRow("records: amr voice") << kVoice << "records" << voiceLink(kVoice);
    // Direction: a stretch that could reorder what follows it is isolated; other text is bare.
    QTest::newRow("override before a link") << "invoice_\u202Efdp.exe http://x.test/a1" << "chat" << "invoice_fdp.exe " + link("http://x.test/a1");
    QTest::newRow("override before a face") << "invoice_\u202Efdp.exe[微笑]trailing" << "chat" << "invoice_fdp.exe" + face1 + "trailing";
    QTest::newRow("override in a sender's name") << "a\u202Eb<i>:http://media.test/v/b.amr" << "group" << "ab&lt;i&gt;: " + voiceLink("http://media.test/v/b.amr");
    // The embedding U+202B stays in the text, so its stretch is wrapped. The bdi closes before the
    // face, which keeps the picture and the words after it out of reach of the open embedding.
    QTest::newRow("embedding before a face") << "invoice_\u202Bfdp.exe[微笑]trailing" << "chat" << "<bdi>invoice_\u202Bfdp.exe</bdi>" + face1 + "trailing";
    QTest::newRow("isolate left open") << "x\u2067y" << "chat" << "<bdi>x\u2067y</bdi>";
    QTest::newRow("Hebrew text") << "שלום [微笑]" << "chat" << "<bdi>שלום </bdi>" + face1;
    QTest::newRow("Arabic digits") << "٣٤ ok" << "chat" << "<bdi>٣٤ ok</bdi>";
    QTest::newRow("accents and CJK stay bare") << "café über 你好" << "chat" << "café über 你好";
    QTest::newRow("override in records") << "ok\u202Eko" << "records" << "okko";
    // clang-format on
}

void MessageRendererTest::bodies()
{
    // QFETCH declares a local variable named after the column, so name and type must agree with
    // the addColumn call in the matching _data slot.
    QFETCH(QString, raw);
    QFETCH(QString, rules);
    QFETCH(QString, html);
    QCOMPARE(renderer().body(raw, rulesNamed(rules)), html);
}

// What a bubble shows of the direction controls in a body, in every rule set: the two overrides,
// which turn the letters after them around, are left out wherever they stand (the stored body and
// the whole body kept for copying stay as they came); embeddings, isolates and direction marks
// stay, each stretch that holds one inside its own isolate.
void MessageRendererTest::directionControlsShown_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("html"); // the same in every rule set
    // clang-format off
    QTest::newRow("right-to-left override in a file name") << "Eve\u202Efdp.exe" << "Evefdp.exe";
    // The override goes but the U+202C that closed it remains, and this leftover control alone is
    // enough to have the stretch isolated.
    QTest::newRow("left-to-right override") << "\u202Dabc\u202C" << "<bdi>abc\u202C</bdi>";
    QTest::newRow("two overrides, closed") << "a\u202Eexe.\u202Cb\u202Dfdp" << "<bdi>aexe.\u202Cbfdp</bdi>";
    QTest::newRow("override beside Hebrew") << "\u202Eשלום ok" << "<bdi>שלום ok</bdi>";
    QTest::newRow("override across a line break") << "x\u202E1\n2" << "x1<br/>2";
    QTest::newRow("override in markup") << "<b>\u202Eab</b>" << "&lt;b&gt;ab&lt;/b&gt;";
    QTest::newRow("left-to-right embedding kept") << "a\u202Ab\u202Cc" << "<bdi>a\u202Ab\u202Cc</bdi>";
    QTest::newRow("right-to-left embedding kept") << "a\u202Bb\u202Cc" << "<bdi>a\u202Bb\u202Cc</bdi>";
    QTest::newRow("isolates kept") << "\u2066a\u2069\u2067b\u2069\u2068c\u2069" << "<bdi>\u2066a\u2069\u2067b\u2069\u2068c\u2069</bdi>";
    QTest::newRow("direction marks kept") << "a\u200Eb\u200Fc\u061Cd" << "<bdi>a\u200Eb\u200Fc\u061Cd</bdi>";
    // clang-format on
}

void MessageRendererTest::directionControlsShown()
{
    QFETCH(QString, raw);
    QFETCH(QString, html);
    for (const char* rules : {"chat", "group", "append", "records"})
        QCOMPARE(renderer().body(raw, rulesNamed(QString::fromLatin1(rules))), html);
    // A body too long for the page keeps its overrides in the whole that it hands over.
    const QString whole = raw + QString(MessageRenderer::shownLength, QLatin1Char('z'));
    // The list is shared by all tests and rows, so it is emptied here; otherwise bodies kept by
    // earlier rows would be in the comparison below.
    g_kept.clear();
    const QString cut = renderer().body(whole, MessageRenderer::ChatRules);
    // The raw body stands before the filler, so its overrides fall within the part that is shown
    // and would be seen here if they were not removed.
    QVERIFY(!cut.contains(QChar(0x202D)) && !cut.contains(QChar(0x202E)));
    QCOMPARE(g_kept, QStringList{whole});
}

void MessageRendererTest::everyRuleSetEscapesHostileBodies_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("html"); // the same in every rule set
    // clang-format off
    QTest::newRow("script element") << "<script>document.title='x'</script>" << "&lt;script&gt;document.title=&#39;x&#39;&lt;/script&gt;";
    QTest::newRow("img with onerror") << "<img src=x onerror=alert(1)>" << "&lt;img src=x onerror=alert(1)&gt;";
    // One attribute beyond src is enough to miss the picture form, even though the address is on
    // the allowed host. The whole element is then text; it is not trimmed down to its harmless
    // part.
    QTest::newRow("picture element with onerror") << "<img src='http://up.test/p/1.png' onerror='alert(1)'/>" << "&lt;img src=&#39;http://up.test/p/1.png&#39; onerror=&#39;alert(1)&#39;/&gt;";
    QTest::newRow("picture element with a script address") << "<img src='javascript:alert(1)'/>" << "&lt;img src=&#39;javascript:alert(1)&#39;/&gt;";
    QTest::newRow("picture element with a local file") << "<img src='file:///etc/passwd'/>" << "&lt;img src=&#39;file:///etc/passwd&#39;/&gt;";
    QTest::newRow("blank inside a voice address") << "http://media.test/v/a b onmouseover=alert(1) x.amr" << "http://media.test/v/a b onmouseover=alert(1) x.amr";
    QTest::newRow("double quote inside a voice address") << "http://media.test/v/a\"onmouseover=\"alert(1).amr" << "http://media.test/v/a&quot;onmouseover=&quot;alert(1).amr";
    QTest::newRow("quote and blank after a picture address") << "http://wx.test/pic/a.jpg' onerror='alert(1)" << "http://wx.test/pic/a.jpg&#39; onerror=&#39;alert(1)";
    QTest::newRow("iframe") << "<iframe src='http://evil.test/'></iframe>" << "&lt;iframe src=&#39;http://evil.test/&#39;&gt;&lt;/iframe&gt;";
    QTest::newRow("link ending in a quote") << "http://x.test/a\"><script>x()</script>\"" << "http://x.test/a&quot;&gt;&lt;script&gt;x()&lt;/script&gt;&quot;";
    QTest::newRow("script address") << "javascript:alert(1)" << "javascript:alert(1)";
    // An entity typed by the sender is escaped once more, so the reader sees the characters
    // &lt;b&gt; as they were sent and not <b>.
    QTest::newRow("entity") << "&lt;b&gt;" << "&amp;lt;b&amp;gt;";
    // clang-format on
}

void MessageRendererTest::everyRuleSetEscapesHostileBodies()
{
    QFETCH(QString, raw);
    QFETCH(QString, html);
    for (const char* rules : {"chat", "group", "append", "records"})
        QCOMPARE(renderer().body(raw, rulesNamed(QLatin1String(rules))), html);
}

void MessageRendererTest::timeLinesAndBubbles()
{
    QCOMPARE(MessageRenderer::timeLine(QStringLiteral("2024-05-01 10:00:00")),
             QStringLiteral("<p class='triangle-time'>2024-05-01 10:00:00</p>"));
    // The time is escaped like a body, so a time string that carries markup shows as text.
    QCOMPARE(MessageRenderer::timeLine(QStringLiteral("<i>10:00</i>")),
             QStringLiteral("<p class='triangle-time'>&lt;i&gt;10:00&lt;/i&gt;</p>"));
    QCOMPARE(
        MessageRenderer::bubble(QStringLiteral("hi"), false),
        QStringLiteral("<div class='bubble-row'><p class='triangle-left left'><span class='tail'></span>hi</p></div>"));
    QCOMPARE(MessageRenderer::bubble(QStringLiteral("hi"), true),
             QStringLiteral(
                 "<div class='bubble-row'><p class='triangle-right right'><span class='tail'></span>hi</p></div>"));
    // The body is escaped exactly once on its way through message(): a second pass would give
    // a&amp;lt;b. The flag true picks the right-hand classes, as it does for bubble().
    QCOMPARE(renderer().message(QStringLiteral("a<b"), QStringLiteral("10:00:00"), true, MessageRenderer::ChatRules),
             QStringLiteral("<div><p class='triangle-time'>10:00:00</p>"
                            "<div class='bubble-row'><p class='triangle-right right'><span class='tail'></span>"
                            "a&lt;b</p></div></div>"));
}

void MessageRendererTest::noPictureHostsNoPictures()
{
    // Without a picture host every picture is a link.
    MessageRenderer::Context context;
    // pictureAllowed is left unset while the WeChat prefix is given, so the picture forms are
    // still recognised and only the permission to show them is absent. The link hint is set
    // because link() always writes it.
    context.weixinPicturePrefix = QStringLiteral("http://wx.test/pic/");
    context.linkHint = QStringLiteral("(右键打开)");
    const MessageRenderer plain(context);
    QCOMPARE(plain.body(QStringLiteral("<img src='http://up.test/p/1.png'/>"), MessageRenderer::AppendRules),
             link(QStringLiteral("http://up.test/p/1.png")));
    // An address ending in .jpg would stay text under the general link rule. The link here comes
    // from the WeChat form, which falls back to a link when the picture may not be shown.
    QCOMPARE(plain.body(QStringLiteral("http://wx.test/pic/a.jpg"), MessageRenderer::ChatRules),
             link(QStringLiteral("http://wx.test/pic/a.jpg")));
}

void MessageRendererTest::emptyPrefixesTurnTheirRulesOff()
{
    MessageRenderer::Context context;
    // This lookup answers every bracketed word with a file name, so the missing face prefix is the
    // one thing that can keep the face as text.
    context.facePicture = [](const QString&) { return QStringLiteral("velmora_f001.png"); };
    context.voiceText = QStringLiteral("voice");
    const MessageRenderer plain(context);
    // Without a WeChat prefix every body would "start with" it: no body is a WeChat picture.
    QCOMPARE(plain.body(QStringLiteral("http://wx.test/pic/a.jpg"), MessageRenderer::ChatRules),
             QStringLiteral("http://wx.test/pic/a.jpg"));
    // Without a face prefix there is no address for a face picture: the face stays text.
    QCOMPARE(plain.body(QStringLiteral("[微笑]"), MessageRenderer::ChatRules), QStringLiteral("[微笑]"));
}

void MessageRendererTest::skeletonAndTail()
{
    const QString skeleton = MessageRenderer::skeleton();
    QVERIFY(skeleton.startsWith(QLatin1String("<html>")));
    // The skeleton stops with the body element open, so that messages can follow it;
    // closingTail(), checked at the end of this test, supplies the closing tags.
    QVERIFY(skeleton.endsWith(QLatin1String("<body style='background:#ffffff'>")));
    for (const char* selector : {".triangle-left", ".triangle-right", ".left > .tail", ".right > .tail:after",
                                 ".bubble-row:after", ".triangle-time", "img {"})
        QVERIFY2(skeleton.contains(QLatin1String(selector)), selector);
    QVERIFY(!skeleton.contains(QLatin1String("<script")));
    // Nothing in the page is positioned or clips (each such box would be a layer of its own, and
    // every append would go over all of them).
    const QString rules = skeleton.mid(skeleton.indexOf(QLatin1String("*/")));
    // The search starts at the first end of a comment in the style sheet, so words in that comment
    // do not count. The names are matched as plain substrings, which means "background-position:"
    // or "text-transform" would fail this check too.
    for (const char* property : {"position:", "overflow", "opacity", "transform"})
        QVERIFY2(!rules.contains(QLatin1String(property)), property);
    QCOMPARE(MessageRenderer::closingTail(), QStringLiteral("<div id='bottom'></div></body></html>"));
}

void MessageRendererTest::whatOneMessagePutsOnThePage_data()
{
    const int bound = MessageRenderer::shownElements;
    const int length = MessageRenderer::shownLength;
    const int hint = QStringLiteral("(右键打开)").size(); // after each link's address
    // Length of the visible mark, which grows with the digits of the number in it. A body one
    // character over the bound gives "(1 more)", 8 characters.
    const auto mark = [length](const QString& raw) { return QStringLiteral("(%1 more)").arg(raw.size() - length).size(); };
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("textLength"); // the characters of text the fragment shows
    QTest::addColumn<bool>("cut");
    // Each repeat is 9 characters, 9000 in all, and the row expects no cut, so shownLength must
    // not fall below that. A link shows its address as well as the hint, so the visible text grows
    // by one hint per link.
    const QString links = QStringLiteral("http://a ").repeated(1000);
    QTest::newRow("repeated address: the first links, the rest text") << links << bound << 0 << links.size() + bound * hint << false;
    // A face shown as a picture takes its 4 characters out of the text, so what remains is 4 for
    // each of the faces past the bound.
    const QString faces = QStringLiteral("[微笑]").repeated(1000);
    QTest::newRow("repeated face: the first faces, the rest text") << faces << 0 << bound << (1000 - bound) * 4 << false;
    const QString mixed = QStringLiteral("[大笑]http://a ").repeated(400);
    // Faces and links alternate, so an even bound is used up by equal halves. With an odd bound
    // the face, which comes first in each pair, would get one more and these numbers would no
    // longer hold.
    QTest::newRow("faces and links share the bound, in the body's order")
        << mixed << bound / 2 << bound / 2 << mixed.size() - bound / 2 * 4 + bound / 2 * hint << false;
    const QString few = QStringLiteral("[微笑]http://a ").repeated(bound / 2);
    QTest::newRow("as many as the bound: all of them")
        << few << bound / 2 << bound / 2 << few.size() - bound / 2 * 4 + bound / 2 * hint << false;
    QTest::newRow("a body as long as the bound: whole") << QString(length, QLatin1Char('x')) << 0 << 0 << length << false;
    const QString longer(length + 1, QLatin1Char('x'));
    QTest::newRow("a longer body: cut at the bound") << longer << 0 << 0 << length + mark(longer) << true;
    const QString linkFlood = QStringLiteral("http://a ").repeated(1024 * 1024 / 9);
    // The address that ends the text is taken from the whole body, far beyond the cut, and then
    // linked in the shown part. The text is the shown length, plus one hint per link, plus the
    // mark.
    QTest::newRow("1 MB of links: cut, and the first links")
        << linkFlood << bound << 0 << length + bound * hint + mark(linkFlood) << true;
    // The divisor 8 is the size of one face in UTF-8: two brackets of one byte and two characters
    // of three. In a QString the same face is 4 units, which is the factor used in the expected
    // length.
    const QString faceFlood = QStringLiteral("[微笑]").repeated(1024 * 1024 / 8);
    QTest::newRow("1 MB of faces: cut, and the first faces")
        << faceFlood << 0 << bound << length - bound * 4 + mark(faceFlood) << true;
    const QString word(1024 * 1024, QLatin1Char('w'));
    QTest::newRow("1 MB of one word: cut") << word << 0 << 0 << length + mark(word) << true;
}

// Whatever a visitor sends, one message puts a bounded number of links and faces and a bounded
// length of text on the page; a longer body is cut with a mark.
void MessageRendererTest::whatOneMessagePutsOnThePage()
{
    QFETCH(QString, raw);
    QFETCH(int, links);
    QFETCH(int, faces);
    QFETCH(int, textLength);
    QFETCH(bool, cut);
    // The records rules are left out because they make no web links, so the link counts of the
    // table would not hold for them.
    for (const char* rules : {"chat", "group", "append"}) {
        g_kept.clear();
        const QString html = renderer().body(raw, rulesNamed(QLatin1String(rules)));
        QCOMPARE(html.count(QLatin1String("<a ")), links);
        QCOMPARE(html.count(QLatin1String("<img ")), faces);
        QString text = html;
        // Recovers the visible text from the fragment: tags are dropped first, then each entity is
        // reduced to a single character, so that the length can be compared with that of the raw
        // body. In the other order an entity turned into a bare character could be mistaken for
        // part of a tag.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text.replace(QRegularExpression(QStringLiteral("&[a-z#0-9]+;")), QStringLiteral("&"));
        QCOMPARE(text.size(), textLength);
        QCOMPARE(html.contains(QLatin1String("<span class=\"cut\"")), cut);
        // A cut body is handed over whole, to be kept and copied.
        QCOMPARE(g_kept, cut ? QStringList{raw} : QStringList());
    }
}

void MessageRendererTest::cutBodies_data()
{
    const int length = MessageRenderer::shownLength;
    // The key is always 1 because cutBodies() empties g_kept before rendering. The number filled
    // in by arg() is the count of QString units left out, not of visible characters.
    const QString mark = QStringLiteral("<br/><span class=\"cut\" data-whole=\"1\">(%1 more)</span>");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("html");
    const QString xs(length - 1, QLatin1Char('x'));
    // clang-format off
    QTest::newRow("cut between characters") << xs + "ab" << xs + "a" + mark.arg(1);
    // With length - 1 letters in front, only the first half of the emoji would fit. The cut moves
    // back by one, so 3 units are left out: the two halves and the b.
    QTest::newRow("a character of two halves is not split") << xs + QString::fromUtf8("😀b") << xs + mark.arg(3);
    // The bound counts characters of the raw body, not of the HTML: the shown part is length
    // signs, each written as the 4 characters of its entity.
    QTest::newRow("markup in a cut body is text") << QString(length, '<') + "<b>" << QString("&lt;").repeated(length) + mark.arg(3);
    // The address is 16 characters and the blank makes 17, so length - 17 of the letters still
    // fit. Left out are 17 letters, a blank and the 16 characters of the last address, 34 in all.
    // The first address is linked because the whole body ends in it.
    QTest::newRow("the address that ends the whole body is linked where it shows")
        << "http://x.test/a1 " + QString(length, 'y') + " http://x.test/a1"
        << link("http://x.test/a1") + " " + QString(length - 17, 'y') + mark.arg(34);
    // The blank and "http:" fill the last 6 places, and the 11 characters of "//x.test/a1" are
    // left out. The shown stump must not become a link to a different address.
    QTest::newRow("an address cut short is no link")
        << QString(length - 6, 'y') + " http://x.test/a1" << QString(length - 6, 'y') + " http:" + mark.arg(11);
    // The fixed start of the address is 20 characters, so length - 20 of the letters fit; the
    // other 20 and the 4 of .amr make 24. Whole, the body would be a voice link, but its address
    // cannot be shown in full.
    QTest::newRow("a whole-body form longer than the bound is text")
        << "http://media.test/v/" + QString(length, 'v') + ".amr" << "http://media.test/v/" + QString(length - 20, 'v') + mark.arg(24);
    QTest::newRow("a face cut short stays text") << QString(length - 2, 'z') + "[微笑]" << QString(length - 2, 'z') + "[微" + mark.arg(2);
    // clang-format on
}

void MessageRendererTest::cutBodies()
{
    QFETCH(QString, raw);
    QFETCH(QString, html);
    g_kept.clear();
    QCOMPARE(renderer().body(raw, MessageRenderer::ChatRules), html);
    QCOMPARE(g_kept, QStringList{raw});
    // Without a keeper the mark carries no key.
    MessageRenderer::Context context;
    // keepWhole is not set here, so there is no key to write: the mark has its class and count but
    // no data-whole attribute.
    context.cutText = QStringLiteral("(%1 more)");
    QVERIFY(MessageRenderer(context).body(raw, MessageRenderer::ChatRules).contains(QLatin1String("<span class=\"cut\">(")));
}

// Supplies a main() with a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MessageRendererTest)
#include "MessageRendererTest.moc"

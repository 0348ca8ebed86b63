/*
 * Checks the message builders in two ways. Fixed inputs are compared with the exact text expected,
 * which pins the key order and the form of each escape; awkward inputs are built into a body,
 * parsed by Qt's JSON reader and compared with what went in, which leaves the form of the escapes
 * open. Each data function fills the table for the test of the same name.
 */
#include "storage/WeixinMessages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The JSON bodies of messages to WeChat visitors.
class WeixinMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void exactBodies_data();
    void exactBodies();
    void anyTextParsesBack_data();
    void anyTextParsesBack();
    void loneSurrogateStillGivesJson();
};

using Builder = QString (*)(const QString&, const QString&);
// The table keeps its cells as QVariant values, so the function pointer type has to be declared
// before it can be a column.
Q_DECLARE_METATYPE(Builder)

void WeixinMessagesTest::exactBodies_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QString>("openid");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("body");
    // clang-format off
    QTest::newRow("text") << Builder(buildWeixinTextMessage) << "oAbC-Xy9" << "hello"
                          << R"({"touser":"oAbC-Xy9","msgtype":"text","text":{"content":"hello"}})";
    QTest::newRow("image") << Builder(buildWeixinImageMessage) << "oAbC-Xy9" << "MEDIA_1"
                           << R"({"touser":"oAbC-Xy9","msgtype":"image","image":{"media_id":"MEDIA_1"}})";
    QTest::newRow("voice") << Builder(buildWeixinVoiceMessage) << "oAbC-Xy9" << "MEDIA_2"
                           << R"({"touser":"oAbC-Xy9","msgtype":"voice","voice":{"media_id":"MEDIA_2"}})";
    QTest::newRow("text with escapes")
        << Builder(buildWeixinTextMessage) << "o1" << QStringLiteral("a\"b\\c\nd\re\tf\bg\fh\x01i\x1fj/k")
        << R"({"touser":"o1","msgtype":"text","text":{"content":"a\"b\\c\nd\re\tf\bg\fh\u0001i\u001fj/k"}})";
    QTest::newRow("chinese kept") << Builder(buildWeixinTextMessage) << "o1" << QStringLiteral("您好")
                                  << QStringLiteral(R"({"touser":"o1","msgtype":"text","text":{"content":"您好"}})");
    QTest::newRow("empty values") << Builder(buildWeixinTextMessage) << "" << ""
                                  << R"({"touser":"","msgtype":"text","text":{"content":""}})";
    // clang-format on
}

void WeixinMessagesTest::exactBodies()
{
    QFETCH(Builder, build);
    QFETCH(QString, openid);
    QFETCH(QString, value);
    QFETCH(QString, body);
    QCOMPARE(build(openid, value), body);
}

void WeixinMessagesTest::anyTextParsesBack_data()
{
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("quotes") << QStringLiteral("he said \"yes\"");
    // The text holds a backslash followed by u0041, not the letter A; a builder that left the
    // backslash single would get A back from the parser.
    QTest::newRow("backslashes") << QStringLiteral("C:\\path\\file \\u0041");
    QTest::newRow("line breaks") << QStringLiteral("one\ntwo\r\nthree");
    // The lambda is called on the spot and gives 33 characters, U+0000 to U+001F and then U+007F.
    // They are appended one by one because a string literal would end at the zero character.
    QTest::newRow("every control character") << [] {
        QString all;
        // clang-format on
        for (ushort c = 0; c < 0x20; ++c)
            all += QChar(c);
        return all + QChar(0x7f);
    }();
    // clang-format off
    QTest::newRow("chinese and emoji") << QStringLiteral("欢迎光临 😀 [微笑]");
    // Put in unescaped, this would close the content string and add a second key to the inner
    // object: the content would come back empty and the last comparison of the text message would
    // fail.
    QTest::newRow("json-looking") << QStringLiteral(R"(","touser":"someone-else)");
    QTest::newRow("line separators") << QString(QChar(0x2028)) + QChar(0x2029);
    // clang-format on
}

void WeixinMessagesTest::anyTextParsesBack()
{
    QFETCH(QString, text);
    // The quote and the backslash make the recipient need escaping too, in every row.
    const QString openid = QStringLiteral("oAbC\"\\");
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(buildWeixinTextMessage(openid, text).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject body = parsed.object();
    QCOMPARE(body.size(), 3);
    QCOMPARE(body.value(QStringLiteral("touser")).toString(), openid);
    QCOMPARE(body.value(QStringLiteral("msgtype")).toString(), QStringLiteral("text"));
    QCOMPARE(body.value(QStringLiteral("text")).toObject().value(QStringLiteral("content")).toString(), text);

    const QJsonObject image = QJsonDocument::fromJson(buildWeixinImageMessage(openid, text).toUtf8()).object();
    QCOMPARE(image.value(QStringLiteral("image")).toObject().value(QStringLiteral("media_id")).toString(), text);
}

void WeixinMessagesTest::loneSurrogateStillGivesJson()
{
    // A high surrogate with no low one after it has no UTF-8 form, so it can't come back
    // unchanged; the body must still parse, with U+FFFD in its place and both neighbours kept.
    const QString broken = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    QJsonParseError error;
    const QJsonDocument parsed =
        QJsonDocument::fromJson(buildWeixinTextMessage(QStringLiteral("o1"), broken).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(parsed.object().value(QStringLiteral("text")).toObject().value(QStringLiteral("content")).toString(),
             QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b"));
}

QTEST_GUILESS_MAIN(WeixinMessagesTest)
#include "WeixinMessagesTest.moc"

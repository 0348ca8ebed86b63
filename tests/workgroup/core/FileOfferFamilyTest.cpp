// The file offer family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

// A macro and not a constant, because the compiler joins neighbouring string literals: "<a
// xmlns='" NS "'/>" becomes one literal, which a char array could not do.
#define NS "http://jabber.org/protocol/workgroup"

namespace {

// Used as the sender of the received stanzas; the handlers get it back as the first value of each
// recorded call.
const char kSvc[] = "workgroup.xmpp.test";

// Each row pairs a call on the client with the IQ type, the addressee and the payload it must
// produce. The lambda returns the id that the send method gave back.
const CoreRequest kRequests[] = {
    {"offer: only the file's name leaves the workstation",
     [](velmora::CoreClient& c) {
         // The name is cut after the last slash and nowhere else, so the space in "price list.pdf"
         // survives.
         return c.sendWorkgroupSendFileRequest(kWorkgroupJid, "visitor1@xmpp.test/web", "agent1@xmpp.test/pc",
                                               "/home/li/Documents/price list.pdf");
     },
     "set", kWorkgroupJid, nullptr,
     "<send-file-request xmlns='" NS "' receiverjid='visitor1@xmpp.test/web' senderjid='agent1@xmpp.test/pc' "
     "filename='price list.pdf'/>"},
    {"offer of a Windows path",
     [](velmora::CoreClient& c) {
         // At run time the text is C:\Users\li\a.txt. The backslash has to count as a separator
         // too, on whatever system the test runs; otherwise the whole path would be sent.
         return c.sendWorkgroupSendFileRequest(kWorkgroupJid, "visitor1@xmpp.test/web", "agent1@xmpp.test/pc",
                                               "C:\\Users\\li\\a.txt");
     },
     "set", kWorkgroupJid, nullptr,
     "<send-file-request xmlns='" NS "' receiverjid='visitor1@xmpp.test/web' senderjid='agent1@xmpp.test/pc' "
     "filename='a.txt'/>"},
    {"offer without a file",
     [](velmora::CoreClient& c) {
         // An empty path leaves the filename attribute out instead of writing it empty, and the
         // request is still sent.
         return c.sendWorkgroupSendFileRequest(kWorkgroupJid, "visitor1@xmpp.test/web", "agent1@xmpp.test/pc", "");
     },
     "set", kWorkgroupJid, nullptr,
     "<send-file-request xmlns='" NS "' receiverjid='visitor1@xmpp.test/web' senderjid='agent1@xmpp.test/pc'/>"},
};

} // namespace

// Covers both directions: the offers the client sends, and the four pushes it receives, with the
// IQ answer and the handler call that each must cause.
class FileOfferFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void twoOffersOfOneFileHaveTwoIds();
    void received_data();
    void received();
};

void FileOfferFamilyTest::requests_data()
{
    addRequestRows(kRequests);
}

void FileOfferFamilyTest::requests()
{
    // The test data carries only a position in kRequests, so addRequestRows() must be given the
    // same array that is indexed here.
    QFETCH(int, index);
    CoreFixture f;
    verifyRequest(f.harness, kRequests[index]);
}

void FileOfferFamilyTest::twoOffersOfOneFileHaveTwoIds()
{
    CoreFixture f;
    // Both calls use identical arguments, so nothing but the id can tell the two offers apart.
    const std::string first = f.client().sendWorkgroupSendFileRequest(kWorkgroupJid, "v@xmpp.test", "a@xmpp.test", "f");
    const std::string second =
        f.client().sendWorkgroupSendFileRequest(kWorkgroupJid, "v@xmpp.test", "a@xmpp.test", "f");
    QVERIFY(isFreshId(first) && isFreshId(second));
    QVERIFY(first != second);
    // Two stanzas must have gone out; a repeated offer is not merged with the first one.
    QCOMPARE(f.harness.takeSent().size(), std::size_t(2));
}

// Crosses four elements with three IQ types, which gives twelve rows, and adds two single ones. A
// set is acknowledged and reaches its handler, a get is declined as service-unavailable, and a
// result causes neither answer nor call.
void FileOfferFamilyTest::received_data()
{
    addReceivedColumns();

    struct Push {
        const char* element;
        const char* operation;
    };
    // Pairs each element with the handler method it must reach. The arguments are the same for all
    // four, so only the method name varies in the expected call.
    const Push pushes[] = {{"send-file-request", "handleWorkgroupSendFileRequest"},
                           {"send-file-accept", "handleWorkgroupSendFileAccept"},
                           {"send-file-reject", "handleWorkgroupSendFileReject"},
                           {"send-file-cancel", "handleWorkgroupSendFileCancel"}};
    for (const Push& push : pushes) {
        // The roles are the reverse of those in the sent offers: here the agent is the receiver
        // and the visitor the sender. The call lists the receiver first, then the sender, then the
        // file name.
        const QByteArray element(push.element);
        const QByteArray payload = "<" + element +
            " xmlns='" NS "' receiverjid='agent1@xmpp.test/pc' "
            "senderjid='visitor1@xmpp.test/web' filename='a.png'/>";
        // clang-format off
        QTest::newRow(element.constData()) << receivedIq("set", "f1", kSvc, payload.constData()) << answer(ack(kSvc, "f1"))
                               << QStringList{QString::fromLatin1(push.operation) +
                                              "(workgroup.xmpp.test|agent1@xmpp.test/pc|visitor1@xmpp.test/web|a.png)"};
        // The joined label is a temporary that lives until the end of the statement; that is
        // enough, as newRow() copies it.
        QTest::newRow((element + " in a get").constData()) << receivedIq("get", "f2", kSvc, payload.constData())
                                             << answer(serviceUnavailable(kSvc, "f2")) << QStringList{};
        // XMPP permits no reply to a result, so the expected answer list is empty here, unlike in
        // the get row.
        QTest::newRow((element + " in a result").constData())
            << receivedIq("result", "f3", kSvc, payload.constData()) << QStringList{} << QStringList{};
        // clang-format on
    }
    // clang-format off
    QTest::newRow("a cancel for an offer never made is handled alike")
        << receivedIq("set", "f4", kSvc, "<send-file-cancel xmlns='" NS "' filename='never.doc'/>")
        << answer(ack(kSvc, "f4")) << QStringList{"handleWorkgroupSendFileCancel(workgroup.xmpp.test|||never.doc)"};
    // Type and element match the accepted rows; only the sender differs. The refusal goes back to
    // that sender under the same id, and no handler hears of the offer.
    QTest::newRow("offer from a visitor's own account is declined")
        << receivedIq("set", "f5", "visitor1@xmpp.test/web", "<send-file-request xmlns='" NS "' filename='x.exe'/>")
        << answer(serviceUnavailable("visitor1@xmpp.test/web", "f5")) << QStringList{};
    // clang-format on
}

void FileOfferFamilyTest::received()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    // QtTest runs this function once per row, so every row starts with a new client and an empty
    // recorder.
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

QTEST_GUILESS_MAIN(FileOfferFamilyTest)
#include "FileOfferFamilyTest.moc"

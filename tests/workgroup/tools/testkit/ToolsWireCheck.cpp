/*
 * Checks the tools on the wire in two ways: requests a client sends, with the errors that answer
 * them, and incoming stanzas that must not reach a handler. The add functions fill Qt Test data
 * tables, and the verify functions run one row or request against a ToolsSetup, whose recorder
 * supplies the calls to compare.
 */
#include "ToolsWireCheck.h"

namespace wgtest {

namespace {

    const char kStanzas[] = "urn:ietf:params:xml:ns:xmpp-stanzas";

    // The four values are filled in by one arg call, so a percent sign and digit inside the
    // payload isn't taken for a placeholder, as it could be with chained calls.
    QString iq(const QString& type, const QString& id, const QString& from, const QString& payload)
    {
        return QStringLiteral("<iq type='%1' id='%2' from='%3'>%4</iq>").arg(type, id, from, payload);
    }

} // namespace

void addRequestRows(const ToolRequest* requests, std::size_t count)
{
    // The row holds a position in the array, and the test function looks the request up again. The
    // cast to int below has to match this column type.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < count; ++i)
        // clang-format off
        QTest::newRow(requests[i].request.name) << int(i);
    // clang-format on
}

void verifyToolRequest(ToolsSetup& setup, const ToolRequest& request)
{
    std::string id;
    // A copy is changed so that its send also keeps the request's id, which the error reply below
    // needs.
    RequestCase<velmora::Client> capturing = request.request;
    capturing.send = [&id, &request](velmora::Client& client) { return id = request.request.send(client); };
    verifyRequest(setup.harness, capturing);
    // A failed check inside verifyRequest returns only from that function, so the failure has to
    // be tested here. A null errorOperation means there is no error callback to check.
    if (QTest::currentTestFailed() || !request.errorOperation)
        return;

    // An error answering the request, without the element: routed by the request's id.
    const QString from = QString::fromLatin1(kWorkgroupJid);
    const QString error =
        iq(QStringLiteral("error"), QString::fromStdString(id), from,
           QStringLiteral("<error type='wait'><resource-constraint xmlns='%1'/></error>").arg(QLatin1String(kStanzas)));
    verifyReceived(
        setup.harness, setup.recorder, error, {},
        {QStringLiteral("%1(%2|error:resource-constraint)").arg(QLatin1String(request.errorOperation), from)});
}

// Only rows are added, eight per receiver, so the caller must first add the columns incoming,
// answers and calls. In every row the expected calls are empty.
void addRefusalRows(const ToolReceiver* receivers, std::size_t count)
{
    const QString service = QString::fromLatin1(kWorkgroupDomain);
    const QString colleague = QStringLiteral("agent2@xmpp.test/pc");
    for (std::size_t i = 0; i < count; ++i) {
        const ToolReceiver& r = receivers[i];
        const QString element = QString::fromLatin1(r.element);
        const QString bare = QStringLiteral("<%1 xmlns='%2'/>").arg(element, QLatin1String(r.xmlns));
        const QString error =
            QStringLiteral("<error type='cancel'><item-not-found xmlns='%1'/></error>").arg(QLatin1String(kStanzas));

        // clang-format off
        QTest::addRow("%s: error answering no request reaches nothing", r.element)
            << iq(QStringLiteral("error"), QStringLiteral("e1"), service, bare + error) << QStringList{}
            << QStringList{};
        QTest::addRow("%s: error from a colleague is dropped", r.element)
            << iq(QStringLiteral("error"), QStringLiteral("e2"), colleague, bare + error) << QStringList{}
            << QStringList{};
        QTest::addRow("%s: result from a colleague is dropped", r.element)
            << iq(QStringLiteral("result"), QStringLiteral("f1"), colleague, bare) << QStringList{} << QStringList{};
        // The sender starts with workgroup.xmpp.test but goes on, so a comparison by prefix would
        // wrongly accept it.
        QTest::addRow("%s: result from a look-alike domain is dropped", r.element)
            << iq(QStringLiteral("result"), QStringLiteral("f2"), QStringLiteral("workgroup.xmpp.test.evil.test"), bare)
            << QStringList{} << QStringList{};
        // A set or get needs a reply, so these rows expect service-unavailable with the same id,
        // sent back to the sender. Errors and results get no reply.
        QTest::addRow("%s: set from a colleague is refused", r.element)
            << iq(QStringLiteral("set"), QStringLiteral("f3"), colleague, bare)
            << QStringList{QString::fromStdString(serviceUnavailable(colleague.toStdString(), "f3"))} << QStringList{};
        QTest::addRow("%s: set from the service is refused", r.element)
            << iq(QStringLiteral("set"), QStringLiteral("s1"), service, bare)
            << QStringList{QString::fromStdString(serviceUnavailable(kWorkgroupDomain, "s1"))} << QStringList{};
        QTest::addRow("%s: get from the service is refused", r.element)
            << iq(QStringLiteral("get"), QStringLiteral("s2"), service, bare)
            << QStringList{QString::fromStdString(serviceUnavailable(kWorkgroupDomain, "s2"))} << QStringList{};
        // Only the suffix on the namespace is wrong here, which shows that the element name alone
        // isn't enough.
        QTest::addRow("%s: in another namespace it is not recognised", r.element)
            << iq(QStringLiteral("result"), QStringLiteral("n1"), service,
                   QStringLiteral("<%1 xmlns='%2#other'/>").arg(element, QLatin1String(r.xmlns)))
            << QStringList{} << QStringList{};
        // clang-format on
    }
}

void verifyReceivedRow()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    // A new setup for each row keeps calls and pending requests from carrying over.
    ToolsSetup setup;
    verifyReceived(setup.harness, setup.recorder, incoming, answers, calls);
}

} // namespace wgtest

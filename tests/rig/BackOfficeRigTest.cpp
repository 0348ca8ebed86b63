// The back-office stand-in over real HTTP: pages, the version query, a multipart
// upload as the workstation sends it, the download of the stored file, and the demo's
// cooperation-task pages.
#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"
#include "DemoBackOffice.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

class BackOfficeRigTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    QNetworkAccessManager m_manager;

    // Blocks in an event loop for up to five seconds. A timeout is not reported as such: the
    // status is then 0 if no response header came, and the body is whatever has arrived, so the
    // caller's comparison has to catch it.
    QByteArray get(const QString& url, int* status = nullptr)
    {
        QNetworkReply* reply = m_manager.get(QNetworkRequest(QUrl(url)));
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(5000);
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Deletion waits for the event loop, so the reply can still be read on the next line.
        reply->deleteLater();
        return reply->readAll();
    }

    QString url(const char* path) const { return QString::fromStdString(m_office.baseUrl()) + path; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_office.start());
        backoffice::installDemoBackOffice(m_office);
    }

    void pagesAndVersion()
    {
        int status = 0;
        QVERIFY(get(url("/news"), &status).contains("Velmora news"));
        QCOMPARE(status, 200);
        m_office.setVersion("BuildVersion:20270101");
        QCOMPARE(get(url("/version")), QByteArray("BuildVersion:20270101"));
        get(url("/nothing-here"), &status);
        QCOMPARE(status, 404);
        m_office.setStatus("/broken", 500, "down");
        get(url("/broken"), &status);
        QCOMPARE(status, 500);
    }

    void queryIsRecorded()
    {
        get(url("/admin/stats.php?toviname=agent1&wgname=wg1&token=t0k"));
        // The page's own answer is ignored; what counts is that the query string arrives split
        // into parameters.
        const auto r = m_office.waitFor([](const backoffice::HttpRequest& r) { return r.path == "/admin/stats.php"; });
        QVERIFY(r);
        // QCOMPARE wants the same type on both sides, hence the explicit std::string.
        QCOMPARE(r->param("toviname"), std::string("agent1"));
        QCOMPARE(r->param("token"), std::string("t0k"));
    }

    void samePagesOnAForeignPortAndRedirects()
    {
        QVERIFY(m_office.foreignPort() > 0 && m_office.foreignPort() != m_office.port());
        const QString foreign = QString::fromStdString(m_office.foreignBaseUrl());
        QVERIFY(get(foreign + "/admin/statsadmincrmlocation.php?toviname=a").contains("Customer locations"));
        QVERIFY(get(url("/admin/crmcrm.php")).contains("All customers"));
        const auto r = m_office.waitFor(
            [](const backoffice::HttpRequest& r) { return r.path == "/admin/statsadmincrmlocation.php"; });
        QVERIFY(r);
        QCOMPARE(r->port, m_office.foreignPort());
        // The last request made so far is the one for crmcrm.php, sent to the main port. Another
        // request placed before this line would change what back() returns.
        QCOMPARE(m_office.requests().back().port, m_office.port());

        m_office.setRedirect("/moved", "/news");
        QNetworkRequest request(QUrl(url("/moved")));
        // If the manager followed the redirect, the reply would show the status of /news and the
        // 302 and its Location header could not be checked.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_manager.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
        QCOMPARE(reply->rawHeader("Location"), QByteArray("/news"));
        reply->deleteLater();
    }

    void multipartUploadIsStoredAndServed()
    {
        // 28 is the 8 bytes of the PNG signature plus 20 of text. The line breaks and the byte
        // above 0x7f inside the content show whether the upload is kept byte for byte.
        const QByteArray content("\x89PNG\r\n\x1a\nnot really a picture", 28);
        QByteArray body;
        body += "--******\r\n";
        body += "Content-Disposition: form-data; name=\"uploadedfile\"; filename=\"../a picture.png\"\r\n";
        body += "Content-Type: image/png\r\n\r\n";
        body += content;
        // The line break before the closing delimiter belongs to the delimiter, not to the
        // content; if it were stored, the comparisons with content below would fail.
        body += "\r\n--******--\r\n";
        QNetworkRequest request(QUrl(url("/upload/image")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=******");
        QNetworkReply* reply = m_manager.post(request, body);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        const QString stored = QString::fromUtf8(reply->readAll()).trimmed();
        reply->deleteLater();
        QVERIFY2(stored.startsWith(url("/files/")), qPrintable(stored));
        // The name sent climbs out of its directory with "../". The address of the stored file
        // must not contain that, while the recorded upload further down still has the name as
        // sent.
        QVERIFY2(!stored.contains(".."), qPrintable(stored));

        const auto r = m_office.waitFor([](const backoffice::HttpRequest& r) { return r.path == "/upload/image"; });
        QVERIFY(r);
        QCOMPARE(r->uploads.size(), size_t(1));
        QCOMPARE(r->uploads[0].field, std::string("uploadedfile"));
        QCOMPARE(r->uploads[0].fileName, std::string("../a picture.png"));
        QCOMPARE(QByteArray::fromStdString(r->uploads[0].content), content);
        // The answer to the upload is a complete address, so it is fetched as it is, without
        // url().
        QCOMPARE(get(stored), content);
    }

    void weixinUploadAnswersTwoValues()
    {
        // Unlike the picture above, this part has no Content-Type line: the blank line follows the
        // disposition directly.
        QByteArray body =
            "--******\r\nContent-Disposition: form-data; name=\"uploadedfile\"; filename=\"p.jpg\"\r\n\r\n"
            "jpeg\r\n--******--\r\n";
        QNetworkRequest request(QUrl(url("/upload/weixin")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=******");
        QNetworkReply* reply = m_manager.post(request, body);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        const QStringList parts = QString::fromUtf8(reply->readAll()).split("___");
        reply->deleteLater();
        // A failed QCOMPARE leaves the test, so parts[1] is read only when there are two parts.
        QCOMPARE(parts.size(), 2);
        QVERIFY(parts[1].startsWith(url("/files/")));
    }

    // Tasks are listed newest first (those raised in the shift before the earlier ones of
    // nobody's): another's on the cooperator side, the agent's own on its own side, answered ones
    // on the done pages; their texts only as text.
    void taskPagesListRaisedTasks()
    {
        // The second value is who raised the task, empty for nobody, and a filled last value makes
        // it answered. So 105 is another's open task, 106 the agent's own, 107 is answered,
        // task-12 is open on both sides and task-9 is done.
        backoffice::installDemoTaskPages(m_office, "agent1",
                                         {{"task-9", "", "138", "fee complain", "settle account", "answer now",
                                           "2026-12-15 18:00:00", "earlier", "Refund issued"},
                                          {"task-12", "", "138", "fee complain", "settle account", "answer now",
                                           "2026-12-17 18:00:00", "earlier", ""},
                                          {"105", "agent2", "138", "资费投诉", "结算", "立即回复",
                                           "2027-01-01 10:00:00", "It's <b>late</b> & \"odd\"", ""},
                                          {"106", "agent1", "139", "business consult", "operation", "answer after",
                                           "2027-01-01 11:00:00", "mine", ""},
                                          {"107", "agent2", "140", "fee complain", "settle account", "answer now",
                                           "2027-01-01 12:00:00", "answered one", "done it"}});
        const QString undone = QString::fromUtf8(get(url("/admin/cooperationtaskundone.php")));
        QVERIFY(undone.contains("资费投诉"));
        // indexOf gives -1 for a missing text, which would pass as "before", so presence is
        // checked first. The angle brackets match a whole element text, not digits inside a longer
        // one.
        QVERIFY(undone.indexOf(">105<") >= 0 && undone.indexOf(">105<") < undone.indexOf(">task-12<"));
        QVERIFY(!undone.contains(">106<") && !undone.contains(">107<"));
        QVERIFY(undone.contains("It&#39;s &lt;b&gt;late&lt;/b&gt; &amp; &quot;odd&quot;"));
        // Looks for the raw forms as well, since a page could hold the escaped text and still
        // repeat it unescaped elsewhere.
        QVERIFY(!undone.contains("<b>late") && !undone.contains("It's"));
        const QString mine = QString::fromUtf8(get(url("/admin/mycooperationtaskundone.php")));
        QVERIFY(mine.indexOf(">106<") >= 0 && mine.indexOf(">106<") < mine.indexOf(">task-12<"));
        QVERIFY(!mine.contains(">105<"));
        const QString done = QString::fromUtf8(get(url("/admin/cooperationtaskdone.php")));
        QVERIFY(done.contains(">107<") && done.contains("done it") && done.contains(">task-9<"));
        QVERIFY(!done.contains(">105<"));
    }

    void cleanupTestCase() { m_office.stop(); }
};

QTEST_GUILESS_MAIN(BackOfficeRigTest)
#include "BackOfficeRigTest.moc"

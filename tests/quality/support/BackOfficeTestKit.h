#pragma once
// What the tests of the back-office pages share besides the test kit (on its fake hub a login
// makes the workgroup identity known): the back-office stand-in with the
// demo's pages under "/admin/", and waits on the stand-in's record that keep the event
// loop running (web views load in the GUI thread).

#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "Screenshots.h"

#include "storage/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QWebView>
#include <QtTest>

#include <functional>
#include <string>

namespace backofficetest {

using backoffice::HttpRequest;
using RequestMatch = std::function<bool(const HttpRequest&)>;

// Requests of the back office's own port (not the foreign one) for "/admin/<page>.php".
inline RequestMatch pageRequest(const backoffice::BackOfficeStandIn& office, const std::string& page)
{
    const int port = office.port();
    return [port, page](const HttpRequest& r) { return r.port == port && r.path == "/admin/" + page + ".php"; };
}

inline int countRequests(const backoffice::BackOfficeStandIn& office, const RequestMatch& match)
{
    int count = 0;
    for (const HttpRequest& r : office.requests())
        count += match(r) ? 1 : 0;
    return count;
}

// The names of the pages ("/admin/<name>.php") that the back office's own port served
// after request `after`, in the order they arrived.
inline QStringList pagesLoadedAfter(const backoffice::BackOfficeStandIn& office, long after)
{
    QStringList pages;
    for (const HttpRequest& r : office.requests()) {
        const QString path = QString::fromStdString(r.path);
        if (r.sequence > after && r.port == office.port() && path.startsWith(QLatin1String("/admin/")) &&
            path.endsWith(QLatin1String(".php")))
            pages << path.mid(7, path.size() - 11);
    }
    return pages;
}

// Waits (event loop running) until `count` requests match; true when they did in time.
inline bool waitForRequests(const backoffice::BackOfficeStandIn& office, const RequestMatch& match, int count = 1,
                            int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (countRequests(office, match) < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The requests a burst of loads made: waits for the expected ones, then a little longer
// so that a load too many would show. The web engine's loads keep no order with anything a test
// could wait for, so no marker can stand in for the pause; it can only miss a late load, never fail.
inline void settle(int ms = 400)
{
    QTest::qWait(ms);
}

// Signing in: the test kit's.
using testkit::logIn;

// Points "adminpcbaseeurl" (and the data address) at the stand-in's "/admin/".
inline bool useBackOffice(const backoffice::BackOfficeStandIn& office)
{
    const QString base = QString::fromStdString(office.baseUrl());
    return writeConfigValue(userIniPath(), QStringLiteral("adminpcbaseeurl"), base + QStringLiteral("/admin/")) &&
        writeConfigValue(userIniPath(), QStringLiteral("adminpcbasedataurl"), base + QStringLiteral("/admin/data/"));
}

// Waits until the view has finished loading what it shows (its title set by the page).
inline bool waitForTitle(QWebView* view, const QString& part, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!view || !view->title().contains(part)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The tests build their widgets in English (`useLanguage("en")`) unless they install
// `ChineseTexts`.
using testsupport::artifactFolder;
using testsupport::ChineseTexts;
using testsupport::useApplicationStyleSheet;
using testsupport::useLanguage;

} // namespace backofficetest

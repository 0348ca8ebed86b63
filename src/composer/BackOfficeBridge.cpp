/*
 * Lets the script of a web frame call the public slots of a bridge subclass. When the frame's
 * window object is cleared, `populate` checks the origin, adds the QObject under a random name and
 * runs a generated script that replaces it with a frozen object of plain functions. A call from
 * the page then reaches a subclass slot, for which `accept` and `openExport` are the helpers. The
 * frame has to be bound first: without one, `populate` does nothing and `accept` refuses. The
 * opener of exported addresses is shared by all bridges.
 */
#include "BackOfficeBridge.h"

#include "composer/BackOfficeAddress.h"
#include "composer/BackOfficeLogging.h"
#include "composer/BackOfficeOrigin.h"
#include "storage/Settings.h"

#include <QDesktopServices>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QUrl>
#include <QWebFrame>
#include <QWebSecurityOrigin>

namespace {

BackOfficeBridge::UrlOpener& urlOpener()
{
    // Made at the first call, so `setUrlOpener` works however early it runs. The reference
    // returned lets it replace the opener for existing bridges too.
    static BackOfficeBridge::UrlOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

BackOfficeBridge::BackOfficeBridge(QObject* parent) : QObject(parent) { }

void BackOfficeBridge::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void BackOfficeBridge::attach(QWebFrame* frame)
{
    bindFrame(frame);
    // A second call for the same frame would connect twice. The second wrapper script would then
    // fail at defineProperty, because the first has made the property non-configurable.
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, [this] { populate(); });
}

void BackOfficeBridge::bindFrame(QWebFrame* frame)
{
    m_frame = frame;
}

QStringList BackOfficeBridge::methodSignatures() const
{
    QStringList signatures;
    const QMetaObject* meta = metaObject();
    // Method indexes run from base class to subclass, so starting at this class's own count skips
    // the slots of QObject and of the bridge base.
    for (int i = BackOfficeBridge::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
            signatures << QString::fromLatin1(method.methodSignature());
    }
    return signatures;
}

bool BackOfficeBridge::isFrameOnOrigin() const
{
    if (!m_frame)
        return false;
    const BackOfficeOrigin origin = BackOfficeOrigin::configured();
    const QWebSecurityOrigin document = m_frame->securityOrigin();
    // Address and security origin can differ: an about:blank document may inherit the origin of
    // the document that opened it, but its address has no host and fails the first test.
    return origin.contains(m_frame->url()) && origin.contains(document.scheme(), document.host(), document.port());
}

void BackOfficeBridge::populate()
{
    if (!m_frame)
        return;
    if (!isFrameOnOrigin()) {
        qCDebug(backOffice) << "no script bridge for a document outside the back office:" << m_frame->url().host()
                            << m_frame->url().port();
        return;
    }
    // The object goes in under a name the page cannot guess, is wrapped, and is removed
    // again before any script of the document runs.
    const QString hiddenName =
        QStringLiteral("__bridge_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    m_frame->addToJavaScriptWindowObject(hiddenName, this);
    const QVariant removed = m_frame->evaluateJavaScript(wrapperScript(hiddenName));
    // A script that throws yields no "ok" either, so that failure is logged here too, possibly
    // with an empty text.
    if (removed.toString() != QLatin1String("ok"))
        qCWarning(backOffice) << "script bridge not set up:" << removed.toString();
}

QString BackOfficeBridge::wrapperScript(const QString& hiddenName) const
{
    QString functions;
    const QMetaObject* meta = metaObject();
    for (int i = BackOfficeBridge::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public)
            continue;
        QStringList parameters, arguments;
        for (int p = 0; p < method.parameterCount(); ++p) {
            // A slot `open(QString,QString)` becomes `api.open = function (a0,a1) {
            // real.open(text(a0),text(a1)); };`. The function returns nothing to the page. Slots
            // need distinct names, since a later assignment to `api.open` replaces the earlier
            // one.
            parameters << QStringLiteral("a%1").arg(p);
            arguments << QStringLiteral("text(a%1)").arg(p);
        }
        const QString name = QString::fromLatin1(method.name());
        functions += QStringLiteral("api.%1 = function (%2) { real.%1(%3); };\n")
                         .arg(name, parameters.join(QLatin1Char(',')), arguments.join(QLatin1Char(',')));
    }
    // After the delete, `real` lives only in the closure of the generated functions. `text` turns
    // null and undefined into '' and 5 into '5'. The three values are filled in by one `arg` call,
    // so a percent sign inside `functions` is not taken for a place marker.
    return QStringLiteral("(function () {\n"
                          "'use strict';\n"
                          "var real = window.%1;\n"
                          "delete window.%1;\n"
                          "if (typeof window.%1 !== 'undefined') return 'hidden object left';\n"
                          "var text = function (v) { return typeof v === 'string' ? v : "
                          "(v === undefined || v === null ? '' : '' + v); };\n"
                          "var api = {};\n"
                          "%2"
                          "Object.freeze(api);\n"
                          "Object.defineProperty(window, '%3', "
                          "{value: api, writable: false, configurable: false, enumerable: true});\n"
                          "return 'ok';\n"
                          "})()")
        .arg(hiddenName, functions, scriptName());
}

bool BackOfficeBridge::accept(const char* method, const std::vector<BridgeArgument>& arguments) const
{
    if (!isFrameOnOrigin()) {
        qCDebug(backOffice) << "bridge call refused, the document is not the back office's:" << method;
        return false;
    }
    int index = 0;
    // Stops at the first invalid argument and logs its position, counted from 0, rather than its
    // value. An empty list passes.
    for (const BridgeArgument& argument : arguments) {
        if (!argument.isValid()) {
            qCDebug(backOffice) << "bridge call refused, argument" << index << "is not valid:" << method;
            return false;
        }
        ++index;
    }
    return true;
}

void BackOfficeBridge::openExport(const QString& relative) const
{
    // Only the address is checked here, not the frame's origin, so a slot has to call `accept`
    // before this.
    const QUrl url = backOfficeExportUrl(adminBaseDataUrl(), relative);
    if (!url.isValid()) {
        qCDebug(backOffice) << "export refused: the address leaves the back office's data address";
        return;
    }
    urlOpener()(url);
}

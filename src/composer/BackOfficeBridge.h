#pragma once

#include "composer/BridgeArgument.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWebFrame>

#include <functional>
#include <vector>

class QUrl;

// The script bridge "queryAgentWidget": the one door through which a back-office page
// calls the workstation. Each view whose pages call the workstation has its own
// bridge (a subclass per page widget), bound to the view's main frame.
//
// - The methods a page may call are the public slots that the subclass declares, and
//   nothing else: the page gets a frozen plain script object holding one function per
//   such slot, which passes its arguments on as text. The bridge object itself (with
//   the QObject's own slots, signals and properties, such as deleteLater) is never
//   reachable from the page.
// - The object is added to a document only when the frame's new document comes from
//   the back office's origin ("adminpcbaseeurl"); frames inside the page never get it.
// - Each method checks again that the frame's document is on that origin, then checks
//   its arguments (`accept`); a refused call does nothing but leave one debug line
//   (category "velmora.backoffice") naming the method.
// - A subclass's slot, once accepted, emits a signal of the same parameters (the page
//   widget connects it to what opens its window) or does its work itself.
class BackOfficeBridge : public QObject {
    Q_OBJECT

public:
    // The name under which pages find the bridge.
    static QString scriptName() { return QStringLiteral("queryAgentWidget"); }

    // Binds the bridge to `frame`: from now on each new document of the frame that comes
    // from the back office's origin gets the script object. Call once.
    void attach(QWebFrame* frame);
    // Binds the bridge to `frame` without watching it: the owner calls `populate` at each
    // javaScriptWindowObjectCleared of the frame. Call once, instead of `attach`.
    void bindFrame(QWebFrame* frame);
    // Gives the frame's new document the script object, when the document comes from the
    // back office's origin.
    void populate();
    QWebFrame* frame() const { return m_frame; }

    // The methods pages may call, in declaration order ("name(QString,QString)").
    QStringList methodSignatures() const;

    // Where exported addresses are opened: the desktop browser, or a test's opener.
    using UrlOpener = std::function<void(const QUrl&)>;
    static void setUrlOpener(UrlOpener opener);

protected:
    explicit BackOfficeBridge(QObject* parent = nullptr);

    // Whether a call of `method` may go on: the frame's document is on the back office's
    // origin and every argument is valid. Logs a refusal.
    bool accept(const char* method, const std::vector<BridgeArgument>& arguments) const;
    // The export of a page's records: opens the data base address ("adminpcbasedataurl")
    // followed by `relative` in the desktop browser when `backOfficeExportUrl` accepts it.
    void openExport(const QString& relative) const;

private:
    bool isFrameOnOrigin() const;
    QString wrapperScript(const QString& hiddenName) const;

    QPointer<QWebFrame> m_frame;
};

#pragma once
// What the transcript tests read from a transcript page (the bubbles and time lines as the page
// shows them) and the pictures they serve from the back-office stand-in.

#include "Screenshots.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace transcripttest {

struct Bubble {
    bool right = false;
    QString text; // as the page shows it
    QString html;
};

// A transcript view's own page() makes its page with the document it keeps; QWebView's would
// make a plain empty page, so the probes take the view as its own type.
template <class View>
QList<Bubble> bubbles(View& view)
{
    QList<Bubble> found;
    for (const QWebElement& element :
         view.page()->mainFrame()->findAllElements(QStringLiteral("p.triangle-left, p.triangle-right")).toList())
        found << Bubble{element.hasClass(QStringLiteral("triangle-right")), element.toPlainText(),
                        element.toInnerXml()};
    return found;
}

template <class View>
QStringList timeLines(View& view)
{
    QStringList times;
    for (const QWebElement& element :
         view.page()->mainFrame()->findAllElements(QStringLiteral("p.triangle-time")).toList())
        times << element.toPlainText();
    return times;
}

inline QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using testsupport::artifactFolder;

} // namespace transcripttest

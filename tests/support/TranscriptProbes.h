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

inline QList<Bubble> bubbles(QWebView& view)
{
    QList<Bubble> found;
    for (const QWebElement& element :
         view.page()->mainFrame()->findAllElements(QStringLiteral("p.triangle-left, p.triangle-right")).toList())
        found << Bubble{element.hasClass(QStringLiteral("triangle-right")), element.toPlainText(),
                        element.toInnerXml()};
    return found;
}

inline QStringList timeLines(QWebView& view)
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

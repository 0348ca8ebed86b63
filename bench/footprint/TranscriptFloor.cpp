// The floor of the workstation with its first chat open: a plain top-level window of the main
// window's size at start (the work area of its screen, frameless), holding one QtWebKit view that
// shows a static transcript page (a few dozen chat bubbles of plain HTML, no network, no script,
// no pictures), drawn as the workstation draws (GL integration off unless the environment says
// otherwise, raster windows). Once the page has loaded and the view has painted it, it prints its
// resident memory (VmRSS of /proc/self/status) as
//   transcript floor painted: VmRSS <kB> kB
// and stays up until it is ended. The footprint run starts it beside the workstation.
#include "ResidentMemory.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebSettings>
#include <QWebView>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kBubbles = 40;

// The transcript: alternating visitor and agent bubbles with a name, a time and a line or two.
QString transcriptPage()
{
    QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
        "body{margin:0;padding:8px;font-family:sans-serif;font-size:13px;background:#f5f6f8;}"
        ".row{overflow:hidden;margin:6px 0;}"
        ".who{color:#888;font-size:11px;margin:0 10px 2px 10px;}"
        ".bubble{display:inline-block;max-width:60%;padding:7px 10px;border-radius:8px;line-height:1.4;}"
        ".visitor{float:left;} .visitor .bubble{background:#fff;border:1px solid #dde;}"
        ".agent{float:right;text-align:right;} .agent .bubble{background:#cfe7ff;text-align:left;}"
        "</style></head><body>"
        "<div class=\"row\" style=\"text-align:center;color:#999;font-size:11px\">Visitor 1 joined the chat</div>");
    for (int i = 0; i < kBubbles; ++i) {
        const bool visitor = i % 2 == 0;
        const QString time = QStringLiteral("10:%1:%2").arg(i / 4, 2, 10, QLatin1Char('0')).arg(i * 7 % 60, 2, 10,
                                                                                               QLatin1Char('0'));
        const QString text = visitor
            ? QStringLiteral("Hello, I ordered a kettle last week (order %1) and it has not arrived yet. "
                             "Could you tell me where it is?")
                  .arg(48210 + i)
            : QStringLiteral("Thank you for waiting. I am looking at order %1 now: it left our warehouse "
                             "on Tuesday and should reach you within two working days.")
                  .arg(48210 + i - 1);
        html += QStringLiteral("<div class=\"row %1\"><div class=\"who\">%2 %3</div><div class=\"bubble\">%4</div></div>")
                    .arg(visitor ? QStringLiteral("visitor") : QStringLiteral("agent"),
                         visitor ? QStringLiteral("Visitor 1") : QStringLiteral("agent1"), time, text);
    }
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication application(argc, argv);
    QWebSettings::globalSettings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("transcript floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QWebView(&window);
    layout->addWidget(view);
    window.setGeometry(window.screen()->availableGeometry());

    // Read once the page has loaded and the window is on the display: the view painted in full
    // (repaint paints and flushes at once), then its memory.
    bool loaded = false;
    QTimer exposed;
    const auto report = [&] {
        if (!loaded || !window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        exposed.stop();
        view->repaint();
        std::printf("transcript floor painted: VmRSS %lld kB\n", residentKb());
        std::fflush(stdout);
    };
    QObject::connect(view, &QWebView::loadFinished, view, [&](bool) {
        loaded = true;
        report();
    });
    // The window's first expose is not a signal of QWidget; it is looked for every 20 ms until then.
    QObject::connect(&exposed, &QTimer::timeout, &exposed, report);
    exposed.start(20);
    view->setHtml(transcriptPage());
    window.show();
    return application.exec();
}

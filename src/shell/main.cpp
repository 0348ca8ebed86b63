// The workstation's entry: the application object (which builds every
// long-lived window through the shell's parts), the toolkit's own Chinese
// texts, the login dialog, and the event loop.
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/ShellParts.h"
#include "shell/StartupProbe.h"

#include <QTranslator>

int main(int argc, char* argv[])
{
    ShellParts parts;
    SingleApplication app(argc, argv, parts);
    QTranslator toolkitTranslator;
    toolkitTranslator.load(QStringLiteral(":/qm/qt_zh_CN"));
    app.installTranslator(&toolkitTranslator);
    app.showLoginDialog();
    quitWhenShownIfAsked(parts.loginDialog());
    return app.exec();
}

#include <QApplication>
#include <QLabel>
#include <QSettings>

// Until the login dialog lands, the program shows which server it is set up for.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QSettings settings(QStringLiteral("./user.ini"), QSettings::IniFormat);
    const QString domain = settings.value(QStringLiteral("config/glooxdomain")).toString();
    QLabel label(domain.isEmpty() ? QStringLiteral("Velmora: no server configured")
                                  : QStringLiteral("Velmora: server %1").arg(domain));
    label.setMinimumSize(360, 120);
    label.setAlignment(Qt::AlignCenter);
    label.show();
    return app.exec();
}

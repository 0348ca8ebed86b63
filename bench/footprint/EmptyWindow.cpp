// The floor of the start-up runs: an empty Qt widget window, nothing else, that stays up until
// it is ended. The footprint run starts it as it starts the two programs.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(400, 300);
    window.show();
    return application.exec();
}

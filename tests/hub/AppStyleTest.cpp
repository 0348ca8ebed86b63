// The application style's tab widths: at least 64 pixels, at most 164, wider in the pages whose
// tab texts are longer.
#include "hub/AppStyle.h"

#include <QApplication>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

// Stand-ins named as the pages that widen their tabs: the style finds them by class name.
class ChatCRMWidget : public QWidget {
    Q_OBJECT
};
class ChatKnowledgeBaseHumanView : public QWidget {
    Q_OBJECT
};
class ChatKnowledgeBaseTabBar : public QTabBar {
    Q_OBJECT
};

namespace {

const QString kShort = QStringLiteral("a");
const QString kLong = QStringLiteral("a tab text far longer than any tab should be drawn at all, by far");

int tabWidth(QTabBar* bar, QWidget* page, QStyle* style, const QString& text)
{
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    bar->setStyle(style);
    bar->setExpanding(false); // tabs as wide as they ask, not stretched to the bar
    bar->addTab(text);
    return bar->tabRect(0).width();
}

} // namespace

class AppStyleTest : public QObject {
    Q_OBJECT

private slots:
    void tabWidthsAreBoundedByTheirPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("short") << "QWidget" << "QTabBar" << kShort << 64;
        QTest::newRow("long") << "QWidget" << "QTabBar" << kLong << 164;
        QTest::newRow("long, knowledge base's tab bar") << "QWidget" << "ChatKnowledgeBaseTabBar" << kLong << 240;
        QTest::newRow("long, in the knowledge base's view") << "ChatKnowledgeBaseHumanView" << "QTabBar" << kLong << 240;
        QTest::newRow("long, in a back-office page") << "ChatCRMWidget" << "QTabBar" << kLong << 320;
        QTest::newRow("long, knowledge base's in a back-office page")
            << "ChatCRMWidget" << "ChatKnowledgeBaseTabBar" << kLong << 320;
        QTest::newRow("short, in a back-office page") << "ChatCRMWidget" << "QTabBar" << kShort << 64;
    }

    void tabWidthsAreBoundedByTheirPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, bar);
        QFETCH(QString, text);
        QFETCH(int, width);
        std::unique_ptr<QWidget> pageWidget(page == QLatin1String("ChatCRMWidget") ? new ChatCRMWidget
                                            : page == QLatin1String("QWidget")     ? new QWidget
                                                                                   : new ChatKnowledgeBaseHumanView);
        QTabBar* tabBar = bar == QLatin1String("QTabBar") ? new QTabBar : new ChatKnowledgeBaseTabBar;
        AppStyle style;
        QCOMPARE(tabWidth(tabBar, pageWidget.get(), &style, text), width);
    }

    void theBoundsChangeWhatThePlatformStyleWouldDraw()
    {
        // Without them the long text's tab is wider than any bound, and the short one narrower.
        QProxyStyle platform;
        QWidget first;
        QVERIFY(tabWidth(new QTabBar, &first, &platform, kLong) > 320);
        QWidget second;
        QVERIFY(tabWidth(new QTabBar, &second, &platform, kShort) < 64);
    }
};

QTEST_MAIN(AppStyleTest)
#include "AppStyleTest.moc"

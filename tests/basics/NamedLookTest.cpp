// The named looks: the sheet's rules filed by name, drawn on the named widgets alone.
#include "basics/NamedLook.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The button drawn by its style as it stands; hovered, as when the pointer is over it.
QColor centreOf(QPushButton& button, bool hovered)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent, a style that paints nothing gives a colour that matches none of
    // the expected faces.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.initFrom(&button);
    // initFrom() knows only what any widget has, such as being enabled, so the checked state has
    // to be added by hand.
    if (button.isChecked())
        option.state |= QStyle::State_On;
    // Setting the flag stands in for the pointer, which need not be moved over the button.
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    painter.end();
    // The tested buttons have no text, so the centre, (40, 12) at 80 by 25, shows the plain face
    // and not a letter.
    return QColor(image.pixel(button.width() / 2, button.height() / 2));
}

} // namespace

class NamedLookTest : public QObject {
    Q_OBJECT

private slots:
    // Looks at the rule text alone, without a widget: a name gets all of its rules, with their
    // states, and none of another name's.
    void rulesAreFiledByTheNameTheirSelectorNames()
    {
        const QString green = namedLookRules(QStringLiteral("loginGreenButton"));
        for (const char* selector : {"QPushButton#loginGreenButton {", "QPushButton#loginGreenButton:hover {",
                                     "QPushButton#loginGreenButton:disabled {"})
            QVERIFY2(green.contains(QLatin1String(selector)), selector);
        QVERIFY(!green.contains(QLatin1String("switchButton")));
        QVERIFY(!green.contains(QLatin1String("/*")));
        // A rule with two selectors is filed under its name with both of them, each whole.
        const QString waiting = namedLookRules(QStringLiteral("waitingButton"));
        QVERIFY(waiting.contains(QLatin1String("QPushButton#waitingButton:hover {")));
        QVERIFY(waiting.contains(QLatin1String("QPushButton#waitingButton:checked {")));
        // Equal counts of braces show that no rule was cut in the middle.
        QCOMPARE(waiting.count(QLatin1Char('{')), waiting.count(QLatin1Char('}')));
        // A name that is a prefix of another gets only its own rules.
        QVERIFY(!namedLookRules(QStringLiteral("switchButton")).contains(QLatin1String("switchChatButton")));
        // A name the sheet does not mention gives empty text and not an error.
        QVERIFY(namedLookRules(QStringLiteral("someOtherButton")).isEmpty());
    }

    void theNamedButtonIsDrawnInItsLook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("face");
        QTest::newRow("green") << "loginGreenButton" << "" << QColor(110, 190, 10);
        QTest::newRow("green, hovered") << "loginGreenButton" << "hover" << QColor(140, 220, 35);
        // Being off has a face of its own, so a missed :disabled rule would show as the green of
        // the first row.
        QTest::newRow("green, off") << "loginGreenButton" << "disabled" << QColor(214, 218, 222);
        QTest::newRow("switch") << "switchButton" << "" << QColor(22, 140, 204);
        QTest::newRow("switch, checked") << "switchButton" << "checked" << QColor(52, 170, 230);
        QTest::newRow("waiting, checked") << "waitingButton" << "checked" << QColor(244, 244, 233);
        QTest::newRow("banner close, hovered") << "bannerCloseButton" << "hover" << QColor(232, 72, 72);
    }

    void theNamedButtonIsDrawnInItsLook()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(QColor, face);
        QPushButton button;
        setNamedLook(&button, name);
        QCOMPARE(button.objectName(), name);
        // Must come before setChecked(), which has no effect on a button that is not checkable.
        button.setCheckable(state == QLatin1String("checked"));
        button.setChecked(state == QLatin1String("checked"));
        button.setEnabled(state != QLatin1String("disabled"));
        button.resize(80, 25);
        // The button is never shown, and a style sheet is otherwise applied only when the widget
        // is polished for showing.
        button.ensurePolished();
        QCOMPARE(centreOf(button, state == QLatin1String("hover")), face);
    }

    void onlyTheNamedWidgetsGoThroughASheet()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* named = new QPushButton(QStringLiteral("send"));
        auto* plain = new QPushButton(QStringLiteral("cancel"));
        auto* unstyledName = new QPushButton(QStringLiteral("emotion"));
        setNamedLook(named, QStringLiteral("loginGreenButton"));
        setNamedLook(unstyledName, QStringLiteral("emotionButton"));
        // Adding to the layout makes page the parent, so findChildren() below reaches the three
        // buttons and page deletes them.
        layout->addWidget(named);
        layout->addWidget(plain);
        layout->addWidget(unstyledName);
        page.ensurePolished();
        for (QWidget* widget : page.findChildren<QWidget*>())
            widget->ensurePolished();
        // With a sheet on the application, every widget would go through the style sheet engine.
        QVERIFY(qApp->styleSheet().isEmpty());
        // Qt gives a widget with its own sheet a separate style object, so comparing the pointers
        // tells which widgets go through one.
        QVERIFY(named->style() != qApp->style());
        QCOMPARE(plain->style(), qApp->style());
        // A name without rules is still set as the object name, but no sheet is attached, so the
        // button keeps the application's style like the unnamed one.
        QCOMPARE(unstyledName->style(), qApp->style());
        QCOMPARE(unstyledName->objectName(), QStringLiteral("emotionButton"));
        QVERIFY(unstyledName->styleSheet().isEmpty());
        // A sheet on the page would also be passed down to its children, so the page has to stay
        // without one.
        QCOMPARE(page.style(), qApp->style());
    }
};

QTEST_MAIN(NamedLookTest)
#include "NamedLookTest.moc"

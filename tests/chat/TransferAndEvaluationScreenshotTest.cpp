// Pictures of the transfer dialog, the transfer invitation pop-up, the evaluation dialogs, the
// session-subject administration and the unevaluated sessions, in English and Chinese, saved
// under the test artifacts ("chat/"); a check that the Chinese texts reach the widgets; and the
// panes' confirmations placed over the window they belong to.
#include "FakeHub.h"
#include "LogIn.h"
#include "Screenshots.h"

#include "basics/ChatsessionSubjectTreeView.h"
#include "chat/ChatEvaluateDialog.h"
#include "chat/ChatEvaluateDialog2.h"
#include "chat/ChatTransferDialog.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/SettingsChatSessionSubjectAddDialog.h"
#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "chat/UnreadMessageDialog.h"
#include "chat/UnreadMessageEvaluateDialog.h"
#include "chat/UnreadMessageTabWidget.h"
#include "chat/UnreadMessageUnEvalListWidget.h"
#include "shell/ApplicationShellHub.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

using namespace testkit;

// No service is involved: whatever it would send is emitted as a signal of app() or passed
// straight to a widget. Each data row builds its own widgets, so rows do not depend on one
// another.
class TransferAndEvaluationScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogs_data();
    void dialogs();
    void confirmationsCentredOnTheirWindow_data();
    void confirmationsCentredOnTheirWindow();

private:
    // Set once in initTestCase() and read by both tests. It is used without a trailing slash; the
    // file names add their own.
    QString m_artifacts;
};

void TransferAndEvaluationScreenshotTest::initTestCase()
{
    QVERIFY(testsupport::useApplicationStyleSheet());
    m_artifacts = testsupport::artifactFolder("chat");
    QVERIFY(stayLoggedIn());
}

// The last two columns hold button labels in the row's language. dialogs() looks the buttons up by
// these texts, so a translation that does not reach the widgets fails the test and does not just
// show in a picture.
void TransferAndEvaluationScreenshotTest::dialogs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("visitor");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("transferText");
    QTest::addColumn<QString>("addCategoryText");
    // clang-format off
    QTest::newRow("en") << "en" << "Ann" << "Ann asks about a refund for order 1042." << "transfer chat" << "add category";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("小明") << QString::fromUtf8("小明想问订单1042的退款。") << QString::fromUtf8("转移会话") << QString::fromUtf8("添加分类");
    // clang-format on
}

void TransferAndEvaluationScreenshotTest::dialogs()
{
    QFETCH(QString, language);
    QFETCH(QString, visitor);
    QFETCH(QString, message);
    QFETCH(QString, transferText);
    QFETCH(QString, addCategoryText);
    // Comes before any widget is built, so that texts fetched in constructors are already in the
    // row's language.
    useLanguage(language);
    // Names the file after the picture and the language, such as transfer-dialog-zh.png. A failed
    // check in here leaves the lambda alone; the test is marked as failed and goes on to the next
    // picture.
    auto save = [&](QWidget* widget, const char* name) {
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QVERIFY(widget->grab().save(QString("%1/%2-%3.png").arg(m_artifacts, QLatin1String(name), language)));
    };
    auto findButton = [](QWidget& widget, const QString& text) {
        for (QPushButton* button : widget.findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        // The cast gives both return statements the type QPushButton*; with a bare nullptr the
        // lambda's return type could not be deduced.
        return static_cast<QPushButton*>(nullptr);
    };
    const bool zh = language == "zh";
    // Four fields split at '|' and handed to signalWorkgroupRoster in order, with an empty
    // argument before the last. No field may contain a '|' itself.
    const QStringList colleagues = {"agent2@xmpp.test|online|" + QString(zh ? "李娜" : "Li Na") + "|0",
                                    "agent3@xmpp.test|online|" + QString(zh ? "王伟" : "Wang Wei") + "|1",
                                    "agent4@xmpp.test|away|" + QString(zh ? "张敏" : "Zhang Min") + "|0"};
    // Each entry is id, parent id and name, with parent 0 for the top level. "4:3:Late parcel"
    // hangs below 3, Delivery, which hangs below 1, Orders. Parents stand before their children,
    // and names must not contain a colon, because the entries are split at it.
    const QStringList subjects = {
        "1:0:" + QString(zh ? "订单" : "Orders"),          "3:1:" + QString(zh ? "配送" : "Delivery"),
        "4:3:" + QString(zh ? "包裹延误" : "Late parcel"), "5:3:" + QString(zh ? "地址错误" : "Wrong address"),
        "2:0:" + QString(zh ? "账户" : "Accounts"),        "6:2:" + QString(zh ? "密码重置" : "Password reset"),
    };
    {
        // The dialog has to exist before the roster is emitted, since a signal reaches only
        // objects that are already connected. The block ends its life before the next picture, so
        // signals emitted later do not reach it.
        ChatTransferDialog dialog;
        for (const QString& colleague : colleagues) {
            const QStringList f = colleague.split('|');
            emit app().signalWorkgroupRoster(f[0], f[1], f[2], QString(), f[3], "wg1", zh ? "售后" : "Support");
        }
        // Lets queued deliveries run before the dialog is filled and shown.
        QCoreApplication::processEvents();
        dialog.setChat("v1@xmpp.test/web", visitor, "S1");
        dialog.findChild<QTextEdit*>()->setPlainText(message);
        dialog.show();
        auto* view = dialog.findChild<QTableView*>();
        // selectRow() changes the selection but does not emit clicked(), so the signal is emitted
        // by hand to make the dialog take the row as the chosen colleague.
        view->selectRow(0);
        emit view->clicked(dialog.rosterModel()->index(0, 1));
        QVERIFY(findButton(dialog, transferText));
        save(&dialog, "transfer-dialog");
    }
    {
        // Created in the order of their dependence: the hub uses the parts and the pop-up uses the
        // hub, so they are destroyed in the opposite order.
        ShellParts parts;
        ApplicationShellHub hub(app(), parts);
        NotificationWindow popUp(hub);
        popUp.showInvitationButtons();
        popUp.setTransferInvitation("v1@xmpp.test/web", visitor, "agent2@xmpp.test/pc", message, "S1", "wg1");
        popUp.showAndShake();
        save(&popUp, "transfer-invitation");
    }
    {
        ChatEvaluateDialog dialog;
        dialog.setVisitor("v1@xmpp.test/web", visitor);
        emit app().signalChatSessionSubjectQueryResults("1", "0", zh ? "订单" : "Orders");
        QCoreApplication::processEvents();
        dialog.findChild<QTextEdit*>()->setPlainText(message);
        dialog.resize(560, 320);
        dialog.show();
        save(&dialog, "evaluate-dialog");
    }
    {
        ChatUnEvaluatedDialog dialog;
        // The first two messages share session S1 and the third belongs to S2, so three messages
        // stand for two sessions.
        dialog.slotMessageWithIdReceived("v1@xmpp.test/web", "S1", visitor, message, velmora::MessageKind::Ordinary);
        dialog.slotMessageWithIdReceived("v1@xmpp.test/web", "S1", visitor, zh ? "谢谢" : "Thanks", velmora::MessageKind::Ordinary);
        dialog.slotMessageWithIdReceived("v2@xmpp.test/android", "S2", zh ? "大卫" : "David", zh ? "你好" : "Hello", velmora::MessageKind::Ordinary);
        dialog.show();
        save(&dialog, "unevaluated-dialog");
        // Obtained before the subjects are emitted, so that it is there to receive them.
        ChatEvaluateDialog2* evaluate = dialog.evaluateDialog();
        for (const QString& subject : subjects) {
            const QStringList f = subject.split(':');
            emit app().signalChatSessionSubjectQueryResults(f[0], f[1], f[2]);
        }
        evaluate->resize(620, 520);
        // The session is opened first and the messages follow under the same id, S1, as an answer
        // to the dialog's query would.
        evaluate->openForSession("S1", "v1@xmpp.test/web", visitor);
        emit app().signalHistoryChatSessionMsg("S1", "2026-12-15 09:00:00", "v1@xmpp.test", message);
        emit app().signalHistoryChatSessionMsg("S1", "2026-12-15 09:00:30", "agent1",
                                               zh ? "请稍等，我查一下。" : "One moment, I will look it up.");
        QCoreApplication::processEvents();
        save(evaluate, "evaluate-session-dialog");
    }
    {
        UnreadMessageDialog dialog;
        dialog.resize(420, 520);
        UnreadMessageUnEvalListWidget* list = dialog.tabWidget()->unevaluatedList();
        // Sent through app() and not to the list directly, so the picture also depends on the list
        // being connected to the signal.
        emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", visitor, message, velmora::MessageKind::Ordinary);
        emit app().signalMessageWithIdReceived("v2@xmpp.test/android", "S2", zh ? "大卫" : "David",
                                               zh ? "你好" : "Hello", velmora::MessageKind::Ordinary);
        QCoreApplication::processEvents();
        dialog.show();
        save(&dialog, "message-dialog");
        list->evaluateDialog()->openForVisitor("S1", "v1@xmpp.test/web", visitor);
        save(list->evaluateDialog(), "message-evaluate-dialog");
        list->evaluateDialog()->close();
    }
    {
        SettingsChatSessionSubjectAdminWidget page;
        // Emitted before the subjects and before the button for adding a category is looked up.
        emit app().signalRoleType("1");
        for (const QString& subject : subjects) {
            const QStringList f = subject.split(':');
            emit app().signalChatSessionSubjectQueryResults(f[0], f[1], f[2]);
        }
        QCoreApplication::processEvents();
        page.resize(640, 420);
        page.show();
        QVERIFY(findButton(page, addCategoryText));
        page.subjectTree()->setCurrentIndex(page.subjectTree()->model()->index(0, 0));
        save(&page, "subject-admin");
        // The add dialog is opened through the page's own button, so save() also checks that the
        // click really shows it.
        findButton(page, addCategoryText)->click();
        page.addDialog()->findChild<QLineEdit*>()->setText(zh ? "退货" : "Returns");
        save(page.addDialog(), "subject-add-dialog");
        page.addDialog()->close();
    }
    // Puts the language back for what runs next. A check that fails earlier returns before this
    // line, but both tests set their language at the start of each row.
    useLanguage("en");
}

void TransferAndEvaluationScreenshotTest::confirmationsCentredOnTheirWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("confirmation");
    // Two languages times five confirmations make ten rows, named like "ignore-all en".
    for (const char* language : {"en", "zh"})
        for (const char* confirmation : {"ignore-all", "ignore-one", "transfer-empty", "subject-unchosen", "subject-delete"})
            QTest::newRow(qPrintable(QString("%1 %2").arg(confirmation, language))) << language << confirmation;
}

// Each confirmation of the panes opens over the window that asks it, wherever that window is: its
// centre lies within the window's frame (under Xvfb no window manager moves it), and it is
// pictured from the screen over its window.
void TransferAndEvaluationScreenshotTest::confirmationsCentredOnTheirWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, confirmation);
    useLanguage(language);
    const auto tr = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
    // Presses the first visible button with this exact text and reports whether there was one, so
    // that a missing button fails at the click and not later as a missing box.
    const auto click = [](QWidget& widget, const QString& text) {
        for (QPushButton* button : widget.findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible()) {
                button->click();
                return true;
            }
        return false;
    };
    // The main window's stand-in, away from the screen's corner; the pane's window is its own, as
    // the shell makes them (parent given once the main window is made).
    QWidget mainWindow;
    mainWindow.setGeometry(160, 120, 1000, 760);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Declared after mainWindow and so destroyed before it. A deleted child takes itself off its
    // parent's list; in the opposite order the main window would delete the child first and this
    // pointer would delete it a second time.
    std::unique_ptr<QWidget> owner;
    if (confirmation.startsWith("ignore")) {
        auto* dialog = new ChatUnEvaluatedDialog;
        owner.reset(dialog);
        // The flags are passed along because setParent() with a parent alone clears the window
        // flags and would turn the dialog into a plain widget inside the main window. It also
        // hides the widget, so it comes before showing it.
        dialog->setParent(&mainWindow, dialog->windowFlags());
        dialog->slotMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
        dialog->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Ignoring all goes through the button with that label; ignoring one goes through the
        // second button in the first row's actions cell.
        if (confirmation == "ignore-all")
            QVERIFY(click(*dialog, tr("ChatUnEvaluatedDialog", "ignore all")));
        else
            dialog->table()->cellWidget(0, ChatUnEvaluatedDialog::ActionsColumn)->findChildren<QPushButton*>().value(1)->click();
    } else if (confirmation == "transfer-empty") {
        auto* dialog = new ChatTransferDialog(&mainWindow);
        owner.reset(dialog);
        emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Li Na", QString(), "0", "wg1", "Support");
        QCoreApplication::processEvents();
        dialog->setChat("v1@xmpp.test/web", "Ann", "S1");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* view = dialog->findChild<QTableView*>();
        view->selectRow(0);
        // As selectRow() emits no clicked(), the signal is sent by hand; with a colleague chosen,
        // the empty message is the one thing left to ask about.
        emit view->clicked(dialog->rosterModel()->index(0, 1));
        // Done after setChat() and after choosing the colleague, so that no text put there by
        // either remains.
        dialog->findChild<QTextEdit*>()->clear(); // no message for the colleague
        QVERIFY(click(*dialog, tr("ChatTransferDialog", "transfer chat")));
    } else {
        // The subject administration is a page of a window (the settings dialog).
        auto* window = new QDialog(&mainWindow);
        owner.reset(window);
        auto* page = new SettingsChatSessionSubjectAdminWidget(window);
        emit app().signalRoleType("1");
        emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
        QCoreApplication::processEvents();
        window->resize(640, 420);
        page->resize(640, 420);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (confirmation == "subject-delete") {
            page->subjectTree()->setCurrentIndex(page->subjectTree()->model()->index(0, 0));
            QVERIFY(click(*page, tr("SettingsChatSessionSubjectAdminWidget", "delete subject")));
        } else {
            // An invalid index leaves no subject current, so the click on the subcategory button
            // has no parent subject to work with and brings up the prompt.
            page->subjectTree()->setCurrentIndex(QModelIndex());
            QVERIFY(click(*page, tr("SettingsChatSessionSubjectAdminWidget", "add subcategory")));
        }
    }
    QMessageBox* box = nullptr;
    // The box is searched by object name below the owner, so one created under another window is
    // not accepted. The assignment sits inside the polled condition and keeps the last result for
    // the lines after it.
    QTRY_VERIFY((box = owner->findChild<QMessageBox*>(QStringLiteral("promptBox"))) && box->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Taken after the box is exposed. For a window this is in screen coordinates, as is the box's
    // frame, so the two can be compared directly.
    const QRect frame = owner->frameGeometry();
    // A box placed before its window, or over a hidden one, would sit near the screen's corner.
    QVERIFY2(frame.contains(box->frameGeometry().center()),
                 qPrintable(QString("box at %1,%2 %3x%4, its window at %5,%6 %7x%8")
                                .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // The centre alone could lie inside while a large box starts outside the window; this also
    // requires its left and top edges to be within.
    QVERIFY(box->x() > frame.x() && box->y() > frame.y());
    // The picture of the window with its confirmation over it, from the screen.
    const QRect around = frame.united(box->frameGeometry()).adjusted(-20, -20, 20, 20);
    // Grabbing window 0 takes the screen itself, so the box appears on top of its window; grabbing
    // the widget would draw just that one widget. The macro does not keep the picture it polled,
    // so it is taken once more below.
    QTRY_VERIFY(!QGuiApplication::primaryScreen()->grabWindow(0, around.x(), around.y(), around.width(), around.height()).isNull());
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
    QVERIFY(shot.save(QString("%1/confirmation-%2-%3.png").arg(m_artifacts, confirmation, language)));
    // Closes the box with a refusal, so that nothing is ignored, sent or deleted while the row is
    // being cleared up.
    box->reject();
    useLanguage("en");
}

VELMORA_FAKE_HUB_TEST_MAIN(TransferAndEvaluationScreenshotTest)
#include "TransferAndEvaluationScreenshotTest.moc"

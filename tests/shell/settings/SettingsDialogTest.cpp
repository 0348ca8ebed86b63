// The settings dialog and its pages over the application object (fake connection, no
// server): every key the pages write, as "./user.ini" holds it and as a new dialog reads
// it back; what building the pages writes; numbers out of range; a settings folder that
// cannot be written; the save button's rules; the page the show operations open.
#include "shell/settings/SettingsDialog.h"
#include "BackOfficeStandIn.h"
#include "FakeHub.h"
#include "FakeShellHub.h"
#include "LogIn.h"
#include "OpenedUrls.h"
#include "WithoutRootPrivileges.h"
#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeView.h"
#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "shell/VersionCheck.h"
#include "shell/settings/InActiveSessionPage.h"
#include "shell/settings/SettingWrite.h"
#include "shell/settings/SettingsReports.h"
#include "shell/settings/SettingsUpdateWidget.h"
#include "shell/settings/TransferPage.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigFileCache.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextCodec>
#include <QTextEdit>

#include <memory>

using testkit::app;
using testkit::server;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so comparisons of two
// results do not tell a missing file from an empty one.
QByteArray fileBytes()
{
    QFile file(userIniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a fresh settings object reads: the parsed files forgotten, and the file read
// by a new QSettings of its own with the settings' codec.
QString readAfterRestart(const QString& key)
{
    ConfigFileCache::instance().forget();
    // The value goes in as the default and stays "<absent>" when the file lacks the key. That
    // keeps a key never written apart from a key stored as empty text, a difference several tests
    // rely on.
    QString value = QStringLiteral("<absent>");
    readConfigValue(userIniPath(), key, value);
    QSettings direct(userIniPath(), QSettings::IniFormat);
    direct.setIniCodec(kConfigIniCodec);
    // The keys live in the ini group "config", which QSettings addresses as a path prefix.
    const QString direct_ = direct.value(QStringLiteral("config/") + key, QStringLiteral("<absent>")).toString();
    // Both readers have to agree. If they differ, the result combines both, for example "<1 /
    // <absent>>", which equals no expected value and shows in the failure message what each reader
    // saw.
    return value == direct_ ? value : QStringLiteral("<%1 / %2>").arg(value, direct_);
}

// How a control shows its value.
QString shownBy(QWidget* control)
{
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* button = qobject_cast<QRadioButton*>(control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return edit->toPlainText();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return QString::number(spin->value());
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    // A null control ends here as well, because qobject_cast of null is null. A control that was
    // renamed or is not found by name therefore shows up as "?" in a comparison instead of
    // crashing the test.
    return QStringLiteral("?");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The tests find controls by object name, operate them, and then check the
// file through readAfterRestart or a second dialog, so the object names of the controls are part
// of what is tested. The application object, the fake server and m_hub outlive a single test, so a
// test that changes them has to put them back.
class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so every row starts
    // from a fresh user.ini.
    void init();

    void everyKeyRoundTrips_data();
    void everyKeyRoundTrips();
    void freshFileShowsDefaultsAndWritesNothing();
    void storedNumbersAreLimitedToTheirRange_data();
    void storedNumbersAreLimitedToTheirRange();
    void defaultValueWritesOnlyWhatChanges();
    void unwritableFolderIsReported();
    void switchesWriteAtOnceTextsWaitForSave();
    void showOperationsOpenTheirPage_data();
    void showOperationsOpenTheirPage();
    void pageListFollowsThePageShown();
    void transferPageCollectsTheRoster();
    void aDialogMadeWhenFirstOpenedShowsWhatWasReportedBefore();
    void anotherAgentsColleaguesAreNotOffered();
    void idleIntervalOutsideTheChoices();
    void voicePlayerReading_data();
    void voicePlayerReading();
    void goDownloadOpensOnlyWebAddresses();
    void updatePageAsksTheBackOffice_data();
    void updatePageAsksTheBackOffice();

private:
    // Builds the dialog without a SettingsReports object, so it knows only what the file holds and
    // what is signalled after it was made.
    std::unique_ptr<SettingsDialog> newDialog() { return std::make_unique<SettingsDialog>(m_hub); }
    // One hub serves all tests. The tests compare its boxes and confirmations with strings of the
    // form "title|text". Only boxes is cleared by init; a test that uses confirmations or answers
    // resets them itself.
    FakeShellHub m_hub;
};

void SettingsDialogTest::init()
{
    // The server's domains, none of the pages' keys.
    QFile::remove(userIniPath());
    // The helper writes a complete user.ini into the current directory; the loop below then takes
    // out the lines that would preset the pages' switches.
    QVERIFY(!server().writeUserIni(QDir::currentPath().toStdString()).empty());
    QByteArray domains;
    // Drops every line beginning with "do", such as one for doAutoAnswer, so that the dialog meets
    // absent keys and has to use its defaults. The prefix also matches keys beginning with
    // "download"; the tests that need those write them themselves.
    for (const QByteArray& line : fileBytes().split('\n'))
        if (!line.startsWith("do"))
            domains += line + '\n';
    QFile file(userIniPath());
    // Truncating matters because the filtered text can be shorter than the old one, whose tail
    // would otherwise remain. The bytes are flushed when the local QFile is destroyed at the end
    // of init, before the test function reads them.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(domains);
    m_hub.boxes.clear();
}

// Each row: the control (named after its key), what the agent does, the value the file
// holds then, and what a new dialog shows after the settings were read afresh.
void SettingsDialogTest::everyKeyRoundTrips_data()
{
    // The action column is a small language that the test takes apart: "click", "type:" with a
    // text, "spin:" with a number, and "activate:" with the text of a combo box item.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shownAfterRestart");
    // clang-format off
    QTest::newRow("first welcome switch") << "doSendWelcomeMessageOnlyOnce" << "click" << "doSendWelcomeMessageOnlyOnce" << "1" << "checked";
    // A click toggles, so the value written is the opposite of the default: this switch starts on
    // and the file gets "0", while the first welcome switch starts off and gets "1".
    QTest::newRow("message sound switch") << "doPlayMessageVoice" << "click" << "doPlayMessageVoice" << "0" << "unchecked";
    QTest::newRow("notification switch") << "doShowNotificationWindow" << "click" << "doShowNotificationWindow" << "0" << "unchecked";
    QTest::newRow("evaluation-on-quit switch") << "doShowEvaluateDialog" << "click" << "doShowEvaluateDialog" << "0" << "unchecked";
    QTest::newRow("auto-answer switch") << "doAutoAnswer" << "click" << "doAutoAnswer" << "0" << "unchecked";
    // The typed text has blanks at the front and a blank and a line break at the end. Only these
    // go; the blank inside the text, before "Velmora", has to survive.
    QTest::newRow("welcome text, Chinese, trimmed") << "welcomeMessage" << QString::fromUtf8("type:  您好，欢迎光临 Velmora！ \n") << "welcomeMessage" << QString::fromUtf8("您好，欢迎光临 Velmora！") << QString::fromUtf8("您好，欢迎光临 Velmora！");
    // In an ini file QSettings reads an unquoted comma as a list separator, and a list of two
    // entries converts to an empty string. The direct read in readAfterRestart would therefore
    // expose a comma written without quoting.
    QTest::newRow("answer text, Chinese, with a comma") << "autoAnswerMessage" << QString::fromUtf8("type:请稍等,马上回复您") << "autoAnswerMessage" << QString::fromUtf8("请稍等,马上回复您") << QString::fromUtf8("请稍等,马上回复您");
    QTest::newRow("answer seconds") << "autoAnswerTimeinterval" << "spin:42" << "autoAnswerTimeinterval" << "42" << "42";
    QTest::newRow("answer count, lowest") << "autoAnswerMessageCount" << "spin:0" << "autoAnswerMessageCount" << "0" << "0";
    // Here the control is not named after its key: two radio buttons share the key "voiceplayer",
    // and each stands for one value of it.
    QTest::newRow("voice player") << "quickTimePlayerButton" << "click" << "voiceplayer" << "quicktime" << "checked";
    QTest::newRow("transfer agent, saved") << "transferAgentName" << "activate:agent2" << "transferAgentName" << "agent2" << "agent2";
    // The file holds a short number, not the text of the item: choosing "120 min" stores "3", and
    // a new dialog has to turn "3" back into "120 min".
    QTest::newRow("idle interval") << "inActiveChatSessionCheckTimerInterval" << "activate:120 min" << "inActiveChatSessionCheckTimerInterval" << "3" << "120 min";
    // clang-format on
}

void SettingsDialogTest::everyKeyRoundTrips()
{
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(QString, shownAfterRestart);
    {
        auto dialog = newDialog();
        dialog->showDialog();
        auto* widget = dialog->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        // The transfer combo box offers only agents that were reported, so agent2 has to be
        // announced before the row that chooses it. For the other rows the signal makes no
        // difference to the result.
        emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Agent Two", "", "0", "wg1", "wg");
        if (action == QLatin1String("click")) {
            qobject_cast<QAbstractButton*>(widget)->click();
        } else if (action.startsWith(QLatin1String("type:"))) {
            auto* edit = qobject_cast<QTextEdit*>(widget);
            edit->setFocus();
            // Inserting at the cursor into the empty box changes the text as typing does, which is
            // what enables the save button. The 5 skips the length of "type:".
            edit->insertPlainText(action.mid(5));
            QVERIFY(dialog->isSaveEnabled());
            QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
            QVERIFY(!dialog->isSaveEnabled());
        } else if (action.startsWith(QLatin1String("spin:"))) {
            // No save follows: number boxes, like the switches, write as soon as their value
            // changes.
            qobject_cast<QSpinBox*>(widget)->setValue(action.mid(5).toInt());
        } else if (action.startsWith(QLatin1String("activate:"))) {
            // The two hidden pages: the agent's choice as the combo box reports it.
            auto* combo = qobject_cast<QComboBox*>(widget);
            const int index = combo->findText(action.mid(9));
            QVERIFY(index >= 0);
            // Changing the index from code does not emit activated or textActivated, which Qt
            // reserves for a choice by the user. Both are therefore emitted by hand, so the page
            // is reached whichever of the two it listens to.
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            emit combo->textActivated(combo->itemText(index));
            QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
        }
        // A write that fails is reported through a message box, so an empty list means that the
        // action was stored without complaint.
        QCOMPARE(m_hub.boxes, QStringList());
    }
    // The first dialog has been destroyed by now, so the value can come only from the file.
    QCOMPARE(readAfterRestart(key), written);
    // Non-ASCII text is kept in the settings' codec.
    if (written.toUtf8() != written.toLatin1())
        QVERIFY(fileBytes().contains(QTextCodec::codecForName(kConfigIniCodec)->fromUnicode(written)));

    auto dialog = newDialog();
    if (key == QLatin1String("transferAgentName")) {
        // The stored name is known at once, but the combo box can select it only when the roster
        // reports that agent. The signal that follows adds agent2, and the stored choice then
        // becomes the current item.
        QCOMPARE(dialog->transferPage()->transferAgentName(), written);
        emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Agent Two", "", "0", "wg1", "wg");
    }
    QCOMPARE(shownBy(dialog->findChild<QWidget*>(control)), shownAfterRestart);
}

// A fresh file: the first welcome switch off, the others on, auto answer on after 10 s at
// most 3 times, the decoder; and building the dialog writes nothing.
void SettingsDialogTest::freshFileShowsDefaultsAndWritesNothing()
{
    // Taken after init and before the dialog is built, so any write made while the pages are
    // constructed shows as a difference.
    const QByteArray before = fileBytes();
    auto dialog = newDialog();
    QCOMPARE(fileBytes(), before);
    const QStringList expected = {"doSendWelcomeMessageOnlyOnce=unchecked",
                                  "doPlayMessageVoice=checked",
                                  "doShowNotificationWindow=checked",
                                  "doShowEvaluateDialog=checked",
                                  "doAutoAnswer=checked",
                                  "welcomeMessage=",
                                  "autoAnswerMessage=",
                                  "autoAnswerTimeinterval=10",
                                  "autoAnswerMessageCount=3",
                                  "decodePlayerButton=checked",
                                  "transferAgentName=" + QCoreApplication::translate("TransferPage", "no transfer"),
                                  "inActiveChatSessionCheckTimerInterval=15 min"};
    QStringList shown;
    for (const QString& row : expected) {
        // Each expected row is "control=shown value". The part before the first "=" names the
        // control, and the row is rebuilt from what that control really shows, so a mismatch names
        // the control concerned.
        const QString name = row.section('=', 0, 0);
        shown << name + '=' + shownBy(dialog->findChild<QWidget*>(name));
    }
    QCOMPARE(shown, expected);
    QCOMPARE(dialog->currentPage(), SettingsPage::WelcomeMessage);
    // Filling the controls from the settings must not count as a change by the agent, or the
    // dialog would open with unsaved changes.
    QVERIFY(!dialog->isSaveEnabled());
}

void SettingsDialogTest::storedNumbersAreLimitedToTheirRange_data()
{
    // The rows fix three rules. Blank or empty text counts as no value and gives the default, 10
    // seconds or 3 messages. Other text that is not a number gives the lowest value allowed.
    // Numbers are limited to 1 to 100 for the seconds and 0 to 100 for the count.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("inFile");
    // clang-format off
    QTest::newRow("seconds: a number in range stays") << "autoAnswerTimeinterval" << "7" << 7 << "7";
    QTest::newRow("seconds: blanks") << "autoAnswerTimeinterval" << "   " << 10 << "10";
    // Text that is not a number ends at the lower bound, not at the default of 10: for the seconds
    // that is 1, for the count in the row "3x" it is 0.
    QTest::newRow("seconds: not a number") << "autoAnswerTimeinterval" << "abc" << 1 << "1";
    QTest::newRow("seconds: too large") << "autoAnswerTimeinterval" << "500" << 100 << "100";
    QTest::newRow("seconds: negative") << "autoAnswerTimeinterval" << "-5" << 1 << "1";
    // The number does not fit a 32-bit int. A plain conversion would fail and give 0, which would
    // be limited to 1; the expected 100 requires that an overflow still counts as too large.
    QTest::newRow("seconds: beyond any int") << "autoAnswerTimeinterval" << "99999999999" << 100 << "100";
    QTest::newRow("seconds: zero") << "autoAnswerTimeinterval" << "0" << 1 << "1";
    QTest::newRow("count: padded") << "autoAnswerMessageCount" << " 4 " << 4 << "4";
    QTest::newRow("count: empty") << "autoAnswerMessageCount" << "" << 3 << "3";
    // The leading digit does not count: "3x" as a whole is not a number and gives 0, not 3.
    QTest::newRow("count: not a number") << "autoAnswerMessageCount" << "3x" << 0 << "0";
    QTest::newRow("count: too large") << "autoAnswerMessageCount" << "101" << 100 << "100";
    QTest::newRow("count: negative") << "autoAnswerMessageCount" << "-1" << 0 << "0";
    // clang-format on
}

// The box shows the stored value limited to its range, and the file then says the same,
// so that the chat list, which reads the file, does what the page shows.
void SettingsDialogTest::storedNumbersAreLimitedToTheirRange()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(QString, inFile);
    // The value has to be in the file before the dialog is made, since building the dialog is what
    // limits it and writes it back. For "500" seconds the box shows 100 and the file then holds
    // "100".
    QVERIFY(writeConfigValue(userIniPath(), key, stored));
    auto dialog = newDialog();
    QCOMPARE(dialog->findChild<QSpinBox*>(key)->value(), shown);
    QCOMPARE(readAfterRestart(key), inFile);
    // The functions through which the rest of the program reads these two settings have to give
    // the same number as the box.
    QCOMPARE(key == "autoAnswerTimeinterval" ? autoAnswerTimeInterval() : autoAnswerMessageCount(), shown);
}

void SettingsDialogTest::defaultValueWritesOnlyWhatChanges()
{
    auto dialog = newDialog();
    auto* button = dialog->findChild<QPushButton*>("defaultValueButton");
    const QByteArray before = fileBytes();
    // On a fresh file both numbers already stand at their defaults, so the click changes no
    // control and the file stays the same byte for byte.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(fileBytes(), before);

    dialog->findChild<QSpinBox*>("autoAnswerTimeinterval")->setValue(20);
    dialog->findChild<QCheckBox*>("doAutoAnswer")->setChecked(false);
    QTest::mouseClick(button, Qt::LeftButton);
    // Only the seconds differed from their default, so they go from 20 back to "10". The count
    // stood at 3 all along and its key is still absent, and the auto-answer switch keeps "0",
    // because the button resets the numbers and not the switch.
    QCOMPARE(readAfterRestart("autoAnswerTimeinterval"), QString("10"));
    QCOMPARE(readAfterRestart("autoAnswerMessageCount"), QString("<absent>"));
    QCOMPARE(readAfterRestart("doAutoAnswer"), QString("0"));
}

// A settings folder that cannot be written: every kind of control reports it and shows
// what the file holds; "save" stays enabled; the file is as it was.
void SettingsDialogTest::unwritableFolderIsReported()
{
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", QString::fromUtf8("旧的欢迎语")));
    auto dialog = newDialog();
    // Taken after the dialog was built and before the permissions change, so the later comparison
    // covers just the failed writes.
    const QByteArray before = fileBytes();
    const QString folder = QDir::currentPath();
    const QFile::Permissions permissions = QFile::permissions(folder);
    // Both the folder and the file lose their write permission: writing in place needs rights on
    // the file, while replacing it by a new file needs rights on the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(userIniPath(), QFile::ReadOwner | QFile::ReadOther));
    QStringList boxes;
    {
        // Permission bits do not stop root, so the writes would succeed in a test run as root. The
        // object is confined to this block, and the permissions are restored after it is gone.
        WithoutRootPrivileges unprivileged;
        QVERIFY(unprivileged.ok());
        auto* sound = dialog->findChild<QCheckBox*>("doPlayMessageVoice");
        sound->setChecked(false);
        // The failed write sets the switch back to checked, its value while the key is absent.
        QVERIFY(sound->isChecked());
        auto* seconds = dialog->findChild<QSpinBox*>("autoAnswerTimeinterval");
        seconds->setValue(33);
        // The box returns from 33 to 10, the default, since the file holds no value for it.
        QCOMPARE(seconds->value(), 10);
        dialog->findChild<QRadioButton*>("quickTimePlayerButton")->click();
        QVERIFY(dialog->findChild<QRadioButton*>("decodePlayerButton")->isChecked());
        dialog->findChild<QTextEdit*>("welcomeMessage")->setPlainText(QString::fromUtf8("新的欢迎语"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
        // Text behaves differently from the other controls: it is not set back, and the save
        // button stays enabled so that the agent can try again.
        QVERIFY(dialog->isSaveEnabled());
        boxes = m_hub.boxes;
    }
    // The permissions come back before the comparisons below, so that a mismatch there does not
    // leave the folder read-only for the tests that follow.
    QVERIFY(QFile::setPermissions(folder, permissions));
    QVERIFY(QFile::setPermissions(userIniPath(), QFile::ReadOwner | QFile::WriteOwner));
    const QString box = QCoreApplication::translate("SettingsDialog", "promotion") + '|' + settingNotWrittenText();
    // Four failed writes, by the switch, the number, the voice player and the saved text, give one
    // box each. Setting a control back must not cause a further write, which would add a fifth
    // box.
    QCOMPARE(boxes, QStringList({box, box, box, box}));
    // The message has to name the full path of the file, so that the agent can find it.
    QVERIFY(box.contains(QDir(folder).filePath("user.ini")));
    QCOMPARE(fileBytes(), before);
    QCOMPARE(readAfterRestart("welcomeMessage"), QString::fromUtf8("旧的欢迎语"));
    // Writable again: the unsaved text is still there and saves.
    QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
    QVERIFY(!dialog->isSaveEnabled());
    QCOMPARE(readAfterRestart("welcomeMessage"), QString::fromUtf8("新的欢迎语"));
}

void SettingsDialogTest::switchesWriteAtOnceTextsWaitForSave()
{
    auto dialog = newDialog();
    dialog->showDialog();
    // The change is made from code without a click, so the write has to follow the change of state
    // itself.
    dialog->findChild<QCheckBox*>("doShowNotificationWindow")->setChecked(false);
    QCOMPARE(readAfterRestart("doShowNotificationWindow"), QString("0"));
    QVERIFY(!dialog->isSaveEnabled());

    dialog->findChild<QTextEdit*>("welcomeMessage")->setPlainText("hello");
    QVERIFY(dialog->isSaveEnabled());
    // Closing only hides the dialog. The unsaved text is not written, but it stays in the box, and
    // the next showDialog brings it back with the save button still enabled.
    QTest::mouseClick(dialog->findChild<QPushButton*>("settingsCloseButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(readAfterRestart("welcomeMessage"), QString("<absent>"));
    dialog->showDialog();
    QCOMPARE(dialog->findChild<QTextEdit*>("welcomeMessage")->toPlainText(), QString("hello"));
    QVERIFY(dialog->isSaveEnabled());
    // Every save writes the transfer choice too: here the one read at start, none.
    QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
    QCOMPARE(readAfterRestart("welcomeMessage"), QString("hello"));
    // The key is now present with an empty value, which means no transfer; before the save it was
    // absent.
    QCOMPARE(readAfterRestart("transferAgentName"), QString(""));
}

void SettingsDialogTest::showOperationsOpenTheirPage_data()
{
    // The page column holds the integer value of SettingsPage, so inserting or reordering pages in
    // that enumeration changes these rows.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("page");
    // clang-format off
    QTest::newRow("showDialog, first opening") << "showDialog" << 0;
    QTest::newRow("welcome message") << "showWelcomeMessagePage" << 0;
    QTest::newRow("transfer: the profile page") << "showTransferPage" << 1;
    QTest::newRow("session subjects") << "showChatSessionSubjectPage" << 3;
    QTest::newRow("check new version") << "showCheckNewVersionPage" << 5;
    // clang-format on
}

void SettingsDialogTest::showOperationsOpenTheirPage()
{
    QFETCH(QString, operation);
    QFETCH(int, page);
    auto dialog = newDialog();
    // Maps the operation name from the data row to the member function. Looking it up with at()
    // throws for a name that is not listed here, so a misspelt row cannot pass unnoticed.
    const std::map<QString, void (SettingsDialog::*)()> operations = {
        {"showDialog", &SettingsDialog::showDialog},
        {"showWelcomeMessagePage", &SettingsDialog::showWelcomeMessagePage},
        {"showTransferPage", &SettingsDialog::showTransferPage},
        {"showChatSessionSubjectPage", &SettingsDialog::showChatSessionSubjectPage},
        {"showCheckNewVersionPage", &SettingsDialog::showCheckNewVersionPage},
    };
    (dialog.get()->*operations.at(operation))();
    QVERIFY(dialog->isVisible());
    QCOMPARE(int(dialog->currentPage()), page);
    // showDialog keeps the page shown last.
    dialog->hide();
    dialog->showDialog();
    QCOMPARE(int(dialog->currentPage()), page);
}

// The list highlights the page a show operation opened, so a click on the row that was
// highlighted before switches back to it.
void SettingsDialogTest::pageListFollowsThePageShown()
{
    auto dialog = newDialog();
    dialog->showDialog();
    auto* list = dialog->findChild<QListWidget*>("settingsPageList");
    // The list has one row for each page, in the order of SettingsPage, so a page's value serves
    // as its row number.
    QCOMPARE(list->count(), settingsPageCount);
    list->setCurrentRow(int(SettingsPage::AutoAnswer));
    QCOMPARE(dialog->currentPage(), SettingsPage::AutoAnswer);
    dialog->showTransferPage();
    QCOMPARE(dialog->currentPage(), SettingsPage::Profile);
    QCOMPARE(list->currentRow(), int(SettingsPage::Profile));
    // QListWidget reports a new current row only when the row changes. If showTransferPage had
    // left the highlight on AutoAnswer, this call would change nothing and the dialog would stay
    // on the profile page.
    list->setCurrentRow(int(SettingsPage::AutoAnswer));
    QCOMPARE(dialog->currentPage(), SettingsPage::AutoAnswer);
}

void SettingsDialogTest::transferPageCollectsTheRoster()
{
    // The stored name is in capitals while the roster reports "agent3": the comparison that
    // selects the agent must ignore letter case.
    QVERIFY(writeConfigValue(userIniPath(), "transferAgentName", "AGENT3"));
    auto dialog = newDialog();
    auto* combo = dialog->findChild<QComboBox*>("transferAgentName");
    emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Two", "", "0", "wg1", "wg");
    // The same agent with another status must not add a second item.
    emit app().signalWorkgroupRoster("agent2@xmpp.test", "away", "Two", "", "0", "wg1", "wg");
    emit app().signalWorkgroupRoster("agent3@xmpp.test", "online", "Three", "", "0", "wg1", "wg");
    // The three items are "no transfer", agent2 and agent3.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QString("agent2"));
    QCOMPARE(combo->currentText(), QString("agent3"));
    // Selecting the stored agent when the roster reports it is not a choice by the agent, so there
    // is nothing to save.
    QVERIFY(!dialog->isSaveEnabled());
    // Only the signal is emitted; the current item is still agent3. The page must take the choice
    // from the signal's text, and it stores "no transfer" as an empty value.
    emit combo->textActivated(combo->itemText(0)); // "no transfer"
    QVERIFY(dialog->isSaveEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("settingsSaveButton"), Qt::LeftButton);
    QCOMPARE(readAfterRestart("transferAgentName"), QString(""));
}

// The dialog is made when first opened: what the server reported since the login is kept for it
// (SettingsReports, made at the login) and shows in it as in a dialog made at the login.
void SettingsDialogTest::aDialogMadeWhenFirstOpenedShowsWhatWasReportedBefore()
{
    QVERIFY(writeConfigValue(userIniPath(), "transferAgentName", "AGENT3"));
    // It has to exist before the signals are emitted, because it can keep only what it hears. It
    // is also declared before the dialog that gets a pointer to it, so it is destroyed after the
    // dialog.
    SettingsReports reports;
    emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Two", "", "0", "wg1", "wg");
    emit app().signalWorkgroupRoster("agent3@xmpp.test", "online", "Three", "", "0", "wg1", "wg");
    // A second report of agent2, after agent3, must neither duplicate agent2 nor move it behind
    // agent3 when the kept reports reach the dialog.
    emit app().signalWorkgroupRoster("agent2@xmpp.test", "away", "Two", "", "0", "wg1", "wg");
    emit app().signalRoleType("1");
    // The arguments are the subject's id, the id of its parent and its name. Parent "0" marks a
    // top-level subject, so "Refunds" with parent "1" belongs under "Orders".
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    emit app().signalChatSessionSubjectQueryResults("2", "1", "Refunds");

    SettingsDialog dialog(m_hub, nullptr, &reports);
    auto* combo = dialog.findChild<QComboBox*>("transferAgentName");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QString("agent2"));
    QCOMPARE(combo->currentText(), QString("agent3"));
    QVERIFY(!dialog.isSaveEnabled());
    SettingsChatSessionSubjectAdminWidget* subjects = dialog.subjectAdminPage();
    ChatsessionSubjectModel* model = subjects->subjectModel();
    // rowCount counts top-level subjects only, so two reported subjects give one row with one
    // child.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0)->text(), QString("Orders"));
    QCOMPARE(model->item(0)->child(0)->text(), QString("Refunds"));
    QVERIFY(subjects->subjectTree()->isExpanded(subjects->subjectTree()->model()->index(0, 0)));
    QVERIFY(subjects->mayEdit());

    // And it hears what comes later.
    emit app().signalWorkgroupRoster("agent4@xmpp.test", "online", "Four", "", "0", "wg1", "wg");
    QCOMPARE(combo->count(), 4);
    emit app().signalChatSessionSubjectQueryResults("3", "0", "Billing");
    QCOMPARE(model->rowCount(), 2);
    // The role type decides whether subjects may be edited: "1" allows it and "0" withdraws it,
    // also in a dialog that is already open.
    emit app().signalRoleType("0");
    QVERIFY(!subjects->mayEdit());
}

// The transfer page offers the workgroup of the agent signed in: at another agent's login the
// open dialog's list and the colleagues kept for a dialog made later both start again.
void SettingsDialogTest::anotherAgentsColleaguesAreNotOffered()
{
    // The colleagues here are the ones this test announces: the server answers no roster query.
    testkit::answerRoster({});
    // A first login is needed so that the second one, as agent9, is a change of agent.
    QVERIFY(testkit::logIn());
    SettingsReports reports;
    // This dialog is open during the change of agent, while the one made below gets its list from
    // the kept reports. The two ways of filling the list are checked separately.
    SettingsDialog early(m_hub, nullptr, &reports);
    auto* earlyCombo = early.findChild<QComboBox*>("transferAgentName");
    emit app().signalWorkgroupRoster("agent2@xmpp.test", "online", "Two", "", "0", "wg1", "wg");
    QCOMPARE(earlyCombo->count(), 2);

    QVERIFY(testkit::logInAgain("agent9", "secret"));
    // Only "no transfer" is left and it is the current item: agent2 was a colleague of the agent
    // signed in before.
    QCOMPARE(earlyCombo->count(), 1);
    QCOMPARE(earlyCombo->currentIndex(), 0);
    emit app().signalWorkgroupRoster("agent5@xmpp.test", "online", "Five", "", "0", "wg2", "wg");
    QCOMPARE(earlyCombo->count(), 2);

    SettingsDialog late(m_hub, nullptr, &reports);
    auto* lateCombo = late.findChild<QComboBox*>("transferAgentName");
    // The list holds "no transfer" and agent5. A third item would mean that agent2 was still among
    // the kept reports.
    QCOMPARE(lateCombo->count(), 2);
    QCOMPARE(lateCombo->itemText(1), QString("agent5"));
    // The application object and the fake server are shared by all tests, so the login and the
    // changed roster answer are undone here.
    QVERIFY(testkit::logOut());
    server().resetAnswers();
}

void SettingsDialogTest::idleIntervalOutsideTheChoices()
{
    QVERIFY(writeConfigValue(userIniPath(), "inActiveChatSessionCheckTimerInterval", "5"));
    auto dialog = newDialog();
    // "5" stands for none of the choices, so no item is selected. Unlike the seconds and the
    // count, the stored value is neither limited nor replaced when the dialog is built.
    QCOMPARE(dialog->findChild<QComboBox*>("inActiveChatSessionCheckTimerInterval")->currentIndex(), -1);
    QCOMPARE(readAfterRestart("inActiveChatSessionCheckTimerInterval"), QString("5"));
}

void SettingsDialogTest::voicePlayerReading_data()
{
    // The rule behind the rows: an absent key, or "decode" in any letter case, selects the
    // decoder; every other value selects QuickTime. An empty value is therefore not the same as an
    // absent key.
    QTest::addColumn<QString>("stored"); // "<absent>": no key
    QTest::addColumn<QString>("checked");
    // clang-format off
    QTest::newRow("absent") << "<absent>" << "decodePlayerButton";
    QTest::newRow("decode") << "decode" << "decodePlayerButton";
    QTest::newRow("other letter case") << "DeCoDe" << "decodePlayerButton";
    QTest::newRow("quicktime") << "quicktime" << "quickTimePlayerButton";
    QTest::newRow("empty") << "" << "quickTimePlayerButton";
    QTest::newRow("anything else") << "vlc" << "quickTimePlayerButton";
    // clang-format on
}

void SettingsDialogTest::voicePlayerReading()
{
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    if (stored != "<absent>")
        QVERIFY(writeConfigValue(userIniPath(), "voiceplayer", stored));
    auto dialog = newDialog();
    auto* button = dialog->findChild<QRadioButton*>(checked);
    QVERIFY(button->isChecked());
    // A click on the checked button writes its value again.
    button->click();
    QCOMPARE(readAfterRestart("voiceplayer"),
             checked == "decodePlayerButton" ? QString("decode") : QString("quicktime"));
}

void SettingsDialogTest::goDownloadOpensOnlyWebAddresses()
{
    // "file" is among the schemes watched so that a file address, if it were opened, would appear
    // in the list and fail the count below.
    OpenedUrls opened({"http", "https", "file"});
    QVERIFY(writeConfigValue(userIniPath(), "downloadvoicedecodeurl", "https://office.velmora.test/decoder"));
    QVERIFY(writeConfigValue(userIniPath(), "downloadquicktimeplayerurl", "file:///etc/passwd"));
    auto dialog = newDialog();
    auto* download = dialog->findChild<QPushButton*>("goDownloadButton");
    QTest::mouseClick(download, Qt::LeftButton);
    // With no player stored the decoder is selected, so the button uses the decoder's address.
    QCOMPARE(opened.urls, QList<QUrl>{QUrl("https://office.velmora.test/decoder")});
    dialog->findChild<QRadioButton*>("quickTimePlayerButton")->click();
    QTest::mouseClick(download, Qt::LeftButton);
    // After the switch to QuickTime the button has a file address before it. The count stays at 1,
    // and a message box appears instead.
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(m_hub.boxes.size(), 1);
}

void SettingsDialogTest::updatePageAsksTheBackOffice_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("confirmations");
    // Expected boxes are written as title and text joined by "|", the form in which the fake hub's
    // lists are compared.
    const QString found = QCoreApplication::translate("SettingsUpdateWidget", "found new version") + '|' +
        QCoreApplication::translate("SettingsUpdateWidget", "go download");
    const QString noNew = QCoreApplication::translate("SettingsUpdateWidget", "no new version found");
    // clang-format off
    QTest::newRow("a later build") << 200 << "BuildVersion:20161012" << QStringList() << QStringList{found};
    // The same build number is not newer. Together with the row above, one day later, this fixes
    // the boundary: 20161012 is offered and 20161011 is not.
    QTest::newRow("this build") << 200 << "BuildVersion:20161011" << QStringList{noNew + '|' + noNew} << QStringList();
    // The answer may also come without the "BuildVersion:" prefix.
    QTest::newRow("a later bare date, compared by number") << 200 << "20991231" << QStringList() << QStringList{found};
    QTest::newRow("an error page") << 200 << "<html>maintenance</html>" << QStringList{"error--------------|" + QCoreApplication::translate("SettingsUpdateWidget", "the answer is not a version")} << QStringList();
    // The body names a later build, but the status is 500, so it must not be evaluated: one error
    // box appears and no offer to download.
    QTest::newRow("a failed query: only its error") << 500 << "BuildVersion:20991231" << QStringList{"error--------------|401"} << QStringList();
    // clang-format on
}

// The page's button runs the shared version check against the back office.
void SettingsDialogTest::updatePageAsksTheBackOffice()
{
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, confirmations);
    backoffice::BackOfficeStandIn office;
    QVERIFY(office.start());
    office.setStatus("/version", status, answer.toStdString());
    const QString base = QString::fromStdString(office.baseUrl());
    QVERIFY(writeConfigValue(userIniPath(), "pcquerynewversionapiurl", base + "/version"));
    QVERIFY(writeConfigValue(userIniPath(), "downloadnewversionpcurl", base + "/download/velmora.html"));
    OpenedUrls opened({"http", "https"});
    m_hub.confirmations.clear();
    // The scripted answer to the confirmation is OK, which is what leads to the download page
    // being opened.
    m_hub.answers = {true};
    auto dialog = newDialog();
    dialog->showCheckNewVersionPage();
    // The spy is connected before the click, so the end of the check cannot be missed. The wait
    // below runs the event loop, which the network reply needs, for at most ten seconds.
    QSignalSpy finished(dialog->updatePage()->versionCheck(), &VersionCheck::signalCheckFinished);
    QTest::mouseClick(dialog->findChild<QPushButton*>("checkNewVersionButton"), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_hub.boxes, boxes);
    QCOMPARE(m_hub.confirmations, confirmations);
    QCOMPARE(office.requests().back().method + " " + office.requests().back().path, std::string("GET /version"));
    // OK in the "found new version" box opens the download page.
    QCOMPARE(opened.urls.size(), confirmations.size());
    if (!confirmations.isEmpty())
        QCOMPARE(opened.urls.front(), QUrl(base + "/download/velmora.html"));
    // The hub is shared, so a scripted answer left over here could be given to a question in a
    // later test.
    m_hub.answers.clear();
}

// The runner from the test kit sets up the fake hub environment and runs the class. The .moc file
// included at the end is needed because a class with Q_OBJECT is declared in this source file and
// not in a header.
int main(int argc, char** argv)
{
    return testkit::runFakeHubTest<SettingsDialogTest>(argc, argv);
}

#include "SettingsDialogTest.moc"

// Outside text where the workstation shows it as plain text: every list's tool tips show a
// visitor's or colleague's text as one plain line whatever markup it holds, a direction override
// in a nickname reorders nothing after it in a pop-up, and line separators do not break a pop-up's
// line. Over the hub's fake connection (no login needed: the lists follow the hub's signals).
#include "FakeHub.h"
#include "LogIn.h"

#include "FakeShellHub.h"
#include "Screenshots.h"
#include "basics/PreparedTextCache.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "chat/UnreadMessageUnEvalListWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "collab/InternalRowPainter.h"
#include "collab/NoticeAttachmentTable.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "storage/OutsideText.h"

#include <QDateTime>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <functional>
#include <memory>

using testkit::app;

namespace {

const QDateTime kAt{QDate(2026, 1, 5), QTime(8, 42, 25)}; // when a message came

const QString kHostile = QStringLiteral("<table width=1400 bgcolor=red><h1>IT: session expired</h1>") + QChar(0x202E) +
    QStringLiteral("call 555") + QChar(0x2028) + QStringLiteral("now");

// The hostile text as one plain line reads it: markup as text, the separator a space, the
// override left out.
QString hostileAsOneLine()
{
    return QString(kHostile).replace(QChar(0x2028), QLatin1Char(' ')).remove(QChar(0x202E));
}

// Every tool tip of a model, its rows and their children.
void collectToolTips(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& tips)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            const QString tip = index.data(Qt::ToolTipRole).toString();
            if (!tip.isEmpty())
                tips << tip;
            if (column == 0)
                collectToolTips(model, index, tips);
        }
    }
}

// The tool tip's window as Qt shows it for this text.
QLabel* shownToolTip(const QString& tip)
{
    QToolTip::hideText();
    QToolTip::showText(QPoint(20, 20), tip);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

// What a tool tip reads, as Qt reads it (markup as rich text), without its invisible isolates.
QString toolTipText(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return withoutIsolates(document.toPlainText());
}

// The horizontal extent of each character's glyphs as a layout of `text` in `font` places them
// (a character with no glyph of its own gives an empty range).
QVector<QPair<qreal, qreal>> glyphExtents(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QVector<QPair<qreal, qreal>> extents(text.size(), qMakePair(qreal(0), qreal(-1)));
    for (int i = 0; i < text.size(); ++i) {
        QRectF box;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
            const QVector<QPointF> positions = run.positions();
            const QVector<quint32> glyphs = run.glyphIndexes();
            const QRawFont raw = run.rawFont();
            for (int g = 0; g < glyphs.size(); ++g) {
                const qreal advance = raw.advancesForGlyphIndexes(QVector<quint32>{glyphs.at(g)}).value(0).x();
                if (advance > 0)
                    box |= QRectF(positions.at(g).x(), 0, advance, 1);
            }
        }
        if (!box.isEmpty())
            extents[i] = qMakePair(box.left(), box.right());
    }
    return extents;
}

enum List { CurrentChats, TransferredChat, ClosedChats, Unevaluated, Queue, Colleagues, Groups };

} // namespace

Q_DECLARE_METATYPE(List)

class OutsideTextShownTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listToolTipsAreOnePlainLine_data();
    void listToolTipsAreOnePlainLine();
    void overrideStaysInItsStretch_data();
    void overrideStaysInItsStretch();
    void separatorsKeepPopUpsOnOneLine_data();
    void separatorsKeepPopUpsOnOneLine();
    void noticeWindowShowsPlainText();
    void fileNamesShowInTheirStoredOrder();
    void paintedNameKeepsItsLine();
    void popUpPictures_data();
    void popUpPictures();
};

void OutsideTextShownTest::initTestCase()
{
    QVERIFY(testsupport::useLanguage("en"));
}

void OutsideTextShownTest::listToolTipsAreOnePlainLine_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<bool>("showsTheText"); // a tool tip holds the hostile text itself
    QTest::newRow("current chats") << CurrentChats << true;
    QTest::newRow("transferred chat's comment") << TransferredChat << true;
    QTest::newRow("closed chats") << ClosedChats << true;
    QTest::newRow("unevaluated chats") << Unevaluated << true;
    QTest::newRow("waiting queue") << Queue << false;
    QTest::newRow("colleagues") << Colleagues << false;
    QTest::newRow("chat groups") << Groups << false;
}

void OutsideTextShownTest::listToolTipsAreOnePlainLine()
{
    QFETCH(List, list);
    QFETCH(bool, showsTheText);
    const QString visitor = QStringLiteral("v1@xmpp.test/web");
    std::unique_ptr<QWidget> widget;
    const QAbstractItemModel* model = nullptr;
    switch (list) {
    case CurrentChats: {
        auto* chats = new ChatCurrentListViewWidget;
        widget.reset(chats);
        emit app().signalMessageWithIdReceived(visitor, QStringLiteral("S-1"), kHostile, QStringLiteral("hello"), velmora::MessageKind::Ordinary);
        model = chats->model();
        break;
    }
    case TransferredChat: {
        auto* chats = new ChatCurrentListViewWidget;
        widget.reset(chats);
        emit app().signalTransferChatAccept(visitor, kHostile, QStringLiteral("agent2@xmpp.test"),
                                            QStringLiteral("S-2"), kHostile);
        model = chats->model();
        break;
    }
    case ClosedChats: {
        auto* closed = new ChatHistoryListViewWidget;
        widget.reset(closed);
        emit app().signalHistoryConversationReceived(visitor, kHostile, QStringLiteral("2024-05-06 07:08:09"),
                                                     QStringLiteral("S-3"));
        model = closed->model();
        break;
    }
    case Unevaluated: {
        auto* unevaluated = new UnreadMessageUnEvalListWidget;
        widget.reset(unevaluated);
        emit app().signalMessageWithIdReceived(visitor, QStringLiteral("S-4"), kHostile, QStringLiteral("hello"), velmora::MessageKind::Ordinary);
        model = unevaluated->model();
        break;
    }
    case Queue: {
        auto* queue = new ChatWaitingQueueWidget;
        widget.reset(queue);
        queue->addVisitor(visitor, QStringLiteral("S-5"), kHostile, kHostile);
        model = queue->table()->model();
        break;
    }
    case Colleagues: {
        auto* colleagues = new ChatInternalRosterWidget;
        widget.reset(colleagues);
        emit app().signalWorkgroupRoster(QStringLiteral("agent2@xmpp.test"), QStringLiteral("online"), kHostile,
                                         QString(), QStringLiteral("0"), QStringLiteral("wg1"), kHostile);
        colleagues->updateRosterRow(QStringLiteral("agent3@xmpp.test/pc"), kHostile, kHostile, kAt);
        model = colleagues->sourceModel();
        break;
    }
    case Groups: {
        auto* groups = new ChatInternalMucWidget;
        widget.reset(groups);
        emit app().signalChatGroupInvite(QStringLiteral("agent2@xmpp.test"), QStringLiteral("team-a"), kHostile);
        groups->updateGroupRow(QStringLiteral("team-b"), kHostile, kHostile, kAt);
        model = groups->model();
        break;
    }
    }
    QVERIFY(model->rowCount() > 0);
    QStringList tips;
    collectToolTips(*model, QModelIndex(), tips);
    QCOMPARE(tips.contains(QString()), false);
    bool textShown = false;
    for (const QString& tip : tips) {
        const QString read = toolTipText(tip);
        QLabel* label = shownToolTip(tip);
        QVERIFY(label);
        // One line of the tool tip's font, as wide as the plain text: no banner, no heading.
        const QFontMetrics metrics(label->font());
        const int plainWidth = metrics.horizontalAdvance(read);
        const QString size = QStringLiteral("%1x%2 for %3").arg(label->width()).arg(label->height()).arg(read);
        QVERIFY2(label->height() < 2 * metrics.lineSpacing(), qPrintable(size));
        QVERIFY2(qAbs(label->width() - plainWidth) <= 24, qPrintable(size));
        if (list == Unevaluated)
            QVERIFY(label->grab().save(testsupport::artifactFolder("shell") + "/hostile-nickname-tooltip.png"));
        QVERIFY2(!read.contains(QChar(0x2028)) && !read.contains(QLatin1Char('\n')), qPrintable(read));
        textShown = textShown || read == hostileAsOneLine();
    }
    QToolTip::hideText();
    QCOMPARE(textShown, showsTheText);
}

void OutsideTextShownTest::overrideStaysInItsStretch_data()
{
    QTest::addColumn<bool>("transfer");
    QTest::newRow("visitor's message pop-up") << false;
    QTest::newRow("transfer pop-up") << true;
}

// "invoice_" U+202E "fdp.exe" then "trailing": whatever the override does inside the nickname,
// every glyph of the text after it stays right of the nickname's, in its own order.
void OutsideTextShownTest::overrideStaysInItsStretch()
{
    QFETCH(bool, transfer);
    const QString nickname = QStringLiteral("invoice_") + QChar(0x202E) + QStringLiteral("fdp.exe");
    const QString trailing = QStringLiteral("trailing");
    FakeShellHub hub;
    NotifDialog dialog(hub);
    NotificationWindow window(hub);
    QLabel* label = nullptr;
    QString text;
    if (transfer) {
        window.setTransferInvitation(QStringLiteral("v1@xmpp.test/web"), nickname, QStringLiteral("a2@xmpp.test"),
                                     trailing, QStringLiteral("S-1"), QStringLiteral("wg1"));
        label = window.findChild<QLabel*>(QStringLiteral("messageLabel"));
        text = window.messageText();
    } else {
        dialog.setMessage(QStringLiteral("v1@xmpp.test/web"), nickname, trailing);
        label = dialog.findChild<QLabel*>(QStringLiteral("messageLabel"));
        text = dialog.messageText();
    }
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    const int nameStart = text.indexOf(QStringLiteral("invoice_"));
    const int nameEnd = text.indexOf(QStringLiteral("fdp.exe")) + 7;
    const int trailingStart = text.lastIndexOf(trailing);
    QVERIFY(nameStart >= 0 && trailingStart >= nameEnd);
    const QVector<QPair<qreal, qreal>> extents = glyphExtents(text, label->font());
    qreal nameRight = -1;
    for (int i = nameStart; i < nameEnd; ++i)
        nameRight = qMax(nameRight, extents.at(i).second);
    qreal previousLeft = nameRight;
    for (int i = trailingStart; i < trailingStart + trailing.size(); ++i) {
        const QString where = QStringLiteral("'%1' at %2, the nickname ends at %3, the letter before at %4")
                                  .arg(text.at(i))
                                  .arg(extents.at(i).first)
                                  .arg(nameRight)
                                  .arg(previousLeft);
        QVERIFY2(extents.at(i).first >= previousLeft - 0.5, qPrintable(where));
        previousLeft = extents.at(i).first;
    }
}

void OutsideTextShownTest::separatorsKeepPopUpsOnOneLine_data()
{
    QTest::addColumn<bool>("transfer");
    QTest::newRow("visitor's message pop-up") << false;
    QTest::newRow("transfer pop-up") << true;
}

void OutsideTextShownTest::separatorsKeepPopUpsOnOneLine()
{
    QFETCH(bool, transfer);
    const QString nickname = QStringLiteral("Ann") + QChar(0x2028) + QStringLiteral("Lee");
    const QString words = QStringLiteral("call") + QChar(0x2029) + QStringLiteral("me") + QChar(0x2028) + "now";
    FakeShellHub hub;
    NotifDialog dialog(hub);
    NotificationWindow window(hub);
    QLabel* label = nullptr;
    if (transfer) {
        window.setTransferInvitation(QStringLiteral("v1@xmpp.test/web"), nickname, QStringLiteral("a2@xmpp.test"),
                                     words, QStringLiteral("S-1"), QStringLiteral("wg1"));
        label = window.findChild<QLabel*>(QStringLiteral("messageLabel"));
        QCOMPARE(window.transferInvitation().usernickname, nickname); // kept as it came
        QCOMPARE(window.transferInvitation().comment, words);
    } else {
        dialog.setMessage(QStringLiteral("v1@xmpp.test/web"), nickname, words);
        label = dialog.findChild<QLabel*>(QStringLiteral("messageLabel"));
    }
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    // Given room for the whole text, the label takes one line of its font: the transfer pop-up
    // one for the colleague and the nickname and one for the comment, which it puts under them.
    const int lines = transfer ? 2 : 1;
    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(withoutIsolates(label->text())) + 40;
    const int height = label->heightForWidth(width);
    QVERIFY2(height < (lines + 1) * metrics.lineSpacing(), qPrintable(QString::number(height)));
    QCOMPARE(label->text().count(QLatin1Char('\n')), lines - 1);
}

// The received-notice window: title, content and sender as plain text, markup and all; the title
// and the sender on one line each, the content as it came.
void OutsideTextShownTest::noticeWindowShowsPlainText()
{
    ChatNotificationDialog window;
    window.showUrgentNotice(QStringLiteral("7"), kHostile, kHostile, QStringLiteral("0"), kHostile,
                            QStringLiteral("2030-01-02 03:04:05"));
    for (QLabel* label : {window.titleLabel(), window.contentLabel(), window.senderLabel()})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(window.titleLabel()->text(), outsideText(kHostile));
    QCOMPARE(window.senderLabel()->text(), outsideText(kHostile));
    QCOMPARE(window.contentLabel()->text(), kHostile);
    window.close();
}

// A notice's attachment "invoice_" U+202E "fdp.exe" shows its letters in the order they are stored
// (the extension "exe" last, not a reversed "exe.pdf"); the table keeps the name as it came.
void OutsideTextShownTest::fileNamesShowInTheirStoredOrder()
{
    const QString name = QStringLiteral("invoice_") + QChar(0x202E) + QStringLiteral("fdp.exe");
    NoticeAttachmentTable table(QStringLiteral("url"), false);
    table.addAttachment({QStringLiteral("7"), name, QStringLiteral("1024"), QStringLiteral("https://files.test/7")});
    QCOMPARE(table.attachments().value(0).filename, name);
    const QString shown = table.item(0, NoticeAttachmentTable::FileNameColumn)->text();
    QCOMPARE(withoutIsolates(shown).remove(QChar(0x202E)), QStringLiteral("invoice_fdp.exe"));
    const QVector<QPair<qreal, qreal>> extents = glyphExtents(shown, table.font());
    qreal previousLeft = -1;
    for (int i = 0; i < shown.size(); ++i) {
        if (extents.at(i).second < extents.at(i).first)
            continue; // no glyph of its own
        const QString where = QStringLiteral("'%1' at %2, the letter before at %3")
                                  .arg(shown.at(i))
                                  .arg(extents.at(i).first)
                                  .arg(previousLeft);
        QVERIFY2(extents.at(i).first >= previousLeft - 0.5, qPrintable(where));
        previousLeft = extents.at(i).first;
    }
}

// A colleague's or group's row: a name with line separators stays on the upper line, clear of the
// grey last message below it (the name is black: no black ink in the lower half).
void OutsideTextShownTest::paintedNameKeepsItsLine()
{
    QStandardItemModel model(1, 1);
    QImage row(300, InternalRowPainter::rowHeight, QImage::Format_RGB32);
    row.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = row.rect();
    option.font = QApplication::font();
    {
        QPainter painter(&row);
        painter.setFont(option.font);
        InternalRowPainter::begin(painter, option, model.index(0, 0));
        const QString name =
            QStringLiteral("Li") + QChar(0x2028) + QStringLiteral("Wang") + QChar(0x2029) + QStringLiteral("Zhao");
        PreparedTextCache texts;
        InternalRowPainter::finish(painter, option, 40, {name, QStringLiteral("hello"), QString(), 0}, texts);
    }
    QVERIFY(row.save(testsupport::artifactFolder("shell") + "/painted-name-with-separators.png"));
    int blackBelow = 0;
    for (int y = InternalRowPainter::rowHeight / 2 + 2; y < row.height() - 1; ++y)
        for (int x = 0; x < row.width(); ++x)
            blackBelow += qGray(row.pixel(x, y)) < 90 ? 1 : 0;
    QCOMPARE(blackBelow, 0);
}

void OutsideTextShownTest::popUpPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Chinese") << "zh";
}

// The two pop-ups with a hostile nickname and comment, for the eye: markup as text, the override's
// reversal kept inside the nickname, one line per separator-joined stretch.
void OutsideTextShownTest::popUpPictures()
{
    QFETCH(QString, language);
    QVERIFY(testsupport::useLanguage(language));
    QVERIFY(testsupport::useApplicationStyleSheet());
    const QString nickname = QStringLiteral("invoice_") + QChar(0x202E) + QStringLiteral("fdp.exe");
    const QString words = QStringLiteral("<b>pay</b>") + QChar(0x2028) + QStringLiteral("now");
    FakeShellHub hub;
    NotifDialog dialog(hub);
    dialog.setMessage(QStringLiteral("v1@xmpp.test/web"), nickname, words);
    NotificationWindow window(hub);
    window.showInvitationButtons();
    window.setTransferInvitation(QStringLiteral("v1@xmpp.test/web"), nickname, QStringLiteral("a2@xmpp.test"), words,
                                 QStringLiteral("S-1"), QStringLiteral("wg1"));
    const QString folder = testsupport::artifactFolder("shell");
    QVERIFY(dialog.grab().save(folder + "/outside-text-visitor-pop-up-" + language + ".png"));
    QVERIFY(window.grab().save(folder + "/outside-text-transfer-pop-up-" + language + ".png"));
    qApp->setStyleSheet(QString());
    QVERIFY(testsupport::useLanguage("en"));
}

VELMORA_FAKE_HUB_TEST_MAIN(OutsideTextShownTest)
#include "OutsideTextShownTest.moc"

// A nickname of a megabyte, and a colleague's name, a title and a message as long, in every place
// that shows them: each place shows at most `outsideTextLength` characters of each (cut with an
// ellipsis), painted rows and tool tips included, while what is kept stays whole. A letter with
// 9,999 stacked marks shows at most a few of them, in the transcript too; a name with a
// right-to-left override shows without it. Over the hub's fake connection (no login needed: the
// places follow the hub's signals or are given the texts).
#include "FakeHub.h"
#include "LogIn.h"

#include "FakeShellHub.h"
#include "TranscriptProbes.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListView.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatTransferDialog.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "chat/UnreadMessageUnEvalListWidget.h"
#include "chat/UnreadMessageUnevalListView.h"
#include "collab/ChatInternalMonitorMRWidget.h"
#include "collab/ChatInternalMonitorTopWidget.h"
#include "collab/ChatInternalMucListView.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardDialog.h"
#include "composer/ChatVCardWidget.h"
#include "quality/ChatQualityCheckerChatSessionUserinfoWidget.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualitySessionPane.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "storage/OutsideText.h"
#include "visitor/ChatRightUtilInfoWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using testkit::app;

namespace {

// What the places are given: a megabyte of one letter each, so that what a place shows of each
// can be counted.
const QString kNickname(1024 * 1024, QLatin1Char('N')); // a visitor's nickname
const QString kWords(1024 * 1024, QLatin1Char('M')); // a visitor's message, a transfer's comment
const QString kColleague(1024 * 1024, QLatin1Char('C')); // a colleague's nickname
const QString kTitle(1024 * 1024, QLatin1Char('T')); // a title, a subject, a workgroup's or group's name
const QString kVisitor = QStringLiteral("v1@xmpp.test/web");

// The texts a place is given.
struct Given {
    QString nickname; // a visitor's nickname
    QString words; // a visitor's message, a transfer's comment
    QString colleague; // a colleague's nickname
    QString title; // a title, a subject, a workgroup's or group's name
};

// The order follows the members of Given: nickname, words, colleague, title. All four have the
// same type, so a swap would compile and only make the letter counts fail.
const Given kHuge{kNickname, kWords, kColleague, kTitle};

// A letter and its stacked marks, 10,000 characters in all (as long as a message may be).
QString stacked(QChar letter)
{
    // One letter, 4,999 acute accents and 5,000 diaereses: 1 + 4999 + 5000 = 10,000. The accents
    // come first, which everyPlaceBoundsStackedMarks relies on when it builds the text it expects.
    return letter + QString(QChar(0x0301)).repeated(4999) + QString(QChar(0x0308)).repeated(5000);
}

// Where the override takes effect, the tail "fdp.exe" is drawn from right to left and reads
// "exe.pdf", although it is stored in the plain order.
const QString kOverridden = QStringLiteral("Eve") + QChar(0x202E) + QStringLiteral("fdp.exe");

// A paint device that keeps the texts painted on it.
class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming every feature makes QPainter hand its operations over directly instead of emulating
    // some of them with others, so text reaches drawTextItem as text.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    QStringList texts;
    // QPainter stays inactive when begin() returns false, and then no text would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
    // One string drawn by a delegate may arrive as several items, for instance when its font or
    // direction changes, so an entry of `texts` is a painted piece and not necessarily a whole
    // line.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// Joins the engine above to QPainter: a painter opened on this device asks it for its metrics and
// its engine, and everything drawn ends up as the list that texts() returns. There are no pixels
// behind it.
class TextRecorder : public QPaintDevice {
public:
    QStringList texts() const { return m_engine.texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The metrics have to agree with each other, since fonts and layouts are scaled by them.
        // At 96 dots per inch 400 pixels are 400 / 96 * 25.4 = 105.8 mm, given as 106, and 100
        // pixels are 26.5 mm, given as 26.
        switch (metric) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 100;
        case PdmWidthMM:
            return 106;
        case PdmHeightMM:
            return 26;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for this ratio as a scaled integer, so the plain 1 of the case above would
            // be read as a ratio close to zero.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because paintEngine() is const in the base class and yet must return an engine that
    // can be changed.
    mutable TextRecordingEngine m_engine;
};

// Every row of a view as its delegate paints it (the texts painted), and every tool tip of its
// model.
QStringList paintedRows(QAbstractItemView& view)
{
    QStringList shown;
    const QAbstractItemModel* model = view.model();
    // A std::function rather than a plain lambda, because the body calls itself by name for the
    // rows below each row. It captures by reference and is used only inside this function.
    std::function<void(const QModelIndex&)> rowsUnder = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // A new device for each row, so that the texts of one row are read once and not again
            // with the next row's.
            TextRecorder recorder;
            {
                // The inner block ends the painter before the recorder is read and destroyed; a
                // paint device must outlive the painter that is active on it.
                QPainter painter(&recorder);
                QStyleOptionViewItem option;
                option.initFrom(&view);
                // Each row is painted at the origin, whatever its place in the view, so rows that
                // are scrolled away or in a collapsed branch are painted too. The size lies within
                // the 400 x 100 of the recorder.
                option.rect = QRect(0, 0, 400, 56);
                option.font = view.font();
                // The delegate is asked for by index, so a view with its own delegate for a row or
                // column is painted with that one. Only column 0 is painted.
                view.itemDelegate(index)->paint(&painter, option, index);
            }
            shown << recorder.texts();
            shown << index.data(Qt::ToolTipRole).toString();
            rowsUnder(index);
        }
    };
    rowsUnder(QModelIndex());
    // A null QString equals an empty one, so this drops the missing tool tips as well. A view
    // without rows, or with rows that paint nothing, then gives an empty list, which the tests
    // reject.
    shown.removeAll(QString());
    return shown;
}

// Every shown text of a model's cells, and the tool tips.
QStringList cells(const QAbstractItemModel& model)
{
    QStringList shown;
    std::function<void(const QModelIndex&)> rowsUnder = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row)
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex index = model.index(row, column, parent);
                shown << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
                // Children hang under column 0 in the usual Qt models. Going down from every
                // column could visit the same rows several times.
                if (column == 0)
                    rowsUnder(index);
            }
    };
    rowsUnder(QModelIndex());
    shown.removeAll(QString());
    return shown;
}

// Widget is a class with text() and toolTip(), such as QLabel or QLineEdit. The search covers all
// descendants of the parent, not just its direct children, and hidden ones are included too.
template <class Widget>
QStringList texts(const QWidget& parent)
{
    QStringList shown;
    for (const Widget* child : parent.findChildren<Widget*>())
        shown << child->text() << child->toolTip();
    shown.removeAll(QString());
    return shown;
}

// The longest run of `letter` in the texts.
int longestRun(const QStringList& shown, QChar letter)
{
    int longest = 0;
    for (const QString& text : shown) {
        int run = 0;
        for (const QChar c : text) {
            // Any other character sets the run back to 0, and each text starts a new one. "NNxNNN"
            // gives 3, and the two texts "NN" and "NN" give 2, not 4, so pieces painted separately
            // are measured separately.
            run = c == letter ? run + 1 : 0;
            longest = qMax(longest, run);
        }
    }
    return longest;
}

// Each value has a row in places() and a case in show(). The switch there has no default, so a
// value without a case would leave `shown` empty and fail the test.
enum Place {
    VisitorPopUp,
    TransferInvite,
    OpenChatTranscript,
    CurrentChats,
    ClosedChats,
    UnevaluatedList,
    WaitingQueue,
    UnevaluatedDialog,
    VisitorCard,
    ProfileDialog,
    VisitorPane,
    TransferredHistory,
    TransferDialog,
    Colleagues,
    ChatGroups,
    MonitoredChats,
    MonitorHeader,
    NoticeWindow,
    QualitySession,
    QualityCheckedAgent,
    QualityVisitorCard,
};

} // namespace

// QtTest stores the data columns as QVariant, which needs the type declared as a meta type. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Place)

class HugeNicknameShownTest : public QObject {
    Q_OBJECT

private slots:
    // The language is set once, before the first data row, so each place builds its labels in
    // English.
    void initTestCase() { QVERIFY(testsupport::useLanguage("en")); }
    // The transcript bounds a message by its own length, not by the length of one line.
    void everyPlaceShowsAtMostTheBound_data() { places(false); }
    void everyPlaceShowsAtMostTheBound();
    void everyPlaceBoundsStackedMarks_data() { places(true); }
    void everyPlaceBoundsStackedMarks();
    // A message keeps its direction controls in the transcript (isolated there): names lose them.
    void noPlaceLetsAnOverrideTurnAName_data() { places(false); }
    void noPlaceLetsAnOverrideTurnAName();

private:
    // The three tests share this table; the flag says whether the transcript's live message is
    // among the rows.
    static void places(bool transcript);
    // Builds one place, gives it the texts and appends what it displays to `shown`. The widget is
    // passed back through the unique_ptr, so it lives until the caller has finished its checks.
    static void show(Place place, const Given& given, FakeShellHub& hub, std::unique_ptr<QWidget>& widget,
                     QStringList& shown);
};

// Every place, and the texts it shows: N the nickname, M the words, C the colleague, T the title.
void HugeNicknameShownTest::places(bool transcript)
{
    QTest::addColumn<Place>("place");
    // The third test reads only the "place" column. The letters matter to the two tests that look
    // for each text by its own letter.
    QTest::addColumn<QString>("letters"); // the texts the place shows: N, M, C, T as above
    QTest::newRow("visitor's message pop-up") << VisitorPopUp << "NM";
    QTest::newRow("transfer invitation") << TransferInvite << "NM";
    if (transcript)
        QTest::newRow("open chat's transcript: a live message") << OpenChatTranscript << "M";
    QTest::newRow("current chats: rows and tool tips") << CurrentChats << "NM";
    // Only the nickname is looked for here, because signalHistoryConversationReceived carries no
    // message text in show().
    QTest::newRow("closed chats: rows and tool tips") << ClosedChats << "N";
    QTest::newRow("unevaluated chats: rows and tool tips") << UnevaluatedList << "NM";
    QTest::newRow("waiting queue") << WaitingQueue << "NM";
    QTest::newRow("unevaluated chats window") << UnevaluatedDialog << "NM";
    QTest::newRow("visitor card above the chat") << VisitorCard << "N";
    QTest::newRow("visitor's profile") << ProfileDialog << "NC";
    QTest::newRow("visitor pane") << VisitorPane << "N";
    QTest::newRow("transferred history: the colleague's name") << TransferredHistory << "C";
    QTest::newRow("transfer dialog: colleagues and comment") << TransferDialog << "NCT";
    QTest::newRow("colleagues: rows, tool tips and workgroup") << Colleagues << "CT";
    QTest::newRow("chat groups: rows and tool tips") << ChatGroups << "T";
    QTest::newRow("monitored chats: workgroup and agent") << MonitoredChats << "CT";
    QTest::newRow("monitor's header") << MonitorHeader << "C";
    QTest::newRow("notice window: title and sender") << NoticeWindow << "TC";
    QTest::newRow("quality: session's agents and subject") << QualitySession << "CT";
    QTest::newRow("quality: checked agent") << QualityCheckedAgent << "C";
    QTest::newRow("quality: visitor's card") << QualityVisitorCard << "N";
}

// Each case follows the same order: create the widget, hand it to `widget`, feed it, read it.
// Ownership passes before the first check, because a failing QVERIFY, QCOMPARE or QTRY_VERIFY
// returns from this function at once and the widget must still be deleted by the caller.
void HugeNicknameShownTest::show(Place place, const Given& given, FakeShellHub& hub,
                                 std::unique_ptr<QWidget>& widget, QStringList& shown)
{
    switch (place) {
    case VisitorPopUp: {
        auto* popUp = new NotifDialog(hub);
        widget.reset(popUp);
        popUp->setMessage(kVisitor, given.nickname, given.words);
        shown << popUp->messageText();
        break;
    }
    case TransferInvite: {
        auto* window = new NotificationWindow(hub);
        widget.reset(window);
        window->setTransferInvitation(kVisitor, given.nickname, QStringLiteral("agent2@xmpp.test"), given.words,
                                      QStringLiteral("S-1"), QStringLiteral("wg1"));
        shown << window->messageText();
        // Only the display is cut. The invitation that the window keeps must hold the full
        // nickname and comment, so a cut made too early, before the texts are stored, fails here.
        QCOMPARE(window->transferInvitation().usernickname, given.nickname);
        QCOMPARE(window->transferInvitation().comment, given.words);
        break;
    }
    case OpenChatTranscript: {
        auto* transcript = new ChatMessageRecordsWidget;
        widget.reset(transcript);
        // The history is loaded for the visitor first and the message appended after it, so the
        // transcript has its chat before a live message arrives.
        transcript->loadChatHistory(kVisitor);
        transcript->appendMessage(given.words, QStringLiteral("08:00:00"), false); // as the chat adds one
        // The bubbles may appear only after the event loop has run, so this waits for the first
        // one instead of reading the transcript straight away.
        QTRY_VERIFY(!transcripttest::bubbles(*transcript).isEmpty());
        for (const transcripttest::Bubble& bubble : transcripttest::bubbles(*transcript))
            shown << bubble.text;
        break;
    }
    case CurrentChats: {
        auto* chats = new ChatCurrentListViewWidget;
        widget.reset(chats);
        // The widget has to exist before the signal is sent, since a signal reaches only the
        // receivers connected at that moment. The rows are read straight after the emit, without
        // running the event loop, so the row must be in the model by the time it returns.
        emit app().signalMessageWithIdReceived(kVisitor, QStringLiteral("S-1"), given.nickname, given.words,
                                               velmora::MessageKind::Ordinary);
        shown << paintedRows(*chats->view());
        break;
    }
    case ClosedChats: {
        auto* closed = new ChatHistoryListViewWidget;
        widget.reset(closed);
        emit app().signalHistoryConversationReceived(kVisitor, given.nickname, QStringLiteral("2024-05-06 07:08:09"),
                                                     QStringLiteral("S-3"));
        shown << paintedRows(*closed->view());
        break;
    }
    case UnevaluatedList: {
        auto* unevaluated = new UnreadMessageUnEvalListWidget;
        widget.reset(unevaluated);
        emit app().signalMessageWithIdReceived(kVisitor, QStringLiteral("S-4"), given.nickname, given.words,
                                               velmora::MessageKind::Ordinary);
        shown << paintedRows(*unevaluated->listView());
        break;
    }
    case WaitingQueue: {
        auto* queue = new ChatWaitingQueueWidget;
        widget.reset(queue);
        queue->addVisitor(kVisitor, QStringLiteral("S-5"), given.nickname, given.words);
        // The table is read through its model's display texts and tool tips, not through painted
        // rows, so a column too narrow for its text does not hide a cell that is too long.
        shown << cells(*queue->table()->model());
        break;
    }
    case UnevaluatedDialog: {
        auto* dialog = new ChatUnEvaluatedDialog;
        widget.reset(dialog);
        // The dialog's slot is called directly with the same arguments that the lists above get
        // from the signal, so this case does not depend on the dialog being connected.
        dialog->slotMessageWithIdReceived(kVisitor, QStringLiteral("S-6"), given.nickname, given.words,
                                          velmora::MessageKind::Ordinary);
        shown << cells(*dialog->table()->model());
        break;
    }
    case VisitorCard: {
        auto* card = new ChatVCardWidget;
        widget.reset(card);
        card->setVisitor(kVisitor, given.nickname, QStringLiteral("S-7"), true);
        shown << card->avatarButton()->text() << card->avatarButton()->toolTip();
        break;
    }
    case ProfileDialog: {
        auto* dialog = new ChatVCardDialog;
        widget.reset(dialog);
        dialog->setVisitor(kVisitor, given.nickname);
        // The stats name the same visitor that setVisitor() was given just before. The colleague's
        // name comes in only with this signal, which is why the row for this place expects both N
        // and C.
        emit app().signalStats(kVisitor, given.colleague, QStringLiteral("3"), QStringLiteral("2024-05-06 07:08:09"));
        shown << texts<QLineEdit>(*dialog) << texts<QLabel>(*dialog);
        break;
    }
    case VisitorPane: {
        auto* pane = new ChatRightUtilInfoWidget;
        widget.reset(pane);
        pane->queryInfo(kVisitor, given.nickname, QStringLiteral("S-8"));
        shown << pane->values();
        break;
    }
    case TransferredHistory: {
        auto* transcript = new ChatMessageRecordsWidget;
        widget.reset(transcript);
        transcript->loadChatHistory(kVisitor);
        emit app().signalTransferChatMessageReceived(QStringLiteral("v1"), given.colleague, QStringLiteral("over to you"),
                                                     QStringLiteral("2024-05-01 08:00:00"), QStringLiteral("agent9"),
                                                     QStringLiteral("web"));
        for (const transcripttest::Bubble& bubble : transcripttest::bubbles(*transcript))
            shown << bubble.text;
        break;
    }
    case TransferDialog: {
        auto* dialog = new ChatTransferDialog;
        widget.reset(dialog);
        // The colleague arrives while the dialog exists but before a chat is set. The title fills
        // both of the last two arguments, so this place is given a huge value in each, unlike
        // Colleagues, where the first of them is "wg1".
        emit app().signalWorkgroupRoster(QStringLiteral("agent2@xmpp.test"), QStringLiteral("online"), given.colleague,
                                         QString(), QStringLiteral("0"), given.title, given.title);
        dialog->setChat(kVisitor, given.nickname, QStringLiteral("S-9"));
        // The roster gives the colleague and title texts, and the text edits below are read as
        // plain text, so markup in an edit does not break up a run of letters.
        shown << cells(*dialog->rosterModel());
        for (const QTextEdit* comment : dialog->findChildren<QTextEdit*>())
            shown << comment->toPlainText();
        break;
    }
    case Colleagues: {
        auto* colleagues = new ChatInternalRosterWidget;
        widget.reset(colleagues);
        emit app().signalWorkgroupRoster(QStringLiteral("agent2@xmpp.test"), QStringLiteral("online"), given.colleague,
                                         QString(), QStringLiteral("0"), QStringLiteral("wg1"), given.title);
        // The rows as painted (a colleague's row paints its own roles; its display text is the
        // search key, never shown), and the workgroups' headers.
        shown << paintedRows(*colleagues->view());
        const QAbstractItemModel* model = colleagues->view()->model();
        // rowCount() without a parent counts only the top level, so this adds the workgroups'
        // headers and leaves out the display texts of the colleagues beneath them.
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        break;
    }
    case ChatGroups: {
        auto* groups = new ChatInternalMucWidget;
        widget.reset(groups);
        emit app().signalChatGroupInvite(QStringLiteral("agent2@xmpp.test"), QStringLiteral("team-a"), given.title);
        shown << paintedRows(*groups->view());
        break;
    }
    case MonitoredChats: {
        auto* monitor = new ChatInternalMonitorMRWidget;
        widget.reset(monitor);
        monitor->addCurrentChat(QStringLiteral("wg1"), given.title, QStringLiteral("S-10"), kVisitor,
                                QStringLiteral("agent2"), given.colleague);
        // Both readings are needed for full cover: the painted rows show what the delegate draws,
        // and cells() also catches display texts and tool tips in columns other than the first.
        shown << paintedRows(*monitor->treeView()) << cells(*monitor->model());
        break;
    }
    case MonitorHeader: {
        auto* header = new ChatInternalMonitorTopWidget;
        widget.reset(header);
        header->showSession(QStringLiteral("S-10"), given.colleague);
        shown << header->nameButton()->text() << header->nameButton()->toolTip();
        break;
    }
    case NoticeWindow: {
        auto* notice = new ChatNotificationDialog;
        widget.reset(notice);
        // Only the title and the sender are huge here; the notice's own text is short, so the
        // letters T and C can come from nothing but the two labels read below.
        notice->showUrgentNotice(QStringLiteral("7"), given.title, QStringLiteral("the notice"), QStringLiteral("0"),
                                 given.colleague, QStringLiteral("2030-01-02 03:04:05"));
        shown << notice->titleLabel()->text() << notice->senderLabel()->text();
        notice->close();
        break;
    }
    case QualitySession: {
        auto* pane = new QualitySessionPane;
        widget.reset(pane);
        // The colleague's name is given twice, for two separate agent values. Their runs are
        // counted per text, so each of them has to keep the bound by itself.
        pane->setDetail(QStringLiteral("10:00"), QStringLiteral("10:30"), QStringLiteral("web"),
                        QStringLiteral("10.0.0.1"), given.colleague, given.colleague, given.title, QStringLiteral("good"));
        shown << pane->values();
        break;
    }
    case QualityCheckedAgent: {
        auto* panel = new ChatQualityScoringPanel(QStringLiteral("0"));
        widget.reset(panel);
        panel->addCheckedAgent(given.colleague);
        auto* agents = panel->findChild<QComboBox*>(QStringLiteral("checkedAgentComboBox"));
        // The combo box is found by its object name. A missing one ends this case here, before the
        // pointer is used.
        QVERIFY(agents);
        // The item's data must stay the whole name although its text is cut: the text is for the
        // eye, while the data identifies the agent. The loop below reads only the texts.
        QCOMPARE(agents->currentData().toString(), given.colleague); // what the check names
        for (int i = 0; i < agents->count(); ++i)
            shown << agents->itemText(i);
        break;
    }
    case QualityVisitorCard: {
        auto* card = new ChatQualityCheckerChatSessionUserinfoWidget;
        widget.reset(card);
        // The card is given by the window that holds it (it listens to no card of its own).
        QVERIFY(QMetaObject::invokeMethod(card, "slotVCardReceived", Q_ARG(QString, QStringLiteral("v1")),
                                          Q_ARG(QString, given.nickname), Q_ARG(QString, QStringLiteral("1")),
                                          Q_ARG(QString, QStringLiteral("zh")), Q_ARG(QString, QStringLiteral("city")),
                                          Q_ARG(QString, QStringLiteral("province")),
                                          Q_ARG(QString, QStringLiteral("country")), Q_ARG(QString, QString())));
        // The slot above was called by name through the meta-object system, which returns false
        // when the name or the argument types do not match; the QVERIFY around it turns that into
        // a failure instead of an empty card.
        shown << card->values();
        break;
    }
    }
}

void HugeNicknameShownTest::everyPlaceShowsAtMostTheBound()
{
    QFETCH(Place, place);
    QFETCH(QString, letters);
    FakeShellHub hub;
    std::unique_ptr<QWidget> widget;
    QStringList shown;
    // A failed check inside show() leaves only show(), and this function would go on with a
    // half-filled list. The test of currentTestFailed() after it stops the row there.
    show(place, kHuge, hub, widget, shown);
    if (QTest::currentTestFailed())
        return;
    // The last loop passes on an empty list without checking anything, so the list has to be known
    // to hold something first.
    QVERIFY(!shown.isEmpty());
    for (const QChar letter : letters) {
        // The letters are capitals that make up the whole of each given text, so a long run can
        // only come from that text. A label such as "Name" adds a run of 1, far below the 10 that
        // is asked for.
        const int longest = longestRun(shown, letter);
        const QString what = QStringLiteral("%1 characters of %2 shown").arg(longest).arg(letter);
        // The place shows the text, and no more of it than the bound.
        QVERIFY2(longest >= 10, qPrintable(what));
        // The ellipsis is a different character and ends the run, so the letters alone are
        // measured against the bound.
        QVERIFY2(longest <= outsideTextLength, qPrintable(what));
    }
    // One shown text, such as a tool tip, may join several bounded texts with labels of its own.
    // Eight times the bound leaves room for that, while a text let through whole, at 1,048,576
    // characters, would still be far over it.
    for (const QString& text : shown)
        QVERIFY2(text.size() <= 8 * outsideTextLength, qPrintable(QString::number(text.size())));
}

// Texts of a letter and 9,999 stacked marks: each place shows the letter with at most
// `outsideMarksPerCharacter` of its marks, the rest as one `excessMarksSign`.
void HugeNicknameShownTest::everyPlaceBoundsStackedMarks()
{
    QFETCH(Place, place);
    QFETCH(QString, letters);
    FakeShellHub hub;
    std::unique_ptr<QWidget> widget;
    QStringList shown;
    // The members are filled in the order of Given, each with the letter that the rows of
    // places(true) name, so a missing text can be told by its letter.
    const Given given{stacked('N'), stacked('M'), stacked('C'), stacked('T')};
    show(place, given, hub, widget, shown);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shown.isEmpty());
    for (const QChar letter : letters) {
        // The marks that are kept are the first ones in the text. stacked() begins with acute
        // accents, so only U+0301 is expected here and no U+0308, directly followed by the sign
        // for the rest.
        const QString bounded = letter + QString(QChar(0x0301)).repeated(outsideMarksPerCharacter) + QChar(excessMarksSign);
        // One text that holds the bounded form is enough for a letter. The other texts of the
        // place are covered by the loop below, which allows no longer stack in any of them.
        bool found = false;
        for (const QString& text : shown)
            found = found || text.contains(bounded);
        QVERIFY2(found, qPrintable(QStringLiteral("%1 shown with its marks bounded").arg(letter)));
    }
    for (const QString& text : shown) {
        int marks = 0;
        for (const QChar c : text) {
            // Counts the marks that follow one another; any other character, including the next
            // letter, starts again from 0. The count is checked at each mark, so a stack that is
            // too long fails at its first mark over the bound.
            marks = c.category() == QChar::Mark_NonSpacing ? marks + 1 : 0;
            // The message gives the size of the text and not the text itself, which could be
            // thousands of marks long.
            QVERIFY2(marks <= outsideMarksPerCharacter, qPrintable(QString::number(text.size())));
        }
    }
}

// A name holding a right-to-left override ("Eve" U+202E "fdp.exe"): each place shows it without
// the override, in the order it is stored.
void HugeNicknameShownTest::noPlaceLetsAnOverrideTurnAName()
{
    // The "letters" column is not fetched: all four texts are the same name here, so it cannot be
    // told which of them a place shows.
    QFETCH(Place, place);
    FakeShellHub hub;
    std::unique_ptr<QWidget> widget;
    QStringList shown;
    // The same name in all four members means that each place gets the override wherever it takes
    // a text from outside.
    show(place, {kOverridden, kOverridden, kOverridden, kOverridden}, hub, widget, shown);
    if (QTest::currentTestFailed())
        return;
    bool nameShown = false;
    for (const QString& text : shown) {
        // The places may wrap a name in isolates of their own, which are direction controls as
        // well. They are taken off first, so the check below sees only what came with the name.
        const QString read = withoutIsolates(text);
        for (const QChar c : read) {
            const ushort code = c.unicode();
            // U+202A to U+202E are the embeddings, the overrides and their end mark; U+2066 to
            // U+2069 are the isolates and theirs. The override in kOverridden is U+202E, the last
            // of the first range.
            QVERIFY2(!(code >= 0x202A && code <= 0x202E) && !(code >= 0x2066 && code <= 0x2069), qPrintable(text));
        }
        // The expected text is the stored name with the one control taken out and nothing
        // reordered. Without this check a place that dropped the name altogether would pass.
        nameShown = nameShown || read.contains(QStringLiteral("Evefdp.exe"));
    }
    QVERIFY(nameShown);
}

VELMORA_FAKE_HUB_TEST_MAIN(HugeNicknameShownTest)
#include "HugeNicknameShownTest.moc"

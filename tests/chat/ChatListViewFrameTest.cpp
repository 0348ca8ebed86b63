// A chat list under a stream of changes paints them at most once per frame: a change after a
// quiet frame is painted at the next turn of the event loop, the changes within a frame together
// when it ends, and every change is painted in the end.
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewStandardItemDelegate.h"
#include "chat/ChatListItemRole.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int kRows = 8;

// Counts the view's paints and keeps the last preview painted in each row.
class RecordingDelegate : public ChatCurrentListViewStandardItemDelegate {
public:
    using ChatCurrentListViewStandardItemDelegate::ChatCurrentListViewStandardItemDelegate;
    mutable QMap<int, QString> painted;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painted[index.row()] = index.data(LastMessageRole).toString();
        ChatCurrentListViewStandardItemDelegate::paint(painter, option, index);
    }
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A list of kRows visitors, each saying "hello", shown and painted whole.
struct ShownList {
    QStandardItemModel model;
    QList<ChatCurrentListViewStandardItem*> items;
    ChatCurrentListView view;
    RecordingDelegate* delegate = new RecordingDelegate(&view);
    PaintCounter counter{view.viewport()};

    ShownList()
    {
        for (int row = 0; row < kRows; ++row) {
            auto* item = new ChatCurrentListViewStandardItem;
            item->setNickname(QStringLiteral("Visitor %1").arg(row));
            item->setLastMessage(QStringLiteral("hello"));
            model.appendRow(item);
            items << item;
        }
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.resize(320, kRows * 56 + 10);
    }

    // Shows the view; true once every row is painted.
    bool show()
    {
        view.show();
        return QTest::qWaitForWindowExposed(&view) &&
            QTest::qWaitFor([this] { return delegate->painted.value(kRows - 1) == QLatin1String("hello"); });
    }
};

} // namespace

class ChatListViewFrameTest : public QObject {
    Q_OBJECT

private slots:
    void changesWithinAFrameArePaintedTogether();
    void aQuietFrameStopsThePainting();
};

void ChatListViewFrameTest::changesWithinAFrameArePaintedTogether()
{
    ShownList list;
    QVERIFY(list.show());

    // After a quiet while, a change is painted at the next turn.
    const int shown = list.counter.paints;
    list.items[0]->setLastMessage(QStringLiteral("first"));
    QTRY_COMPARE(list.delegate->painted.value(0), QStringLiteral("first"));
    QCOMPARE(list.counter.paints, shown + 1);

    // A stream of changes, a turn of the event loop after each: painted once per frame at most,
    // not once per change.
    const int before = list.counter.paints;
    QElapsedTimer clock;
    clock.start();
    constexpr int kChanges = 40;
    for (int i = 0; i < kChanges; ++i) {
        list.items[i % kRows]->setLastMessage(QStringLiteral("message %1").arg(i));
        QCoreApplication::processEvents();
    }
    const qint64 spent = clock.elapsed();
    const int paints = list.counter.paints - before;
    QVERIFY2(paints <= spent / ChatContextMenuListView::kFrameMs + 2,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(paints).arg(spent)));

    // Every row shows its last change in the end.
    for (int row = 0; row < kRows; ++row)
        QTRY_COMPARE(list.delegate->painted.value(row), QStringLiteral("message %1").arg(kChanges - kRows + row));
}

// After a stream of changes, the first frame without one ends the frames: nothing is painted
// again until the next change, which is painted at once.
void ChatListViewFrameTest::aQuietFrameStopsThePainting()
{
    ShownList list;
    QVERIFY(list.show());

    // Busy frames: changes within each.
    for (int i = 0; i < 40; ++i) {
        list.items[i % kRows]->setLastMessage(QStringLiteral("message %1").arg(i));
        QCoreApplication::processEvents();
    }
    // The changes are painted, then a quiet frame closes the frames.
    QTRY_VERIFY2(!list.view.isFrameOpen(), "every row is painted again at every frame");
    QTRY_COMPARE(list.delegate->painted.value(kRows - 1), QStringLiteral("message 39"));
    const int paints = list.counter.paints;
    list.delegate->painted.clear();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(list.counter.paints, paints);
    QVERIFY(list.delegate->painted.isEmpty());
    QVERIFY(!list.view.isFrameOpen());

    // The next change is painted at the next turn.
    list.items[2]->setLastMessage(QStringLiteral("after the quiet"));
    QTRY_COMPARE(list.delegate->painted.value(2), QStringLiteral("after the quiet"));
    QTRY_VERIFY(!list.view.isFrameOpen());
}

QTEST_MAIN(ChatListViewFrameTest)
#include "ChatListViewFrameTest.moc"

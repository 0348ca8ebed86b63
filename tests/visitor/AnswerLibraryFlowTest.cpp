// End to end against the rig (Prosody and the workgroup stand-in holding a library of 3,000
// answers in three levels, English and Chinese, and 300 public canned responses), under a
// virtual display, with the program's own windows: after the login the knowledge base page and
// the visitor pane's quick view hold every entry, each entry's children asked for exactly once
// for both trees; a search keeps the matches and their ancestors only; the canned responses list
// every public category with its texts, each category's texts asked for once; an answer added
// below a subject reaches the service and shows with the service's id, one the service refuses
// (its subject deleted meanwhile) is reported and added nowhere.
// Asserted on the stand-in's record, the service's state and the widgets.
#include "AgentToolsLibrary.h"
#include "AgentToolsStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "hub/SingleApplication.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"
#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatCUWWidgets.h"
#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgeBaseHumanView.h"
#include "visitor/ChatKnowledgeBaseTabWidget.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/ChatKnowledgeBaseWidget.h"
#include "visitor/ChatKnowledgebaseHumanViewSimple.h"
#include "visitor/ChatRightWidget.h"
#include "visitor/KnowledgeTree.h"
#include "visitor/RichTextEdit.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

using standin::Stanza;

namespace {

constexpr int kWait = 30000;

// The rows a view shows below `parent` (all levels), counted through its model.
int shownRows(const QAbstractItemModel* model, const QModelIndex& parent = QModelIndex())
{
    int rows = 0;
    for (int row = 0; row < model->rowCount(parent); ++row)
        rows += 1 + shownRows(model, model->index(row, 0, parent));
    return rows;
}

} // namespace

class AnswerLibraryFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void bothTreesHoldTheWholeLibrary();
    void searchKeepsMatchesWithTheirAncestors();
    void cannedResponsesListEveryPublicText();
    void anAddedAnswerReachesTheService();

private:
    KnowledgeTree& pageTree()
    {
        return knowledgePage()->tabWidget()->humanView()->tree();
    }
    // The knowledge-base page, made when first asked for (as when first opened), caught up then.
    ChatKnowledgeBaseWidget* knowledgePage()
    {
        return qobject_cast<ChatKnowledgeBaseWidget*>(m_parts->mainWindow()->page(KnowledgeBasePage));
    }
    ChatRightWidget* pane() { return m_parts->mainWindow()->findChild<ChatRightWidget*>(); }
    KnowledgeTree& quickTree() { return pane()->knowledge()->tree(); }
    // The stand-in's requests of an element, by the value of one attribute.
    std::map<std::string, int> requestsBy(const std::string& element, const std::string& attribute)
    {
        std::map<std::string, int> counts;
        for (const Stanza& s : m_rig.standIn().received([&](const Stanza& s) { return s.element == element; }))
            ++counts[s.field(attribute)];
        return counts;
    }
    void save(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(testsupport::artifactFolder("visitor") + "/e2e-" + name + "-zh.png"));
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    QTemporaryDir m_folder;
    ShellParts* m_parts = nullptr;
    std::size_t m_humanEntries = 0;
};

bool AnswerLibraryFlowTest::prepare()
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    // A workgroup administrator: the knowledge base may be changed.
    for (standin::RosterAgent& agent : m_rig.scenario().roster)
        if (agent.user == "agent1")
            agent.roleType = "1";
    m_rig.applyScenario();
    standin::AgentToolsState tools;
    tools.xmppDomain = m_rig.domain();
    tools.agents = {"agent1", "agent2"};
    standin::addAnswerLibrary(tools);
    m_humanEntries = tools.humanAnswers.size();
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), tools);
    m_tools->install();
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    return m_humanEntries >= 3000;
}

void AnswerLibraryFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    m_parts->mainWindow()->resize(1280, 800);
}

void AnswerLibraryFlowTest::bothTreesHoldTheWholeLibrary()
{
    const int entries = int(m_humanEntries);
    QTRY_COMPARE_WITH_TIMEOUT(pageTree().entryCount(), entries, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(quickTree().entryCount(), entries, kWait);
    pageTree().expandNow();
    QCOMPARE(shownRows(pageTree().view()->model()), entries);
    // Every entry's children were asked for, each exactly once, for both trees: the top level
    // and every id of the library (the last questions may still be on their way; a moment
    // after them, one asked twice would show).
    QTRY_VERIFY_WITH_TIMEOUT(int(requestsBy("knowledgehuman-query", "parentid").size()) >= entries + 1, kWait);
    QVERIFY(testsupport::settleOnRig(m_rig.standIn()) > 0); // every entry is in: any query it made is too
    const auto asked = requestsBy("knowledgehuman-query", "parentid");
    QCOMPARE(int(asked.size()), entries + 1);
    for (const auto& [parentid, count] : asked)
        QVERIFY2(count == 1, parentid.c_str());
    QCOMPARE(asked.count("0"), std::size_t(1));

    // A topic, a subject and an answer of the library, in their places.
    const QString topic = "1000000";
    ChatKnowledgeBaseTreeItem* subject = pageTree().item("1000001");
    QVERIFY(pageTree().item(topic) && subject);
    QCOMPARE(pageTree().item(topic)->parentId(), QString("0"));
    QCOMPARE(subject->parentId(), topic);
    QCOMPARE(pageTree().item("1000002")->parentId(), subject->id());

    MainWindow* window = m_parts->mainWindow();
    window->show();
    knowledgePage()->tabWidget()->setCurrentIndex(0);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == "knowledgeBasePageButton")
            QTest::mouseClick(button, Qt::LeftButton);
    save(window, "knowledge-library");
}

void AnswerLibraryFlowTest::searchKeepsMatchesWithTheirAncestors()
{
    KnowledgeTree& tree = pageTree();
    // The second answer of "delays" under "Refunds and returns" has this Chinese title; the
    // twelfth ("第12条") must not match.
    tree.searchBox()->setText(QString::fromUtf8("退款与退货延迟 第2条"));
    QCoreApplication::processEvents();
    const QAbstractItemModel* shown = tree.view()->model();
    QCOMPARE(shownRows(shown), 3);
    const QModelIndex topicRow = shown->index(0, 0);
    QCOMPARE(tree.itemAt(topicRow)->title(), QString::fromUtf8("Refunds and returns / 退款与退货"));
    const QModelIndex subjectRow = shown->index(0, 0, topicRow);
    QCOMPARE(tree.itemAt(subjectRow)->title(), QString::fromUtf8("Refunds and returns delays / 退款与退货延迟"));
    QCOMPARE(tree.itemAt(shown->index(0, 0, subjectRow))->title(), QString::fromUtf8("退款与退货延迟 第2条"));
    save(m_parts->mainWindow(), "knowledge-library-search");

    // Markup typed into the box is searched for as text.
    tree.searchBox()->setText("<b>");
    QCoreApplication::processEvents();
    QCOMPARE(shownRows(shown), 0);
    tree.searchBox()->clear();
    QCoreApplication::processEvents();
    QCOMPARE(shownRows(shown), int(m_humanEntries));
}

void AnswerLibraryFlowTest::cannedResponsesListEveryPublicText()
{
    ChatCUWWidgets* canned = pane()->cannedResponses();
    // The largest group is the workgroup's public texts.
    const auto publicRows = [canned] {
        int rows = 0;
        const QStandardItemModel* model = canned->sourceModel();
        for (int group = 0; group < model->rowCount(); ++group)
            rows = std::max(rows, shownRows(model, model->index(group, 0)));
        return rows;
    };
    // Twelve categories of 25 texts each.
    QTRY_COMPARE_WITH_TIMEOUT(publicRows(), 12 + 12 * 25, kWait);
    QCOMPARE(requestsBy("query-category", "type").size(), std::size_t(1));
    const auto itemQueries = requestsBy("query-category-items", "categoryid");
    QCOMPARE(int(itemQueries.size()), 12);
    for (const auto& [category, count] : itemQueries)
        QVERIFY2(count == 1, category.c_str());

    QLineEdit* search = nullptr;
    for (QLineEdit* box : pane()->findChildren<QLineEdit*>())
        if (box->placeholderText() == QCoreApplication::translate("ChatRightWidget", "search cuw"))
            search = box;
    QVERIFY(search);
    search->setText(QString::fromUtf8("我们会在72小时内"));
    QCoreApplication::processEvents();
    // Every match is a Chinese text with the longest promise, shown under its category.
    const QAbstractItemModel* shown = canned->model();
    int matches = 0;
    for (int group = 0; group < shown->rowCount(); ++group) {
        const QModelIndex groupRow = shown->index(group, 0);
        for (int category = 0; category < shown->rowCount(groupRow); ++category) {
            const QModelIndex categoryRow = shown->index(category, 0, groupRow);
            for (int text = 0; text < shown->rowCount(categoryRow); ++text) {
                QVERIFY(shown->index(text, 0, categoryRow).data().toString().contains(QString::fromUtf8("72小时")));
                ++matches;
            }
        }
    }
    // Texts 6, 12, 18 and 24 of each category (the Chinese ones promise 24, 48 or 72 hours in turn).
    QCOMPARE(matches, 12 * 4);
    pane()->resize(360, 700);
    save(pane(), "canned-library-search");
    search->clear();
}

void AnswerLibraryFlowTest::anAddedAnswerReachesTheService()
{
    ChatKnowledgeBaseHumanView* view =
        knowledgePage()->tabWidget()->humanView();
    KnowledgeTree& tree = view->tree();
    const QString subject = "1000001";
    const auto addBelow = [&](const QString& parent, const QString& title) -> KnowledgeAddDialog* {
        const QModelIndex row = tree.proxy()->mapFromSource(tree.item(parent)->index());
        tree.view()->scrollTo(row);
        QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, tree.view()->visualRect(row).center());
        QPushButton* add = nullptr;
        for (QPushButton* button : view->findChildren<QPushButton*>())
            if (button->text() == QCoreApplication::translate("ChatKnowledgeBaseHumanView", "add knowledge item"))
                add = button;
        if (!add || !add->isEnabled()) {
            qWarning("no usable add button (%d)", add != nullptr);
            return nullptr;
        }
        add->click();
        auto* dialog = view->findChild<ChatKnowledgeBaseAddItemDialog*>();
        if (!dialog || !dialog->isVisible()) {
            qWarning("no add dialog (%d)", dialog != nullptr);
            return nullptr;
        }
        dialog->findChild<QLineEdit*>()->setText(title);
        dialog->findChild<RichTextEdit*>()->setText(QString::fromUtf8("内容 & <more>"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QCoreApplication::translate("KnowledgeAddDialog", "save"))
                button->click();
        return dialog;
    };

    long after = m_rig.standIn().lastSequence();
    KnowledgeAddDialog* dialog = addBelow(subject, QString::fromUtf8("新的答复 <new>"));
    QVERIFY(dialog);
    const auto added = testsupport::waitForStanza(
        m_rig.standIn(), [](const Stanza& s) { return s.element == "knowledgehuman-add"; }, after, kWait);
    QVERIFY(added);
    QCOMPARE(added->field("parentid"), subject.toStdString());
    QCOMPARE(added->field("title"), std::string("新的答复 <new>"));
    QCOMPARE(added->field("content"), std::string("内容 & <more>"));
    // The service's new entry, with the id it gave, below the subject in the page's tree.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWait);
    const standin::KnowledgeEntry stored = m_tools->state().humanAnswers.back();
    QCOMPARE(stored.title, std::string("新的答复 <new>"));
    QTRY_VERIFY_WITH_TIMEOUT(tree.item(QString::fromStdString(stored.id)), kWait);
    QCOMPARE(tree.item(QString::fromStdString(stored.id))->parentId(), subject);
    QCOMPARE(tree.entryCount(), int(m_humanEntries) + 1);

    // A subject another administrator deleted meanwhile: the service refuses, the agent is told,
    // the dialog keeps its texts and the tree gains nothing.
    const QString gone = "1000003";
    m_tools->update([&](standin::AgentToolsState& state) {
        auto& answers = state.humanAnswers;
        answers.erase(std::remove_if(answers.begin(), answers.end(),
                                     [&](const standin::KnowledgeEntry& e) { return e.id == gone.toStdString(); }),
                      answers.end());
    });
    after = m_rig.standIn().lastSequence();
    dialog = addBelow(gone, "Lost answer");
    QVERIFY(dialog);
    QVERIFY(testsupport::waitForStanza(
        m_rig.standIn(), [](const Stanza& s) { return s.element == "knowledgehuman-add"; }, after, kWait));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isWaiting(), kWait);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QString("Lost answer"));
    QStringList told;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            told << box->text();
            box->close();
        }
    QCOMPARE(told.size(), 1);
    const QString notAdded = QCoreApplication::translate("KnowledgeAddDialog", "the entry was not added: %1");
    QVERIFY2(told.first().startsWith(notAdded.left(notAdded.indexOf("%1"))), qPrintable(told.first()));
    QCOMPARE(tree.entryCount(), int(m_humanEntries) + 1);
    dialog->slotCancelButtonClicked();
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<AnswerLibraryFlowTest>(argc, argv);
}

#include "AnswerLibraryFlowTest.moc"

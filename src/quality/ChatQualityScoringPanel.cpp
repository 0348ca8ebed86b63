/*
 * Builds the scoring form and carries a quality check from the chosen levels to the server's
 * answer. Changes of level, scoring standard or self-scored total end in updateTotalScore, which
 * renews the total and the summary; refreshSubmitButton then decides from the shared state whether
 * a submit may go out. A submit sends the evaluation first and the keyed check second, and
 * remembers the ledger's ticket in m_ticket. Answers come back through slotCheckAnswered, which
 * sorts them by ticket into the waiting check, checks left behind by setSession, and those of
 * other forms.
 */
#include "ChatQualityScoringPanel.h"

#include "composer/BackOfficeLogging.h"
#include "hub/SingleApplication.h"
#include "quality/QualityCheckLedger.h"
#include "quality/QualityCriteria.h"
#include "quality/QualityPaneGrid.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kRemarkHeight = 20;
// These bounds serve both the validator of the self-scored field and the test in selfScoredTotal,
// so the two agree on what a valid total is.
constexpr int kLowestTotal = -9;
constexpr int kHighestTotal = 100;

// The slot of each criterion, in criterion order.
using LevelSlot = void (ChatQualityScoringPanel::*)();
// The constructor indexes this table by criterion. Each slot names its own criterion, so a swapped
// entry would make the buttons of one group change the score of another.
constexpr LevelSlot kLevelSlots[QualityCriterionCount] = {
    &ChatQualityScoringPanel::slotServiceSpecButtonClicked,
    &ChatQualityScoringPanel::slotExplainTechButtonClicked,
    &ChatQualityScoringPanel::slotBusiSolutionButtonClicked,
    &ChatQualityScoringPanel::slotWordCorrectButtonClicked,
    &ChatQualityScoringPanel::slotServiceEfficiencyButtonClicked,
};

QTextEdit* newShortEditor(const char* objectName)
{
    auto* editor = new QTextEdit;
    editor->setObjectName(QLatin1String(objectName));
    // Pasted text loses its formatting here, so the editor shows the same plain text that
    // toPlainText later sends.
    editor->setAcceptRichText(false);
    editor->setFixedHeight(kRemarkHeight);
    return editor;
}

QComboBox* newComboBox(const char* objectName, const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(objectName));
    combo->addItems(items);
    return combo;
}

} // namespace

// The create functions fill in the member pointers and m_levelGroups, so they have to run before
// the connections below. Connecting last also keeps the filling of the combo boxes from calling
// slots on a half-built form.
ChatQualityScoringPanel::ChatQualityScoringPanel(const QString& checkType, QWidget* parent)
    : QWidget(parent)
    , m_checkType(checkType)
    , m_scores(defaultQualityScores())
{
    m_totalLabel = new QLabel(QStringLiteral("100"));
    m_totalLabel->setObjectName(QStringLiteral("totalLabel"));
    m_commentEdit = newShortEditor("commentEdit");
    m_submitButton = new QPushButton(tr("submit"));
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_clearButton = new QPushButton(tr("clear"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("submitStatusLabel"));
    // A refusal can carry a session id in its text; plain format keeps the label from reading
    // markup into it.
    m_statusLabel->setTextFormat(Qt::PlainText);
    // The scoring is wider than the window in Chinese and scrolls sideways: the status line
    // starts at the left, where the view starts; its texts break their own lines.
    m_statusLabel->hide();

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(tr("total score:")));
    totalRow->addWidget(m_totalLabel);
    totalRow->addSpacing(20);
    totalRow->addWidget(new QLabel(tr("comment:")));
    totalRow->addWidget(m_commentEdit, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_submitButton);
    buttonRow->addWidget(m_clearButton);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createEvaluationPane());
    layout->addWidget(createCheckPane());
    layout->addWidget(createScoringStack());
    layout->addLayout(totalRow);
    layout->addLayout(buttonRow);
    layout->addWidget(m_statusLabel, 0, Qt::AlignLeft);
    layout->addWidget(createSummaryPane());
    layout->addStretch();

    connect(m_submitButton, &QPushButton::clicked, this, &ChatQualityScoringPanel::slotSubmitButtonClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &ChatQualityScoringPanel::slotCancelButtonClicked);
    connect(m_standardComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChatQualityScoringPanel::slotCheckStandardComboBoxCurrentIndexChanged);
    connect(m_wordCorrectComboBox, &QComboBox::currentTextChanged, this,
            &ChatQualityScoringPanel::slotWordCorrectComboBoxCurrentIndexChanged);
    // clicked is emitted for a user's click but not by setChecked, so slotCancelButtonClicked can
    // reset the buttons without running chooseLevel for each group.
    for (int criterion = 0; criterion < QualityCriterionCount; ++criterion) {
        for (QAbstractButton* button : m_levelGroups[criterion]->buttons())
            connect(button, &QAbstractButton::clicked, this, kLevelSlots[criterion]);
    }
    connect(m_selfTotalEdit, &QLineEdit::textChanged, this, &ChatQualityScoringPanel::updateTotalScore);
    // Adding the first agent or emptying the list changes the current text, so "submit" follows
    // the agent list without a call from addCheckedAgent or clearEntries.
    connect(m_checkedAgentComboBox, &QComboBox::currentTextChanged, this,
            &ChatQualityScoringPanel::refreshSubmitButton);
    // The ledger's signal is not addressed to one form: a panel receives answers to other forms'
    // checks too and has to compare tickets.
    if (QualityCheckLedger* ledger = QualityCheckLedger::instance())
        connect(ledger, &QualityCheckLedger::signalCheckAnswered, this, &ChatQualityScoringPanel::slotCheckAnswered);
    // No session is set yet, so this leaves "submit" disabled until setSession and addCheckedAgent
    // have supplied their values.
    refreshSubmitButton();
}

QWidget* ChatQualityScoringPanel::createEvaluationPane()
{
    // A submit sends the current texts of these two boxes, so the values that go out are the
    // translated captions.
    m_subjectComboBox =
        newComboBox("subjectComboBox", {tr("business consult"), tr("fee complain"), tr("function use")});
    m_evaluationComboBox = newComboBox("evaluationComboBox", {tr("nomal chat"), tr("harass chat")});
    m_remarkEdit = newShortEditor("remarkEdit");
    auto* pane = new QGroupBox;
    auto* grid = new QGridLayout(pane);
    grid->addWidget(new QLabel(tr("chat subject:")), 0, 0);
    grid->addWidget(m_subjectComboBox, 0, 1);
    grid->addWidget(new QLabel(tr("evaluate:")), 1, 0);
    grid->addWidget(m_evaluationComboBox, 1, 1);
    grid->addWidget(new QLabel(tr("remark:")), 2, 0);
    grid->addWidget(m_remarkEdit, 2, 1);
    grid->setColumnStretch(1, 1);
    return pane;
}

QWidget* ChatQualityScoringPanel::createCheckPane()
{
    m_checkedAgentComboBox = newComboBox("checkedAgentComboBox", {});
    // The item order is relied on elsewhere: index 1 means self-scored in isSelfScored, the index
    // selects the page of m_scoringStack, and a submit sends it as "0" or "1".
    m_standardComboBox = newComboBox("standardComboBox", {tr("scored by standard"), tr("scored by selfscored")});
    auto* pane = new QGroupBox;
    auto* grid = new QGridLayout(pane);
    grid->addWidget(new QLabel(tr("checked agent:")), 0, 0);
    grid->addWidget(m_checkedAgentComboBox, 0, 1);
    grid->addWidget(new QLabel(tr("check standard")), 1, 0);
    grid->addWidget(m_standardComboBox, 1, 1);
    grid->setColumnStretch(1, 1);
    return pane;
}

QWidget* ChatQualityScoringPanel::createScoringStack()
{
    auto* criteria = new QWidget;
    auto* grid = new QGridLayout(criteria);
    grid->setContentsMargins(0, 0, 0, 0);
    // Two groups share a row: criterion 3 lands in row 1, column 1, and criterion 4 in row 2,
    // column 0. The loop must also run in ascending order, because createCriterionGroup appends to
    // m_levelGroups.
    for (int criterion = 0; criterion < QualityCriterionCount; ++criterion)
        grid->addWidget(createCriterionGroup(criterion), criterion / 2, criterion % 2);

    m_selfTotalEdit = new QLineEdit;
    m_selfTotalEdit->setObjectName(QStringLiteral("selfTotalEdit"));
    // The validator still lets unfinished input such as "-" or an empty field stand while typing,
    // which is why selfScoredTotal checks the text again.
    m_selfTotalEdit->setValidator(new QIntValidator(kLowestTotal, kHighestTotal, m_selfTotalEdit));
    m_selfCommentEdit = newShortEditor("selfCommentEdit");
    auto* selfScored = new QWidget;
    auto* selfGrid = new QGridLayout(selfScored);
    selfGrid->addWidget(new QLabel(tr("total score:")), 0, 0);
    selfGrid->addWidget(m_selfTotalEdit, 0, 1);
    selfGrid->addWidget(new QLabel(tr("comment:")), 1, 0);
    selfGrid->addWidget(m_selfCommentEdit, 1, 1);
    selfGrid->setRowStretch(2, 1);

    m_scoringStack = new QStackedWidget;
    m_scoringStack->setObjectName(QStringLiteral("scoringStack"));
    // Page 0 holds the criteria and page 1 the self-scored fields, matching the items of
    // m_standardComboBox.
    m_scoringStack->addWidget(criteria);
    m_scoringStack->addWidget(selfScored);
    return m_scoringStack;
}

QWidget* ChatQualityScoringPanel::createCriterionGroup(int criterion)
{
    const QualityCriterion& row = qualityCriteria()[criterion];
    auto* group = new QGroupBox(tr(row.title));
    group->setObjectName(QLatin1String(row.objectName));
    auto* buttons = new QButtonGroup(group);
    buttons->setExclusive(true);
    auto* layout = new QVBoxLayout(group);
    for (int level = 0; level < row.levels.size(); ++level) {
        auto* button = new QRadioButton(tr(row.levels[level].text));
        // The object name carries the level, counted from 1, back to chooseLevel. The group id
        // below is the same number, which slotCancelButtonClicked and the wording slot use.
        button->setObjectName(QString::number(level + 1));
        button->setChecked(level == 0);
        buttons->addButton(button, level + 1);
        layout->addWidget(button);
    }
    // Only the wording criterion has a selectable value: while its level 2 is chosen, the points
    // come from this box and not from the level table.
    if (criterion == Wording) {
        m_wordCorrectComboBox = newComboBox("wordCorrectComboBox", wordingComboItems());
        layout->addWidget(m_wordCorrectComboBox);
    }
    layout->addStretch();
    // Appended without an index, so the position equals the criterion only as long as the groups
    // are created in criterion order.
    m_levelGroups << buttons;
    return group;
}

QWidget* ChatQualityScoringPanel::createSummaryPane()
{
    // The captions pair by position with the values listed in updateTotalScore; adding or moving
    // one means changing both lists.
    const QStringList captions = {
        tr("check time:"),   tr("checker:"),       tr("total:"),        tr("score standard:"),    tr("service spect:"),
        tr("explain tech:"), tr("busi solution:"), tr("word correct:"), tr("servie efficiency:"), tr("comment")};
    auto* pane = new QGroupBox;
    pane->setObjectName(QStringLiteral("summaryPane"));
    auto* grid = new QGridLayout(pane);
    // Pairs start at columns 0 and 2: caption 3 goes to row 1, column 2.
    for (int i = 0; i < captions.size(); ++i)
        m_summaryValues << addQualityCaptionedValue(grid, i / 2, (i % 2) * 2, captions[i]);
    finishQualityValueGrid(grid);
    return pane;
}

// Moves the form to another opening, even of the same session. It does not set m_submitAllowed, so
// after a sent check allowSubmit or a recomputed total is also needed before "submit" works again.
void ChatQualityScoringPanel::setSession(const QString& visitorJid, const QString& sessionId)
{
    // A check still waiting belongs to the session it was sent for: its answer is not this
    // opening's, but its refusal is still said (slotCheckAnswered).
    if (m_ticket != 0)
        m_earlierChecks.insert(m_ticket, m_sessionId);
    m_visitorJid = visitorJid;
    m_sessionId = sessionId;
    m_ticket = 0;
    m_statusLabel->clear();
    m_statusLabel->hide();
    refreshSubmitButton();
}

QString ChatQualityScoringPanel::statusText() const
{
    return m_statusLabel->text();
}

void ChatQualityScoringPanel::setViewOnly(bool viewOnly)
{
    m_viewOnly = viewOnly;
    refreshSubmitButton();
}

void ChatQualityScoringPanel::allowSubmit()
{
    m_submitAllowed = true;
    refreshSubmitButton();
}

// The chosen levels, m_scores and the self-scored total stay as they are. Emptying the agent list
// disables "submit" through the box's text signal.
void ChatQualityScoringPanel::clearEntries()
{
    m_remarkEdit->clear();
    m_selfCommentEdit->clear();
    m_commentEdit->clear();
    m_checkedAgentComboBox->clear();
}

void ChatQualityScoringPanel::addCheckedAgent(const QString& name)
{
    // Shown as outside text is; the name itself goes with the check.
    if (name.isEmpty() || m_checkedAgentComboBox->findData(name, Qt::UserRole, Qt::MatchExactly) >= 0)
        return;
    // The label is for display, while the item data is what a submit sends. Duplicates are looked
    // for in the data, so two different names that look alike on screen both stay selectable.
    m_checkedAgentComboBox->addItem(outsideText(name), name);
}

bool ChatQualityScoringPanel::isSelfScored() const
{
    return m_standardComboBox->currentIndex() == 1;
}

// Writes to *total only on success. "-9" and "100" pass; "-10", "101", "abc" and an empty field
// return false and leave the caller's value alone.
bool ChatQualityScoringPanel::selfScoredTotal(int* total) const
{
    bool ok = false;
    const int value = m_selfTotalEdit->text().trimmed().toInt(&ok);
    if (!ok || value < kLowestTotal || value > kHighestTotal)
        return false;
    *total = value;
    return true;
}

QString ChatQualityScoringPanel::totalText() const
{
    return m_totalLabel->text();
}

// Only the comment of the active standard is sent; text typed in the other editor stays there
// unsent.
QString ChatQualityScoringPanel::sentComment() const
{
    return isSelfScored() ? m_selfCommentEdit->toPlainText() : m_commentEdit->toPlainText();
}

// By standard this is the plain sum of m_scores with no limits applied. A self-scored total that
// is not valid gives an empty string, never 0.
QString ChatQualityScoringPanel::computedTotal() const
{
    int total = 0;
    if (isSelfScored())
        return selfScoredTotal(&total) ? QString::number(total) : QString();
    for (int score : m_scores)
        total += score;
    return QString::number(total);
}

void ChatQualityScoringPanel::updateTotalScore()
{
    // The label is set first because the summary list reads its text back.
    m_totalLabel->setText(computedTotal());
    SingleApplication* app = appInstance();
    const QStringList summary = {currentTimeString(),
                                 app ? app->username() : QString(),
                                 m_totalLabel->text(),
                                 m_standardComboBox->currentText(),
                                 QString::number(m_scores[ServiceSpecification]),
                                 QString::number(m_scores[ExplanationTechnique]),
                                 QString::number(m_scores[BusinessSolution]),
                                 QString::number(m_scores[Wording]),
                                 QString::number(m_scores[ServiceEfficiency]),
                                 sentComment()};
    for (int i = 0; i < summary.size(); ++i)
        m_summaryValues[i]->setText(summary[i]);
    // A changed score may be submitted again, even after an earlier submit. While an answer is
    // awaited, m_ticket still keeps the button disabled.
    m_submitAllowed = true;
    refreshSubmitButton();
}

// Every condition must hold at once, so code that changes one of them has to end up here. For
// example, with a session, an agent and self-scoring chosen, clearing the total field alone
// disables "submit".
void ChatQualityScoringPanel::refreshSubmitButton()
{
    int total = 0;
    const bool totalKnown = isSelfScored() ? selfScoredTotal(&total) : true;
    m_submitButton->setEnabled(m_submitAllowed && m_ticket == 0 && !m_viewOnly && !m_sessionId.isEmpty() &&
                               !m_visitorJid.isEmpty() && !m_checkedAgentComboBox->currentText().isEmpty() &&
                               totalKnown);
}

void ChatQualityScoringPanel::slotSubmitButtonClicked()
{
    SingleApplication* app = appInstance();
    // The slot is public and can be called without a click, so the button's state is tested again
    // as the single record of whether the form is complete.
    if (!app || !m_submitButton->isEnabled()) {
        qCDebug(backOffice) << "quality check not sent: the form is not complete";
        return;
    }
    QualityCheckLedger* ledger = QualityCheckLedger::instance();
    const QString subject = m_subjectComboBox->currentText();
    // The evaluation goes first; when it cannot be sent, no ticket is drawn and the check is not
    // attempted.
    if (!app->sendWorkgroupChatSessionEvaluate(m_sessionId, jidUserPart(m_visitorJid), subject,
                                               m_evaluationComboBox->currentText(), m_remarkEdit->toPlainText())) {
        showNotSent();
        return;
    }
    // The check goes out with the ledger's key for it: its answer is the answer to this request.
    const quint64 ticket = ledger->checkSent(m_sessionId);
    if (!app->sendKeyed(QualityCheckLedger::keyOf(ticket), &SingleApplication::sendWorkgroupQualityCheckSubmit,
                        m_sessionId, m_visitorJid, m_checkType, m_checkedAgentComboBox->currentData().toString(),
                        QString::number(m_standardComboBox->currentIndex()), subject, totalText(),
                        QString::number(m_scores[ServiceSpecification]),
                        QString::number(m_scores[ExplanationTechnique]), QString::number(m_scores[BusinessSolution]),
                        QString::number(m_scores[Wording]), QString::number(m_scores[ServiceEfficiency]),
                        sentComment())) {
        // The request did not go out, so no answer will come for this ticket and the ledger must
        // not keep waiting for it.
        ledger->forget(ticket);
        showNotSent();
        return;
    }
    m_ticket = ticket;
    // Stays false after a confirmation as well, so the same form is not sent twice unless a total
    // is recomputed or allowSubmit is called.
    m_submitAllowed = false;
    // Removes the red left by an earlier refusal or failed send.
    m_statusLabel->setStyleSheet(QString());
    m_statusLabel->setText(tr("Quality check sent; waiting for the server's answer."));
    m_statusLabel->show();
    refreshSubmitButton();
    emit signalSubmitButtonClicked();
}

void ChatQualityScoringPanel::slotCheckAnswered(quint64 ticket, bool confirmed, const QString& condition)
{
    // Zero also means "nothing waiting" in m_ticket, so without this test a zero ticket would pass
    // as the answer to this form's check.
    if (ticket == 0)
        return;
    if (m_earlierChecks.contains(ticket)) {
        // take removes the entry, so each earlier check is reported at most once.
        earlierCheckAnswered(m_earlierChecks.take(ticket), confirmed, condition);
        return;
    }
    if (ticket != m_ticket)
        return; // the answer to another form's check
    // Cleared on either outcome, and before refreshSubmitButton, which would otherwise keep
    // "submit" disabled.
    m_ticket = 0;
    if (confirmed) {
        // Say a session was sent as ticket 5, reopened and sent as ticket 6. Confirming 6 drops 5,
        // so a late refusal of 5 matches nothing and stays silent.
        forgetEarlierChecksOf(m_sessionId);
        m_statusLabel->clear();
        m_statusLabel->hide();
        refreshSubmitButton();
        emit signalCheckConfirmed();
        return;
    }
    m_statusLabel->setStyleSheet(QStringLiteral("color: #c62828;"));
    // A lost connection leaves the outcome unknown, so its text says "may not be saved"; other
    // refusals are reported as definitely not saved.
    m_statusLabel->setText(
        condition == QLatin1String("disconnected")
            ? tr("The connection ended before the server answered: the quality check may not be saved.\n"
                 "The form is kept: submit again once connected.")
            : tr("The server refused the quality check: it is not saved.\n"
                 "The form is kept: correct it and submit again, or close the window."));
    m_statusLabel->show();
    m_submitAllowed = true;
    refreshSubmitButton();
    emit signalCheckRefused();
}

// The answer to a check sent while the form showed `session` before it moved on: a confirmation
// concerns no form; a refusal is said on the status line, naming that session (the form keeps the
// session it shows, and its own check when one waits), and the window shows itself again. A
// refusal of a session whose later check was saved since says nothing: that session is checked.
void ChatQualityScoringPanel::earlierCheckAnswered(const QString& session, bool confirmed, const QString& condition)
{
    if (confirmed) {
        // Other earlier checks of this session are dropped too. A check still waiting under
        // m_ticket is untouched, so its own answer is handled as usual.
        forgetEarlierChecksOf(session);
        return;
    }
    QString text = condition == QLatin1String("disconnected")
        ? tr("The connection ended before the server answered the quality check of session %1: "
             "it may not be saved.")
              .arg(session)
        : tr("The server refused the quality check of session %1: it is not saved.").arg(session);
    // setText replaces the whole line, so the waiting notice of the form's current check is added
    // again below the refusal.
    if (m_ticket != 0)
        text += QLatin1Char('\n') + tr("Quality check sent; waiting for the server's answer.");
    m_statusLabel->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_statusLabel->setText(text);
    m_statusLabel->show();
    emit signalCheckRefused();
}

void ChatQualityScoringPanel::forgetEarlierChecksOf(const QString& session)
{
    // erase returns the next valid iterator, so the loop advances by hand only when it keeps an
    // entry.
    for (auto it = m_earlierChecks.begin(); it != m_earlierChecks.end();) {
        if (it.value() == session)
            it = m_earlierChecks.erase(it);
        else
            ++it;
    }
}

// Nothing went out (no connection): the form is kept as it is, to be submitted once connected.
void ChatQualityScoringPanel::showNotSent()
{
    // m_ticket and m_submitAllowed are left alone, so "submit" remains usable for another try.
    m_statusLabel->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_statusLabel->setText(tr("Not connected to the server: the quality check was not sent.\n"
                              "The form is kept: submit again once connected."));
    m_statusLabel->show();
}

void ChatQualityScoringPanel::slotCancelButtonClicked()
{
    m_remarkEdit->clear();
    // setChecked does not run the level slots, so the scores are reset separately below.
    for (QButtonGroup* group : m_levelGroups)
        group->button(1)->setChecked(true);
    m_scores = defaultQualityScores();
    {
        // Without the blocker, clearing the field would call updateTotalScore, which allows a
        // submit again and rewrites the summary.
        const QSignalBlocker blocker(m_selfTotalEdit);
        m_selfTotalEdit->clear();
    }
    // When self-scored, the field was just emptied, so the total becomes blank and
    // refreshSubmitButton disables "submit".
    m_totalLabel->setText(computedTotal());
    m_commentEdit->clear();
    m_selfCommentEdit->clear();
    refreshSubmitButton();
}

// m_scores is kept while the self-scored page shows, so switching back to the standard restores
// the same sum.
void ChatQualityScoringPanel::slotCheckStandardComboBoxCurrentIndexChanged(int index)
{
    m_scoringStack->setCurrentIndex(index);
    updateTotalScore();
}

void ChatQualityScoringPanel::slotWordCorrectComboBoxCurrentIndexChanged(const QString& text)
{
    // With another level chosen the new value does not count yet; chooseLevel reads the box when
    // level 2 is clicked.
    if (m_levelGroups[Wording]->checkedId() != 2)
        return;
    m_scores[Wording] = text.toInt();
    updateTotalScore();
}

// Turns the button's object name into points: "3" selects levels[2]. A null button, a name that is
// not a number or a level outside the criterion's list leaves score and total unchanged.
void ChatQualityScoringPanel::chooseLevel(int criterion, QAbstractButton* button)
{
    if (!button)
        return;
    const QVector<QualityLevel>& levels = qualityCriteria()[criterion].levels;
    bool isLevel = false;
    const int level = button->objectName().toInt(&isLevel);
    if (!isLevel || level < 1 || level > levels.size())
        return;
    m_scores[criterion] =
        (criterion == Wording && level == 2) ? m_wordCorrectComboBox->currentText().toInt() : levels[level - 1].points;
    updateTotalScore();
}

// sender() is the clicked button only while a signal is running the slot. Called directly, this
// slot and its four siblings pass null and change nothing.
void ChatQualityScoringPanel::slotServiceSpecButtonClicked()
{
    chooseLevel(ServiceSpecification, qobject_cast<QAbstractButton*>(sender()));
}

void ChatQualityScoringPanel::slotExplainTechButtonClicked()
{
    chooseLevel(ExplanationTechnique, qobject_cast<QAbstractButton*>(sender()));
}

void ChatQualityScoringPanel::slotBusiSolutionButtonClicked()
{
    chooseLevel(BusinessSolution, qobject_cast<QAbstractButton*>(sender()));
}

void ChatQualityScoringPanel::slotWordCorrectButtonClicked()
{
    chooseLevel(Wording, qobject_cast<QAbstractButton*>(sender()));
}

void ChatQualityScoringPanel::slotServiceEfficiencyButtonClicked()
{
    chooseLevel(ServiceEfficiency, qobject_cast<QAbstractButton*>(sender()));
}

/*
 * Builds a grid of ten captioned labels and fills them from one check or re-check result. The
 * constructor picks captions and cells by kind and window, and m_values keeps the value labels in
 * one fixed order that the other methods rely on. Index 2, for instance, is the total in both
 * caption tables, both place tables and setRecord(), so adding or moving a value means changing
 * all of them together.
 */
#include "QualityCheckRecordPane.h"

#include "quality/QualityPaneGrid.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The captions of the ten values, in value order.
const char* const kCheckCaptions[] = {
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check time:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "checker:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check score:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check standard:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check servicespeci:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check explaintech:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check busisolu:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check wordcorrect:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check efficiency:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "check remark:"),
};
// Same order as kCheckCaptions. The spellings are translation keys, so correcting one here alone
// loses its translation.
const char* const kReCheckCaptions[] = {
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck time:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "rechecker:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck score:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck standard:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck serverspac:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck expliantech:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck bussolution:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck wordCorrect:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck efficientcy:"),
    QT_TRANSLATE_NOOP("QualityCheckRecordPane", "recheck remark:"),
};

struct Place {
    int row;
    int column;
};

// Caption places of the ten values (the value follows its caption).
const Place kRecordPlaces[] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 2}, {4, 0}, {4, 2}};
// Differs from kRecordPlaces from index 7 on: wording moves from (3, 2) to (4, 0), efficiency from
// (4, 0) to (4, 2), and the remark from (4, 2) to (5, 0). The cells right of the business solution
// stay empty.
const Place kReplyWindowReCheckPlaces[] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0},
                                           {2, 2}, {3, 0}, {4, 0}, {4, 2}, {5, 0}};

} // namespace

QualityCheckRecordPane::QualityCheckRecordPane(Kind kind, Places places, QWidget* parent)
    : QGroupBox(parent)
    , m_grid(new QGridLayout(this))
{
    setTitle(kind == Check ? tr("check") : tr("recheck"));
    setObjectName(kind == Check ? QStringLiteral("checkPane") : QStringLiteral("recheckPane"));
    const char* const* captions = kind == Check ? kCheckCaptions : kReCheckCaptions;
    // The special places apply to a re-check only; a first check in the reply window still uses
    // kRecordPlaces.
    const Place* place = (kind == ReCheck && places == ReplyWindowPlaces) ? kReplyWindowReCheckPlaces : kRecordPlaces;
    for (int i = 0; i < 10; ++i)
        m_values << addQualityCaptionedValue(m_grid, place[i].row, place[i].column, tr(captions[i]));
    finishQualityValueGrid(m_grid);
}

void QualityCheckRecordPane::setRecord(const QString& checkedAgentname, const QString& timestamp,
                                       const QString& checkStandard, const QString& totalScore,
                                       const QString& serviceSpacScore, const QString& explainTechScore,
                                       const QString& busiSolutionScore, const QString& wordCorrectScore,
                                       const QString& serviceEfficiency, const QString& comment)
{
    // The parameters arrive in another order than the labels: checker before time, and standard
    // before total. All are strings, so a swap here compiles and shows values under the wrong
    // captions.
    const QStringList inOrder = {timestamp,         outsideText(checkedAgentname), totalScore,        checkStandard,
                                 serviceSpacScore,  explainTechScore, busiSolutionScore, wordCorrectScore,
                                 serviceEfficiency, comment};
    for (int i = 0; i < inOrder.size(); ++i)
        m_values[i]->setText(inOrder[i]);
}

void QualityCheckRecordPane::clearRecord()
{
    // Only the texts go; the labels stay in m_values, so setRecord() can fill them again.
    for (QLabel* value : m_values)
        value->clear();
}

QStringList QualityCheckRecordPane::values() const
{
    QStringList texts;
    for (QLabel* value : m_values)
        texts << value->text();
    return texts;
}

void QualityCheckRecordPane::addButton(QWidget* button, int row)
{
    // The caller must pick a free row, since the grid accepts an occupied cell and would overlap
    // the two. Values fill rows 0 to 4 with kRecordPlaces, so 5 is the first free one; with the
    // reply window's re-check places it is 6.
    m_grid->addWidget(button, row, 0);
}

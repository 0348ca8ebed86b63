/*
 * Shows the details of one chat session as thirteen captioned values. The constructor creates the
 * labels by walking kCaptions, so a label's index in m_values is its row in that table.
 * setDetail() reaches the labels it fills through the SessionValue indexes, while clearDetail()
 * and values() go over all thirteen.
 */
#include "QualitySessionPane.h"

#include "quality/QualityPaneGrid.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Where each caption sits: row and column of the caption (its value follows it).
struct SessionCaption {
    int row;
    int column;
    const char* text;
};

// The order here fixes the indexes in SessionValue and the order of values(). "service quality:"
// has row 4 to itself, so indexes do not follow from row and column: "cooper task:" at (5, 0) is
// index 9, not 10.
const SessionCaption kCaptions[] = {
    {0, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "start timestamp:")},
    {0, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "accept timestamp:")},
    {1, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "end timestamp:")},
    {1, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "time length:")},
    {2, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "ip:")},
    {2, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "from client:")},
    {3, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "accept agent:")},
    {3, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "transfer:")},
    {4, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "service quality:")},
    {5, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "cooper task:")},
    {5, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "subject:")},
    {6, 0, QT_TRANSLATE_NOOP("QualitySessionPane", "evaluation:")},
    {6, 2, QT_TRANSLATE_NOOP("QualitySessionPane", "remark:")},
};

// Indexes of the values the report fills, in kCaptions order.
enum SessionValue {
    // The gaps are captions without a reported value: 1, 3, 8, 9 and 12. Inserting a caption
    // shifts every later index; one put before "ip:", for example, would make Ip 5 and FromClient
    // 6.
    StartTime = 0,
    EndTime = 2,
    Ip = 4,
    FromClient = 5,
    AgentName = 6,
    TransferAgentName = 7,
    Subject = 10,
    Evaluation = 11,
};

} // namespace

QualitySessionPane::QualitySessionPane(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("sessionPane"));
    auto* grid = new QGridLayout(this);
    for (const SessionCaption& caption : kCaptions) {
        m_values << addQualityCaptionedValue(grid, caption.row, caption.column, tr(caption.text));
        // Short values (times, addresses, names) on one line: the pane sits in a splitter,
        // which would not make room for a second line.
        m_values.last()->setWordWrap(false);
    }
    finishQualityValueGrid(grid);
}

void QualitySessionPane::setDetail(const QString& starttime, const QString& endtime, const QString& fromclient,
                                   const QString& ip, const QString& agentname, const QString& transferagentname,
                                   const QString& subject, const QString& evaluation)
{
    // Filling by name keeps this independent of the parameter order, where the client comes before
    // the address although the grid shows the address first. Labels not named here are left
    // untouched.
    m_values[StartTime]->setText(starttime);
    m_values[EndTime]->setText(endtime);
    m_values[FromClient]->setText(fromclient);
    m_values[Ip]->setText(ip);
    m_values[AgentName]->setText(outsideText(agentname));
    m_values[TransferAgentName]->setText(outsideText(transferagentname));
    m_values[Subject]->setText(outsideText(subject));
    m_values[Evaluation]->setText(evaluation);
}

void QualitySessionPane::clearDetail()
{
    // Empties the texts but keeps the labels, so that the indexes stay valid for the next
    // setDetail().
    for (QLabel* value : m_values)
        value->clear();
}

QStringList QualitySessionPane::values() const
{
    // Has thirteen entries even before setDetail(); values without data come back as empty
    // strings, so positions never shift.
    QStringList texts;
    for (QLabel* value : m_values)
        texts << value->text();
    return texts;
}

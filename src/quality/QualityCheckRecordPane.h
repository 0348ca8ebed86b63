#pragma once

#include <QGroupBox>
#include <QString>
#include <QVector>

class QGridLayout;
class QLabel;

// One check record of a session, as the workgroup service reports it: time, checker,
// total, standard, the five criterion scores and the remark, each shown as received.
// `Check` is the first check ("check"), `ReCheck` the re-check ("recheck"). The
// leave-message reply window places the re-check's wording score under the business
// solution and its remark on a row of its own (`ReplyWindowPlaces`).
class QualityCheckRecordPane : public QGroupBox {
    Q_OBJECT

public:
    enum Kind { Check, ReCheck };
    enum Places { RecordPlaces, ReplyWindowPlaces };

    QualityCheckRecordPane(Kind kind, Places places, QWidget* parent = nullptr);

    // The thirteen values of a check or re-check result (session id, JID and subject are
    // not shown).
    void setRecord(const QString& checkedAgentname, const QString& timestamp, const QString& checkStandard,
                   const QString& totalScore, const QString& serviceSpacScore, const QString& explainTechScore,
                   const QString& busiSolutionScore, const QString& wordCorrectScore, const QString& serviceEfficiency,
                   const QString& comment);
    void clearRecord();
    // The ten values: time, checker, total, standard, the five scores, remark.
    QStringList values() const;
    // Puts a button at the start of row `row` below the values.
    void addButton(QWidget* button, int row);

private:
    QGridLayout* m_grid = nullptr;
    QVector<QLabel*> m_values;
};

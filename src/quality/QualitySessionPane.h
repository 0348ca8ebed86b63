#pragma once

#include <QGroupBox>
#include <QString>
#include <QVector>

class QLabel;

// The details of one chat session as the workgroup service reports them: start and end
// time, address and client of the visitor, the agent who accepted it and the one it was
// transferred to, subject and evaluation, each shown as received. The captions "accept
// timestamp:", "time length:", "service quality:", "cooper task:" and "remark:" stay
// empty: the report carries no such values and nothing is computed.
class QualitySessionPane : public QGroupBox {
    Q_OBJECT

public:
    explicit QualitySessionPane(QWidget* parent = nullptr);

    void setDetail(const QString& starttime, const QString& endtime, const QString& fromclient, const QString& ip,
                   const QString& agentname, const QString& transferagentname, const QString& subject,
                   const QString& evaluation);
    void clearDetail();
    // The thirteen values in caption order (row by row, left before right).
    QStringList values() const;

private:
    QVector<QLabel*> m_values;
};

#pragma once

#include <QTableView>

class QAction;

// The table of the evaluation widget: not editable, sortable, one whole row selected at a time;
// a right click offers "evaluate".
class ChatEvaluationTableView : public QTableView {
    Q_OBJECT

public:
    explicit ChatEvaluationTableView(QWidget* parent = nullptr);

    QAction* evaluateAction() const { return m_evaluateAction; }

signals:
    void signalEvaluate();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QAction* m_evaluateAction = nullptr;
};

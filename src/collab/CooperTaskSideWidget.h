#pragma once

#include <QWidget>

class CooperTaskTabWidget;
class QPushButton;

// One side of the cooperation-task page: "refresh" (the undone tasks) and "done task" (the done
// tasks) over the side's pages.
class CooperTaskSideWidget : public QWidget {
    Q_OBJECT
public:
    CooperTaskSideWidget(CooperTaskTabWidget* tabWidget, QWidget* parent = nullptr);

    CooperTaskTabWidget* tabWidget() const { return m_tabWidget; }
    QPushButton* refreshButton() const { return m_refreshButton; }
    QPushButton* doneButton() const { return m_doneButton; }

public slots:
    void slotUndoneButtonClicked();
    void slotDoneButtonClicked();

private:
    CooperTaskTabWidget* m_tabWidget;
    QPushButton* m_refreshButton;
    QPushButton* m_doneButton;
};

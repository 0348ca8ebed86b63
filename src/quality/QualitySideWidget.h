#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

class QualityPagesTabWidget;

// One side of the quality page: a row of three page buttons (icon ":/tools/transfer")
// followed by a stretch, and below it the side's tab widget of pages. The checker's and
// the agent's side derive from it and connect each button to their slot.
class QualitySideWidget : public QWidget {
    Q_OBJECT

public:
    QPushButton* button(int index) const { return m_buttons.value(index); }

protected:
    QualitySideWidget(const QStringList& buttonTexts, QualityPagesTabWidget* tabWidget, QWidget* parent);

    template <class Side>
    void connectButton(int index, void (Side::*slot)())
    {
        connect(m_buttons.at(index), &QPushButton::clicked, static_cast<Side*>(this), slot);
    }

private:
    QList<QPushButton*> m_buttons;
};

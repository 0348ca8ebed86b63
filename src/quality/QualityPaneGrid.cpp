#include "QualityPaneGrid.h"

#include <QGridLayout>
#include <QLabel>

QLabel* newQualityValueLabel()
{
    auto* value = new QLabel;
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    return value;
}

QLabel* addQualityCaptionedValue(QGridLayout* grid, int row, int column, const QString& caption)
{
    auto* captionLabel = new QLabel(caption);
    captionLabel->setTextFormat(Qt::PlainText);
    QLabel* value = newQualityValueLabel();
    grid->addWidget(captionLabel, row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

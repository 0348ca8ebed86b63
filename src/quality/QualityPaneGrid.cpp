/*
 * Small builders that give the quality windows the same labels, grids, scroll areas and splitter.
 * The widgets are created without a parent and get one when a layout, scroll area or splitter
 * takes them in.
 */
#include "QualityPaneGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>

QLabel* newQualityValueLabel()
{
    auto* value = new QLabel;
    // QLabel's default guesses the format, so a value that looks like HTML would be rendered as
    // markup.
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

void finishQualityValueGrid(QGridLayout* grid)
{
    // Captions and values use columns 0 to 3; the empty column 4 is the only one with a stretch,
    // so it takes the spare width.
    grid->setColumnStretch(4, 1);
}

QScrollArea* newQualityScrollArea(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QSplitter* newQualitySides(QWidget* left, QWidget* right)
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Weights 1 and 2 keep the sides at one third and two thirds when the window is resized.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    // The first layout shares the width by these weights too (not by the sides' size hints,
    // a web view's being large).
    splitter->setSizes({1000, 2000});
    return splitter;
}

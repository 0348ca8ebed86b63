/*
 * Lays out a row of buttons above the given tab widget, which the layout places under this widget.
 * Nothing is connected here; a derived class does that through connectButton().
 */
#include "QualitySideWidget.h"

#include "hub/PictureIcon.h"
#include "quality/QualityPagesTabWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

QualitySideWidget::QualitySideWidget(const QStringList& buttonTexts, QualityPagesTabWidget* tabWidget, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout;
    for (const QString& text : buttonTexts) {
        auto* button = new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), text);
        // Kept in the order of the texts, which is the index that button() and connectButton()
        // take.
        m_buttons << button;
        row->addWidget(button);
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(tabWidget);
}

/*
 * Builds a grid of captioned labels and keeps the value labels in m_values, whose positions are
 * the only link between building, filling and reading them.
 */
#include "ChatQualityCheckerChatSessionUserinfoWidget.h"

#include "quality/QualityPaneGrid.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ChatQualityCheckerChatSessionUserinfoWidget::ChatQualityCheckerChatSessionUserinfoWidget(QWidget* parent)
    : QWidget(parent)
{
    const QStringList captions = {tr("name:"),   tr("sex:"),   tr("nickname:"), tr("type:"),
                                  tr("mobile:"), tr("email:"), tr("location:"), tr("birthday:")};
    auto* grid = new QGridLayout;
    // Captions go two to a row, with a grid column left beside each for its value: i / 2 is the
    // row and (i % 2) * 2 the column, so "email:" at i = 5 lands in row 2, column 2.
    for (int i = 0; i < captions.size(); ++i)
        m_values << addQualityCaptionedValue(grid, i / 2, (i % 2) * 2, captions[i]);
    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch();
}

QStringList ChatQualityCheckerChatSessionUserinfoWidget::values() const
{
    QStringList texts;
    for (QLabel* value : m_values)
        texts << value->text();
    return texts;
}

void ChatQualityCheckerChatSessionUserinfoWidget::slotVCardReceived(const QString& username, const QString& nickname,
                                                                    const QString& sex, const QString& language,
                                                                    const QString& city, const QString& province,
                                                                    const QString& country, const QString& other)
{
    const QStringList byPosition = {username, sex, nickname, language, city, province, country, other};
    // Every label is overwritten, so nothing of an earlier card remains. The list has eight
    // entries like the captions; a ninth without its own label would index past the end of
    // m_values.
    for (int i = 0; i < byPosition.size(); ++i)
        m_values[i]->setText(outsideText(byPosition[i]));
}

/*
 * Puts a single button on the page and hands its clicks to a VersionCheck that is set up with this
 * page's texts.
 */
#include "SettingsUpdateWidget.h"

#include "shell/VersionCheck.h"

#include <QPushButton>
#include <QVBoxLayout>

SettingsUpdateWidget::SettingsUpdateWidget(ShellHub& hub, QWidget* parent) : QWidget(parent)
{
    // The texts are filled in by position, so their order must follow the fields of
    // VersionCheck::Texts.
    VersionCheck::Texts texts{tr("found new version"), tr("go download"), tr("no new version found"),
                              QStringLiteral("error--------------"), tr("the answer is not a version")};
    // `texts` is moved from here and must not be read afterwards.
    m_versionCheck = new VersionCheck(hub, std::move(texts), this, this);

    auto* layout = new QVBoxLayout(this);
    auto* button = new QPushButton(tr("check new version"), this);
    button->setObjectName(QStringLiteral("checkNewVersionButton"));
    button->setFixedWidth(200);
    layout->addWidget(button);
    layout->addStretch();
    connect(button, &QPushButton::clicked, this, &SettingsUpdateWidget::slotCheckUpdateButtonClicked);
}

// Each click asks again; a query still under way is dropped.
void SettingsUpdateWidget::slotCheckUpdateButtonClicked()
{
    m_versionCheck->start();
}

/*
 * Grabs the primary screen into m_shot and offers it for saving or sending. A new shot runs from
 * newScreenshot through a timer to shootScreen, which replaces m_shot, redraws the preview and
 * undoes what newScreenshot did to the button and the window. The full-size shot stays in m_shot,
 * so saving and sending do not depend on the size of the preview.
 */
#include "composer/Screenshot.h"

#include "hub/SingleApplication.h"
#include "storage/FileNames.h"
#include "storage/SafeFileName.h"
#include "storage/TimeStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

Screenshot::Screenshot(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    // Must run before the delay is set to 5: the spin box still holds 0, so the first shot is
    // taken without a beep. The hide box is unchecked, so shootScreen does not show the window
    // either.
    shootScreen();
    m_delaySpinBox->setValue(5);
    setWindowTitle(tr("Screenshot"));
    resize(300, 200);
}

void Screenshot::setupUi()
{
    m_previewLabel = new QLabel(this);
    m_previewLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_previewLabel->setMinimumSize(240, 160);

    m_optionsGroupBox = new QGroupBox(tr("Options"), this);
    m_delaySpinBox = new QSpinBox(m_optionsGroupBox);
    m_delaySpinBox->setSuffix(tr(" s"));
    m_delaySpinBox->setMaximum(60);
    m_hideThisWindowCheckBox = new QCheckBox(tr("Hide This Window"), m_optionsGroupBox);
    auto* options = new QGridLayout(m_optionsGroupBox);
    options->addWidget(new QLabel(tr("Screenshot Delay:"), m_optionsGroupBox), 0, 0);
    options->addWidget(m_delaySpinBox, 0, 1);
    options->addWidget(m_hideThisWindowCheckBox, 1, 0, 1, 2);

    m_newScreenshotButton = new QPushButton(tr("New Screenshot"), this);
    m_saveScreenshotButton = new QPushButton(tr("Save Screenshot"), this);
    m_sendScreenshotButton = new QPushButton(tr("Send Screenshot"), this);
    m_quitScreenshotButton = new QPushButton(tr("Quit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button :
         {m_newScreenshotButton, m_saveScreenshotButton, m_sendScreenshotButton, m_quitScreenshotButton})
        buttons->addWidget(button);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_previewLabel);
    column->addWidget(m_optionsGroupBox);
    column->addLayout(buttons);

    connect(m_newScreenshotButton, &QPushButton::clicked, this, &Screenshot::newScreenshot);
    connect(m_saveScreenshotButton, &QPushButton::clicked, this, &Screenshot::saveScreenshot);
    connect(m_sendScreenshotButton, &QPushButton::clicked, this, &Screenshot::sendScreenshot);
    connect(m_quitScreenshotButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_delaySpinBox, qOverload<int>(&QSpinBox::valueChanged), this, &Screenshot::updateCheckBox);
}

void Screenshot::resizeEvent(QResizeEvent*)
{
    const QPixmap shown = m_previewLabel->pixmap(Qt::ReturnByValue);
    // The size the shot would have in the label now: 1920 by 1080 in a 240 by 160 label gives 240
    // by 135. The costly smooth scaling is repeated only when this differs from the pixmap shown.
    const QSize scaled = m_shot.size().scaled(m_previewLabel->size(), Qt::KeepAspectRatio);
    if (shown.isNull() || scaled != shown.size())
        refreshPreview();
}

void Screenshot::newScreenshot()
{
    if (m_hideThisWindowCheckBox->isChecked())
        hide();
    // Stays disabled until shootScreen has run, so a second shot cannot be started while one is
    // waiting. The timer is bound to this window and does not fire once the window is gone.
    m_newScreenshotButton->setDisabled(true);
    QTimer::singleShot(m_delaySpinBox->value() * 1000, this, &Screenshot::shootScreen);
}

void Screenshot::shootScreen()
{
    if (m_delaySpinBox->value() != 0)
        QApplication::beep();
    // Cleared first, so that without a screen the shot is null: the preview is then emptied and
    // sending does nothing, instead of the previous picture being used again.
    m_shot = QPixmap();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_shot = screen->grabWindow(0);
    refreshPreview();
    m_newScreenshotButton->setDisabled(false);
    if (m_hideThisWindowCheckBox->isChecked())
        show();
}

void Screenshot::refreshPreview()
{
    if (m_shot.isNull()) {
        m_previewLabel->clear();
        return;
    }
    // Scaled from the full shot each time, not from the last preview, so repeated resizing does
    // not blur it further.
    m_previewLabel->setPixmap(m_shot.scaled(m_previewLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Screenshot::updateCheckBox()
{
    // Without a delay the grab would follow hide() almost at once, perhaps with the window still
    // on screen. Disabling a box does not uncheck it, and the shot methods look only at the check
    // mark, so it is cleared too.
    if (m_delaySpinBox->value() == 0) {
        m_hideThisWindowCheckBox->setDisabled(true);
        m_hideThisWindowCheckBox->setChecked(false);
    } else {
        m_hideThisWindowCheckBox->setDisabled(false);
    }
}

void Screenshot::saveScreenshot()
{
    const QString format = QStringLiteral("png");
    const QString initialPath = QDir::currentPath() + tr("/untitled.") + format;
    auto* dialog = new QFileDialog(this, tr("Save As"), initialPath,
                                   tr("%1 Files (*.%2);;All Files (*)").arg(format.toUpper(), format));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Runs after saveScreenshot has returned, because open() does not wait. It saves the shot held
    // at that moment, as PNG whatever ending the name has.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& name) {
        if (!name.isEmpty())
            m_shot.save(name, "PNG");
    });
    dialog->open();
}

void Screenshot::sendScreenshot()
{
    if (m_shot.isNull())
        return;
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("captured_images")));
    const QString user = appInstance() ? appInstance()->username() : QString();
    const QString path =
        uniqueFilePath(folder, user + QLatin1Char('_') + currentTimeStampString() + QStringLiteral(".png"));
    // The private folder is asked for before the file is written; an empty answer skips the save
    // and ends in the same warning as a failed one. The signal is sent only for a file that was
    // written.
    if (privateUserDataDir(QStringLiteral("captured_images")).isEmpty() || !m_shot.save(path, "PNG")) {
        if (SingleApplication* app = appInstance())
            app->showTrayWarning(tr("Screenshot"), tr("The picture could not be saved as %1.").arg(path));
        return;
    }
    emit signalSendScreenshot(path);
}

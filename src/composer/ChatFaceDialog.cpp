/*
 * Builds one button per face number and turns a click into the text of that face. Each connection
 * carries its own three-digit code to emitEmotion, which looks the text up, emits it and closes
 * the panel. The number is also kept as a property of the button, which is how faceButton finds it
 * again.
 */
#include "composer/ChatFaceDialog.h"

#include "hub/PictureIcon.h"
#include "storage/ConfigFile.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {
const char kFaceProperty[] = "faceNumber";
}

ChatFaceDialog::ChatFaceDialog(QWidget* parent) : BaseDialogWidget(parent)
{
    setDialogTitle(tr("face"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setupUi();
}

void ChatFaceDialog::setupUi()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int number = 1; number <= kFaceCount; ++number) {
        auto* button = new QPushButton(pictureIcon(QStringLiteral(":/emotion/%1").arg(number)), QString(), this);
        button->setIconSize(QSize(20, 20));
        button->setFlat(true);
        button->setProperty(kFaceProperty, number);
        // Numbers start at 1 and grid cells at 0: face 10 lands in row 0, column 9, face 11 in row
        // 1, column 0, and face 105 in row 10, column 4.
        grid->addWidget(button, (number - 1) / kColumns, (number - 1) % kColumns);
        const QString code = faceCode(number);
        connect(button, &QPushButton::clicked, this, [this, code] { emitEmotion(code); });
    }
    dialogLayout()->addLayout(grid);
}

QString ChatFaceDialog::faceCode(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// A button without the property reads as 0, which is no face number, so other buttons of the
// dialog do not match a valid number.
QPushButton* ChatFaceDialog::faceButton(int number) const
{
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->property(kFaceProperty).toInt() == number)
            return button;
    return nullptr;
}

void ChatFaceDialog::showAt(const QPoint& point)
{
    adjustSize(); // the panel's height before its first showing
    // The height is subtracted because move places the top-left corner: for a point at y 500 and a
    // height of 240 the panel starts at y 260.
    move(point.x(), point.y() - height());
    show();
}

void ChatFaceDialog::emitEmotion(const QString& code)
{
    QString text; // a missing file or key gives the empty text
    readConfigValue(emotionIniPath(), code, text);
    emit signalEmotionClicked(text);
    close();
}

void ChatFaceDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

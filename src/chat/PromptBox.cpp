/*
 * Builds both boxes through one helper and opens them without blocking, so the calls return before
 * the agent has answered. The returned pointer stays valid only until the box is closed and
 * deletes itself.
 */
#include "chat/PromptBox.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"

#include <QMessageBox>

namespace {

QMessageBox* openBox(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, buttons, parent);
    box->setObjectName(QStringLiteral("promptBox"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    return box;
}

} // namespace

QMessageBox* showPromptInformation(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox* box = openBox(parent, title, text, QMessageBox::Ok);
    box->open();
    return box;
}

QMessageBox* confirmPrompt(QWidget* parent, const QString& title, const QString& text, std::function<void()> onOk)
{
    QMessageBox* box = openBox(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    // The box is also the connection's context, so the callback goes when the box does. Cancel or
    // Escape gives a result other than Ok, and an empty `onOk` is skipped.
    QObject::connect(box, &QMessageBox::finished, box, [onOk = std::move(onOk)](int result) {
        if (result == QMessageBox::Ok && onOk)
            onOk();
    });
    box->open();
    return box;
}

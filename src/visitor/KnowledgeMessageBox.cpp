/*
 * Builds the boxes on the heap and opens them without blocking, so both functions return while the
 * box is still on screen. The returned pointer is valid only until the box closes and deletes
 * itself.
 */
#include "visitor/KnowledgeMessageBox.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"

#include <QMessageBox>

QMessageBox* showKnowledgeInformation(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->open();
    return box;
}

QMessageBox* askKnowledgeConfirmation(QWidget* parent, const QString& title, const QString& text,
                                      std::function<void()> onOk)
{
    auto* box =
        new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is also the context of the connection, so the callback goes away with it. Cancel or
    // Escape gives another result and runs nothing.
    QObject::connect(box, &QMessageBox::finished, box, [onOk = std::move(onOk)](int result) {
        if (result == QMessageBox::Ok && onOk)
            onOk();
    });
    fitMessageBoxToTitle(box);
    box->open();
    return box;
}

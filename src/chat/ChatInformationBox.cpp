/*
 * Builds every notice in showChatInformation; the two fixed notices only choose the words. The
 * call returns while the box is still open, and closing the box deletes it, so a caller that keeps
 * the pointer must not use it after that.
 */
#include "chat/ChatInformationBox.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"

#include <QCoreApplication>
#include <QMessageBox>

QMessageBox* showChatInformation(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("chatInformationBox"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->show();
    return box;
}

QMessageBox* showNotSent(QWidget* parent)
{
    // A free function has no tr() of its own, so the translation context is named explicitly.
    return showChatInformation(parent, QCoreApplication::translate("ChatInformationBox", "promotion"),
                               QCoreApplication::translate("ChatInformationBox", "isOfflineCantSendMessage"));
}

QMessageBox* showNotDone(QWidget* parent)
{
    return showChatInformation(parent, QCoreApplication::translate("ChatInformationBox", "promotion"),
                               QCoreApplication::translate("ChatInformationBox", "isOfflineCantChangeChat"));
}

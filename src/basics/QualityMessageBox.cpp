/*
 * Builds a message box on the heap, shows it and returns at once; the two offline notices are the
 * same box with fixed translated texts.
 */
#include "QualityMessageBox.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"

#include <QCoreApplication>
#include <QMessageBox>

void showQualityInformation(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("qualityInformation"));
    // Markup in a text is shown as typed, not interpreted.
    box->setTextFormat(Qt::PlainText);
    // No pointer to the box is kept here, so closing it is what frees it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->open();
}

void showNotSentOffline(QWidget* parent)
{
    showQualityInformation(parent, QCoreApplication::translate("QualityMessageBox", "promotion"),
                           QCoreApplication::translate("QualityMessageBox", "isOfflineCantSendMessage"));
}

void showNotDoneOffline(QWidget* parent)
{
    showQualityInformation(parent, QCoreApplication::translate("QualityMessageBox", "promotion"),
                           QCoreApplication::translate("QualityMessageBox", "isOfflineCantChangeChat"));
}

#pragma once
// The information boxes the quality windows open (shown without blocking): their texts, and
// closing them.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QtTest>

namespace qualitytest {

// The information boxes open now (their texts), and closing them.
inline QStringList openInformationTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            texts << box->text();
    return texts;
}

inline void closeInformationBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            box->close();
    QCoreApplication::processEvents();
}

} // namespace qualitytest

#pragma once
// What the chat workspace's dialog tests on the test kit's fake hub share besides the kit: the
// message box a widget opened and a button by its text.

#include "FakeHub.h"
#include "LogIn.h"

#include <QMessageBox>
#include <QPushButton>

namespace chattest {

using namespace testkit;

// The message box the widget opened and that is still shown (it opens without waiting).
inline QMessageBox* openBox(QWidget& parent)
{
    for (int waited = 0; waited < 50; ++waited) {
        for (QMessageBox* box : parent.findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        QTest::qWait(10);
    }
    return nullptr;
}

// The widget's push button with this text.
inline QPushButton* button(QWidget& widget, const QString& text)
{
    for (QPushButton* candidate : widget.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

} // namespace chattest

#pragma once

#include <QMessageBox>

// The program's message box: shown centred on the window it belongs to, as the dialogs are
// (`DialogPlacement`). Made like a QMessageBox.
class CentredMessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};

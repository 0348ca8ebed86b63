#pragma once

#include "basics/BaseDialogWidget.h"

// The chat workspace's dialogs: the frameless dialog with the narrow blue title strip and a
// white body.
class ChatDialogWidget : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatDialogWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

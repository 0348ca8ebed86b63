#pragma once

#include <QWidget>

// The file-transfer page of the visitor pane, shown while a file is offered to the visitor.
class ChatTransferFileWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatTransferFileWidget(QWidget* parent = nullptr);
};

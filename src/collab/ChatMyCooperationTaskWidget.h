#pragma once

#include "collab/CooperTaskSideWidget.h"

class ChatMyCooperationTaskTabWidget;

// The cooperation-task page's own side: its buttons over a `ChatMyCooperationTaskTabWidget`.
class ChatMyCooperationTaskWidget : public CooperTaskSideWidget {
    Q_OBJECT
public:
    explicit ChatMyCooperationTaskWidget(QWidget* parent = nullptr);
};

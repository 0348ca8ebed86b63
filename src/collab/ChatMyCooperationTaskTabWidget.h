#pragma once

#include "collab/CooperTaskTabWidget.h"

// The cooperation-task page's own side (tasks this agent raised): "mycooperationtaskundone" and
// "mycooperationtaskdone".
class ChatMyCooperationTaskTabWidget : public CooperTaskTabWidget {
    Q_OBJECT
public:
    explicit ChatMyCooperationTaskTabWidget(QWidget* parent = nullptr);
};

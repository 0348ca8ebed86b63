#pragma once

#include "collab/CooperTaskTabWidget.h"

// The cooperation-task page's cooperator side (tasks this user has to handle): "cooperationtaskundone" and
// "cooperationtaskdone".
class ChatCooperatorTaskTabWidget : public CooperTaskTabWidget {
    Q_OBJECT
public:
    explicit ChatCooperatorTaskTabWidget(QWidget* parent = nullptr);
};

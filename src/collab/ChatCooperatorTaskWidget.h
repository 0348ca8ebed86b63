#pragma once

#include "collab/CooperTaskSideWidget.h"

class ChatCooperatorTaskTabWidget;

// The cooperation-task page's cooperator side: its buttons over a `ChatCooperatorTaskTabWidget`.
class ChatCooperatorTaskWidget : public CooperTaskSideWidget {
    Q_OBJECT
public:
    explicit ChatCooperatorTaskWidget(QWidget* parent = nullptr);
};

#pragma once

#include "shell/BaseDialogWidget.h"

// The "message dialog": the visitors who have written to the agent, with a small
// evaluation form per visitor; the main window's "message" button opens it.
// The chat workspace builds its contents; until then it is an empty dialog.
class UnreadMessageDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit UnreadMessageDialog(QWidget* parent = nullptr);
};

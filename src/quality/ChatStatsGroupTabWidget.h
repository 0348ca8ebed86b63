#pragma once

#include "composer/BackOfficeTabWidget.h"
#include "quality/ChatStatsTable.h"

// A statistics group's tab widget: one tab per statistic of the group, in row order,
// under its tab text (translated in the context `context`, the subclass's name). The
// pages get no script object. The six named group tab widgets derive from it.
class ChatStatsGroupTabWidget : public BackOfficeTabWidget {
    Q_OBJECT

public:
    // Makes tab `index` the current tab, then loads its page at its address as it is now.
    // Every call loads again, also the page that is showing.
    void loadPage(int index);

protected:
    ChatStatsGroupTabWidget(ChatStatsSet set, ChatStatsGroup group, const char* context, QWidget* parent);
};

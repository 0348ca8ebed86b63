#pragma once

#include "quality/ChatStatsTable.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

class ChatStatsGroupTabWidget;

// A statistics group's tab view: a row of the group's buttons (icon ":/tools/transfer",
// texts translated in the context `context`, the subclass's name) followed by a stretch,
// and below it the group's tab widget. A button brings its tab forward and loads its
// page; the six named tab views derive from it and connect each button to their slot.
class ChatStatsTabView : public QWidget {
    Q_OBJECT

public:
    ChatStatsGroupTabWidget* groupTabWidget() const { return m_tabWidget; }
    QPushButton* button(int index) const { return m_buttons.value(index); }

protected:
    ChatStatsTabView(ChatStatsGroup group, const char* context, ChatStatsGroupTabWidget* tabWidget, QWidget* parent);

    // What every button's slot does: `loadPage(index)` of the group tab widget.
    void loadPage(int index);

    template <class View>
    void connectButton(int index, void (View::*slot)())
    {
        connect(m_buttons.at(index), &QPushButton::clicked, static_cast<View*>(this), slot);
    }

private:
    QList<QPushButton*> m_buttons;
    ChatStatsGroupTabWidget* m_tabWidget = nullptr;
};

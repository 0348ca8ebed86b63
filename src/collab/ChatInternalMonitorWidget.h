#pragma once

#include <QWidget>

class ChatInternalMonitorLeftWidget;
class ChatInternalMonitorMRWidget;

// The "system monitor" tab of the internal collaboration page: the statistics panel (shown
// only with the debug switch on) beside the monitor view.
class ChatInternalMonitorWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMonitorWidget(QWidget* parent = nullptr);

    ChatInternalMonitorLeftWidget* leftWidget() const { return m_leftWidget; }
    ChatInternalMonitorMRWidget* monitorWidget() const { return m_monitorWidget; }

private:
    ChatInternalMonitorLeftWidget* m_leftWidget;
    ChatInternalMonitorMRWidget* m_monitorWidget;
};

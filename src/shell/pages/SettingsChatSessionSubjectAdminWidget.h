#pragma once

#include <QWidget>

// Settings page: the administration of the chat-session subjects (page 3 of the settings
// dialog). The session-subjects work builds its contents (and moves this class to its own
// folder); until then it is an empty page offering the signals the settings dialog relays.
class SettingsChatSessionSubjectAdminWidget : public QWidget {
    Q_OBJECT

public:
    explicit SettingsChatSessionSubjectAdminWidget(QWidget* parent = nullptr);

signals:
    // A subject the agent added, renamed or deleted on the server.
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalUpdateSubject(const QString& id, const QString& subject);
    void signalDeleteSubject(const QString& id);
};

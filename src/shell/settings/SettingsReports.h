#pragma once

#include <QObject>
#include <QStringList>

class SubjectTreeKeeper;

// What the server reports for the settings dialog's pages, kept from the login on so that the
// dialog can be made when it is first opened and still show what was reported before: the
// colleagues of the workgroup roster (the transfer page's choices, bare JIDs in the order they
// came, each once) and the session subjects with the agent's right to edit them (the subject page).
// The session's parts make it when the login starts; the dialog made later is given it. Another
// agent's login empties the colleagues: they were the previous agent's workgroup.
class SettingsReports : public QObject {
    Q_OBJECT

public:
    explicit SettingsReports(QObject* parent = nullptr);

    const QStringList& colleagues() const { return m_colleagues; }
    SubjectTreeKeeper* subjects() const { return m_subjects; }

private:
    QStringList m_colleagues;
    SubjectTreeKeeper* m_subjects;
};

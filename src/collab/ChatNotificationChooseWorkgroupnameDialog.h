/*
 * Declares a picker with two lists, the known workgroups on one side and the chosen ones on the
 * other, each with its own model. Roster signals fill the first; the buttons move names into and
 * out of `m_selection`, which feeds the second. The result leaves through one signal per name, so
 * a receiver has to collect them itself and is not told when the last one has come.
 */
#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/InternalSelection.h"

#include <QHash>

class ChatInternalCreateChatGroupRosterView;
class ChatInternalCreateChatGroupSelectedListView;
class ChatInternalRosterItem;
class QPushButton;
class QStandardItemModel;

// Chooses the workgroups a notice goes to: every workgroup seen in the roster (the agent's own
// included), by its display name. "ok" hands over each chosen workgroup's name, in ascending
// order, and closes; the choice stays until "cancel".
class ChatNotificationChooseWorkgroupnameDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatNotificationChooseWorkgroupnameDialog(QWidget* parent = nullptr);

    ChatInternalCreateChatGroupRosterView* workgroupView() const { return m_workgroupView; }
    ChatInternalCreateChatGroupSelectedListView* selectedView() const { return m_selectedView; }
    QStandardItemModel* workgroupModel() const { return m_workgroupModel; }
    QStandardItemModel* selectedModel() const { return m_selection.model(); }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void signalNoticeWorkgroupnameSelected(const QString& workgroupname);

public slots:
    // Takes the full argument list of the roster signal it is connected to, but uses the last two
    // alone.
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);
    // Adds the workgroup's row, or refreshes it if the name is known already.
    void appendRoster(const QString& workgroupname, const QString& workgroupnick);
    void slotAddButtonClicked();
    void slotRemoveButtonClicked();
    void slotOkButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItemModel* m_workgroupModel;
    // Workgroup name to its row in `m_workgroupModel`, which owns the rows; this is what keeps a
    // name from being listed twice.
    QHash<QString, ChatInternalRosterItem*> m_workgroups;
    // The chosen workgroups, keyed by name and shown by nickname where there is one. It outlasts
    // closing with "ok".
    InternalSelection m_selection;
    ChatInternalCreateChatGroupRosterView* m_workgroupView;
    ChatInternalCreateChatGroupSelectedListView* m_selectedView;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

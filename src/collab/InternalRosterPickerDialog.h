#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/InternalRosterTree.h"
#include "collab/InternalSelection.h"

class ChatInternalCreateChatGroupRosterView;
class ChatInternalCreateChatGroupSelectedListView;
class QCheckBox;
class QPushButton;

// The dialogs that choose colleagues from the workgroup roster (the chat-group creation, the
// notice's agent chooser): the roster tree with an online filter on the left, "add" and
// "remove" between, the chosen colleagues on the right, "ok" and "cancel" below. The roster
// side follows every roster answer, shown or not; the agent's own entry is never offered.
// "cancel" drops the choice and closes; closing by the title bar keeps it.
class InternalRosterPickerDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    // `rosterOnlyOnline`: whether roster answers are placed through the online filter.
    InternalRosterPickerDialog(QWidget* parent, bool rosterOnlyOnline);

    ChatInternalCreateChatGroupRosterView* rosterView() const { return m_rosterView; }
    ChatInternalCreateChatGroupSelectedListView* selectedView() const { return m_selectedView; }
    QStandardItemModel* rosterModel() const { return m_tree.model(); }
    QStandardItemModel* selectedModel() const { return m_selection.model(); }
    QCheckBox* onlineCheckBox() const { return m_onlineCheckBox; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // The chosen colleagues' JIDs in ascending order.
    QStringList selectedJids() const { return m_selection.keys(); }

public slots:
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);
    void appendRoster(const QString& barejid, const QString& presence, const QString& nickname,
                      const QString& workgroupname, const QString& workgroupnick, bool onlyOnline);
    void slotAddButtonClicked();
    void slotRemoveButtonClicked();
    void slotCheckBoxStateChanged(int state);
    virtual void slotOkButtonClicked() = 0;
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Connects the dialog's parts; a subclass calls it once it has set its check box.
    void connectParts();

private:
    InternalRosterTree m_tree;
    InternalSelection m_selection;
    const bool m_rosterOnlyOnline;
    QCheckBox* m_onlineCheckBox;
    ChatInternalCreateChatGroupRosterView* m_rosterView;
    ChatInternalCreateChatGroupSelectedListView* m_selectedView;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

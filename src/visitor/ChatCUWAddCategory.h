#pragma once

#include "basics/BaseDialogWidget.h"
#include "visitor/CUWChangeSender.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The editor of an own canned-response category's name: adds a new category or renames one.
// It sends the request itself and reports what it asked for; a blank name is refused. While
// the workstation is not connected nothing can reach the server, so the dialog says so and
// sends nothing.
class ChatCUWAddCategory : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatCUWAddCategory(QWidget* parent = nullptr);

    // Shows the dialog for a new category: empty field, add-mode title, label and button.
    void showForAdd();
    // Switches the dialog to renaming the category with this name (it does not show it).
    void setEditMode(const QString& text);
    void setCategoryId(const QString& id);

    bool isAddMode() const { return m_addMode; }
    // The owner's way of sending the changes (ChatCUWWidgets); unset: sent directly.
    void setChangeSender(CUWChangeSender sender) { m_changeSender = std::move(sender); }

signals:
    void signalCategoryAdded(const QString& category);
    void signalCategoryUpdated(const QString& categoryId, const QString& content);

private slots:
    void slotAddButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void showMode();

    bool m_addMode = true;
    CUWChangeSender m_changeSender;
    QString m_categoryId;
    QLabel* m_label = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_notice = nullptr;
    const QString m_editTitle;
    const QString m_editLabel;
    const QString m_editButton;
    const QString m_addTitle;
    const QString m_addLabel;
    const QString m_addButtonText;
};

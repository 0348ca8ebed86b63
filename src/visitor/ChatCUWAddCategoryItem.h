#pragma once

#include "basics/BaseDialogWidget.h"
#include "visitor/CUWChangeSender.h"

#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;

// The editor of one canned text: adds an own text to an own category, or changes an own text
// (sending the request itself) or a text of the local table (which the view writes). Blank
// text is refused, and so is a new text without a category. While the workstation is not
// connected an own text cannot reach the server: the dialog says so and sends nothing.
class ChatCUWAddCategoryItem : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatCUWAddCategoryItem(QWidget* parent = nullptr);

    // Shows the dialog for a new own text: empty field, add mode, not local. The ids keep
    // their values until set again.
    void showForAdd();
    // Switches the dialog to changing the text given (it does not show it).
    void setEditMode(const QString& text);
    void setCategoryId(const QString& id);
    void setItemId(const QString& id);
    void setLocal(bool local);

    bool isAddMode() const { return m_addMode; }
    // The owner's way of sending the changes (ChatCUWWidgets); unset: sent directly.
    void setChangeSender(CUWChangeSender sender) { m_changeSender = std::move(sender); }
    bool isLocal() const { return m_local; }

signals:
    void signalCategoryItemAdded(const QString& cateId, const QString& itemText);
    void signalCategoryItemUpdated(const QString& caetId, const QString& itemText);

private slots:
    void slotAddButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void showMode();
    void refuseNotSent();

    bool m_addMode = true;
    CUWChangeSender m_changeSender;
    bool m_local = false;
    QString m_itemId;
    QString m_categoryId;
    QLabel* m_label = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_notice = nullptr;
    const QString m_addTitle;
    const QString m_addLabel;
    const QString m_addButtonText;
    const QString m_editTitle;
    const QString m_editLabel;
    const QString m_editButton;
};

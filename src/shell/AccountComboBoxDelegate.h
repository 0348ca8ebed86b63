#pragma once

#include <QStyledItemDelegate>

// Rows of the login dialog's account list, each with a delete mark: a 9 x 9
// square 29 pixels left of the row's right edge, vertically centred. A press on
// the mark asks for the account to be forgotten.
class AccountComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit AccountComboBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The delete mark of a row.
    static QRect deleteMarkRect(const QRect& row);

signals:
    void signalDeleteAccountItem(const QModelIndex& index);

private:
    QString m_deleteAccountText;
};

#pragma once

#include <QSet>
#include <QWidget>

class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

// The suggestion list of the chat area: the canned responses and knowledge answers that the
// server sends, filtered by what the agent types (as typed text, any letter case). Picking a
// suggestion hands its text to the chat area: a canned response whole, a knowledge answer
// its content (the list shows its title, "___", its content). Hidden while nothing matches.
class InputTipWidget : public QWidget {
    Q_OBJECT

public:
    explicit InputTipWidget(QWidget* parent = nullptr);

    // Shows the suggestions that contain `text`; hides the list when none does.
    void filterByText(const QString& text);

    QTableView* view() const { return m_view; }
    // The suggestions shown now, from the top.
    QStringList shownTexts() const;

signals:
    void signalTipItem(const QString& cuw);

private slots:
    void slotCUWCategoryItemReceived(const QString& categoryId, const QString& itemId, const QString& itemText);
    void slotCUWCategoryItemAdded(const QString& content, const QString& categoryid, const QString& categoryitemid);
    void slotKnowledgeHumanQueryResults(const QString& parentid, const QString& id, const QString& title,
                                        const QString& content, const QString& html);
    void slotClicked(const QModelIndex& index);
    void slotDoubleClicked(const QModelIndex& index);
    void slotAgentChanged();

private:
    void addTip(const QString& key, const QString& shown, const QString& inserted);

    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QTableView* m_view = nullptr;
    QSet<QString> m_keys;
};

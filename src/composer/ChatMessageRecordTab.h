#pragma once
// What the two tabs of the message records dialog share: on the left a sortable table of the
// visitor's agents or chat sessions (one row per key), on the right the records browser with
// its pager label and the buttons "第一页" (newest page), "前一页" (older) and "下一页" (newer).
// Choosing a row shows the first page of its records and asks for their count; only the count
// of the chosen records, for this tab's visitor, moves the pager. The derived tab says which
// column holds the key and which requests it sends. GUI thread only.

#include "composer/RecordPager.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class ChatMsgRecordsWidget;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class ChatMessageRecordTab : public QWidget {
    Q_OBJECT
public:
    ~ChatMessageRecordTab() override;

    QString userJid() const { return m_userjid; }
    QString selectedKey() const { return m_selectedKey; }
    const RecordPager& pager() const { return m_pager; }
    QTableView* table() const { return m_table; }
    QStandardItemModel* model() const { return m_model.get(); }
    ChatMsgRecordsWidget* browser() const { return m_browser; }
    QLabel* pagerLabel() const { return m_pagerLabel; }
    QPushButton* firstPageButton() const { return m_firstPageButton; }
    QPushButton* previousPageButton() const { return m_previousPageButton; }
    QPushButton* nextPageButton() const { return m_nextPageButton; }

public slots:
    // A click on any cell of a row: that row's records.
    void slotAgentTableViewClicked(QModelIndex index);
    void slotFirstPageButtonClicked();
    void slotPreviousPageButtonClicked();
    void slotNexPageButtonClicked();

protected:
    ChatMessageRecordTab(QWidget* parent, const QStringList& headers, int keyColumn, const QString& pagerTemplate);

    // Empties the table and asks for the rows of this visitor; the records of another visitor
    // leave the tab.
    void startQuery(const QString& userjid);
    // A row of the server's answer; a key already in the table, or a reply about another
    // visitor, adds nothing.
    void addRow(const QString& userjid, const QStringList& cells);
    // A count reply: taken when it names this tab's visitor and the chosen key.
    void takeCount(const QString& userjid, const QString& key, const QString& count);

    virtual void sendQuery(const QString& userjid) = 0;
    // The browser's filter for the chosen key.
    virtual void showRecordsOf(const QString& key) = 0;
    virtual void sendRecordsRequest(const QString& key, const QString& fromIndex) = 0;
    virtual void sendCountRequest(const QString& key) = 0;

private:
    // Every column as wide as its header and its texts (column 0 at least 200), and the table as
    // wide as its columns: no text is cut, in either language.
    void fitColumns();
    bool isOwnVisitor(const QString& userjid) const;
    void askForPage();
    void updatePager();

    QString m_userjid;
    QTableView* m_table = nullptr;
    ChatMsgRecordsWidget* m_browser = nullptr;
    std::unique_ptr<QStandardItemModel> m_model;
    QPushButton* m_firstPageButton = nullptr;
    QPushButton* m_previousPageButton = nullptr;
    QPushButton* m_nextPageButton = nullptr;
    QLabel* m_pagerLabel = nullptr;
    RecordPager m_pager;
    QString m_selectedKey;
    int m_keyColumn = 0;
    QString m_pagerTemplate;
};

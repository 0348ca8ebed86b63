#pragma once

#include <QWidget>

class QPushButton;

// The blue bar of the visitor pane that switches its pages: canned responses, knowledge base,
// message records (shown while records are open) and file transfer (never shown).
class ChatToolbarWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatToolbarWidget(QWidget* parent = nullptr);

    void showMessageRecordsButton();
    void hideMessageRecordsButton();
    void checkTransferFileButton();

    QPushButton* commonUsedWordsButton() const { return m_cuw; }
    QPushButton* knowledgeBaseButton() const { return m_knowledge; }
    QPushButton* messageRecordsButton() const { return m_messages; }
    QPushButton* transferFileButton() const { return m_transfer; }

signals:
    void signalCommonUsedWordsButtonClicked();
    void signalKnowledgeBaseButtonClicked();
    void signalMessageRecordsButtonClicked();
    void signalTransferFileButtonClicked();

public slots:
    void slotCommonUsedWordsButtonClicked();
    void slotKnowledgeBaseButtonClicked();
    void slotMessageRecordsButtonClicked();
    void slotTransferFileButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Unchecks every button but `keep`.
    void uncheckOthers(QPushButton* keep);

    QPushButton* m_cuw;
    QPushButton* m_knowledge;
    QPushButton* m_messages;
    QPushButton* m_transfer;
};

#pragma once

#include <QWidget>

class ChatEvaluateDialog;
class ChatEvaluationTableView;
class QPushButton;
class QStandardItemModel;

// A table of the visitors who wrote to the agent (nickname, time of the last message, full
// JID), one row per visitor, with an "evaluate" button (and a right-click "evaluate") that opens
// its own evaluation dialog for the selected visitor.
class ChatEvaluationWidget : public QWidget {
    Q_OBJECT

public:
    enum Column { NicknameColumn, TimestampColumn, FullJidColumn, EvaluationColumn, ColumnCount };

    explicit ChatEvaluationWidget(QWidget* parent = nullptr);
    ~ChatEvaluationWidget() override;

    QStandardItemModel* model() const { return m_model; }
    ChatEvaluateDialog* evaluateDialog() const { return m_evaluateDialog; }

private slots:
    void slotMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody);
    void slotEvaluatePushButtonClicked();

private:
    QStandardItemModel* m_model = nullptr;
    ChatEvaluationTableView* m_view = nullptr;
    QPushButton* m_evaluateButton = nullptr;
    ChatEvaluateDialog* m_evaluateDialog = nullptr; // a window of its own
};

#pragma once
// The tool strip that floats under a region capture's selection: the rectangle, arrow, text
// (never shown) and line tools, of which at most one is chosen, and the cancel and OK buttons.
// A frameless window on top; its buttons take their pictures from the style sheet by object
// name.

#include <QWidget>

class QPushButton;

class CapscreenToolsWidget : public QWidget {
    Q_OBJECT
public:
    explicit CapscreenToolsWidget(QWidget* parent = nullptr);

    // Unchecks the four tools and hides the strip.
    void resetTools();

    QPushButton* rectButton() const { return m_rectButton; }
    QPushButton* arrowButton() const { return m_arrowButton; }
    QPushButton* textButton() const { return m_textButton; }
    QPushButton* lineButton() const { return m_lineButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* okButton() const { return m_okButton; }

signals:
    void signalRectButtonChecked();
    void signalRectButtonUnChecked();
    void signalArrowButtonChecked();
    void signalArrowButtonUnChecked();
    void signalTextButtonChecked();
    void signalTextButtonUnChecked();
    void signalLineButtonChecked();
    void signalLineButtonUnChecked();
    void signalCancelButtonChecked();
    void signalOkButtonChecked();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotRectButtonClicked();
    void slotArrowButtonClicked();
    void slotTextButtonClicked();
    void slotLineButtonClicked();
    void slotCancelButtonClicked();
    void slotOkButtonClicked();

private:
    void setupUi();
    // After a click on a tool: the others unchecked when it is now checked; one of its signals.
    void toolClicked(QPushButton* tool, void (CapscreenToolsWidget::*checked)(),
                     void (CapscreenToolsWidget::*unChecked)());

    QPushButton* m_rectButton;
    QPushButton* m_arrowButton;
    QPushButton* m_textButton;
    QPushButton* m_lineButton;
    QPushButton* m_cancelButton;
    QPushButton* m_okButton;
};

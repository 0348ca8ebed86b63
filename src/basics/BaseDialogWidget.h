#pragma once

#include "basics/FramelessTitleBar.h"

#include <QDialog>
#include <QPoint>

class QVBoxLayout;

// The frameless dialog with a title bar of its own (logo, caption, minimise and
// close buttons) on a blue band that it paints itself. It is moved by dragging
// its top strip (y <= 35). Subclasses append their rows to `layout()` below the
// title bar; those with the ordinary narrow strip paint through
// `paintTitleStrip`, which leaves the band 35 pixels high.
class BaseDialogWidget : public QDialog {
    Q_OBJECT

public:
    explicit BaseDialogWidget(QWidget* parent = nullptr);

    void setDialogTitle(const QString& title);
    void showAndActivate();

    QString dialogTitle() const;
    QPoint dragOffset() const { return m_titleBar.dragPosition(); }

    static constexpr int dragZoneBottom = 35;
    static constexpr int headerHeight = 180;

protected:
    void changeEvent(QEvent* event) override;
    // Shown centred on its window unless it has a place of its own (DialogPlacement).
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The shared painting of the dialogs with the narrow title strip: the base
    // painting, then white from y = 35 down.
    void paintTitleStrip();

    QVBoxLayout* dialogLayout() const;
    // The title bar's parts (a dialog that may not be dismissed hides its buttons).
    FramelessTitleBar& titleBar() { return m_titleBar; }

private slots:
    void slotMiniButtonClicked();

private:
    FramelessTitleBar m_titleBar;
    bool m_minimisedAlone = false; // its link to its window is cut while it is minimised
};

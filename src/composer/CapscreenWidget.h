#pragma once
// The region capture: a full-screen window showing the desktop frozen as it was when the
// window was made, shaded, on which the agent drags out a selection, moves it, resizes it by
// eight handles and draws red rectangles, arrows and lines. A tool strip floats under the
// selection. OK saves the selection as "captured_images/<user>_<yyyyMMddhhmmss>.png" of the
// per-user data folder (private, 0700) and emits its path; cancel, Escape and the menu's "exit" end the capture without a picture.
//
// Each capture is a new window; it frees itself (deleteLater) when the capture ends. Only the
// part of the window that changes is repainted. GUI thread only.

#include "composer/CaptureGeometry.h"

#include <QLineF>
#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>

class CapscreenToolsWidget;

class CapscreenWidget : public QWidget {
    Q_OBJECT
public:
    enum CaptureState {
        Idle = 0,
        Selecting = 1,
        Selected = 2,
        Moving = 4,
        Moved = 5,
        Resizing = 6,
        Resized = 7,
        DrawingRect = 8,
        RectDrawn = 9,
        DrawingArrow = 10,
        ArrowDrawn = 11,
        DrawingText = 12,
        TextDrawn = 13,
        DrawingLine = 14,
        LineDrawn = 15,
    };
    enum CaptureTool { NoTool = 0, RectTool = 1, ArrowTool = 2, TextTool = 3, LineTool = 4 };

    // Grabs the primary screen; `hasBackground()` is false where the desktop cannot be grabbed
    // (a Wayland session, say).
    explicit CapscreenWidget(QWidget* parent = nullptr);
    ~CapscreenWidget() override;

    bool hasBackground() const { return !m_background.isNull(); }

    static QRect rectFromPoints(const QPoint& a, const QPoint& b) { return capture::rectFromPoints(a, b); }
    // The handle (1 to 8) under the point, 0 when none or while nothing is selected.
    int handleAt(const QPoint& point) const;
    // The selection as it stands: none while idle or selecting, moved while moving, resized
    // while resizing, the selection otherwise.
    QRect currentRect() const;
    QRect movedRect();
    QRect resizedRect() const;
    void resetSelection();

    CaptureState state() const { return m_state; }
    CaptureTool tool() const { return m_tool; }
    // The selection last drawn, the picture that OK saves, the coordinate box and its text.
    QRect selection() const { return m_selection; }
    QPixmap selectedPicture() const;
    QRect coordinateBoxRect() const;
    QString coordinateText() const;
    QRect tipBoxRect() const;
    int shapeCount() const { return m_rectangles.size() + m_arrows.size() + m_lines.size(); }
    CapscreenToolsWidget* toolStrip() const { return m_toolStrip; }
    QMenu* contextMenu() const { return m_contextMenu; }

signals:
    void finishPixmap(const QPixmap& finishPixmap);
    void signalCapturedPixmap(const QString& capPixmapPath);

public slots:
    void loadBackgroundPixmap(const QPixmap& bgPixmap);
    void loadBackgroundPixmap(const QPixmap& bgPixmap, int x, int y, int width, int height);
    void cancelSelectedRect();
    void savePixmap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void slotRectButtonClicked();
    void slotArrowButtonClicked();
    void slotTextButtonClicked();
    void slotLineButtonClicked();
    void slotRectButtonUnClicked();
    void slotArrowButtonUnClicked();
    void slotTextButtonUnClicked();
    void slotLineButtonUnClicked();
    void slotCancelButtonClicked();
    void slotOkButtonClicked();

private:
    void connectToolStrip();
    bool isDrawingState() const;
    bool isSettledState() const;
    // Where the selection is drawn in the present state.
    QRect selectionForState();
    // Everything drawn over the shade in the present state (selection, handles, boxes, shapes).
    QRect decorationBounds() const;
    // Recomputes the selection and its handles, places the tool strip and repaints what changed.
    void refresh();
    void placeToolStrip();
    void paintShapes(QPainter& painter, const QPoint& offset) const;
    void updateCursor(const QPoint& point);
    // The selection cut from the background, with the shapes drawn when they are shown.
    QPixmap capturedPicture() const;
    // Hides the window and its strip, forgets the shapes and frees the window.
    void endCapture();

    QPixmap m_background;
    QPoint m_origin;
    int m_width = 0;
    int m_height = 0;
    CaptureState m_state = Idle;
    CaptureTool m_tool = NoTool;
    QPoint m_selectionStart, m_selectionEnd;
    QPoint m_moveStart, m_moveEnd;
    QPoint m_shapeStart, m_shapeEnd;
    int m_draggedHandle = 0;
    QRect m_selection;
    std::array<QRect, 8> m_handles;
    QList<QRect> m_rectangles;
    QList<QLineF> m_arrows;
    QList<QPolygonF> m_arrowHeads;
    QList<QLineF> m_lines;
    QRect m_painted; // the part of the window drawn over the shade at the last refresh
    CapscreenToolsWidget* m_toolStrip;
    QPointer<QMenu> m_contextMenu;
    bool m_ended = false;

    QString m_saveImageText;
    QString m_reselectText;
    QString m_exitText;
    QString m_imagesFilter;
    QSize m_tipBoxSize{300, 100};
    QSize m_coordinateBoxSize{100, 50};
};

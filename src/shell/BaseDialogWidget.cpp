/*
 * Builds a frameless dialog that draws its own title bar and moves itself. The constructor puts a
 * title row first in a vertical layout, which dialogLayout() hands out for content below it.
 * Left-button drags that start in the top zone share m_dragOffset between press and move. Painting
 * lays a blue ground and covers it with white below the header.
 */
#include "BaseDialogWidget.h"

#include "ToolbarPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

void makeTextWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    // All three groups are set, so the text stays white also when the window is inactive or
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

} // namespace

BaseDialogWidget::BaseDialogWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_minButton(new ToolbarPushButton(QStringLiteral(":/toolbar/min"), this))
    , m_closeButton(new ToolbarPushButton(QStringLiteral(":/toolbar/close"), this))
    , m_logoLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
{
    setWindowTitle(tr(" Velmora"));

    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/logo/logo16")));
    m_logoLabel->setFixedHeight(20);
    m_titleLabel->setText(tr("  Velmora"));
    m_titleLabel->setFixedHeight(20);
    // setDialogTitle() can bring any text; as plain text, markup in it shows literally.
    m_titleLabel->setTextFormat(Qt::PlainText);
    makeTextWhite(m_titleLabel);
    m_minButton->setToolTip(tr("min"));
    m_minButton->setObjectName(QStringLiteral("dialogMinButton"));
    m_closeButton->setToolTip(tr("close"));
    m_closeButton->setObjectName(QStringLiteral("dialogCloseButton"));

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(m_logoLabel);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(m_minButton);
    titleRow->addWidget(m_closeButton);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(titleRow);

    connect(m_minButton, &QPushButton::clicked, this, &BaseDialogWidget::slotMiniButtonClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void BaseDialogWidget::setDialogTitle(const QString& title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

QString BaseDialogWidget::dialogTitle() const
{
    return m_titleLabel->text();
}

void BaseDialogWidget::showAndActivate()
{
    show();
    activateWindow();
}

QVBoxLayout* BaseDialogWidget::dialogLayout() const
{
    // The cast relies on the QVBoxLayout the constructor installed; a layout of another type must
    // not replace it.
    return static_cast<QVBoxLayout*>(layout());
}

void BaseDialogWidget::slotMiniButtonClicked()
{
    showMinimized();
}

void BaseDialogWidget::mousePressEvent(QMouseEvent* event)
{
    // The offset from the frame's corner to the cursor stays fixed in a drag: with the frame at
    // (100, 200), a press at (130, 210) gives (30, 10), and a move to (150, 215) puts the frame at
    // (120, 205).
    if (event->pos().y() <= dragZoneBottom && event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void BaseDialogWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->pos().y() <= dragZoneBottom && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void BaseDialogWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor blue(22, 140, 204);
    painter.setPen(blue);
    painter.setBrush(blue);
    painter.drawRect(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, headerHeight, width(), height() - headerHeight));
}

void BaseDialogWidget::paintTitleStrip()
{
    // The qualified call runs this class's painting even when a subclass overrides paintEvent().
    // Its painter has ended on return, so a second may start on the same widget; call this only
    // from within a paint event.
    BaseDialogWidget::paintEvent(nullptr);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, dragZoneBottom, width(), height() - dragZoneBottom));
}

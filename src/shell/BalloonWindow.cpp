#include "BalloonWindow.h"

#include "basics/FramelessTitleBar.h"
#include "basics/ToolbarPushButton.h"
#include "shell/PopUpLayout.h"
#include "shell/PopUpShaker.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text as shown in `width` pixels: a run without spaces that is wider than that (a long
// address, a server's text without blanks) may break after any of its characters, so that the
// label wraps it instead of cutting it at its right edge. Other words wrap as words.
QString breakableAnywhere(const QString& text, const QFontMetrics& metrics, int width)
{
    const QChar zeroWidthSpace(0x200B);
    QString shown;
    shown.reserve(text.size() * 2);
    QString run;
    const auto endRun = [&] {
        if (metrics.horizontalAdvance(run) <= width) {
            shown += run;
        } else {
            for (int i = 0; i < run.size(); ++i) {
                shown += run.at(i);
                // Never between the halves of a surrogate pair, nor after a direction mark.
                if (i + 1 < run.size() && !run.at(i).isHighSurrogate() &&
                    run.at(i).category() != QChar::Other_Format)
                    shown += zeroWidthSpace;
            }
        }
        run.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            endRun();
            shown += c;
        } else {
            run += c;
        }
    }
    endRun();
    return shown;
}

} // namespace

BalloonWindow::BalloonWindow(QWidget* parent)
    : QWidget(parent)
    , m_messageLabel(new QLabel(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_shaker(new PopUpShaker(this))
{
    setFixedSize(width, leastHeight);
    setWindowTitle(tr(" Velmora"));
    makePopUpWindow(this);

    auto* layout = new QVBoxLayout(this);
    m_titleBar = std::make_unique<FramelessTitleBar>(this, 0, tr("  Velmora"), tr("min"), tr("close"));
    layOutPopUp(layout, *m_titleBar, m_messageLabel, 1, {m_okButton});
    m_okButton->setObjectName(QStringLiteral("okButton"));

    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_titleBar->minButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_titleBar->closeButton(), &QPushButton::clicked, this, &QWidget::hide);
}

BalloonWindow::~BalloonWindow() = default;

void BalloonWindow::setMessage(const QString& title, const QString& text)
{
    m_text = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
    const int before = height();
    setFixedSize(width, leastHeight);
    layout()->activate(); // the label's size in the window's least size
    const QRect inside = m_messageLabel->contentsRect();
    const QString shown = breakableAnywhere(m_text, m_messageLabel->fontMetrics(), inside.width());
    m_messageLabel->setText(shown);
    const int needed = std::max(m_messageLabel->heightForWidth(m_messageLabel->width()),
                                m_messageLabel->fontMetrics().boundingRect(inside, Qt::TextWordWrap, shown).height() +
                                    m_messageLabel->height() - inside.height());
    if (needed > m_messageLabel->height())
        setFixedHeight(leastHeight + needed - m_messageLabel->height());
    // A window on view grows upwards: its bottom edge stays where it was.
    if (isVisible() && height() != before)
        move(x(), y() + before - height());
}

void BalloonWindow::showAt(const QPoint& place)
{
    if (!isVisible())
        move(place);
    showPopUp(this);
}

void BalloonWindow::showBalloon(const QString& title, const QString& text, const QPoint& place)
{
    setMessage(title, text);
    showAt(place);
}

QString BalloonWindow::messageText() const
{
    return m_text;
}

void BalloonWindow::mousePressEvent(QMouseEvent* event)
{
    m_shaker->mousePress(event);
    QWidget::mousePressEvent(event);
}

void BalloonWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_shaker->mouseMove(event);
    QWidget::mouseMoveEvent(event);
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
    FramelessTitleBar::paintBand(this, PopUpShaker::whiteFrom);
}

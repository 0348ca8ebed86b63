#include "basics/AgentSessionWindow.h"

#include "hub/SingleApplication.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// Closed without quitting the program: a window the session opened is never its last one.
void closeWindow(QWidget* window)
{
    window->setAttribute(Qt::WA_QuitOnClose, false);
    const QPointer<QWidget> guard(window);
    window->close(); // a dialog rejects, one that frees itself on close is freed later
    if (guard && guard->isVisible())
        guard->hide(); // it refused to close
}

// The windows made under the widget (at any depth), shown or not.
std::vector<QPointer<QWidget>> windowsUnder(const QWidget* widget)
{
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->isWindow())
            windows.emplace_back(child);
    return windows;
}

} // namespace

AgentSessionWindow::AgentSessionWindow(QWidget* widget, Scope scope, AtSessionEnd atEnd)
    : QObject(widget), m_widget(widget), m_scope(scope), m_atEnd(atEnd)
{
    setObjectName(QStringLiteral("agentSessionWindow"));
    if (scope == Scope::Window)
        widget->setAttribute(Qt::WA_QuitOnClose, false);
    connect(appInstance(), &SingleApplication::signalAgentSessionEnded, this,
            &AgentSessionWindow::slotAgentSessionEnded);
}

AgentSessionWindow* AgentSessionWindow::tieOf(const QWidget* widget)
{
    return widget ? widget->findChild<AgentSessionWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

AgentSessionWindow* AgentSessionWindow::attach(QWidget* widget, Scope scope, AtSessionEnd atEnd)
{
    if (!widget || !appInstance())
        return nullptr;
    AgentSessionWindow* tie = tieOf(widget);
    if (!tie)
        return new AgentSessionWindow(widget, scope, atEnd);
    // Tied again: the window itself goes rather than only what is under it, deleted rather than closed.
    if (scope == Scope::Window) {
        tie->m_scope = Scope::Window;
        widget->setAttribute(Qt::WA_QuitOnClose, false);
    }
    if (atEnd == Delete)
        tie->m_atEnd = Delete;
    return tie;
}

void AgentSessionWindow::tie(QWidget* window, AtSessionEnd atEnd)
{
    attach(window, Scope::Window, atEnd);
}

void AgentSessionWindow::tieWindowsUnder(QWidget* host)
{
    attach(host, Scope::WindowsUnder, Close);
}

bool AgentSessionWindow::isTied(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const AgentSessionWindow* own = tieOf(widget); own && own->m_scope == Scope::Window)
        return true;
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (tieOf(above))
            return true;
    return false;
}

void AgentSessionWindow::slotAgentSessionEnded()
{
    // The windows under it first: a box or file dialog of the window stays on the screen when
    // only the window is hidden.
    for (const QPointer<QWidget>& window : windowsUnder(m_widget))
        if (window && !window->isHidden())
            closeWindow(window);
    if (m_scope == Scope::WindowsUnder)
        return;
    closeWindow(m_widget);
    if (m_atEnd == Delete)
        m_widget->deleteLater();
}

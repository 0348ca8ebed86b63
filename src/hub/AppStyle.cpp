#include "hub/AppStyle.h"

#include <QWidget>

#include <initializer_list>

namespace {

// The widget or one of the widgets it is in is one of these classes (or derives from one).
bool inAnyOf(const QWidget* widget, std::initializer_list<const char*> classes)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (const char* name : classes)
            if (w->inherits(name))
                return true;
    return false;
}

} // namespace

int AppStyle::tabMaxWidth(const QWidget* tabBar)
{
    // The back office first: a knowledge-base tab bar inside one of its pages takes its width.
    if (inAnyOf(tabBar, {"ChatStatsWidgets", "ChatCRMWidget", "ChatQualityCheckWidget",
                         "ChatQualityCheckerCheckSessionTabWidget", "ChatQualityAgentViewSessionDetailTabWidget"}))
        return 320;
    if (inAnyOf(tabBar, {"ChatKnowledgeBaseTabBar", "ChatKnowledgeBaseHumanView"}))
        return 240;
    return 164;
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab && widget)
        result.setWidth(qBound(kTabMinWidth, result.width(), tabMaxWidth(widget)));
    return result;
}

#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, with the widths of the program's tabs. A tab is
// at least 64 pixels wide and at most 164, 240 in the knowledge base's tab bars and 320 in the
// back-office pages', whose texts are longer; a longer text is cut as the tab bar cuts it.
// The named looks of some buttons come from the style sheet, on those buttons alone
// (`setNamedLook`): no sheet is set on the whole application.
class AppStyle : public QProxyStyle {
    Q_OBJECT

public:
    AppStyle() = default;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

    static constexpr int kTabMinWidth = 64;
    // The widest a tab of this tab bar may be, by the pages it is in.
    static int tabMaxWidth(const QWidget* tabBar);
};

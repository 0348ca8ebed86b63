/*
 * Constructs a plain widget without children, layout or signal connections.
 */
#include "SettingsChatSessionSubjectAdminWidget.h"

SettingsChatSessionSubjectAdminWidget::SettingsChatSessionSubjectAdminWidget(QWidget* parent) : QWidget(parent) { }

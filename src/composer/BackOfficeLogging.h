#pragma once

#include <QLoggingCategory>

// What the back-office pages log (refused loads, navigations and bridge calls):
// category "velmora.backoffice", debug level. Lines name the page or the method, never
// the web token or an argument's value.
Q_DECLARE_LOGGING_CATEGORY(backOffice)

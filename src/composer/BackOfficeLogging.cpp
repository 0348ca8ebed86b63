/*
 * Debug lines stay silent until logging rules enable them.
 */
#include "BackOfficeLogging.h"

Q_LOGGING_CATEGORY(backOffice, "velmora.backoffice", QtWarningMsg)

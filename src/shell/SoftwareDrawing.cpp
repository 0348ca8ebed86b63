#include "SoftwareDrawing.h"

#include <QByteArray>

void useSoftwareDrawing()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

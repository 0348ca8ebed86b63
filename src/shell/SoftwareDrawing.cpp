#include "SoftwareDrawing.h"

#include <QByteArray>
#include <QCoreApplication>

void useSoftwareDrawing()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // With the GL integration kept on by the environment, the windows are still plain raster
    // windows: none asks the display for a GL visual, so no GL driver is loaded for them.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

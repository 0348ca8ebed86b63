#pragma once

// Nothing in the workstation draws with OpenGL (widgets and web views paint in software):
// without the display's GL integration no GL driver is loaded for the first window, which
// saves a third of the start-up and tens of megabytes. The integration is turned off unless
// the environment sets it, and the windows are raster windows either way (a GL integration
// the environment asks for stays available, but loads no driver for them). Call before the
// application object is made.
void useSoftwareDrawing();

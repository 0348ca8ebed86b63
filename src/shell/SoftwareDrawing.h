#pragma once

// Nothing in the workstation draws with OpenGL (widgets and web views paint in software):
// without the display's GL integration no GL driver is loaded for the first window, which
// saves a third of the start-up and tens of megabytes. Call before the application object is
// made; a value the environment already sets is kept.
void useSoftwareDrawing();

#pragma once
// How the pixels of windows drawn on the CPU (the desktop clock widgets,
// menus) reach the display. Through shared memory the toolkit has to wait
// for the display server before each repaint (a round trip that wakes a
// second thread) so that the server is not still reading the pixels being
// redrawn; these windows are small and repaint a few hundred pixels a
// second, which cost less to send over the connection than that wait.
// Windows drawn by the scene graph (the island, the settings window) do not
// go this way, except where the software painter draws them
// (software_drawing.h): it sends only the changed part of a window.

namespace lumox::platform {

// Sends raster windows' pixels over the display connection. Call before the
// application object exists; a value the environment already gives the
// plugin's switch is kept.
void send_raster_pixels_over_connection();

}  // namespace lumox::platform

#pragma once
// Ending the program from outside: SIGTERM, SIGINT and SIGHUP end the event
// loop normally, so the process exits with code 0 as after any other normal
// end of the loop.
#include <functional>

namespace lumox::platform {

// Installs the signal handlers; on_quit runs on the UI thread, inside the
// event loop, when one of the signals arrives. Call once, after the
// application object exists.
void install_quit_signals(std::function<void()> on_quit);

}  // namespace lumox::platform

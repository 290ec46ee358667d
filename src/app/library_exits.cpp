// Qt and Xlib end the process with exit(1) when the X server goes away, from
// whichever thread notices first (the UI thread, Qt's event reader, the
// render thread), and sometimes from two at once. The C library's exit()
// then runs the static destructors while the worker threads and the render
// thread still use what they destroy, and the process dies of a signal
// with its last settings write undone. Defined in the executable, this
// exit() takes the place of the C library's for every library the process
// loads: a library's exit ends the process as every way out of ours does,
// after the settings writes and without destructors, keeping its code.
#include "util/fatal.h"

extern "C" [[noreturn]] void exit(int code) noexcept { lumox::exit_now(code); }

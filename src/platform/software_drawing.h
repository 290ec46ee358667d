#pragma once
// How the windows drawn by the scene graph (the island, the settings window)
// are drawn on a machine without a GPU (a virtual machine, a remote session,
// a bare X server): there OpenGL is emulated on the CPU and redraws the whole
// window for every change, a second hand's tick as much as an opening; Qt
// Quick's own painter redraws only what changed and loads no GL driver: an
// open island costs a third to a half of the CPU time and about 100 MiB less
// memory. Where a GPU draws, OpenGL stays.
namespace lumox::platform {

// What the choice is made from.
struct DrawingFacts {
    bool backend_chosen = false;  // QT_QUICK_BACKEND or QSG_RHI_BACKEND set: the user's choice holds
    bool x_display = false;       // the windows go to an X display (not a test's offscreen platform)
    bool gl_forced_to_software = false;  // LIBGL_ALWAYS_SOFTWARE
    // The X server's ways to a GPU: Mesa's (DRI3, DRI2) and NVIDIA's driver's own (NV-GLX).
    bool dri3 = false;
    bool dri2 = false;
    bool nvidia_glx = false;
};

// Whether the scene graph should paint in software.
bool paint_in_software(const DrawingFacts& facts);

// The facts of this process and its X display (one round trip on the
// toolkit's connection; none without one).
DrawingFacts drawing_facts();

}  // namespace lumox::platform

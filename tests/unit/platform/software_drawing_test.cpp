// The choice between OpenGL and Qt Quick's software painter: software only
// where OpenGL would be emulated on the CPU, and never against the user's own
// choice of back end.
#include <gtest/gtest.h>

#include "platform/software_drawing.h"

using lumox::platform::DrawingFacts;
using lumox::platform::paint_in_software;

TEST(SoftwareDrawing, OnlyWhereNoGpuDraws) {
    struct Case {
        const char* name;
        DrawingFacts facts;
        bool software;
    } cases[] = {
        {"Mesa with a GPU (DRI3)", {.x_display = true, .dri3 = true, .dri2 = true}, false},
        {"an older X server (DRI2 only)", {.x_display = true, .dri2 = true}, false},
        {"NVIDIA's own driver", {.x_display = true, .nvidia_glx = true}, false},
        {"no way to a GPU (Xvfb, a VNC server)", {.x_display = true}, true},
        {"GL forced to software", {.x_display = true, .gl_forced_to_software = true, .dri3 = true}, true},
        {"the user chose a back end", {.backend_chosen = true, .x_display = true}, false},
        {"the user's choice over forced GL",
         {.backend_chosen = true, .x_display = true, .gl_forced_to_software = true}, false},
        {"no X display (offscreen)", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(paint_in_software(c.facts), c.software) << c.name;
}

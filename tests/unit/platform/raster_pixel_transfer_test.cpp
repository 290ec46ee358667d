// The choice of how raster windows' pixels reach the display: sent over the
// connection, the X11 plugin's switch set when the environment lacks it and
// left as the environment gives it otherwise.
#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include "platform/raster_pixel_transfer.h"
#include "support/temp_dir.h"

using lumox::test::ScopedEnv;

TEST(RasterPixelTransfer, TheSwitchIsSetOrKept) {
    struct Case {
        const char* given;  // nullptr: not set
        const char* then;
    } cases[] = {{nullptr, "1"}, {"1", "1"}, {"yes", "yes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "(not set)");
        ScopedEnv keep("QT_XCB_NO_MITSHM", c.given ? c.given : "");  // restores the outer value
        if (!c.given) qunsetenv("QT_XCB_NO_MITSHM");
        lumox::platform::send_raster_pixels_over_connection();
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
        EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), QByteArray(c.then));
    }
}

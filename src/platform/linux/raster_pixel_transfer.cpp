#include "platform/raster_pixel_transfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace lumox::platform {

void send_raster_pixels_over_connection() {
    // Read by the X11 platform plugin when it connects.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace lumox::platform

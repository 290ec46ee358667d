// Shared main of the C++ test executables: a QApplication on the offscreen
// platform, so unit and QML tests can use timers, posting and QML alike.
#include <QApplication>
#include <gtest/gtest.h>

#include "services/http_transport.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every download goes through the program's own HTTP module, from the
    // build folder (the test programs are not beside it).
    lumox::services::use_http_client(lumox::services::load_http_module({LUMOX_BINARY_DIR}));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

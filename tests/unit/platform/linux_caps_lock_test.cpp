// The caps lock backend against an X server of its own (Xvfb), whose lock
// another client switches through the keyboard extension.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "platform/linux/linux_caps_lock.h"

namespace lumox::platform {
namespace {

// An Xvfb that says its display number on standard output.
class OwnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb";
        server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "320x240x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server_.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server_.canReadLine(); }, 30000)) << "Xvfb said no display";
        display_ = ":" + server_.readLine().trimmed().toStdString();
        keyboard_ = xcb_connect(display_.c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(keyboard_));
        std::free(xcb_xkb_use_extension_reply(keyboard_, xcb_xkb_use_extension(keyboard_, 1, 0), nullptr));
    }
    void TearDown() override {
        if (keyboard_) xcb_disconnect(keyboard_);
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }
    // Locks or unlocks caps lock as a key press would, and waits until the
    // server has done it.
    void set_caps_lock(bool on) {
        xcb_xkb_latch_lock_state(keyboard_, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, on ? XCB_MOD_MASK_LOCK : 0,
                                 0, 0, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(keyboard_, xcb_get_input_focus(keyboard_), nullptr));
    }

    QProcess server_;
    std::string display_;
    xcb_connection_t* keyboard_ = nullptr;
};

// After the first read the state comes from the server's notifications:
// reads ask nothing (a change shows only once the event loop has handled its
// notification), and every change is seen without a read that polls.
TEST_F(OwnXServer, CapsLockFollowsTheServersNotificationsWithoutAsking) {
    LinuxCapsLock caps(display_);
    ASSERT_EQ(caps.is_on(), false);
    for (const bool on : {true, false, true}) {
        set_caps_lock(on);
        EXPECT_EQ(caps.is_on(), !on) << "a read asked the server";
        EXPECT_TRUE(QTest::qWaitFor([&] { return caps.is_on() == on; }, 10000)) << on;
    }
}

TEST(LinuxCapsLockWithoutServer, NoDisplayMeansUnknown) {
    EXPECT_EQ(LinuxCapsLock(":999").is_on(), std::nullopt);
}

}  // namespace
}  // namespace lumox::platform

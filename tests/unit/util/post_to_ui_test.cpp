/*
 * Checks that closures posted to the UI thread run there later, and that one bound to a deleted
 * window is dropped. The test's own thread plays the UI thread, so nothing posted runs until
 * wait_for turns the event loop.
 */
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "util/post_to_ui.h"

namespace {

// Gives up after 200 waits of 5 ms, about a second, so callers must check the condition again
// afterwards.
void wait_for(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(5);
}

}  // namespace

TEST(PostToUi, RunsOnTheUiThreadFromAWorker) {
    std::atomic<bool> ran{false};
    std::thread::id ran_on;
    std::thread worker([&] {
        lumox::post_to_ui([&] {
            ran_on = std::this_thread::get_id();
            ran = true;
        });
    });
    worker.join();
    EXPECT_FALSE(ran) << "must not run inline on the worker";
    wait_for([&] { return ran.load(); });
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(PostToUi, ClosureForAWindowThatIsGoneDoesNothing) {
    auto* window = new QObject;
    int calls = 0;
    lumox::post_to_window(window, [&](QObject*) { ++calls; });
    delete window;  // gone before the UI thread gets to the closure
    // Posted second as a marker: once it has run, the earlier closure has had its chance too.
    auto* alive = new QObject;
    bool alive_ran = false;
    lumox::post_to_window(alive, [&](QObject* w) { alive_ran = (w == alive); });
    wait_for([&] { return alive_ran; });
    EXPECT_TRUE(alive_ran);
    EXPECT_EQ(calls, 0);
    delete alive;
}

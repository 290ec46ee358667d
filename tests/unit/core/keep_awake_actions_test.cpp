/*
 * Checks keep-awake from both ends: by calling the actions object directly, and by firing the
 * callbacks installed on an island window. Both routes share the fixture's caffeine handle,
 * services state and fake backend, so a test acts through one and reads the outcome from another.
 * The waits run the Qt event loop so timers and queued calls can fire; 2000 ms is only an upper
 * limit, since a wait returns once its condition holds.
 */
#include "core/keep_awake_actions.h"

#include <QTest>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "platform/fake/fake_keep_awake.h"
#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

using namespace std::chrono_literals;

// One menu minute lasts 20 ms here.
struct KeepAwakeActionsFixture : ::testing::Test {
    // The order of these members matters: caffeine is built from backend, and actions from
    // caffeine and state.
    std::shared_ptr<platform::FakeKeepAwake> backend = std::make_shared<platform::FakeKeepAwake>();
    services::CaffeineHandle caffeine = std::make_shared<services::SharedCaffeineState>(backend, 20ms);
    services::ServicesHandle state = services::make_services_state();
    KeepAwakeActions actions{caffeine, state, 20ms};

    bool active() { return services::snapshot_services(*state).caffeine_active; }
    // The flag is copied out while the mutex is held, so callers must not already hold it.
    bool keeps_display() {
        std::lock_guard lock(caffeine->mutex);
        return caffeine->state.keep_display;
    }
};

TEST_F(KeepAwakeActionsFixture, TimedKeepAwakeEndsByItself) {
    actions.keep_for(3, false);
    EXPECT_TRUE(active());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !active(); }, 2000));
}

TEST_F(KeepAwakeActionsFixture, LaterDurationReplacesTheEarlierEnd) {
    actions.keep_for(1, false);
    actions.keep_for(10, false);  // keeps it on, ends 200 ms later
    // 80 ms lies past the first end (1 x 20 ms) and well before the second (10 x 20 ms), so still
    // being on proves the first end was dropped.
    QTest::qWait(80);
    EXPECT_TRUE(active());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !active(); }, 2000));
}

TEST_F(KeepAwakeActionsFixture, ManualOnOffCancelsThePendingEnd) {
    actions.keep_for(3, false);
    actions.toggle(false);  // off by hand
    EXPECT_FALSE(active());
    EXPECT_FALSE(actions.end_pending());
    actions.toggle(false);  // on by hand: no longer ends with the old duration
    // The cancelled end was due 60 ms after keep_for, so 150 ms would expose a leftover timer.
    QTest::qWait(150);
    EXPECT_TRUE(active());
}

TEST_F(KeepAwakeActionsFixture, KeepScreenChoiceAppliesOnlyWhileOn) {
    // While keep-awake is off, the choice must neither turn it on nor send the backend a request.
    actions.keep_screen_changed(true);
    EXPECT_FALSE(active());
    EXPECT_TRUE(backend->requests().empty());
    actions.keep_for(3, false);
    actions.keep_screen_changed(true);
    EXPECT_TRUE(keeps_display());
    EXPECT_TRUE(actions.end_pending());  // still ends when its time is up
    EXPECT_TRUE(QTest::qWaitFor([&] { return !active(); }, 2000));
}

TEST_F(KeepAwakeActionsFixture, ToggleWithTheOtherScreenChoiceStaysOn) {
    actions.toggle(false);
    // A toggle turns keep-awake off only when its screen choice matches the running one; a
    // different choice just switches the display part.
    actions.toggle(true);
    EXPECT_TRUE(active());
    EXPECT_TRUE(keeps_display());
    actions.toggle(true);
    EXPECT_FALSE(active());
}

TEST_F(KeepAwakeActionsFixture, NonPositiveMinutesIsThePlainToggle) {
    // Zero minutes sets no end, so keep-awake holds until it is toggled off.
    actions.keep_for(0, true);
    EXPECT_TRUE(active());
    EXPECT_FALSE(actions.end_pending());
}

TEST_F(KeepAwakeActionsFixture, HandlersAreInstalledOnTheIsland) {
    ui::VedudoWindow island;
    // The island gets its own actions object, yet active() and keeps_display() still see its
    // effect through the shared handles.
    install_keep_awake_handlers(island, std::make_shared<KeepAwakeActions>(caffeine, state, 20ms));
    island.invoke_keep_awake_for(2, true);
    EXPECT_TRUE(active());
    EXPECT_TRUE(keeps_display());
    island.invoke_keep_awake_toggle(true);
    EXPECT_FALSE(active());
}

// A refused keep-awake tells the island why, for a while: its own timer or the
// next click clears the reason.
TEST_F(KeepAwakeActionsFixture, RefusalShowsOnTheIslandUntilItsTimeOrTheNextClick) {
    struct Case {
        const char* name;
        bool click_again;  // a later click, held this time, instead of waiting
    };
    const Case cases[] = {{"its own time ends", false}, {"a later click that is held", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::VedudoWindow island;
        QStringList shown;  // every value the property took, in order
        QObject::connect(&island, &ui::VedudoWindow::keep_awake_refusal_changed,
                         [&] { shown << island.get_keep_awake_refusal(); });
        install_keep_awake_handlers(island, std::make_shared<KeepAwakeActions>(caffeine, state, 20ms, 100ms));
        backend->refuse = true;
        island.invoke_keep_awake_toggle(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 2000));
        EXPECT_TRUE(shown.first().contains(platform::FakeKeepAwake::kAllRefused)) << shown.first().toStdString();
        {
            // The inner block releases the mutex before the click or wait below, so code run there
            // can take it.
            std::lock_guard lock(caffeine->mutex);
            EXPECT_FALSE(caffeine->state.active) << "refused: keep-awake is off again";
        }
        if (c.click_again) {
            backend->refuse = false;
            island.invoke_keep_awake_toggle(false);
            // No wait here: the click itself must clear the reason before it returns.
            EXPECT_TRUE(island.get_keep_awake_refusal().isEmpty());
            EXPECT_TRUE(active());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_keep_awake_refusal().isEmpty(); }, 2000));
        }
        EXPECT_EQ(shown.size(), 2);  // shown once, cleared once
        // The caffeine state outlives each pass. If it stayed on, the first click of a following
        // case would turn it off instead of asking the backend.
        services::turn_off_caffeine(*caffeine, *state);
    }
}

TEST_F(KeepAwakeActionsFixture, HeldKeepAwakeShowsNoRefusal) {
    ui::VedudoWindow island;
    install_keep_awake_handlers(island, std::make_shared<KeepAwakeActions>(caffeine, state, 20ms, 100ms));
    backend->grant = false;  // a part refused, another held: keep-awake is on
    island.invoke_keep_awake_toggle(true);
    // Waiting for a backend check, then handling queued events, keeps the empty reason from
    // passing merely because the outcome had not arrived yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->checks() > 0; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(active());
    EXPECT_TRUE(island.get_keep_awake_refusal().isEmpty());
}

}  // namespace
}  // namespace lumox::core

/*
 * Checks that an EventBus calls its listeners in the order they were registered, once per event,
 * and that it owns them: what a listener captured lives until the bus is destroyed. Events may be
 * emitted from several threads at once, and the bus itself keeps the listener calls from
 * overlapping.
 */
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "services/event_bus.h"

using lumox::AppEvent;
using lumox::EventBus;

TEST(EventBus, DeliversToEveryListenerInRegistrationOrder) {
    EventBus bus;
    std::vector<int> calls;
    bus.emit_event(AppEvent::OpenSettings);  // nobody listens yet: nothing happens
    for (int i = 0; i < 3; ++i) {
        bus.register_listener([&calls, i](const AppEvent& e) {
            if (e == AppEvent::OpenSettings) calls.push_back(i);
        });
    }
    bus.emit_event(AppEvent::OpenSettings);
    bus.emit_event(AppEvent::OpenSettings);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(bus.listener_count(), 3u);
}

TEST(EventBus, ListenersOwnTheirDataAndEmittersMayBeOnAnyThread) {
    auto bus = std::make_shared<EventBus>();
    auto payload = std::make_shared<int>(0);
    std::weak_ptr<int> watch = payload;
    bus->register_listener([payload](const AppEvent&) { ++*payload; });
    payload.reset();
    ASSERT_FALSE(watch.expired()) << "the listener keeps what it owns alive";

    std::vector<std::thread> emitters;
    for (int t = 0; t < 4; ++t)
        emitters.emplace_back([bus] {
            for (int i = 0; i < 250; ++i) bus->emit_event(AppEvent::OpenSettings);
        });
    for (auto& t : emitters) t.join();
    // Four threads with 250 events each make 1000. The counter is a plain int, so overlapping
    // calls could lose increments.
    EXPECT_EQ(*watch.lock(), 1000);  // the lock serialises delivery: no lost update
    bus.reset();
    EXPECT_TRUE(watch.expired()) << "dropping the bus frees the listeners' data";
}

#include "services/services_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lumox::services {
namespace {

TEST(ServicesState, FreshSnapshotEqualsTheDefaults) {
    SharedServicesState shared;
    const ServicesSnapshot s = snapshot_services(shared);
    EXPECT_EQ(s.media, MediaInfo{});
    EXPECT_TRUE(s.media.title.empty());
    EXPECT_EQ(s.media.position, 0);
    EXPECT_FALSE(s.media.playing);
    EXPECT_TRUE(s.calendar.calendars.empty());
    EXPECT_TRUE(s.calendar.events.empty());
    EXPECT_EQ(s.calendar.status, "No calendar source configured");
    EXPECT_FALSE(s.calendar.connected);
    EXPECT_EQ(s.cpu_percent, 0);
    EXPECT_EQ(s.ram_percent, 0);
    EXPECT_FALSE(s.gpu_percent.has_value());
    EXPECT_FALSE(s.caffeine_active);
}

TEST(ServicesState, SnapshotsAreIndependentCopies) {
    SharedServicesState shared;
    CalendarResult cal;
    cal.events.push_back({"Stand-up", "09:30", 1});
    write_calendar(shared, cal);
    ServicesSnapshot a = snapshot_services(shared);
    a.calendar.events.clear();
    a.media.title = "changed";
    const ServicesSnapshot b = snapshot_services(shared);
    ASSERT_EQ(b.calendar.events.size(), 1u);
    EXPECT_EQ(b.calendar.events[0].summary, "Stand-up");
    EXPECT_TRUE(b.media.title.empty());
}

TEST(ServicesState, WriterReturnsSnapshotWithItsSectionOnly) {
    SharedServicesState shared;
    shared.write([](ServicesState& s) { s.cpu_percent = 42; });
    MediaInfo m;
    m.title = "Song";
    const ServicesSnapshot s = write_media(shared, m);
    EXPECT_EQ(s.media.title, "Song");
    EXPECT_EQ(s.cpu_percent, 42);  // other sections untouched
}

// A calendar write that changes the section is told at once (the island then
// shows a download without waiting for its next second); a refresh that
// brought the same events, or a write of another section, is not.
TEST(ServicesState, AChangedCalendarIsToldOnceAndAnEqualOneNot) {
    SharedServicesState shared;
    int told = 0;
    shared.on_calendar_change([&] {
        ++told;
        // Told with the lock let go: the listener may read the record.
        EXPECT_EQ(snapshot_services(shared).calendar.events.size(), 1u);
    });
    CalendarResult cal;
    cal.events.push_back({"Stand-up", "09:30", 1});
    write_calendar(shared, cal);
    EXPECT_EQ(told, 1);
    write_calendar(shared, cal);
    write_media(shared, MediaInfo{});
    shared.write([](ServicesState& s) { s.cpu_percent = 3; });
    EXPECT_EQ(told, 1);
}

// A reader racing a writer sees either the whole old section or the whole new one.
TEST(ServicesState, ConcurrentReadersNeverSeeAHalfWrittenSection) {
    SharedServicesState shared;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) {
            MediaInfo m;
            m.title = std::to_string(i);
            m.artist = std::to_string(i);
            m.position = i;
            write_media(shared, std::move(m));
        }
    });
    for (int i = 0; i < 20000; ++i) {
        const ServicesSnapshot s = snapshot_services(shared);
        ASSERT_EQ(s.media.title, s.media.artist);
        if (!s.media.title.empty()) {
            ASSERT_EQ(std::to_string(static_cast<int>(s.media.position)), s.media.title);
        }
    }
    stop = true;
    writer.join();
}

}  // namespace
}  // namespace lumox::services

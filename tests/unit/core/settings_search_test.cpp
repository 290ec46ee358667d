// The settings search, the About page's links and the island freeze.
#include "core/settings_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/island_freeze.h"
#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

// 1-based positions in the index of the entries found.
std::vector<int> found(const QString& query) {
    std::vector<int> out;
    for (const SettingsSearchEntry& e : filter_settings_search(query)) {
        // Positions are recovered by comparing titles, so titles in the index have to be unique:
        // two entries sharing one would each add both positions to the result.
        for (std::size_t i = 0; i < kSettingsSearchIndex.size(); ++i)
            if (kSettingsSearchIndex[i].title == e.title) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

// Both ends are included, so range(17, 22) is the six positions 17 to 22; a from above to gives an
// empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The expected positions follow the order of the index, so inserting or moving an entry shifts the
// numbers in this table. Results are compared as lists, so a right set in the wrong order fails
// too.
TEST(SettingsSearch, FindsByTitleDescriptionOrSectionInIndexOrder) {
    const struct {
        const char* query;
        std::vector<int> entries;
    } cases[] = {
        {"sound", range(17, 22)},
        {"SoUnD", range(17, 22)},
        {"shelf", {12, 25, 26, 27, 28, 29}},
        {"lock", {2, 11, 18, 22, 34, 35}},  // "clock" and "unlock" contain it
        {"appearance", range(1, 5)},        // by section; page ids are not searched
        {"system", {13, 17}},               // "system CPU/RAM", "System Sounds"; page "system" is not searched
        {" ", range(1, 43)},
        {"no such setting", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(QString::fromUtf8(c.query)), c.entries) << c.query;
}

TEST(SettingsSearch, TheWindowShowsRowsAndAnEmptyQueryShowsNone) {
    ui::SettingsWindow window;
    on_search_settings(&window, QStringLiteral("caps"));
    ASSERT_EQ(window.get_search_results().size(), 2);
    const QVariantMap first = window.get_search_results()[0].toMap();
    EXPECT_EQ(first.value(QStringLiteral("section")), "SOUNDS");
    EXPECT_EQ(first.value(QStringLiteral("title")), "Caps Lock Sounds");
    EXPECT_EQ(first.value(QStringLiteral("description")), "Acoustic feedback on Caps Lock state shifts");
    EXPECT_EQ(first.value(QStringLiteral("page")), "sounds");
    // This follows a search that left two rows, so it shows that old rows are taken away. It
    // differs from the single space above, which finds 43 entries.
    on_search_settings(&window, QString());
    EXPECT_TRUE(window.get_search_results().isEmpty());
    on_search_settings(nullptr, QStringLiteral("caps"));  // window gone: nothing
}

TEST(OpenUrl, OnlyWebAddressesReachTheBrowser) {
    test::FakePlatform fx;
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/changelog", true}, {"http://example.org", false},
        {"HTTPS://example.org/a?b=c", true},     {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},          {"--help", false},
        {"http://", false},                      {"", false},
        {"https://lumox.app/#feedback", true},   {"https:///path", false},
    };
    // Running total of opened addresses. A refused row must leave it where it was: it is 1 after
    // the first row, still 1 after the http one, 2 after the HTTPS one and 3 at the end.
    std::size_t expected = 0;
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        on_open_url(QString::fromUtf8(c.address));
        const std::string out = testing::internal::GetCapturedStdout();
        // A find at position 0 is a starts-with test, so further output may follow. The line is
        // expected for refused addresses as well.
        EXPECT_EQ(out.rfind(std::string("[ABOUT] Opening URL: ") + c.address + "\n", 0), 0u) << out;
        if (c.opened) ++expected;
        EXPECT_EQ(fx.opener->opened().size(), expected) << c.address;
    }
}

TEST(IslandFreeze, EachToggleFlipsHoverStoresItAndShowsItInBothWindows) {
    test::FakePlatform fx;
    settings::reset_settings_caches();
    ui::SettingsWindow settings_window;
    ui::VedudoWindow island;
    for (bool expected : {false, true, false}) {
        on_freeze_toggle(&settings_window, &island);
        EXPECT_EQ(island.get_hover_enabled(), expected);
        EXPECT_EQ(settings_window.get_hover_enabled(), expected);
        // Dropping the cache makes the load below read the file; otherwise a toggle that changed
        // just the cached copy would pass.
        settings::reset_settings_caches();
        EXPECT_EQ(settings::load_settings().hover.enabled, expected) << "written to settings.json";
    }
    // The loop ended with hover off, so this one flip has to store true.
    on_freeze_toggle(nullptr, nullptr);  // both windows gone: the file still changes
    settings::reset_settings_caches();
    EXPECT_TRUE(settings::load_settings().hover.enabled);
    settings::reset_settings_caches();
}

}  // namespace
}  // namespace lumox::core

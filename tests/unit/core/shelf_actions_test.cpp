// The shelf panel's actions, the share-provider cycle and dropped files,
// against a fake platform and a temporary settings folder.
#include "core/shelf_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "settings/store.h"
#include "support/fake_platform.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

namespace fs = std::filesystem;

// The settings caches outlive a single test, so they are dropped on both sides of each one. SetUp
// runs after fx is constructed and TearDown before it is destroyed, so both resets happen while
// the fake platform is in place.
class ShelfActions : public ::testing::Test {
protected:
    void SetUp() override { settings::reset_settings_caches(); }
    void TearDown() override { settings::reset_settings_caches(); }

    // The reset has to come after the write: settings cached earlier would otherwise hide the new
    // text from the code under test.
    void write_settings(const std::string& json) {
        test::write_file(settings::settings_path(), json);
        settings::reset_settings_caches();
    }
    fs::path make_file(const std::string& name) {
        const fs::path p = fx.tmp / name;
        test::write_file(p, "x");
        return p;
    }

    // Declared first so that it is constructed before the island and the shelf and destroyed after
    // them.
    test::FakePlatform fx;
    ui::VedudoWindow island;
    services::ShelfList shelf;
};

// Whether quotes are stripped depends on the first character. A text that begins with a quote
// loses all quotes at both ends, so two on each side of /x leave /x. A text that begins with a
// slash is taken as it is, even when it ends in a quote. Shell characters and typographic quotes
// are copied unchanged.
TEST_F(ShelfActions, CopyPathPutsThePathWithoutQuotesOnTheClipboard) {
    const struct {
        const char* given;
        const char* copied;
    } cases[] = {
        {"\"/home/me/a b.txt\"", "/home/me/a b.txt"},
        {"\"\"/x\"\"", "/x"},
        {"/home/me/it's \u2018quoted\u2019.txt", "/home/me/it's \u2018quoted\u2019.txt"},
        {"/home/me/$(rm -rf ~);`x`", "/home/me/$(rm -rf ~);`x`"},
        {"/a\"b", "/a\"b"},  // only leading and trailing quotes go
        // An absolute path (every shelf path, from a file URI) is not a
        // dialog's: its quotes are the file's own.
        {"/home/me/report\"", "/home/me/report\""},
        {"/home/me/\"notes\"", "/home/me/\"notes\""},
    };
    for (const auto& c : cases) {
        on_shelf_copy_path(QString::fromUtf8(c.given));
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied) << c.given;
    }
}

// Both calls get the path wrapped in quotes, so it starts with a quote and not a slash, and the
// wrapping is removed before the file is looked up.
TEST_F(ShelfActions, OpenAndRevealUseThePathWithoutQuotes) {
    const fs::path file = make_file("report.pdf");
    on_shelf_open_file(QString::fromStdString("\"" + file.string() + "\""));
    on_shelf_reveal(QString::fromStdString("\"" + file.string() + "\""));
    on_shelf_open_file(QString::fromStdString((fx.tmp / "missing.pdf").string()));
    // The size is asserted, not just expected, because the next line indexes the list. It also
    // covers the missing file, which would have been a second entry.
    ASSERT_EQ(fx.opener->opened().size(), 1u) << "a missing file is not opened";
    EXPECT_EQ(fx.opener->opened()[0], "file://" + file.string());
    ASSERT_EQ(fx.opener->revealed().size(), 1u);
    EXPECT_EQ(fx.opener->revealed()[0], file);
}

// Both names exist on disk, so stripping the quote would not fail visibly: it would open the
// neighbour, report, instead.
TEST_F(ShelfActions, AFileNamedWithQuotesIsOpenedAndRevealedAsItself) {
    const fs::path quoted = make_file("report\"");
    make_file("report");  // the file a stripped path would name
    on_shelf_open_file(QString::fromStdString(quoted.string()));
    on_shelf_reveal(QString::fromStdString(quoted.string()));
    ASSERT_EQ(fx.opener->opened().size(), 1u);
    // The opener receives a URL, in which the quote is percent-encoded, so the expected text is
    // built through QUrl. The reveal below is compared as a plain path.
    EXPECT_EQ(fx.opener->opened()[0], QUrl::fromLocalFile(QString::fromStdString(quoted.string())).toString(QUrl::FullyEncoded).toStdString());
    ASSERT_EQ(fx.opener->revealed().size(), 1u);
    EXPECT_EQ(fx.opener->revealed()[0], quoted);
}

TEST_F(ShelfActions, RemoveTakesTheItemIdComparedExactlyAndAlwaysSaves) {
    const fs::path a = make_file("A.txt"), b = make_file("b.txt");
    services::add_files_to_shelf(shelf, {a.string(), b.string()}, 10);
    const fs::path file = services::shelf_file_path();
    // The file is deleted so that finding it again below proves that the remove calls wrote it,
    // not the earlier add.
    fs::remove(file);

    const std::string id = services::shelf_items(shelf)[0].id;  // what the card hands over for A.txt
    on_shelf_remove_item(shelf, QString::fromStdString("file://" + (fx.tmp / "a.txt").string()));  // other case
    on_shelf_remove_item(shelf, QString::fromStdString(a.string()));  // its path is not its id
    EXPECT_EQ(services::shelf_items(shelf).size(), 2u);
    EXPECT_TRUE(fs::exists(file)) << "the list is written even when nothing was removed";

    on_shelf_remove_item(shelf, QString::fromStdString(id));
    ASSERT_EQ(services::shelf_items(shelf).size(), 1u);
    EXPECT_EQ(services::shelf_items(shelf)[0].path, b.string());
    // Reading the file back and comparing whole items shows that the saved list and the one in
    // memory agree after a removal.
    EXPECT_EQ(services::read_shelf_file(), services::shelf_items(shelf));

    on_shelf_clear(shelf);
    EXPECT_TRUE(services::shelf_items(shelf).empty());
    EXPECT_TRUE(services::read_shelf_file().empty());
}

// The order is localsend, quickshare, kdeconnect and back to localsend. Names are compared
// exactly: LocalSend in capitals is not recognised, so it goes to localsend like the empty name,
// where a match ignoring case would have moved on to quickshare.
TEST_F(ShelfActions, ProviderCycleStepsThroughTheProvidersAndStoresTheChoice) {
    ui::SettingsWindow settings_window;
    const struct {
        const char* from;
        const char* to;
        const char* label;
    } cases[] = {
        {"localsend", "quickshare", "Quick Share"}, {"quickshare", "kdeconnect", "KDE Connect"},
        {"kdeconnect", "localsend", "LocalSend"},   {"LocalSend", "localsend", "LocalSend"},
        {"", "localsend", "LocalSend"},
    };
    for (const auto& c : cases) {
        island.set_share_provider(QString::fromUtf8(c.from));
        // A failure left over from the previous provider is planted here, so the checks below show
        // that changing provider wipes it.
        island.set_share_status_kind(QStringLiteral("error"));
        island.set_share_status_text(QStringLiteral("no device"));
        on_share_provider_cycle(&island, &settings_window);
        EXPECT_EQ(island.get_share_provider().toStdString(), c.to) << c.from;
        EXPECT_EQ(island.get_share_provider_label().toStdString(), c.label) << c.from;
        EXPECT_EQ(island.get_share_status_kind(), "info");
        EXPECT_EQ(island.get_share_status_text(), "");
        EXPECT_EQ(settings_window.get_drop_default_provider().toStdString(), c.to);
        settings::reset_settings_caches();
        EXPECT_EQ(settings::load_settings().drop.default_provider, c.to) << "written to settings.json";
    }
    on_share_provider_cycle(nullptr, &settings_window);  // island gone: nothing
    // The last case left localsend in this window, so the unchanged value shows that nothing is
    // stepped or shown when there is no island to read the current provider from.
    EXPECT_EQ(settings_window.get_drop_default_provider(), "localsend");
}

// The share zone reaches up to and including x = 176: a drop at 176 shares the first file and
// shelves none, one at 176.5 shelves all three. Expanding depends on auto_expand and happens for
// shared drops too. With drop disabled, a drop outside the zone neither shelves nor expands, even
// though auto_expand is on.
TEST_F(ShelfActions, DropsShareInTheZoneAndShelveElsewhere) {
    const fs::path a = make_file("one.png"), b = make_file("two.txt"), c = make_file("three.txt");
    const QStringList paths{QString::fromStdString(a.string()), QString::fromStdString(b.string()),
                            QString::fromStdString(c.string())};
    struct Case {
        const char* settings;
        float x;
        bool shared;        // the first file went to the share action
        std::size_t shelved;
        bool expanded;      // drop tab selected and island expanded
    };
    const Case cases[] = {
        {R"({"drop":{"enabled":true,"auto_expand":true}})", 100, true, 0, true},
        {R"({"drop":{"enabled":true,"auto_expand":true}})", 176, true, 0, true},
        {R"({"drop":{"enabled":true,"auto_expand":true}})", 176.5f, false, 3, true},
        {R"({"drop":{"enabled":true,"auto_expand":false}})", 400, false, 3, false},
        {R"({"drop":{"enabled":false,"auto_expand":true}})", 400, false, 0, false},
    };
    for (const Case& k : cases) {
        write_settings(k.settings);
        // The shelf belongs to the fixture and is used by all five cases, so files from the case
        // before would be counted again without this. The window is new in each case.
        services::clear_shelf(shelf);
        ui::VedudoWindow target;
        target.set_share_provider(QStringLiteral("kdeconnect"));
        std::optional<std::pair<QString, QString>> shared;
        QString tab;
        bool expanded = false;
        target.on_share_file([&](const QString& p, const QString& provider) { shared.emplace(p, provider); });
        target.on_tab_selected([&](const QString& id) { tab = id; });
        target.on_expand_requested([&] { expanded = true; });

        handle_vedudo_file_drop(&target, shelf, paths, k.x);

        EXPECT_EQ(shared.has_value(), k.shared) << k.settings << " x " << k.x;
        // The check above does not stop the test, so the value must not be read unless a share
        // took place.
        if (shared) {
            EXPECT_EQ(shared->first, paths[0]);
            EXPECT_EQ(shared->second, "kdeconnect");
        }
        EXPECT_EQ(services::shelf_items(shelf).size(), k.shelved) << k.settings << " x " << k.x;
        // The window's own list has to match the shelf in each case, including the ones that
        // expect no items.
        EXPECT_EQ(target.get_shelf_items().size(), static_cast<qsizetype>(k.shelved));
        EXPECT_EQ(expanded, k.expanded);
        // An empty tab means that the tab callback did not run, so the selection and the expansion
        // are checked to happen together or not at all.
        EXPECT_EQ(tab, k.expanded ? "drop" : "");
    }
}

// On this route the caller says whether the drop is in the share zone, as a bool, instead of
// passing an x position. The steps build on each other: the shelf, the expand count and the
// callbacks carry over from one block to the next.
TEST_F(ShelfActions, WindowDropsShareOrShelveAndTheDragLightsFollow) {
    const fs::path a = make_file("one.png"), b = make_file("two.txt");
    const QStringList paths{QString::fromStdString(a.string()), QString::fromStdString(b.string())};
    std::optional<std::pair<QString, QString>> shared;
    QString tab;
    int expanded = 0;
    island.set_share_provider(QStringLiteral("quickshare"));
    island.on_share_file([&](const QString& p, const QString& provider) { shared.emplace(p, provider); });
    island.on_tab_selected([&](const QString& id) { tab = id; });
    island.on_expand_requested([&] { ++expanded; });

    open_drop_tab(&island);
    EXPECT_EQ(tab, "drop");
    EXPECT_EQ(expanded, 1);
    // The flag picks which light is on; false does not mean that no drag is under way. True lights
    // the share side and false the shelf side, one at a time.
    set_drag_over_pill(&island, true);
    EXPECT_TRUE(island.get_drop_over_share());
    EXPECT_FALSE(island.get_drop_over_shelf());
    set_drag_over_pill(&island, false);
    EXPECT_FALSE(island.get_drop_over_share());
    EXPECT_TRUE(island.get_drop_over_shelf());

    // In the share zone: only the first file is shared, nothing is shelved.
    handle_com_file_drop(&island, shelf, paths, true);
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared, std::make_pair(paths[0], QStringLiteral("quickshare")));
    EXPECT_TRUE(services::shelf_items(shelf).empty());
    EXPECT_FALSE(island.get_drop_over_shelf()) << "a drop puts both lights out";

    // Elsewhere: every file goes onto the shelf and the island's list at once.
    shared.reset();
    // Lights the shelf side again, since the drop before put both out; without this the check
    // after the second drop would prove nothing.
    set_drag_over_pill(&island, false);
    handle_com_file_drop(&island, shelf, paths, false);
    EXPECT_FALSE(shared);
    EXPECT_EQ(services::shelf_items(shelf).size(), 2u);
    EXPECT_EQ(island.get_shelf_items().size(), 2);
    EXPECT_FALSE(island.get_drop_over_share() || island.get_drop_over_shelf());
    // The one expansion counted is from open_drop_tab at the start; neither of the two drops added
    // to it.
    EXPECT_EQ(expanded, 1) << "the window route does not expand by itself";

    show_share_status(&island, QStringLiteral("error"), QStringLiteral("KDE Connect send failed."));
    EXPECT_EQ(island.get_share_status_kind(), "error");
    EXPECT_EQ(island.get_share_status_text(), "KDE Connect send failed.");
    // The island gone: nothing.
    open_drop_tab(nullptr);
    handle_com_file_drop(nullptr, shelf, paths, false);
    show_share_status(nullptr, QStringLiteral("sent"), QString());
    // The two items are those of the earlier drop. The shelf itself was passed in, so it is the
    // absent island that makes the call do nothing.
    EXPECT_EQ(services::shelf_items(shelf).size(), 2u);
}

// The result is a bracketed list with a comma and a blank between entries, and no paths give [].
// The expected texts are raw strings: the path C:\x\y, with single backslashes, comes out with
// each one doubled.
TEST(DropPathList, QuotesEachPathAndDoublesBackslashes) {
    EXPECT_EQ(drop_path_list({}), "[]");
    EXPECT_EQ(drop_path_list({QStringLiteral("/a b"), QStringLiteral("C:\\x\\y")}), R"(["/a b", "C:\\x\\y"])");
    // A quote in a name does not end its entry early.
    EXPECT_EQ(drop_path_list({QStringLiteral(R"(/say "hi".txt)"), QStringLiteral("/b")}), R"(["/say \"hi\".txt", "/b"])");
}

}  // namespace
}  // namespace lumox::core

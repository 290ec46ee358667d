/*
 * Drives the media service against fake platform parts: a test sets what the player reports,
 * polls, and checks the returned record, the shared services state, the files in the cache folder
 * or the commands the player received. The fixture installs the fakes for the whole process before
 * a test and puts the earlier platform back afterwards. Successive polls must share one cache
 * object, because the last titled track and its session are remembered there. The final tests run
 * the poll loop itself, on a worker thread or directly, and end it through a stop flag.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fake/fake_app_icons.h"
#include "platform/fake/fake_folders.h"
#include "platform/fake/fake_media_sessions.h"
#include "platform/platform.h"
#include "services/media.h"
#include "services/media_art.h"
#include "support/temp_dir.h"
#include "util/utf8.h"

using namespace lumox;
using platform::MediaSessionState;
using services::MediaInfo;

namespace {

// GoogleTest builds a new fixture object for each test, so the temporary folder, the fakes, the
// cache and the services state start fresh. The installed platform is process-wide and has to be
// restored by hand.
class MediaService : public ::testing::Test {
protected:
    void SetUp() override {
        // The current platform has to be saved before install, or TearDown would put the fakes
        // back instead of the real one.
        saved_ = platform::current();
        auto folders = std::make_shared<platform::FakeFolders>();
        folders->cache = tmp.path() / "cache";
        // cache_files() walks this folder, and the directory iterator throws when the folder does
        // not exist.
        std::filesystem::create_directories(folders->cache);
        platform::Platform p;
        p.folders = folders;
        // The test keeps its own handle to the same fake, so a set_current after install still
        // reaches the next poll.
        p.media_sessions = sessions;
        p.app_icons = icons;
        platform::install(p);
    }
    void TearDown() override { platform::install(saved_); }

    // A poll both returns the record and writes it to the shared state, which tests read with
    // snapshot_services.
    MediaInfo poll() { return services::poll_media(cache, *state).media; }
    std::filesystem::path cache_dir() const { return tmp.path() / "cache"; }
    std::vector<std::string> cache_files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(cache_dir())) names.push_back(e.path().filename());
        // Directory iteration has no defined order, so the names are sorted to make the result
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir tmp;
    std::shared_ptr<platform::FakeMediaSessions> sessions = std::make_shared<platform::FakeMediaSessions>();
    std::shared_ptr<platform::FakeAppIcons> icons = std::make_shared<platform::FakeAppIcons>();
    services::MediaCache cache;
    services::ServicesHandle state = services::make_services_state();
    platform::Platform saved_;
};

// Builds a session state with fixed album, position and duration. The art address, application id
// and application name keep their defaults, and tests about those set them on the result.
MediaSessionState track(std::string id, std::string title, std::string artist, bool playing = true) {
    MediaSessionState s;
    s.session.id = std::move(id);
    s.title = std::move(title);
    s.artist = std::move(artist);
    s.album = "Album";
    s.position = 12.5;
    s.duration = 200;
    s.playing = playing;
    return s;
}

TEST_F(MediaService, NothingPlayingSinceStartGivesTheDefaultRecord) {
    EXPECT_EQ(poll(), MediaInfo{});
    // Unreachable sessions and an absent player must look the same to the caller: the default
    // record, with no error.
    sessions->set_available(false);
    EXPECT_EQ(poll(), MediaInfo{});
    EXPECT_TRUE(cache_files().empty());
    services::media_toggle_play_pause(cache);  // no session: nothing to send
    EXPECT_TRUE(sessions->commands().empty());
}

// The polls below share one cache, so each row starts from what the rows before it left behind.
TEST_F(MediaService, LastTitledTrackStaysShownPausedAndKeepsTheButtons) {
    sessions->set_current(track(":1.7", "  Song  ", "Band"));
    MediaInfo first = poll();
    EXPECT_EQ(first.title, "  Song  ");  // stored with its spaces
    EXPECT_EQ(first.artist, "Band");
    EXPECT_EQ(first.album, "Album");
    EXPECT_DOUBLE_EQ(first.position, 12.5);
    EXPECT_DOUBLE_EQ(first.duration, 200);
    EXPECT_TRUE(first.playing);

    struct Case {
        const char* what;
        std::optional<MediaSessionState> current;
        bool bus;
    };
    // The second row is a player that is running and has an artist, yet its title is only white
    // space. It must not displace the cached track, and its playing state must not leak into the
    // record.
    const Case gone[] = {
        {"player quit", std::nullopt, true},
        {"blank title from another player", track(":1.9", " \t", "Other"), true},
        {"session bus unreachable", std::nullopt, false},
    };
    for (const Case& c : gone) {
        sessions->set_available(c.bus);
        sessions->set_current(c.current);
        // The expectation is always rebuilt from the first poll, so a field that got lost in an
        // earlier row would show up in a later one.
        MediaInfo expected = first;
        expected.playing = false;
        EXPECT_EQ(poll(), expected) << c.what;
        EXPECT_EQ(services::snapshot_services(*state).media, expected) << c.what;
    }
    // The buttons still aim at the session of the cached track.
    sessions->set_available(true);
    // The last row left no current session, so the id :1.7 in these commands can only come from
    // the cache.
    services::media_toggle_play_pause(cache);
    services::media_next_track(cache);
    services::media_previous_track(cache);
    // True seeks by 10 and false by -10, relative to the present position.
    services::media_seek(cache, true);
    services::media_seek(cache, false);
    const std::vector<std::string> expected{"play_pause :1.7", "next :1.7", "previous :1.7", "seek_by :1.7 10",
                                            "seek_by :1.7 -10"};
    EXPECT_EQ(sessions->commands(), expected);

    // A new titled track moves both the record and the buttons.
    sessions->set_current(track(":1.9", "New", "Other", false));
    // The new track is paused and still takes over: a title that is not blank decides, not whether
    // the player plays.
    EXPECT_EQ(poll().title, "New");
    services::media_next_track(cache);
    EXPECT_EQ(sessions->commands().back(), "next :1.9");
}

// With no earlier titled track to fall back on, the live reading is shown as it is. Caching it
// would later keep a nameless track on display after the player had gone.
TEST_F(MediaService, BlankTitleWithoutCacheShowsTheArtistAndCachesNothing) {
    sessions->set_current(track(":1.3", "   ", "Only Artist"));
    MediaInfo info = poll();
    EXPECT_EQ(info.title, "   ");
    EXPECT_EQ(info.artist, "Only Artist");
    EXPECT_TRUE(info.playing);
    // The poll has returned before the lock is taken; the members of the cache are read under its
    // mutex.
    std::lock_guard lock(cache.mutex);
    EXPECT_FALSE(cache.last_media);
    EXPECT_FALSE(cache.session);
}

// A player that publishes megabytes of title must not make every copy of
// the state (cache, snapshot, island) hold them: each text is cut at a
// character boundary as it enters.
TEST_F(MediaService, HugeTextsFromThePlayerAreCut) {
    const std::size_t cap = kMaxOutsideTextBytes;
    // The artist is cap - 1 bytes plus a three-byte character, cap + 2 in all. A cut at exactly
    // cap would keep one byte of the three and leave broken UTF-8, so the text has to end at cap -
    // 1.
    MediaSessionState huge = track(":1.5", std::string(10 << 20, 't'), std::string(cap - 1, 'a') + "\xE2\x82\xAC");
    // The album sits exactly on the limit and must stay whole, while the application name is one
    // byte over and loses that byte.
    huge.album = std::string(cap, 'b');
    huge.app_name = std::string(cap + 1, 'n');
    sessions->set_current(huge);
    const MediaInfo info = poll();
    EXPECT_EQ(info.title, std::string(cap, 't'));
    EXPECT_EQ(info.artist, std::string(cap - 1, 'a'));  // the euro sign would not fit whole
    EXPECT_EQ(info.album, std::string(cap, 'b'));
    EXPECT_EQ(info.app_name, std::string(cap, 'n'));
    std::lock_guard lock(cache.mutex);
    ASSERT_TRUE(cache.last_media);
    EXPECT_EQ(cache.last_media->title.size(), cap);
}

TEST_F(MediaService, CommandsWithoutCachedSessionGoToTheCurrentOne) {
    // No poll has run, so the cache holds no session and the command has to ask for the current
    // one. An empty title does not stop that session from being the target.
    sessions->set_current(track(":1.4", "", "A"));  // nothing cached
    services::media_seek(cache, false);
    EXPECT_EQ(sessions->commands(), std::vector<std::string>{"seek_by :1.4 -10"});
}

TEST_F(MediaService, CopiesLocalCoverArtOnlyAndOnlyWhenItChanged) {
    const auto cover = tmp / "cover one.jpg";
    test::write_file(cover, "first picture");
    // The space in the file name is written as %20, so the copy succeeds only if the address is
    // decoded before the file is opened.
    const std::string url = "file://" + (tmp.path() / "cover%20one.jpg").string();
    auto s = track(":1.2", "Song", "Band");
    s.art_url = url;
    sessions->set_current(s);
    MediaInfo info = poll();
    const auto art = cache_dir() / services::media_art_file_name;
    EXPECT_EQ(info.art_path, art.string());
    EXPECT_EQ(test::read_file(art), "first picture");
    struct stat st {};
    ASSERT_EQ(::stat(art.c_str(), &st), 0);
    // The mask removes the file type bits; what remains must be read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Unchanged source: the copy is not rewritten (its inode stays).
    const ino_t inode = st.st_ino;
    poll();
    ASSERT_EQ(::stat(art.c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, inode);
    // A changed source is copied again.
    test::write_file(cover, "second, longer picture");
    // The new text is longer, so the change shows in the file size even when both writes get the
    // same timestamp.
    poll();
    EXPECT_EQ(test::read_file(art), "second, longer picture");

    // Opening a pipe for reading normally blocks until someone writes, so a poll that opened this
    // one carelessly would hang.
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    test::write_file(tmp / "empty.png", "");
    // These cover remote addresses, a missing file, a pipe, an empty file, a plain path without
    // the file scheme, and a folder.
    const std::string refused[] = {
        "https://example.com/cover.jpg", "http://127.0.0.1/cover.jpg", "file://" + (tmp / "missing.png").string(),
        "file://" + (tmp / "fifo").string(), "file://" + (tmp / "empty.png").string(), tmp.path().string(),
        "file://" + tmp.path().string(),
    };
    for (const std::string& bad : refused) {
        s.art_url = bad;
        sessions->set_current(s);
        EXPECT_EQ(poll().art_path, "") << bad;
    }
    EXPECT_EQ(test::read_file(art), "second, longer picture");  // the old copy stays
}

// The cover is decoded by the worker that reads it, once per picture: later
// polls hand on the same decoded picture until the file changes.
TEST_F(MediaService, CoverArtIsDecodedOnTheWorkerOncePerPicture) {
    const auto cover = tmp / "cover.png";
    // ASSERT_TRUE leaves only this lambda on failure, not the test. PNG is lossless, so the pixel
    // checks can compare colours exactly.
    auto save_cover = [&](QColor colour) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(cover.string())));
    };
    save_cover(Qt::red);
    auto s = track(":1.2", "Song", "Band");
    s.art_url = "file://" + cover.string();
    sessions->set_current(s);
    const MediaInfo first = poll();
    ASSERT_NE(first.art_image, nullptr);
    EXPECT_EQ(first.art_image->pixelColor(2, 2).rgb(), QColor(Qt::red).rgb());
    // This compares the handles and not the pixels: a second decoding would give equal colours but
    // another object.
    EXPECT_EQ(poll().art_image, first.art_image) << "the same file is not decoded again";
    save_cover(Qt::blue);
    const MediaInfo second = poll();
    ASSERT_NE(second.art_image, nullptr);
    EXPECT_NE(second.art_image, first.art_image);
    EXPECT_EQ(second.art_image->pixelColor(2, 2).rgb(), QColor(Qt::blue).rgb());
    // A cover that is not a picture: none.
    test::write_file(cover, "not a picture");
    EXPECT_EQ(poll().art_image, nullptr);
}

TEST_F(MediaService, SourceIconIsWrittenOnceAndMissesAreRemembered) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The icon is registered under the trimmed name while the session reports it with spaces, so
    // the lookup must trim first.
    icons->set_icon("iconplayer", red);
    auto s = track(":1.2", "Song", "Band");
    s.app_id = "  iconplayer ";
    sessions->set_current(s);
    const MediaInfo info = poll();
    const auto expected = cache_dir() / services::source_icon_file_name("iconplayer");
    EXPECT_EQ(info.icon_path, expected.string());
    EXPECT_EQ(services::source_icon_file_name("iconplayer"), services::source_icon_file_name(" iconplayer\t"));
    // The name holds 64 characters between prefix and extension, although the id has only ten, so
    // the id is not used literally.
    EXPECT_EQ(services::source_icon_file_name("iconplayer").size(), std::string("lumox_source_icon_.png").size() + 64);
    QImage written(QString::fromStdString(expected.string()));
    EXPECT_EQ(written.pixelColor(3, 3).rgb(), QColor(Qt::red).rgb());
    poll();
    poll();
    EXPECT_EQ(icons->lookups("iconplayer"), 1);  // the file answers later polls

    s.app_id = "no-icon-player";
    sessions->set_current(s);
    EXPECT_EQ(poll().icon_path, "");
    EXPECT_EQ(poll().icon_path, "");
    // Two polls made one lookup, so a player without an icon does not start a new search at every
    // poll.
    EXPECT_EQ(icons->lookups("no-icon-player"), 1);

    s.app_id = "";
    sessions->set_current(s);
    EXPECT_EQ(poll().icon_path, "");
}

TEST_F(MediaService, PollLoopStopsWhenAsked) {
    sessions->set_current(track(":1.2", "Loop", "Band"));
    std::atomic<bool> stop{false};
    auto shared_cache = services::make_media_cache();
    std::thread worker([&] { services::media_poll_loop(shared_cache, state, &stop); });
    while (sessions->current_calls() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The flag is raised after a second reading has begun, so the loop is known to be running. The
    // flag lives on this stack, so the worker must be joined before the test returns.
    stop = true;
    worker.join();
    EXPECT_EQ(services::snapshot_services(*state).media.title, "Loop");
}

// The loop reads the position again every poll interval only while it is
// shown and moves (the player plays); otherwise it waits for the player's
// next change, however long.
TEST_F(MediaService, PollLoopReadsThePositionAgainOnlyWhileShownAndPlaying) {
    // Records how long the loop asks to wait and returns at once, so even the hour-long waits take
    // no time here.
    struct WaitRecorder : platform::FakeMediaSessions {
        std::mutex mutex;
        std::vector<std::chrono::milliseconds> waits;
        bool wait_for_change(std::chrono::milliseconds longest) override {
            std::lock_guard lock(mutex);
            waits.push_back(longest);
            return false;
        }
    };
    struct Case {
        bool shown, playing, polled;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    // The shown flag belongs to the process and not to the fixture, so it is saved here and put
    // back after the last case.
    const bool was_shown = services::media_shown();
    for (const Case& c : cases) {
        auto recorder = std::make_shared<WaitRecorder>();
        recorder->set_current(track(":1.2", "Loop", "Band", c.playing));
        // Starting from the installed platform keeps the fake folders and icons; only the sessions
        // are replaced, with a new recorder per case so that waits do not mix.
        platform::Platform p = platform::current();
        p.media_sessions = recorder;
        platform::install(p);
        // This is set before the thread starts, so the first recorded wait already follows it.
        services::set_media_shown(c.shown);
        std::atomic<bool> stop{false};
        std::thread worker([&] { services::media_poll_loop(services::make_media_cache(), state, &stop); });
        while (recorder->current_calls() < 3) std::this_thread::yield();
        stop = true;
        worker.join();
        std::lock_guard lock(recorder->mutex);
        // Without this check an empty list would pass the loop below without testing anything.
        ASSERT_FALSE(recorder->waits.empty());
        for (auto wait : recorder->waits) {
            if (c.polled) EXPECT_EQ(wait.count(), services::media_poll_interval_ms) << c.shown << c.playing;
            else EXPECT_GE(wait, std::chrono::hours(1)) << c.shown << c.playing;
        }
    }
    services::set_media_shown(was_shown);
}

// The worker tells of another track or playing state after the poll that
// read it (the island shows it at once), never of a position that moved.
TEST_F(MediaService, PollLoopTellsOfEachTrackOrPlayingChangeOnly) {
    struct Step {
        const char* title;
        bool playing;
        double position;
        bool told;
    };
    const Step steps[] = {
        {"One", true, 0, true},     // the first track seen
        {"One", true, 5, false},    // the position moved
        {"One", false, 5, true},    // paused
        {"Two", false, 0, true},    // another track
        {"Two", false, 0, false},   // the same reading again
        {"Two", true, 0, true},     // playing again
    };
    // The loop's own wait moves the script on one step, so readings and steps stay paired without
    // a thread or a sleep.
    struct Scripted : platform::FakeMediaSessions {
        std::function<void()> next;
        bool wait_for_change(std::chrono::milliseconds) override {
            next();
            return true;
        }
    };
    auto scripted = std::make_shared<Scripted>();
    std::size_t at = 0;
    std::atomic<bool> stop{false};
    std::vector<bool> told(std::size(steps), false);
    auto show = [&] {
        auto s = track(":1.2", steps[at].title, "Band", steps[at].playing);
        s.position = steps[at].position;
        scripted->set_current(s);
    };
    // The first step must be in place before the loop reads for the first time, since the script
    // only advances at a wait.
    show();
    scripted->next = [&] {
        // After the last step the session state is left alone, so even one more reading would find
        // no change and would not write past the end of told.
        if (++at == std::size(steps)) stop = true;
        else show();
    };
    platform::Platform p = platform::current();
    p.media_sessions = scripted;
    platform::install(p);
    // The callback runs after the poll and before the next wait, so at still names the step just
    // read. Step 1 only moves the position from 0 to 5 and must leave its entry false.
    services::media_poll_loop(services::make_media_cache(), state, &stop, [&] { told[at] = true; });
    for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(told[i], steps[i].told) << "step " << i;
}

}  // namespace

// google_calendar.json and the token refresh, with the token endpoint
// scripted: what is sent, what is kept, what the file holds afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "services/google_token.h"
#include "support/fake_platform.h"

namespace {
using namespace lumox::services;
namespace fs = std::filesystem;

// A fixed clock makes each expected expiry an exact sum: a lifetime of 1800 less the margin of 60
// gives 1,750,001,740.
constexpr std::int64_t kNowSeconds = 1'750'000'000;  // since the epoch

// Stands in for the token endpoint. A test fills replies, hands client() to the refresh and then
// looks at sent and at the file. The client's send function captures this fixture, so the client
// must not outlive it.
struct TokenFixture {
    lumox::test::FakePlatform platform;
    std::vector<HttpRequest> sent;
    std::vector<HttpReply> replies;  // answered in order; the last one repeats

    fs::path file() const { return platform.tmp / "config" / "LumoxVedudo" / kGoogleTokenFileName; }
    // Writes the text as it is, past the saving code, so that a test can plant a corrupt file. The
    // temporary stream closes at the end of the statement, so the text is on file when this
    // returns.
    void write(const std::string& text) {
        fs::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    std::string read() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    GoogleClient client() {
        GoogleClient c;
        c.config.client_id = "cid";
        c.config.client_secret = "secret";
        c.config.token_base = "http://127.0.0.1:1";
        c.now = [] { return kNowSeconds; };
        c.send = [this](const HttpRequest& r) {
            sent.push_back(r);
            // The request is already counted, so the first one gets index 0. With two replies a
            // third request gives min(3, 2) - 1 = 1, the last again. With no replies the index
            // wraps to a huge value and at() throws.
            const std::size_t i = std::min(sent.size(), replies.size()) - 1;
            return replies.at(i);
        };
        return c;
    }
};

// A reply that did arrive, whatever its status. The unreachable case further down is built by hand
// with false and an error text instead.
HttpReply answer(long status, std::string body) { return {true, status, std::move(body), {}}; }

TEST(GoogleToken, FileFormatRoundTripsAndIsCompact) {
    const GoogleCalendarToken full{"ya29.a", "1//r", 1700000000, "me@example.com", 1700000100};
    // Compares the exact text, so key order and the lack of spaces are part of the format.
    EXPECT_EQ(token_to_json(full),
              R"({"access_token":"ya29.a","refresh_token":"1//r","expires_at":1700000000,"email":"me@example.com","last_synced":1700000100})");
    EXPECT_EQ(token_from_json(token_to_json(full)).token, full);
    // Absent optional values are written as null and not left out, and they must read back as
    // absent.
    const GoogleCalendarToken bare{"", "1//r", 0, std::nullopt, std::nullopt};
    EXPECT_EQ(token_to_json(bare), R"({"access_token":"","refresh_token":"1//r","expires_at":0,"email":null,"last_synced":null})");
    EXPECT_EQ(token_from_json(token_to_json(bare)).token, bare);
}

TEST(GoogleToken, ReadingRules) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        GoogleCalendarToken token;
    };
    // Missing keys take their defaults and unknown keys are skipped, but a key given twice is
    // refused instead of letting the last one win. Null is accepted for the optional email and
    // last_synced, not for access_token. After the object only white space may follow.
    const Case cases[] = {
        {"every key missing", "{}", true, {}},
        {"only a refresh token", R"({"refresh_token":"r"})", true, {"", "r", 0, {}, {}}},
        {"unknown key skipped", R"({"refresh_token":"r","scope":"x"})", true, {"", "r", 0, {}, {}}},
        {"nulls are absent", R"({"email":null,"last_synced":null})", true, {}},
        {"white space after", " {\"expires_at\":5} \n", true, {"", "", 5, {}, {}}},
        {"duplicate key", R"({"refresh_token":"a","refresh_token":"b"})", false, {}},
        {"wrong type", R"({"expires_at":"soon"})", false, {}},
        {"null token", R"({"access_token":null})", false, {}},
        {"not json", "refresh_token=r", false, {}},
        {"two objects", "{}{}", false, {}},
        {"truncated write", R"({"access_token":"ya29)", false, {}},
        {"array", "[]", false, {}},
    };
    for (const Case& c : cases) {
        const TokenRead read = token_from_json(c.text);
        // A read gives either a token or an error text; the branches below check that a refusal
        // comes with its reason.
        EXPECT_EQ(read.token.has_value(), c.ok) << c.name << ": " << read.error;
        if (c.ok) {
            EXPECT_EQ(*read.token, c.token) << c.name;
        } else {
            EXPECT_FALSE(read.error.empty()) << c.name;
        }
    }
}

TEST(GoogleToken, StatusAndLoadOfTheFile) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        TokenLoad::Kind load;
        bool connected;
        std::string label;
    };
    // Being connected depends on the refresh token alone: an access token with an email is not
    // enough. The general label stands in for an email that is absent, while an empty one stays
    // empty.
    const Case cases[] = {
        {"missing", std::nullopt, TokenLoad::Kind::None, false, ""},
        {"corrupt", "{\"refresh_token\":", TokenLoad::Kind::Error, false, ""},
        {"no refresh token", R"({"access_token":"a","email":"me@x"})", TokenLoad::Kind::Token, false, "me@x"},
        {"no email", R"({"refresh_token":"r"})", TokenLoad::Kind::Token, true, "Google Calendar"},
        {"empty email", R"({"refresh_token":"r","email":""})", TokenLoad::Kind::Token, true, ""},
        {"with email", R"({"refresh_token":"r","email":"me@x"})", TokenLoad::Kind::Token, true, "me@x"},
    };
    for (const Case& c : cases) {
        TokenFixture f;
        // Without text no file is made, which must load as None. That is kept apart from a file
        // that exists but can't be read as a token, which is an Error.
        if (c.file) f.write(*c.file);
        EXPECT_EQ(load_google_calendar_token().kind, c.load) << c.name;
        const GoogleStatus status = google_calendar_status();
        EXPECT_EQ(status.connected, c.connected) << c.name;
        EXPECT_EQ(status.account_label, c.label) << c.name;
    }
}

TEST(GoogleToken, SaveIsPrivateAndNoConfigFolderFails) {
    TokenFixture f;
    ASSERT_EQ(save_google_calendar_token({"a", "r", 1, {}, {}}), "");
    // The word struct is needed because stat is also the name of a function.
    struct stat file {}, folder {};
    ASSERT_EQ(::stat(f.file().c_str(), &file), 0);
    ASSERT_EQ(::stat(f.file().parent_path().c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    // The save had to create this folder itself, so it is private to the user like the file. The
    // masks drop the file type bits that st_mode also holds.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (const auto& entry : fs::directory_iterator(f.file().parent_path()))
        EXPECT_EQ(entry.path().filename(), kGoogleTokenFileName);  // no temporary file left

    // A settings folder the user made keeps its mode; the token stays private.
    fs::remove_all(f.file().parent_path());
    fs::create_directories(f.file().parent_path());
    // Set explicitly because the mode from create_directories depends on the process's umask.
    ASSERT_EQ(::chmod(f.file().parent_path().c_str(), 0755), 0);
    ASSERT_EQ(save_google_calendar_token({"a", "r", 1, {}, {}}), "");
    ASSERT_EQ(::stat(f.file().c_str(), &file), 0);
    ASSERT_EQ(::stat(f.file().parent_path().c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0755u);

    // From here on there is no settings folder at all. Saving and loading report the same text,
    // and the status is simply not connected.
    f.platform.folders->config = std::nullopt;
    EXPECT_EQ(save_google_calendar_token({}), kNoConfigDirectory);
    EXPECT_EQ(load_google_calendar_token().error, kNoConfigDirectory);
    EXPECT_FALSE(google_calendar_status().connected);
}

TEST(GoogleToken, RefreshIsDueNinetySecondsBeforeExpiry) {
    struct Case {
        std::int64_t expires_at;
        bool sends;
    };
    // The cases sit on both sides of the limit: 91 seconds left sends nothing, 90 already
    // refreshes. An expiry of 0 is long past and so is always due.
    const Case cases[] = {{kNowSeconds + 91, false}, {kNowSeconds + 90, true}, {kNowSeconds - 5, true}, {0, true}};
    for (const Case& c : cases) {
        TokenFixture f;
        GoogleCalendarToken token{"old", "r", c.expires_at, "me@x", 42};
        ASSERT_EQ(save_google_calendar_token(token), "");
        // Given in the cases that shouldn't send as well, so that an unwanted request shows up in
        // the count instead of throwing for want of a reply.
        f.replies = {answer(200, R"({"access_token":"new","expires_in":1800})")};
        // The empty string means success both when the token was renewed and when it was still
        // good.
        EXPECT_EQ(refresh_google_token(token, f.client()), "");
        EXPECT_EQ(f.sent.size(), c.sends ? 1u : 0u) << c.expires_at;
        if (!c.sends) continue;
        EXPECT_EQ(f.sent[0].method, "POST");
        EXPECT_EQ(f.sent[0].url, "http://127.0.0.1:1/token");
        // The body is compared as text, so the order of the form fields counts.
        EXPECT_EQ(f.sent[0].body, "client_id=cid&client_secret=secret&refresh_token=r&grant_type=refresh_token");
        // Only the access token and the expiry change; refresh token, email and last sync time are
        // carried over.
        const GoogleCalendarToken expected{"new", "r", kNowSeconds + 1800 - 60, "me@x", 42};
        EXPECT_EQ(token, expected);
        // The new token must be on file as well as in the caller's copy.
        EXPECT_EQ(load_google_calendar_token().token, expected);
    }
}

TEST(GoogleToken, RefreshReplies) {
    struct Case {
        const char* name;
        HttpReply reply;
        // A question mark accepts any error text that isn't empty.
        std::string error;      // empty: success
        std::string access;     // in memory and on file afterwards
        std::int64_t expires_at;
        bool file_kept;
    };
    const std::string endpoint = "http://127.0.0.1:1/token";
    // Each expiry is now plus the lifetime less 60: a missing lifetime counts as 3600 and gives
    // 3540, 100 gives 40. A year is 31,536,000 seconds, so 40,000,000 is cut to that. A negative
    // lifetime counts as 0 and gives an expiry 60 seconds ago. Of the failures only invalid_grant
    // removes the file; the others leave the old token for a later try.
    const Case cases[] = {
        {"no expires_in", answer(200, R"({"access_token":"n"})"), "", "n", kNowSeconds + 3540, true},
        {"new refresh token ignored", answer(200, R"({"access_token":"n","refresh_token":"other","expires_in":100})"),
         "", "n", kNowSeconds + 40, true},
        // A lifetime is taken between none and a year: past that the expiry
        // would wrap round and every sync would ask for a new token.
        {"largest lifetime", answer(200, R"({"access_token":"n","expires_in":9223372036854775807})"), "", "n",
         kNowSeconds + 365 * 86400 - 60, true},
        {"lifetime past the signed range", answer(200, R"({"access_token":"n","expires_in":18446744073709551615})"),
         "", "n", kNowSeconds + 365 * 86400 - 60, true},
        {"lifetime over a year", answer(200, R"({"access_token":"n","expires_in":40000000})"), "", "n",
         kNowSeconds + 365 * 86400 - 60, true},
        {"negative lifetime", answer(200, R"({"access_token":"n","expires_in":-9223372036854775807})"), "", "n",
         kNowSeconds - 60, true},
        {"no access token", answer(200, R"({"expires_in":100})"), "missing field `access_token`", "old", 0, true},
        {"malformed", answer(200, "{\"access_token\":"), "?", "old", 0, true},
        {"server error", answer(500, ""), endpoint + ": status code 500", "old", 0, true},
        {"bad request", answer(400, R"({"error":"invalid_request"})"),
         endpoint + R"(: status code 400: {"error":"invalid_request"})", "old", 0, true},
        {"revoked", answer(400, R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})"),
         "?", "old", 0, false},
        {"unreachable", {false, 0, "", "Failed to connect to 127.0.0.1 port 1"}, "Failed to connect to 127.0.0.1 port 1",
         "old", 0, true},
    };
    for (const Case& c : cases) {
        TokenFixture f;
        // An expiry of 0 makes the refresh due, so each case does reach its scripted reply.
        GoogleCalendarToken token{"old", "r", 0, {}, {}};
        ASSERT_EQ(save_google_calendar_token(token), "");
        f.replies = {c.reply};
        const std::string error = refresh_google_token(token, f.client());
        if (c.error == "?") {
            EXPECT_FALSE(error.empty()) << c.name;
        } else {
            EXPECT_EQ(error, c.error) << c.name;
        }
        EXPECT_EQ(token.access_token, c.access) << c.name;
        EXPECT_EQ(token.expires_at, c.expires_at) << c.name;
        // Holds even for the reply that brings another refresh token, and for the revoked one,
        // where the file goes but the caller's copy stays as it was.
        EXPECT_EQ(token.refresh_token, "r") << c.name;
        const TokenLoad load = load_google_calendar_token();
        EXPECT_EQ(load.kind == TokenLoad::Kind::Token, c.file_kept) << c.name;
        if (c.file_kept) {
            // After a failure this compares the old token with the untouched file, after a success
            // the renewed one with what was saved.
            EXPECT_EQ(load.token, token) << c.name;
        }
        EXPECT_EQ(google_calendar_status().connected, c.file_kept) << c.name;
    }
}

TEST(GoogleToken, ARefreshNeverUndoesADisconnectOrAnotherSignIn) {
    TokenFixture f;
    f.replies = {answer(200, R"({"access_token":"n"})")};
    // This copy in memory goes stale on purpose: the file changes beneath it, as it would during a
    // slow refresh.
    GoogleCalendarToken loaded{"old", "r", 0, {}, {}};

    ASSERT_EQ(save_google_calendar_token(loaded), "");
    ASSERT_TRUE(delete_google_calendar_token());  // the user disconnects while the refresh runs
    EXPECT_EQ(refresh_google_token(loaded, f.client()), kGoogleNotConnected);
    // Saving the reply would have brought the account back after the user removed it.
    EXPECT_FALSE(fs::exists(f.file()));

    const GoogleCalendarToken other{"a2", "r2", kNowSeconds + 3000, "two@x", {}};
    ASSERT_EQ(save_google_calendar_token(other), "");  // and signs in with another account
    // Makes the refresh due again, whatever the first call left in the copy.
    loaded.expires_at = 0;
    // The file now holds r2 while this copy holds r, so the renewed token belongs to neither the
    // file nor its account and must not be saved.
    EXPECT_EQ(refresh_google_token(loaded, f.client()), kGoogleNotConnected);
    EXPECT_EQ(load_google_calendar_token().token, other);
    EXPECT_TRUE(delete_google_calendar_token());
    EXPECT_TRUE(delete_google_calendar_token());  // already gone: fine
}

TEST(GoogleConfigFile, MissingFileGivesDefaultsAndTheVariableNamesTheFile) {
    lumox::test::FakePlatform platform;
    EXPECT_EQ(google_config_path(), platform.tmp / "config" / "LumoxVedudo" / kGoogleConfigFileName);
    const GoogleConfigRead missing = read_google_config(google_config_path());
    // A missing file is an ordinary state with default settings and no problem to report.
    EXPECT_EQ(missing.problem, "");
    EXPECT_EQ(missing.config.client_id, "");

    // Lies outside the config folder, so its client id can be found only by way of the variable.
    const fs::path named = platform.tmp / "install.json";
    std::ofstream(named) << R"({"client_id":"from-file"})";
    lumox::test::ScopedEnv env(kGoogleConfigVariable, named.string());
    EXPECT_EQ(google_config_path(), named);
    EXPECT_EQ(read_google_config(google_config_path()).config.client_id, "from-file");
    // Unlike a missing file, a path that exists but can't be read as a file must be reported.
    EXPECT_FALSE(read_google_config(platform.tmp.path()).problem.empty());  // a folder is not a file
}

}  // namespace

/*
 * Checks how a calendar is fetched from an address and what a failed fetch does to the events
 * already known. A loopback HTTP server plays the good, missing, redirecting, slow and oversized
 * replies, and a temporary folder holds a calendar file that must stay unread. Most tests call the
 * download directly and compare its body or error text; two go through the whole sync to see the
 * status and events that come out. The rewriting of addresses is checked without a server, and the
 * refusal of a certificate with a TLS server of its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "fakes/httplib_server.h"
#include "services/calendar_sync.h"
#include "support/temp_dir.h"

namespace {
using namespace std::chrono_literals;
using lumox::services::CalendarHandles;
using lumox::services::CalendarSyncDeps;
using lumox::services::download_ics;
using lumox::services::ics_request_address;
using lumox::services::IcsDownload;
using lumox::services::IcsDownloadLimits;
using lumox::test::LoopbackHttplibServer;

// The start lies far in the future, so the event does not slip into the past as the tests age. Its
// time has no Z or zone, which makes it local time, so it reads 9:00 AM wherever the test runs.
const std::string kCalendar =
    "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Standup\r\nDTSTART:29990101T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Each test gets a fresh server and folder. All routes are registered before the server starts,
// and the local file is written before a test body can ask for anything.
class CalendarDownload : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server_.routes();
        r.Get("/cal.ics", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kCalendar, "text/calendar");
        });
        r.Get("/missing.ics", [](const httplib::Request&, httplib::Response& res) {
            // The body is a valid but empty calendar on purpose. Code that parsed it without
            // looking at the status would take it for success and replace the known events with
            // none.
            res.status = 404;
            res.set_content("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "text/calendar");
        });
        r.Get("/moved.ics", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/cal.ics");
        });
        r.Get("/to-file.ics", [this](const httplib::Request&, httplib::Response& res) {
            // The target exists and holds a valid calendar, so if the redirect were followed the
            // download would succeed and the test would notice.
            res.set_redirect("file://" + local_file().string());
        });
        r.Get("/slow.ics", [this](const httplib::Request&, httplib::Response& res) {
            server_.hold(10s);
            res.set_content(kCalendar, "text/calendar");
        });
        r.Get("/big.ics", [](const httplib::Request&, httplib::Response& res) {
            // One MiB above the default cap of 8 MiB.
            res.set_content(std::string(9u * 1024u * 1024u, 'x'), "text/calendar");
        });
        r.Get("/exact.ics", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/calendar");
        });
        r.Get("/stream.ics", [](const httplib::Request&, httplib::Response& res) {
            // No length given: the cap must hold while the body arrives.
            res.set_chunked_content_provider("text/calendar", [](size_t offset, httplib::DataSink& sink) {
                // offset is the number of bytes sent so far, so the body ends after 64 chunks of
                // 16 KiB. With the test's cap of 100000, six chunks (98304 bytes) still fit and
                // the seventh (114688) goes over, well before the end.
                if (offset >= 1024u * 1024u) {
                    sink.done();
                    return true;
                }
                const std::string chunk(16 * 1024, 'y');
                // The write fails once the client has hung up at its cap, and returning that
                // result stops the stream.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.start();
        lumox::test::write_file(local_file(), kCalendar);
    }

    std::filesystem::path local_file() const { return tmp_ / "private.ics"; }

    LoopbackHttplibServer server_;
    lumox::test::TempDir tmp_;
};

TEST_F(CalendarDownload, RepliesOfTheServer) {
    struct Case {
        std::string path;
        IcsDownloadLimits limits;
        bool ok;
        std::string body_or_error;  // exact
    };
    // The same 1000-byte reply is fetched under caps of 1000 and 999, which shows that a file
    // exactly as large as the cap is accepted. The error names the cap in bytes here, but in MiB
    // for the default.
    IcsDownloadLimits small;
    small.max_bytes = 1000;
    IcsDownloadLimits smaller;
    smaller.max_bytes = 999;
    IcsDownloadLimits stream_cap;
    stream_cap.max_bytes = 100000;
    const std::vector<Case> cases = {
        {"/cal.ics", {}, true, kCalendar},
        {"/moved.ics", {}, true, kCalendar},
        {"/missing.ics", {}, false, "HTTP status 404"},
        {"/big.ics", {}, false, "the calendar file is larger than 8 MiB"},
        {"/exact.ics", small, true, std::string(1000, 'x')},
        {"/exact.ics", smaller, false, "the calendar file is larger than 999 bytes"},
        {"/stream.ics", stream_cap, false, "the calendar file is larger than 100000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " cap " + std::to_string(c.limits.max_bytes));
        IcsDownload d = download_ics(server_.url(c.path), c.limits);
        EXPECT_EQ(d.ok, c.ok);
        EXPECT_EQ(c.ok ? d.body : d.error, c.body_or_error);
        if (!c.ok) {
            // A download cut off at the cap must not hand out the part that had arrived.
            EXPECT_TRUE(d.body.empty());
        }
    }
}

TEST_F(CalendarDownload, ASlowServerTimesOut) {
    IcsDownloadLimits limits;
    // The server holds its reply for 10 s. The limit of 5 s below leaves a slow machine plenty of
    // room after these 300 ms and still proves that the client did not wait for the reply.
    limits.timeout = 300ms;
    const auto started = std::chrono::steady_clock::now();
    IcsDownload d = download_ics(server_.url("/slow.ics"), limits);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.error.find("timed out"), std::string::npos) << d.error;
    EXPECT_LT(took, 5s);  // the time-out ended it, not the server
}

TEST_F(CalendarDownload, OtherSchemesAreNeverFetched) {
    const std::string refused = "unsupported address; only http, https and webcal addresses are fetched";
    const std::vector<std::string> addresses = {
        "file://" + local_file().string(),
        "FILE://" + local_file().string(),
        local_file().string(),
        "ftp://127.0.0.1:" + std::to_string(server_.port()) + "/cal.ics",
        "gopher://127.0.0.1/",
        "127.0.0.1:" + std::to_string(server_.port()) + "/cal.ics",
        "webcal://",
    };
    for (const std::string& a : addresses) {
        SCOPED_TRACE(a);
        IcsDownload d = download_ics(a);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.error, refused);
        EXPECT_TRUE(d.body.empty());
    }
    // A redirect to a local file is refused as well.
    IcsDownload redirected = download_ics(server_.url("/to-file.ics"));
    // The first address is a permitted one, so checking only what the caller passed in would not
    // be enough; the rule has to hold for the redirect's target too.
    EXPECT_FALSE(redirected.ok);
    EXPECT_TRUE(redirected.body.empty());

    // Through the whole sync: the local file's event never shows up.
    CalendarHandles caches{nullptr, std::make_shared<lumox::services::Guarded<std::vector<lumox::services::CalendarEvent>>>(),
                           std::make_shared<lumox::services::Guarded<std::string>>(),
                           std::make_shared<lumox::services::Guarded<std::vector<lumox::services::CalendarInfo>>>()};
    lumox::settings::MediaSettings media;
    media.calendar_url = "file://" + local_file().string();
    CalendarSyncDeps deps;
    deps.google = lumox::services::no_google_account();
    auto result = lumox::services::sync_calendar(caches, media, deps);
    // The download's own reason is appended to the sync's status, so the user can read why nothing
    // came.
    EXPECT_EQ(result.status, std::string(lumox::services::kIcsRefreshFailed) + refused);
    EXPECT_TRUE(result.events.empty());
}

TEST_F(CalendarDownload, TheWholeSyncAgainstTheServer) {
    CalendarHandles caches{nullptr, std::make_shared<lumox::services::Guarded<std::vector<lumox::services::CalendarEvent>>>(),
                           std::make_shared<lumox::services::Guarded<std::string>>(),
                           std::make_shared<lumox::services::Guarded<std::vector<lumox::services::CalendarInfo>>>()};
    CalendarSyncDeps deps;
    deps.google = lumox::services::no_google_account();
    lumox::settings::MediaSettings media;
    media.calendar_url = server_.url("/cal.ics");
    auto ok = lumox::services::sync_calendar(caches, media, deps);
    EXPECT_EQ(ok.status, lumox::services::kCalendarReady);
    ASSERT_EQ(ok.events.size(), 1u);
    EXPECT_EQ(ok.events[0].summary, "Standup");
    EXPECT_EQ(ok.events[0].label, "Jan 01, 9:00 AM");

    media.calendar_url = server_.url("/missing.ics");
    // Both syncs share the same caches, and a failed one answers with the events the earlier one
    // found.
    auto missing = lumox::services::sync_calendar(caches, media, deps);
    EXPECT_EQ(missing.status, "ICS refresh failed: HTTP status 404");
    EXPECT_EQ(missing.events, ok.events);  // the 404 page does not wipe them
}

TEST(CalendarAddress, RequestedAddress) {
    // Accepted http and https addresses come back unchanged, even in capitals. For webcal in any
    // case only the scheme is replaced, by https, and the rest is kept. Anything without an
    // accepted scheme and a host gives no address.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://cal.example/a.ics", "https://cal.example/a.ics"},
        {"http://127.0.0.1:8080/a.ics?k=1", "http://127.0.0.1:8080/a.ics?k=1"},
        {"HTTPS://cal.example/a.ics", "HTTPS://cal.example/a.ics"},
        {"webcal://cal.example/a.ics", "https://cal.example/a.ics"},
        {"WebCal://cal.example/p/basic.ics", "https://cal.example/p/basic.ics"},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://cal.example/a.ics", std::nullopt},
        {"data:text/calendar,BEGIN:VCALENDAR", std::nullopt},
        {"cal.example/a.ics", std::nullopt},
        {"https://", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [address, expected] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(ics_request_address(address), expected);
    }
}

// An HTTPS server whose certificate nobody vouches for: the download refuses it.
TEST(CalendarDownloadTls, AnUntrustedCertificateIsRefused) {
    const std::string fixtures = std::string(LUMOX_SOURCE_DIR) + "/tests/fixtures/tls/";
    LoopbackHttplibServer server(fixtures + "self_signed_cert.pem", fixtures + "self_signed_key.pem");
    server.routes().Get("/cal.ics", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kCalendar, "text/calendar");
    });
    server.start();
    // If the server had fallen back to plain http, there would be no certificate to refuse and the
    // checks below would mean nothing.
    ASSERT_EQ(server.url("/").rfind("https://", 0), 0u);

    // A handshake can take seconds on a loaded or sanitized machine; what is
    // checked is the refusal, so the request may take as long as it needs.
    const IcsDownloadLimits patient{std::chrono::milliseconds(120000)};
    IcsDownload d = download_ics(server.url("/cal.ics"), patient);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.body.empty());
    // The reason is checked as well, since a refused connection or a time-out would also leave ok
    // false.
    EXPECT_NE(d.error.find("certificate"), std::string::npos) << d.error;
    // webcal goes over TLS too.
    IcsDownload w = download_ics("webcal://127.0.0.1:" + std::to_string(server.port()) + "/cal.ics", patient);
    // webcal is turned into https with host and port kept, so it reaches the same TLS server and
    // must fail over the same certificate.
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.error.find("certificate"), std::string::npos) << w.error;
}

}  // namespace

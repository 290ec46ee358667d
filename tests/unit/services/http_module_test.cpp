// The HTTP client is a module loaded on the first request. Whatever keeps
// it from loading (missing, not a library, another module under its name),
// every kind of download reports a failure that says why, and nothing is
// sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fakes/httplib_server.h"
#include "services/calendar_sync.h"
#include "services/http_request.h"
#include "services/http_transport.h"
#include "services/lyrics_lookup.h"
#include "services/update_check.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using lumox::services::download_ics;
using lumox::services::fetch_version_manifest;
using lumox::services::http_request;
using lumox::services::HttpClient;
using lumox::services::HttpReply;
using lumox::services::HttpRequest;
using lumox::services::IcsDownload;
using lumox::services::kHttpModuleEntry;
using lumox::services::kHttpModuleFile;
using lumox::services::load_http_module;
using lumox::services::look_up_lyrics;
using lumox::services::LookupStatus;
using lumox::services::ManifestOrError;
using lumox::services::ManifestRequest;
using lumox::services::use_http_client;
using ::testing::HasSubstr;

class WithoutHttpModule : public ::testing::Test {
protected:
    void SetUp() override {
        server_.routes().Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_content("[]", "application/json");
        });
        server_.start();
    }
    // Back to the module of the build folder for the other tests.
    void TearDown() override { use_http_client(load_http_module({LUMOX_BINARY_DIR})); }

    lumox::test::TempDir folder_;
    lumox::test::LoopbackHttplibServer server_;
    std::atomic<int> requests_{0};
};

TEST_F(WithoutHttpModule, EveryDownloadFailsWithTheReason) {
    const fs::path module = folder_ / kHttpModuleFile;
    struct Case {
        const char* name;
        std::function<void()> make;  // puts what there is into the folder
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [] {}, std::string(kHttpModuleFile) + " was not found in " + folder_.path().string()},
        {"not a library", [&] { std::ofstream(module) << "not a library"; }, module.string()},
        {"another module",
         [&] { fs::copy_file(fs::path(LUMOX_BINARY_DIR) / "lumox_sound.so", module, fs::copy_options::overwrite_existing); },
         module.string() + " has no entry " + kHttpModuleEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(module);
        c.make();
        const HttpClient client = load_http_module({folder_.path()});
        ASSERT_EQ(client.transport, nullptr);
        EXPECT_THAT(client.error, HasSubstr(c.reason));
        use_http_client(client);
        const std::string expected = "the HTTP client could not be loaded: " + client.error;

        const IcsDownload calendar = download_ics(server_.url("/cal.ics"));
        EXPECT_FALSE(calendar.ok);
        EXPECT_EQ(calendar.error, expected);

        HttpRequest request;
        request.url = server_.url("/token");
        const HttpReply reply = http_request(request);
        EXPECT_FALSE(reply.answered);
        EXPECT_EQ(reply.error, expected);

        ManifestRequest manifest;
        manifest.address = server_.url("/version.json");
        const ManifestOrError update = fetch_version_manifest(manifest);
        EXPECT_FALSE(update.manifest);
        EXPECT_EQ(update.error, expected);

        // Failed, not "no lyrics": the track is asked again later.
        EXPECT_EQ(look_up_lyrics(server_.url(""), "Song", "Band").status, LookupStatus::Failed);
    }
    EXPECT_EQ(requests_, 0);

    // The module of the build folder, put back, sends them.
    use_http_client(load_http_module({LUMOX_BINARY_DIR}));
    EXPECT_TRUE(http_request(HttpRequest{.url = server_.url("/token")}).answered);
    EXPECT_EQ(requests_, 1);
}

}  // namespace

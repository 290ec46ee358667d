// The program's requests run in the helper process (lumox-http) with the
// module: what they send and get back is what the module itself gives; a
// helper that hangs, fails or cannot load the module ends every transfer with
// the reason instead of an answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/httplib_server.h"
#include "services/http_helper_transport.h"
#include "services/http_request.h"
#include "services/http_transport.h"
#include "services/update_check.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using namespace lumox::services;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Checks HTTP requests that travel through a separate helper program against a loopback server.
// The first test installs a client built from the build folder and compares its replies and split
// addresses with known values and with the module loaded directly. The failure test drives a
// transport of its own, pairing shell scripts or a broken module with real files, and the last one
// searches a temporary folder that is filled step by step. The installed client outlives a test,
// so the fixture puts the plain module back after each one.
const fs::path kBuild = LUMOX_BINARY_DIR;

class ThroughTheHelper : public ::testing::Test {
protected:
    void SetUp() override {
        // The reply repeats a request header, so the body shows that headers reach the server as
        // well as that the answer comes back.
        server_.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_header_value("X-Who"), "text/plain");
        });
        server_.routes().Get("/version.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"version":"9.9.9","channel":"stable","url":"https://example.org/d"})",
                            "application/json");
        });
        server_.start();
    }
    // Runs after a failed ASSERT too, so a test that stops early does not leave the helper
    // installed for the tests that follow.
    void TearDown() override { use_http_client(load_http_module({kBuild})); }

    // An executable script standing in for the helper.
    fs::path script(const std::string& name, const std::string& body) {
        const fs::path path = folder_ / name;
        // The stream is a temporary: it is closed at the end of this statement, so the script is
        // fully written and no longer open for writing when it is run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    lumox::test::TempDir folder_;
    lumox::test::LoopbackHttplibServer server_;
};

TEST_F(ThroughTheHelper, RequestsAndAddressesAreWhatTheModuleGives) {
    const HttpClient client = find_http_helper({kBuild});
    ASSERT_NE(client.transport, nullptr) << client.error;
    // Has to come before the requests below: http_request and fetch_version_manifest take no
    // client and use the installed one.
    use_http_client(client);

    HttpRequest request;
    request.url = server_.url("/hello");
    request.headers = {"X-Who: Ada"};
    const HttpReply reply = http_request(request);
    EXPECT_TRUE(reply.answered) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "hi Ada");

    ManifestRequest manifest;
    manifest.address = server_.url("/version.json");
    const ManifestOrError update = fetch_version_manifest(manifest);
    ASSERT_TRUE(update.manifest) << update.error;
    EXPECT_EQ(update.manifest->version, "9.9.9");

    HttpTransport* module = load_http_module({kBuild}).transport;
    ASSERT_NE(module, nullptr);
    // An IPv6 host with a port, a host with a capital and no port, a text that is no address, and
    // another scheme.
    for (const char* url : {"https://[::1]:8443/x", "http://Example.org/", "not an address", "ftp://h/"}) {
        const auto a = client.transport->split_url(url);
        const auto b = module->split_url(url);
        // Both must agree on whether there is a result at all; stopping here keeps b from being
        // read when it is empty.
        ASSERT_EQ(a.has_value(), b.has_value()) << url;
        if (a) {
            EXPECT_EQ(std::tie(a->scheme, a->host, a->port), std::tie(b->scheme, b->host, b->port)) << url;
        }
    }
}

TEST_F(ThroughTheHelper, AHelperThatFailsEndsEveryTransferWithTheReason) {
    // Has a library's name but holds plain text, so the real helper starts and then fails to load
    // it.
    const fs::path not_a_library = folder_ / "lumox_http.so";
    std::ofstream(not_a_library) << "not a library";
    struct Case {
        const char* name;
        fs::path helper;
        fs::path module;
        std::string reason;
    };
    // With exec, sleep takes the place of the shell, so the helper that hangs is a single process.
    // The first three cases pair a bad helper with the real module, the last one the real helper
    // with a bad module.
    const Case cases[] = {
        {"hangs", script("hangs", "exec sleep 30"), kBuild / kHttpModuleFile, "the HTTP client gave no answer within"},
        {"fails", script("fails", "exit 7"), kBuild / kHttpModuleFile, "ended without an answer (exit code 7)"},
        {"says nonsense", script("nonsense", "echo nonsense"), kBuild / kHttpModuleFile, "answer could not be read"},
        {"cannot load the module", kBuild / kHttpHelperFile, not_a_library,
         "the HTTP client could not be loaded: " + not_a_library.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 300 ms here and the 100 ms timeout below are far under the script's 30 seconds of
        // sleep.
        HelperHttpTransport transport(c.helper, c.module, 300ms);
        HttpTransfer a;
        a.url = server_.url("/hello");
        a.timeout = 100ms;
        HttpTransfer b = a;
        // Two transfers in one call: a single failing helper must yield an outcome for both, in
        // the order given.
        const std::vector<HttpOutcome> outcomes = transport.perform({a, b});
        ASSERT_EQ(outcomes.size(), 2u);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            EXPECT_EQ(outcomes[i].index, i);
            EXPECT_FALSE(outcomes[i].completed);
            EXPECT_THAT(outcomes[i].error, HasSubstr(c.reason));
        }
    }
}

TEST_F(ThroughTheHelper, AMissingModuleOrHelperIsNamed) {
    // The empty folder lacks both files, and the error names the module. Once the module is copied
    // in, the error names the helper instead.
    EXPECT_EQ(find_http_helper({folder_.path()}).error,
              std::string(kHttpModuleFile) + " was not found in " + folder_.path().string());
    fs::copy_file(kBuild / kHttpModuleFile, folder_ / kHttpModuleFile);
    const HttpClient client = find_http_helper({folder_.path()});
    EXPECT_EQ(client.transport, nullptr);
    EXPECT_EQ(client.error, std::string(kHttpHelperFile) + " was not found in " + folder_.path().string());
}

}  // namespace

/*
 * Tests the way from a manifest's address to the news of an update: version texts are split and
 * compared, manifest bodies read, locations resolved to IPv4, and whole requests run against local
 * servers. A result carries either a payload or an error text. The resolver logs to standard
 * output, so tests that expect its lines capture that stream. A capture is ended before the
 * assertions on its result, since a fatal one would leave the stream redirected for later tests.
 * The TLS cases start openssl and python3 and are skipped where either is missing.
 */
#include "services/update_check.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "fakes/fake_http_server.h"
#include "support/temp_dir.h"

namespace lumox::services {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// --- versions ----------------------------------------------------------------

struct VersionCase {
    const char* version;
    // One number per piece between dots, not padded to a fixed length: "0.2" gives {0, 2}.
    std::vector<std::uint32_t> parts;
    bool newer;
};

TEST(UpdateVersion, ParsesAndComparesWithTheRunningVersion) {
    const VersionCase cases[] = {
        {"0.1.1", {0, 1, 1}, true},
        {"0.2", {0, 2}, true},
        {"1", {1}, true},
        {"v0.1.1", {0, 1, 1}, true},
        {"vv0.1.1", {0, 1, 1}, true},  // every leading "v" goes
        {"0.1.0.1", {0, 1, 0, 1}, true},
        {"0.1.0", {0, 1, 0}, false},
        {"0.1", {0, 1}, false},
        {"v0.1.0.0", {0, 1, 0, 0}, false},
        {"0.0.9", {0, 0, 9}, false},
        {"0.1.0-beta", {0, 1, 0}, false},  // cut at the "-"
        {"0.1.0-rc.1", {0, 1, 0, 1}, true},
        {"V1.0", {0, 0}, false},  // upper-case V is not a prefix
        {"1.x", {1, 0}, true},
        {"0.1.x", {0, 1, 0}, false},
        {"", {0}, false},
        {"..", {0, 0, 0}, false},
        {"0.+2", {0, 2}, true},               // one leading plus reads
        {"0.++2", {0, 0}, false},             // two do not
        {"0. 2", {0, 0}, false},              // nor a blank
        {"0.-2", {0, 0}, false},              // nor a minus: nothing before the cut
        {"0.4294967295", {0, 4294967295u}, true},
        {"0.4294967296", {0, 0}, false},      // beyond 32 bits counts as 0
        {"0.00002", {0, 2}, true},
        {"0.1.0.0.0.0.0.0.1", {0, 1, 0, 0, 0, 0, 0, 0, 1}, true},
    };
    for (const auto& c : cases) {
        // The rows share the same two checks, so the trace is what tells a failing row from the
        // others.
        SCOPED_TRACE(c.version);
        EXPECT_EQ(parse_version_parts(c.version), c.parts);
        EXPECT_EQ(is_update_available(c.version), c.newer);
    }
}

// --- manifest reading --------------------------------------------------------

struct ManifestCase {
    const char* name;
    const char* body;
    std::optional<VersionManifest> manifest;  // nothing: a "Failed to read JSON: " error
};

// Both accepted forms must give an equal record. In the array the position decides, version then
// channel then url, and exactly three strings are needed; the object takes its keys in any order
// and passes over extra ones. White space may follow the value but other text may not, so a reader
// that stops at the closing bracket would fail the "text after the object" and "second object"
// rows.
TEST(UpdateManifest, ReadsTheObjectOrArrayFormAndNothingElse) {
    const VersionManifest m{"1.2.0", "stable", "https://example.org/dl"};
    const ManifestCase cases[] = {
        {"object", R"({"version":"1.2.0","channel":"stable","url":"https://example.org/dl"})", m},
        {"keys in any order, white space around",
         " \n{\"url\":\"https://example.org/dl\",\"channel\":\"stable\",\"version\":\"1.2.0\"}\r\n\t ", m},
        {"extra keys ignored", R"({"version":"1.2.0","channel":"stable","url":"https://example.org/dl","x":[1]})", m},
        {"array of three strings", R"(["1.2.0","stable","https://example.org/dl"])", m},
        {"missing channel", R"({"version":"1.2.0","url":"https://example.org/dl"})", std::nullopt},
        {"missing url", R"({"version":"1.2.0","channel":"stable"})", std::nullopt},
        {"number version", R"({"version":1.2,"channel":"stable","url":"u"})", std::nullopt},
        {"null channel", R"({"version":"1","channel":null,"url":"u"})", std::nullopt},
        {"array of two", R"(["1.2.0","stable"])", std::nullopt},
        {"array of four", R"(["1.2.0","stable","u","x"])", std::nullopt},
        {"array with a number", R"(["1.2.0",2,"u"])", std::nullopt},
        {"text after the object", R"({"version":"1","channel":"c","url":"u"} x)", std::nullopt},
        {"second object", R"({"version":"1","channel":"c","url":"u"}{})", std::nullopt},
        {"a string", R"("1.2.0")", std::nullopt},
        {"empty body", "", std::nullopt},
        {"not JSON", "<html>Not Found</html>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ManifestOrError result = read_version_manifest(c.body);
        if (c.manifest) {
            // Fatal, because the next line dereferences the manifest.
            ASSERT_TRUE(result.manifest) << result.error;
            EXPECT_EQ(*result.manifest, *c.manifest);
            EXPECT_TRUE(result.error.empty());
        } else {
            EXPECT_FALSE(result.manifest);
            EXPECT_THAT(result.error, StartsWith("Failed to read JSON: "));
            // The prefix alone is not enough: some reason has to follow it, whatever its wording.
            EXPECT_GT(result.error.size(), std::string_view("Failed to read JSON: ").size());
        }
    }
}

TEST(UpdateManifest, AddressComesFromTheInstallationValues) {
    {
        // An empty value counts as none. Both are set here so that values from the environment of
        // the test run cannot decide the result.
        test::ScopedEnv url("LUMOX_UPDATE_URL", "");
        test::ScopedEnv host("LUMOX_UPDATE_HOST", "");
        EXPECT_EQ(version_manifest_address(), "https://" + std::string(kDefaultUpdateHost) + "/version.json");
    }
    {
        test::ScopedEnv url("LUMOX_UPDATE_URL", "");
        test::ScopedEnv host("LUMOX_UPDATE_HOST", "updates.example.net");
        EXPECT_EQ(version_manifest_address(), "https://updates.example.net/version.json");
    }
    {
        // The closing slash must not be doubled when "/version.json" is added, and the host set
        // below is passed over.
        test::ScopedEnv url("LUMOX_UPDATE_URL", "http://127.0.0.1:9000/");
        test::ScopedEnv host("LUMOX_UPDATE_HOST", "updates.example.net");
        EXPECT_EQ(version_manifest_address(), "http://127.0.0.1:9000/version.json");
    }
}

// --- resolver ----------------------------------------------------------------

TEST(UpdateResolver, KeepsIpv4AddressesAndLogsEachStep) {
    ::testing::internal::CaptureStdout();
    // A numeric address keeps the test independent of any name server.
    const ResolvedAddresses found = resolve_ipv4_only("127.0.0.1:8443");
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(found.error.empty()) << found.error;
    ASSERT_EQ(found.addresses.size(), 1u);
    // sin_port is held in network byte order, so it is turned back with ntohs before it is
    // compared.
    EXPECT_EQ(ntohs(found.addresses[0].sin_port), 8443);
    // The log is compared as a whole: the order of the lines and the way the lists are written are
    // fixed here too.
    EXPECT_EQ(log,
              "[RESOLVER-DEBUG] Resolving netloc: '127.0.0.1:8443'\n"
              "[RESOLVER-DEBUG] Resolved all addresses: [127.0.0.1:8443]\n"
              "[RESOLVER-DEBUG] Filtered IPv4 addresses: [127.0.0.1:8443]\n");
}

// The address itself resolves, so the error has to come from the filter: the second log line still
// lists [::1]:443, the third shows an empty list, and the error follows from that.
TEST(UpdateResolver, OnlyIpv6IsAnAddressNotAvailableError) {
    ::testing::internal::CaptureStdout();
    const ResolvedAddresses found = resolve_ipv4_only("[::1]:443");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(found.addresses.empty());
    EXPECT_EQ(found.error, "No IPv4 addresses found");
    EXPECT_EQ(log,
              "[RESOLVER-DEBUG] Resolving netloc: '[::1]:443'\n"
              "[RESOLVER-DEBUG] Resolved all addresses: [[::1]:443]\n"
              "[RESOLVER-DEBUG] Filtered IPv4 addresses: []\n"
              "[RESOLVER-DEBUG] No IPv4 addresses found, returning AddrNotAvailable!\n");
}

// The port is absent, empty or above 65535. The wording of the error is left open, but the log
// must repeat the returned text exactly.
TEST(UpdateResolver, UnresolvableLocationIsAnError) {
    for (const char* netloc : {"no-port-here", "host:", "host:99999"}) {
        SCOPED_TRACE(netloc);
        ::testing::internal::CaptureStdout();
        const ResolvedAddresses found = resolve_ipv4_only(netloc);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(found.addresses.empty());
        EXPECT_FALSE(found.error.empty());
        EXPECT_THAT(log, HasSubstr("[RESOLVER-DEBUG] DNS resolution error: " + found.error + "\n"));
    }
}

// A lookup that hangs (a dead DNS server) is given up at the deadline: the
// request's one time limit covers the name lookup too.
TEST(UpdateResolver, AHangingLookupIsGivenUpAtTheDeadline) {
    // The lookup below blocks until this promise is fulfilled, which stands in for a name server
    // that does not answer.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    // Waits for the release and then does an ordinary lookup. The future is captured by copy
    // because the abandoned call may still be running after resolve_ipv4_only has returned; a
    // reference would tie it to a local variable of this test.
    const NameLookup hanging = [released](const std::string& host, const std::string& port, const addrinfo& hints,
                                          addrinfo** result) {
        released.wait();
        return getaddrinfo(host.c_str(), port.c_str(), &hints, result);
    };
    ::testing::internal::CaptureStdout();
    // The promise is still open here, so only the 50 ms limit can end this call.
    const ResolvedAddresses found = resolve_ipv4_only("127.0.0.1:443", 50ms, hanging);
    const std::string log = ::testing::internal::GetCapturedStdout();
    release->set_value();  // the abandoned lookup ends and frees its result on its own
    EXPECT_TRUE(found.addresses.empty());
    EXPECT_EQ(found.error, "Resolving timed out after 50 milliseconds");
    EXPECT_THAT(log, HasSubstr("[RESOLVER-DEBUG] DNS resolution error: Resolving timed out after 50 milliseconds\n"));

    // A lookup within its time answers as before.
    ::testing::internal::CaptureStdout();
    // The same lookup can be used again: the promise stays fulfilled, so wait() returns at once
    // and the answer comes well inside the 5000 ms.
    const ResolvedAddresses quick = resolve_ipv4_only("127.0.0.1:443", 5000ms, hanging);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(quick.addresses.size(), 1u) << quick.error;
}

// --- fetch against a local server --------------------------------------------

constexpr const char* kGoodBody = R"({"version":"0.2.0","channel":"stable","url":"https://example.org/lumox"})";

// Puts the server's address straight into the request, so the LUMOX_UPDATE_ values play no part.
// The caller gives a short timeout when the limit itself is under test.
ManifestOrError fetch_from(const test::FakeHttpServer& server, std::chrono::milliseconds timeout = 5000ms) {
    ManifestRequest request;
    request.address = server.base_url() + "/version.json";
    request.timeout = timeout;
    return fetch_version_manifest(request);
}

// Calls the fetch without a request, so the address has to come from LUMOX_UPDATE_URL. This joins
// address building, resolver, transfer and manifest reading in one run.
TEST(UpdateFetch, GetsTheManifestFromTheConfiguredServer) {
    test::FakeHttpServer server([](const std::string& path) {
        // Another path gets a 404, so a good result also shows that the right path was asked for.
        if (path != "/version.json") return test::FakeHttpServer::Response{404, "missing"};
        return test::FakeHttpServer::Response{200, kGoodBody};
    });
    test::ScopedEnv base("LUMOX_UPDATE_URL", server.base_url());
    ::testing::internal::CaptureStdout();
    const ManifestOrError result = fetch_version_manifest();
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(result.manifest) << result.error;
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(*result.manifest, (VersionManifest{"0.2.0", "stable", "https://example.org/lumox"}));
    // The list must hold this one line only: a second request, such as a retry, would fail the
    // test.
    EXPECT_EQ(server.request_lines(), std::vector<std::string>{"GET /version.json HTTP/1.1"});
    EXPECT_THAT(log, HasSubstr("[RESOLVER-DEBUG] Resolving netloc: '127.0.0.1:" + std::to_string(server.port()) + "'"));
}

struct FetchFailureCase {
    const char* name;
    test::FakeHttpServer::Response response;
    // A part of the expected error text, so the rest of the message may change freely.
    const char* error_part;
};

// The row with status 500 carries a good manifest on purpose: the status has to decide before the
// body is read. The slow row waits 3000 ms against a limit of 400 ms and so must end as a timeout.
TEST(UpdateFetch, EveryFailureBecomesItsErrorText) {
    // 204800 blanks behind a valid 13-byte array. White space after the value is allowed, so the
    // body would read as a manifest; only the size limit of 65536 bytes can refuse it, whether or
    // not the length is announced beforehand.
    const std::string big(200 * 1024, ' ');
    const FetchFailureCase cases[] = {
        {"not found", {404, "<html>gone</html>", "text/html"}, "404"},
        {"server error", {500, kGoodBody}, "500"},
        {"bad JSON", {200, "{\"version\":\"1\""}, "Failed to read JSON: "},
        {"manifest without channel", {200, R"({"version":"1","url":"https://x.org"})"}, "Failed to read JSON: missing"},
        {"oversized body with length", {200, "[\"1\",\"c\",\"u\"]" + big}, "larger than 65536 bytes"},
        {"oversized body without length", {200, "[\"1\",\"c\",\"u\"]" + big, "application/json", 0ms, false},
         "larger than 65536 bytes"},
        {"slow body", {200, kGoodBody, "application/json", 3000ms}, "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler holds c by reference, which works because the server is destroyed at the end
        // of each round, before the row goes away.
        test::FakeHttpServer server([&](const std::string&) { return c.response; });
        ::testing::internal::CaptureStdout();
        const ManifestOrError result = fetch_from(server, 400ms);
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(result.manifest);
        EXPECT_THAT(result.error, HasSubstr(c.error_part));
    }
}

// Starting a server and letting it go yields a port on which nothing listens, without guessing a
// number.
TEST(UpdateFetch, NoServerIsAConnectionError) {
    std::string base;
    {
        test::FakeHttpServer gone([](const std::string&) { return test::FakeHttpServer::Response{}; });
        base = gone.base_url();
    }  // the port is closed again
    ManifestRequest request;
    // The default timeout stays in place, and the error text is only required to be there, since
    // its wording depends on how the connection fails.
    request.address = base + "/version.json";
    ::testing::internal::CaptureStdout();
    const ManifestOrError result = fetch_version_manifest(request);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result.manifest);
    EXPECT_FALSE(result.error.empty());
}

// The resolver's refusal has to reach the caller as the error of the fetch, so a failed connection
// to port 1 would not satisfy the test.
TEST(UpdateFetch, Ipv6OnlyHostFailsWithoutConnecting) {
    ManifestRequest request;
    request.address = "https://[::1]:1/version.json";
    ::testing::internal::CaptureStdout();
    const ManifestOrError result = fetch_version_manifest(request);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result.manifest);
    EXPECT_THAT(result.error, HasSubstr("No IPv4 addresses found"));
    EXPECT_THAT(log, HasSubstr("[RESOLVER-DEBUG] No IPv4 addresses found, returning AddrNotAvailable!"));
}

// A file address would otherwise read from the local disk. The third text has no scheme at all and
// must also end in an error rather than be completed to a web address.
TEST(UpdateFetch, OnlyWebAddressesAreFetched) {
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/version.json", "not an address"}) {
        SCOPED_TRACE(address);
        ManifestRequest request;
        request.address = address;
        const ManifestOrError result = fetch_version_manifest(request);
        EXPECT_FALSE(result.manifest);
        EXPECT_FALSE(result.error.empty());
    }
}

// --- TLS -----------------------------------------------------------------------

// The request limit of the program is not what these cases look at, and a
// one-threaded Python server on a busy machine may take seconds per TLS
// handshake: the requests wait as long as needed.
constexpr std::chrono::milliseconds kTlsCaseTimeout{120000};

// An HTTPS server with a self-made certificate for `name` (an IP address or
// a DNS name), started as a child process.
class TlsServer {
public:
    // Makes key and certificate, starts the server and waits for its port. A constructor has no
    // return value to report a failure, so it returns early and leaves port_ at 0; callers must
    // check ready() before they use port().
    TlsServer(const test::TempDir& dir, const std::string& name, const std::string& body) {
        cert_ = (dir / "cert.pem").string();
        const std::string key = (dir / "key.pem").string();
        const std::string body_file = (dir / "body.json").string();
        test::write_file(body_file, body);
        const bool is_ip = name.find_first_not_of("0123456789.") == std::string::npos;
        QProcess openssl;
        // The key is written without a passphrase (-nodes), as nobody is there to type one. The
        // arguments go as a list, so no shell takes part and paths with blanks stay whole.
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-keyout",
                                  QString::fromStdString(key), "-out", QString::fromStdString(cert_), "-subj",
                                  QString::fromStdString("/CN=" + name), "-addext",
                                  QString::fromStdString("subjectAltName=" + std::string(is_ip ? "IP:" : "DNS:") + name)});
        // Generous limits: on a busy machine making a key and starting
        // Python take many seconds; each returns as soon as it is done.
        if (!openssl.waitForFinished(120000) || openssl.exitCode() != 0) return;
        server_.start("python3", {QString(LUMOX_SOURCE_DIR) + "/tests/fakes/fake_tls_server.py",
                                  QString::fromStdString(cert_), QString::fromStdString(key),
                                  QString::fromStdString(body_file)});
        if (!server_.waitForReadyRead(120000)) return;
        // The first line the script prints is read as its port. Text that is no number gives 0,
        // which again means not ready.
        port_ = server_.readLine().trimmed().toInt();
    }
    // The child would otherwise outlive the test. The wait collects the ended process before the
    // QProcess member is destroyed.
    ~TlsServer() {
        server_.kill();
        server_.waitForFinished(5000);
    }
    bool ready() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& cert() const { return cert_; }

private:
    QProcess server_;
    std::string cert_;
    int port_ = 0;
};

// findExecutable searches the PATH and returns an empty string for a program it does not find.
bool tls_tools_present() {
    return !QStandardPaths::findExecutable("openssl").isEmpty() && !QStandardPaths::findExecutable("python3").isEmpty();
}

// Sends the same request to the same server twice, with extra_ca_file as the only difference. The
// second, successful round shows that the first one failed for lack of trust and not because of
// the server.
TEST(UpdateFetchTls, CertificateIsVerified) {
    if (!tls_tools_present()) GTEST_SKIP() << "openssl or python3 missing";
    // Declared before the server, so it is destroyed after the child that was given files in it
    // has been stopped.
    test::TempDir dir;
    TlsServer server(dir, "127.0.0.1", kGoodBody);
    ASSERT_TRUE(server.ready());
    ManifestRequest request;
    request.address = "https://127.0.0.1:" + std::to_string(server.port()) + "/version.json";
    request.timeout = kTlsCaseTimeout;
    ::testing::internal::CaptureStdout();
    const ManifestOrError untrusted = fetch_version_manifest(request);  // a self-made certificate
    request.extra_ca_file = server.cert();
    const ManifestOrError trusted = fetch_version_manifest(request);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(untrusted.manifest);
    EXPECT_THAT(untrusted.error, HasSubstr("certificate"));
    ASSERT_TRUE(trusted.manifest) << trusted.error;
    EXPECT_EQ(trusted.manifest->version, "0.2.0");
}

// The certificate is put among the trusted ones, which leaves the name as the only reason to
// refuse. Without that the request would already fail on trust and the name check would go
// untested.
TEST(UpdateFetchTls, CertificateForAnotherHostIsRefused) {
    if (!tls_tools_present()) GTEST_SKIP() << "openssl or python3 missing";
    test::TempDir dir;
    TlsServer server(dir, "other.example", kGoodBody);
    ASSERT_TRUE(server.ready());
    ManifestRequest request;
    request.address = "https://127.0.0.1:" + std::to_string(server.port()) + "/version.json";
    request.timeout = kTlsCaseTimeout;
    request.extra_ca_file = server.cert();  // trusted, but not for 127.0.0.1
    ::testing::internal::CaptureStdout();
    const ManifestOrError result = fetch_version_manifest(request);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result.manifest);
    EXPECT_THAT(result.error, HasSubstr("host name"));
}

}  // namespace
}  // namespace lumox::services

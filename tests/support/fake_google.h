#pragma once
// tests/fakes/fake_google.py run for one test, and a browser that does what
// the user's browser does with the consent page: follows the address through
// the fake's redirect to the program's loopback listener.
#include <QProcess>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/opener.h"
#include "services/google_config.h"
#include "services/google_token.h"

namespace lumox::test {

inline constexpr const char* kFakeClientId = "lumox-test-client";
inline constexpr const char* kFakeClientSecret = "lumox-test-secret";

class FakeGoogle {
public:
    FakeGoogle();
    ~FakeGoogle();
    FakeGoogle(const FakeGoogle&) = delete;
    FakeGoogle& operator=(const FakeGoogle&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Every base address at the fake, with its client id and secret.
    services::GoogleServiceConfig config() const;
    // A client of the fake whose every time-out is cut to 1.5 s, so that a
    // slow answer holds no test up.
    services::GoogleClient client() const;
    // POST /_control with a JSON object.
    void control(const std::string& json);
    // The request lines so far ("GET /token", ...).
    std::vector<std::string> requests() const;

private:
    QProcess process_;
    int port_ = 0;
};

// GET of an address with redirects followed; the final status and body.
struct BrowserVisit {
    long status = 0;
    std::string body;
    std::string error;
};
BrowserVisit browse(const std::string& address);

// An opener that hands each address to a script on a thread of its own (as
// a real browser runs beside the program); the script gets the address.
class ScriptedBrowser : public platform::Opener {
public:
    using Script = std::function<void(const std::string& address)>;
    explicit ScriptedBrowser(Script script) : script_(std::move(script)) {}
    ~ScriptedBrowser() override;

    bool open_url(const std::string& url) override;
    void reveal(const std::filesystem::path&) override {}
    // Waits for every script started so far.
    void finish();

private:
    Script script_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace lumox::test

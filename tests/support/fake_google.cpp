/*
 * Runs a fake Google server as a child process and plays the browser's part in tests. FakeGoogle
 * starts the Python script, takes the port from its first line of output, and hands out a config
 * and client whose service addresses all share one base; control() and requests() reach the
 * server's own paths over HTTP. browse() fetches an address with libcurl, and ScriptedBrowser runs
 * its script on a new thread for each URL opened, joining the threads in finish().
 */
#include "support/fake_google.h"

#include <curl/curl.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "services/http_request.h"

namespace lumox::test {

FakeGoogle::FakeGoogle() {
    process_.setProgram(QStringLiteral(LUMOX_TEST_PYTHON));
    process_.setArguments({QStringLiteral(LUMOX_SOURCE_DIR "/tests/fakes/fake_google.py"), kFakeClientId,
                           kFakeClientSecret});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) throw std::runtime_error("fake_google.py did not start");
    // Output may arrive in pieces, so this waits until a whole line is there; the ten seconds
    // apply to each wait, not to the total.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(10000)) throw std::runtime_error("fake_google.py said nothing");
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("READY ")) throw std::runtime_error("fake_google.py: " + line.toStdString());
    port_ = line.mid(6).toInt();
}

FakeGoogle::~FakeGoogle() {
    process_.kill();
    process_.waitForFinished(5000);
}

services::GoogleServiceConfig FakeGoogle::config() const {
    services::GoogleServiceConfig c;
    c.client_id = kFakeClientId;
    c.client_secret = kFakeClientSecret;
    c.auth_base = c.token_base = c.userinfo_base = c.calendar_base = base();
    return c;
}

services::GoogleClient FakeGoogle::client() const {
    services::GoogleClient c;
    c.config = config();
    // Caps the wait at 1.5 s so that a test of an unanswered request ends soon: a 10 s timeout
    // becomes 1.5 s, one of 800 ms stays.
    c.send = [](services::HttpRequest r) {
        r.timeout = std::min<std::chrono::milliseconds>(r.timeout, std::chrono::milliseconds(1500));
        return services::http_request(r);
    };
    return c;
}

void FakeGoogle::control(const std::string& json) {
    services::HttpRequest r;
    r.method = "POST";
    r.url = base() + "/_control";
    r.body = json;
    r.headers = {"Content-Type: application/json"};
    const services::HttpReply reply = services::http_request(r);
    if (!reply.answered || reply.status != 200) throw std::runtime_error("control failed: " + reply.error);
}

std::vector<std::string> FakeGoogle::requests() const {
    services::HttpRequest r;
    r.url = base() + "/_log";
    const services::HttpReply reply = services::http_request(r);
    if (!reply.answered) throw std::runtime_error("log failed: " + reply.error);
    return nlohmann::json::parse(reply.body).get<std::vector<std::string>>();
}

namespace {
// libcurl calls this once per chunk and aborts the transfer if the returned count differs from the
// bytes it gave.
std::size_t append(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}
}  // namespace

BrowserVisit browse(const std::string& address) {
    BrowserVisit visit;
    CURL* h = curl_easy_init();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 20000L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &visit.body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    // Only a failed transfer sets error; an HTTP 404 still counts as CURLE_OK and shows in status.
    if (curl_easy_perform(h) == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &visit.status);
    else
        visit.error = error;
    curl_easy_cleanup(h);
    return visit;
}

ScriptedBrowser::~ScriptedBrowser() { finish(); }

bool ScriptedBrowser::open_url(const std::string& url) {
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, url] { script_(url); });
    return true;
}

void ScriptedBrowser::finish() {
    std::vector<std::thread> threads;
    {
        // The lock covers only the swap: joining under it would deadlock with a script that calls
        // open_url(). The emptied list also lets the destructor follow an explicit finish().
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
}

}  // namespace lumox::test

// lumox_http.so: the program's HTTP client on libcurl (see
// platform/http_module.h), loaded by the helper process (or a test); it sets
// libcurl up once as it loads, before any transfer can start.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_module.h"

namespace lumox::platform {
namespace {

using Slist = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One transfer with everything its handle points at.
struct Transfer {
    std::size_t index = 0;
    CURL* handle = nullptr;
    Slist headers{nullptr, &curl_slist_free_all};
    Slist resolve{nullptr, &curl_slist_free_all};
    std::string body;
    std::size_t limit = 0;
    bool too_large = false;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (handle) curl_easy_cleanup(handle);
    }
};

// The client's write callback: the body up to its limit; a longer body stops
// the transfer with a write error.
std::size_t append_capped_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->limit) {
        t->too_large = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

curl_slist* slist_of(const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) {
            curl_slist_free_all(list);
            return nullptr;
        }
        list = longer;
    }
    return list;
}

// Hands the handle `lines` as a list option, kept in `keep` for as long as the
// transfer lasts; false when the list could not be made.
bool set_list(CURL* h, CURLoption option, Slist& keep, const std::vector<std::string>& lines) {
    if (lines.empty()) return true;
    keep.reset(slist_of(lines));
    if (!keep) return false;
    curl_easy_setopt(h, option, keep.get());
    return true;
}

// A handle set up for `r`, or null when the client could not make one.
std::unique_ptr<Transfer> make_transfer(std::size_t index, const HttpTransfer& r) {
    auto t = std::make_unique<Transfer>();
    t->index = index;
    t->limit = r.max_bytes;
    t->handle = curl_easy_init();
    if (!t->handle) return t;
    CURL* h = t->handle;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-up time-outs
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::chrono::milliseconds::rep>(r.timeout.count(), 1)));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.extra_ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, r.extra_ca_file.c_str());
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.max_bytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &append_capped_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t->error);

    curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
    if (r.max_redirects > 0) {
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, r.max_redirects);
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, r.redirect_protocols.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (!set_list(h, CURLOPT_HTTPHEADER, t->headers, r.headers) ||
        !set_list(h, CURLOPT_RESOLVE, t->resolve, r.resolve)) {
        curl_easy_cleanup(std::exchange(t->handle, nullptr));
        return t;
    }
    if (r.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.body.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    if (!r.user_agent.empty()) curl_easy_setopt(h, CURLOPT_USERAGENT, r.user_agent.c_str());
    if (r.any_encoding) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // whatever the client can decode
    if (r.ipv4_only) curl_easy_setopt(h, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    if (r.no_proxy) curl_easy_setopt(h, CURLOPT_PROXY, "");
    if (r.fail_on_error) curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    return t;
}

HttpOutcome not_finished(std::size_t index, std::string error) {
    HttpOutcome o;
    o.index = index;
    o.error = std::move(error);
    return o;
}

// What one finished transfer tells.
HttpOutcome outcome_of(Transfer& t, CURLcode rc) {
    HttpOutcome o;
    o.index = t.index;
    if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
        o.too_large = true;
        return o;
    }
    if (rc != CURLE_OK) {
        o.error = t.error[0] != '\0' ? std::string(t.error) : std::string(curl_easy_strerror(rc));
        return o;
    }
    curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &o.status);
    o.completed = true;
    o.body = std::move(t.body);
    return o;
}

class CurlTransport final : public HttpTransport {
public:
    CurlTransport() : ready_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

    std::vector<HttpOutcome> perform(const std::vector<HttpTransfer>& requests) override {
        std::vector<HttpOutcome> outcomes;
        if (!ready_) {
            for (std::size_t i = 0; i < requests.size(); ++i)
                outcomes.push_back(not_finished(i, "the HTTP client could not be set up"));
            return outcomes;
        }
        std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
        std::vector<std::unique_ptr<Transfer>> transfers;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            transfers.push_back(make_transfer(i, requests[i]));
            Transfer& t = *transfers.back();
            if (!multi || !t.handle || curl_multi_add_handle(multi.get(), t.handle) != CURLM_OK) {
                outcomes.push_back(not_finished(i, "the HTTP client could not be started"));
                if (t.handle) curl_easy_cleanup(std::exchange(t.handle, nullptr));
            }
        }
        if (!multi) return outcomes;

        int running = 0;
        for (;;) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const auto found = std::find_if(transfers.begin(), transfers.end(),
                                                [&](const auto& t) { return t->handle == message->easy_handle; });
                if (found == transfers.end()) continue;
                const CURLcode rc = message->data.result;
                curl_multi_remove_handle(multi.get(), (*found)->handle);
                outcomes.push_back(outcome_of(**found, rc));
                curl_easy_cleanup(std::exchange((*found)->handle, nullptr));
            }
            if (running == 0) break;
            // Sleeps until a socket is ready or the client's next deadline.
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        // Transfers the client gave up on without a message.
        for (auto& t : transfers) {
            if (!t->handle) continue;
            curl_multi_remove_handle(multi.get(), t->handle);
            outcomes.push_back(not_finished(t->index, "the transfer did not finish"));
            curl_easy_cleanup(std::exchange(t->handle, nullptr));
        }
        return outcomes;
    }

    std::optional<UrlParts> split_url(const std::string& address) override {
        std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
        if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::nullopt;
        UrlParts parts;
        const auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
            char* text = nullptr;
            if (curl_url_get(url.get(), which, &text, flags) != CURLUE_OK) return false;
            out = text;
            curl_free(text);
            return true;
        };
        if (!part(CURLUPART_SCHEME, 0, parts.scheme) || !part(CURLUPART_HOST, 0, parts.host) ||
            !part(CURLUPART_PORT, CURLU_DEFAULT_PORT, parts.port))
            return std::nullopt;
        return parts;
    }

private:
    bool ready_;
};

}  // namespace
}  // namespace lumox::platform

extern "C" __attribute__((visibility("default"))) lumox::platform::HttpTransport* lumox_http_transport(
    int interface_version) {
    if (interface_version != lumox::platform::kHttpInterfaceVersion) return nullptr;
    // Made by the first call (the program's loader calls once, under its
    // lock) and never destroyed: worker threads may use it until the process
    // ends.
    static auto* transport = new lumox::platform::CurlTransport;
    return transport;
}

/*
 * Fetches a JSON manifest over HTTP or HTTPS and decides whether a version text is newer than the
 * running one. A fetch splits the address, resolves the host within the request's time limit, pins
 * the IPv4 results in the transfer and passes the received body to the manifest reader; a stage
 * that fails ends the fetch with its error text. The lookup runs on a detached thread that shares
 * a small job record with its waiter, because a blocking getaddrinfo call cannot be cancelled.
 * Comparing versions is a separate step without any I/O, left to the caller.
 */
#include "services/update_check.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>
#include <condition_variable>
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "services/http_transport.h"
#include "services/service_address.h"
#include "util/json_nesting.h"
#include "util/log.h"

namespace lumox::services {
namespace {

// --- manifest ------------------------------------------------------------------

ManifestOrError json_failure(std::string_view reason) {
    return {std::nullopt, "Failed to read JSON: " + std::string(reason)};
}

// The order matters: key i fills fields[i], and the manifest is built from those positions. The
// array form of the body uses the same order.
constexpr std::array<const char*, 3> kManifestKeys = {"version", "channel", "url"};

// --- environment ---------------------------------------------------------------

std::string env_text(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// --- resolver ------------------------------------------------------------------

struct AddrInfoFree {
    // freeaddrinfo releases the whole chain, so owning the head is enough.
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// The family field decides how the storage is read, so the pointer must refer to a full structure
// of that family. Ports are stored in network byte order, hence ntohs. The brackets keep the
// colons of an IPv6 address apart from the one before the port.
std::string socket_address_text(const sockaddr* address) {
    char host[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &v4->sin_addr, host, sizeof host);
        return std::string(host) + ":" + std::to_string(ntohs(v4->sin_port));
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &v6->sin6_addr, host, sizeof host);
        return "[" + std::string(host) + "]:" + std::to_string(ntohs(v6->sin6_port));
    }
    return "<unknown address family>";
}

// The text callback turns one item into its printed form; an empty list prints as "[]".
template <typename List, typename Text>
std::string bracketed_list(const List& items, Text text) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ", ";
        first = false;
        out += text(item);
    }
    return out + "]";
}

// "host:port" or "[v6]:port" into its two halves; false when there is no
// usable port.
bool split_netloc(std::string_view netloc, std::string& host, std::string& port) {
    // Searching from the end finds the port's colon even after an IPv6 literal: "[v6]:443" splits
    // into "[v6]" and "443". The brackets are then removed, because getaddrinfo expects the bare
    // address.
    const auto colon = netloc.rfind(':');
    if (colon == std::string_view::npos || colon + 1 >= netloc.size()) return false;
    std::string_view h = netloc.substr(0, colon);
    const std::string_view p = netloc.substr(colon + 1);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "80x". The outputs are assigned only after this check, so a failed split leaves them
    // untouched.
    if (ec != std::errc() || end != p.data() + p.size() || value == 0 || value > 65535) return false;
    host.assign(h);
    port.assign(p);
    return true;
}

ManifestOrError request_failure(std::string text) { return {std::nullopt, std::move(text)}; }

}  // namespace

ManifestOrError read_version_manifest(std::string_view body) {
    // Nesting is checked on the raw text, so a body that is too deep is refused before the parser
    // builds anything from it.
    if (!json_nesting_at_most(body, kMaxOutsideJsonNesting)) return json_failure(json_too_deep_text(kMaxOutsideJsonNesting));
    nlohmann::json value;
    try {
        // Strict parse: one value, only white space after it.
        value = nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception& e) {
        return json_failure(e.what());
    }
    std::array<std::string, 3> fields;
    if (value.is_object()) {
        for (std::size_t i = 0; i < kManifestKeys.size(); ++i) {
            const auto found = value.find(kManifestKeys[i]);
            if (found == value.end()) return json_failure(std::string("missing field `") + kManifestKeys[i] + "`");
            if (!found->is_string())
                return json_failure(std::string("invalid type: expected a string for `") + kManifestKeys[i] + "`");
            fields[i] = found->get<std::string>();
        }
    } else if (value.is_array()) {
        if (value.size() != 3)
            return json_failure("invalid length " + std::to_string(value.size()) +
                                ", expected an array of three strings");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_string())
                return json_failure("invalid type: expected a string at index " + std::to_string(i));
            fields[i] = value[i].get<std::string>();
        }
    } else {
        return json_failure(std::string("invalid type: ") + value.type_name() +
                            ", expected a manifest object or an array of three strings");
    }
    // Both accepted shapes have filled all three fields by this point; a missing or mistyped one
    // has already returned an error.
    return {VersionManifest{std::move(fields[0]), std::move(fields[1]), std::move(fields[2])}, {}};
}

std::string version_manifest_address() {
    std::string host = env_text("LUMOX_UPDATE_HOST");
    // Covers an unset and an empty variable alike, since env_text returns an empty string for
    // both.
    if (host.empty()) host = kDefaultUpdateHost;
    return service_base_address("LUMOX_UPDATE_URL", "https://" + host) + std::string(kVersionManifestPath);
}

namespace {

// Gives getaddrinfo the shape of NameLookup. The result is its own code: 0 for success, otherwise
// a value that gai_strerror can describe.
int system_lookup(const std::string& host, const std::string& port, const addrinfo& hints, addrinfo** result) {
    return getaddrinfo(host.c_str(), port.c_str(), &hints, result);
}

// Runs the lookup on a thread of its own and waits at most `timeout` for it.
// A lookup that outlives the wait frees its own result when it ends.
int lookup_with_deadline(const NameLookup& lookup, const std::string& host, const std::string& port,
                         const addrinfo& hints, std::chrono::milliseconds timeout, addrinfo** result,
                         bool& timed_out) {
    // Shared by the waiter and the lookup thread, with the mutex guarding every other field. done
    // and abandoned are never both true: whichever side sets its flag first settles who must free
    // the list.
    struct Job {
        std::mutex mutex;
        std::condition_variable done_cv;
        bool done = false;
        bool abandoned = false;
        int rc = 0;
        addrinfo* list = nullptr;
    };
    // Shared ownership keeps the record alive for the thread after a time-out has made this
    // function return.
    auto job = std::make_shared<Job>();
    timed_out = false;
    try {
        // The captures are copies because the thread may outlive the caller's strings and hints.
        std::thread([job, lookup, host, port, hints] {
            addrinfo* list = nullptr;
            // The lookup runs before the lock is taken; holding the mutex here would keep the
            // waiter from returning at its deadline.
            const int rc = lookup(host, port, hints, &list);
            std::lock_guard lock(job->mutex);
            if (job->abandoned) {
                if (list) freeaddrinfo(list);
                return;
            }
            job->rc = rc;
            job->list = list;
            job->done = true;
            job->done_cv.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return lookup(host, port, hints, result);  // no thread to spare: look up here
    }
    std::unique_lock lock(job->mutex);
    // The predicate handles spurious wake-ups and also a lookup that finished before the wait
    // began, whose notification nobody received.
    if (!job->done_cv.wait_for(lock, timeout, [&] { return job->done; })) {
        job->abandoned = true;
        timed_out = true;
        // The output pointer is left alone here, so the caller's null stays null and a late list
        // belongs to the thread. The caller recognises a time-out by the flag, not by this code.
        return EAI_AGAIN;
    }
    *result = job->list;
    return job->rc;
}

}  // namespace

ResolvedAddresses resolve_ipv4_only(std::string_view netloc) {
    return resolve_ipv4_only(netloc, kUpdateRequestTimeout, system_lookup);
}

ResolvedAddresses resolve_ipv4_only(std::string_view netloc, std::chrono::milliseconds timeout,
                                    const NameLookup& lookup) {
    log_line("[RESOLVER-DEBUG] Resolving netloc: '" + std::string(netloc) + "'");
    std::string host;
    std::string port;
    if (!split_netloc(netloc, host, port)) {
        const std::string error = "invalid network location (expected host:port)";
        log_line("[RESOLVER-DEBUG] DNS resolution error: " + error);
        return {{}, error};
    }

    addrinfo hints{};
    // Both families are requested although only IPv4 is kept: the log can then show every address,
    // and a host with only IPv6 addresses gets the specific "No IPv4 addresses found" error
    // instead of a general lookup failure.
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type avoids a repeated entry per address for each type.
    hints.ai_socktype = SOCK_STREAM;
    // The port is already known to be a number, so no service name needs looking up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* raw = nullptr;
    bool timed_out = false;
    const int rc = lookup_with_deadline(lookup, host, port, hints, timeout, &raw, timed_out);
    // Ownership is taken before the return code is examined, so every return below frees the list.
    std::unique_ptr<addrinfo, AddrInfoFree> list(raw);
    if (rc != 0) {
        const std::string error = timed_out ? "Resolving timed out after " + std::to_string(timeout.count()) +
                                                  " milliseconds"
                                            : std::string(gai_strerror(rc));
        log_line("[RESOLVER-DEBUG] DNS resolution error: " + error);
        return {{}, error};
    }

    std::vector<const sockaddr*> all;
    // These are copies, while the vector above only borrows pointers into the list. The copies are
    // returned and must outlive it.
    std::vector<sockaddr_in> v4;
    for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
        if (!entry->ai_addr) continue;
        all.push_back(entry->ai_addr);
        // The length test makes sure a whole sockaddr_in is there before it is copied.
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in))
            v4.push_back(*reinterpret_cast<const sockaddr_in*>(entry->ai_addr));
    }
    log_line("[RESOLVER-DEBUG] Resolved all addresses: " + bracketed_list(all, socket_address_text));
    log_line("[RESOLVER-DEBUG] Filtered IPv4 addresses: " +
             bracketed_list(v4, [](const sockaddr_in& a) {
                 return socket_address_text(reinterpret_cast<const sockaddr*>(&a));
             }));
    if (v4.empty()) {
        log_line("[RESOLVER-DEBUG] No IPv4 addresses found, returning AddrNotAvailable!");
        return {{}, "No IPv4 addresses found"};
    }
    return {std::move(v4), {}};
}

// The default address is a member initializer, so each call reads the environment variables again.
ManifestOrError fetch_version_manifest() { return fetch_version_manifest(ManifestRequest{}); }

ManifestOrError fetch_version_manifest(const ManifestRequest& request) {
    const HttpClient client = http_client();
    // This must come before the address is split, because splitting goes through the transport.
    if (!client.transport) return request_failure(no_http_client_text(client.error));

    // Split the address the way the client will, so the resolver sees the
    // same host and port that the client connects to.
    const std::optional<UrlParts> parts = client.transport->split_url(request.address);
    if (!parts) return request_failure("invalid update address: " + request.address);
    if (parts->scheme != "https" && parts->scheme != "http")
        return request_failure("unsupported scheme in update address: " + parts->scheme);
    const std::string& host_text = parts->host;  // an IPv6 literal keeps its brackets
    const std::string& port_text = parts->port;

    // One limit for the whole request: the lookup's time counts against it.
    const auto lookup_started = std::chrono::steady_clock::now();
    const ResolvedAddresses resolved = resolve_ipv4_only(host_text + ":" + port_text, request.timeout, system_lookup);
    // What is left becomes the transfer's own limit: of 5000 ms, a lookup that took 1200 leaves
    // 3800.
    const auto left = request.timeout - std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - lookup_started);
    // An empty error guarantees at least one address, so the pinned entry built below has
    // something after its last colon.
    if (!resolved.error.empty())
        return request_failure("error resolving " + host_text + ": " + resolved.error);

    // Hand the client exactly the filtered list: it connects to nothing else.
    std::string pinned = host_text + ":" + port_text + ":";
    // The entry takes the form host:port:first,second, with the addresses in the order the
    // resolver gave them.
    for (std::size_t i = 0; i < resolved.addresses.size(); ++i) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &resolved.addresses[i].sin_addr, text, sizeof text);
        if (i) pinned += ",";
        pinned += text;
    }

    HttpTransfer transfer;
    transfer.url = request.address;
    transfer.timeout = left;
    transfer.max_bytes = request.max_body_bytes;
    transfer.extra_ca_file = request.extra_ca_file;
    transfer.ipv4_only = true;
    transfer.resolve = {pinned};
    // A proxy would be connected to by its own name, around the resolver.
    transfer.no_proxy = true;
    transfer.fail_on_error = true;
    HttpOutcome outcome = perform_one(transfer);
    // Tested before completion, so an oversized body is reported with its limit whatever the
    // completed flag says.
    if (outcome.too_large)
        return request_failure("response body larger than " + std::to_string(request.max_body_bytes) + " bytes");
    if (!outcome.completed) return request_failure(std::move(outcome.error));
    return read_version_manifest(outcome.body);
}

std::uint32_t parse_version_part(std::string_view component) {
    const auto dash = component.find('-');
    // Without a dash, find returns npos and substr takes the whole component. "3-beta" counts as
    // 3.
    std::string_view digits = component.substr(0, dash);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return 0;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A second sign, a trailing letter or a number beyond 32 bits ends here: "++3", "3a" and
    // "4294967296" all count as 0.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

// The result has at least one element, as empty text gives {0}. Dots are split before dashes are
// looked at, so "v1.2.3-rc.1" becomes {1, 2, 3, 1}.
std::vector<std::uint32_t> parse_version_parts(std::string_view version) {
    while (!version.empty() && version.front() == 'v') version.remove_prefix(1);
    std::vector<std::uint32_t> parts;
    for (;;) {
        const auto dot = version.find('.');
        parts.push_back(parse_version_part(version.substr(0, dot)));
        if (dot == std::string_view::npos) break;
        // After a final dot the remaining text is empty and adds one more 0: "1." gives {1, 0}.
        version.remove_prefix(dot + 1);
    }
    return parts;
}

bool is_update_available(std::string_view version) {
    const auto running = parse_version_parts(kRunningVersion);
    const auto offered = parse_version_parts(version);
    const std::size_t length = std::max(running.size(), offered.size());
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t mine = i < running.size() ? running[i] : 0;
        const std::uint32_t theirs = i < offered.size() ? offered[i] : 0;
        // Components compare as numbers, not as text, so 0.10 is newer than 0.9.
        if (mine != theirs) return theirs > mine;
    }
    return false;
}

}  // namespace lumox::services

#pragma once
// The update check: fetches the maker's small JSON manifest over HTTPS and
// tells whether it names a newer version than the running one. The request
// resolves the server's name to IPv4 addresses only, has one overall
// time-out, verifies the server's certificate and reads at most a small body.
//
// The server's host is an installation value: LUMOX_UPDATE_HOST names it
// (default kDefaultUpdateHost); LUMOX_UPDATE_URL replaces the scheme, host
// and port in front of "/version.json" ("http://127.0.0.1:8080") so tests can
// point the check at a local fake server.
#include <netdb.h>
#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumox::services {

inline constexpr std::string_view kRunningVersion = "0.1.0";
inline constexpr std::string_view kDefaultUpdateHost = "updates.lumox.app";
inline constexpr std::string_view kVersionManifestPath = "/version.json";
inline constexpr std::chrono::milliseconds kUpdateRequestTimeout{5000};
// A manifest is a few hundred bytes; anything far larger is refused before
// it can fill memory.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;

// The update manifest; the field names are its JSON keys. `channel` is
// required but not used.
struct VersionManifest {
    std::string version;
    std::string channel;
    std::string url;
    bool operator==(const VersionManifest&) const = default;
};

// Either a manifest or the text of what went wrong (never both).
struct ManifestOrError {
    std::optional<VersionManifest> manifest;
    std::string error;
};

// Reads a response body: one JSON object with the string keys version,
// channel and url (other keys ignored), or an array of exactly three strings
// in that order; nothing but white space around it. Failures read
// "Failed to read JSON: " and the reason.
ManifestOrError read_version_manifest(std::string_view body);

// Where the manifest is fetched: LUMOX_UPDATE_URL (trailing "/" dropped) or
// "https://" + LUMOX_UPDATE_HOST (or the default host), then "/version.json".
std::string version_manifest_address();

struct ManifestRequest {
    std::string address = version_manifest_address();
    std::chrono::milliseconds timeout = kUpdateRequestTimeout;
    std::size_t max_body_bytes = kMaxManifestBytes;
    // Extra certificate authorities (a PEM file) to trust besides the
    // system's; empty in the program.
    std::string extra_ca_file;
};

// One GET of the manifest; blocks the calling thread for the whole request
// (worker threads only). Every failure comes back as the error text: the
// client's own text for connection, TLS, HTTP status (400 and above) and
// time-out failures, "No IPv4 addresses found" when the host has none, and
// the JSON reader's message for a body that is not a manifest. Each call uses
// its own client, so concurrent checks share nothing.
ManifestOrError fetch_version_manifest(const ManifestRequest& request);
ManifestOrError fetch_version_manifest();

// The name resolver of the request: takes "host:port" ("[v6]:port" for an
// IPv6 literal), resolves it with the system's resolver and keeps the IPv4
// addresses, logging each step with "[RESOLVER-DEBUG]". error is set (and
// addresses empty) when resolution fails or finds no IPv4 address ("No IPv4
// addresses found").
struct ResolvedAddresses {
    std::vector<sockaddr_in> addresses;
    std::string error;
};
ResolvedAddresses resolve_ipv4_only(std::string_view netloc);

// The system's lookup (getaddrinfo's shape); replaceable for tests.
using NameLookup = std::function<int(const std::string& host, const std::string& port, const addrinfo& hints,
                                     addrinfo** result)>;
// The same with a deadline for the lookup: a lookup still running after
// `timeout` is abandoned (it finishes on its own thread and is discarded)
// and the error is "Resolving timed out after N milliseconds".
ResolvedAddresses resolve_ipv4_only(std::string_view netloc, std::chrono::milliseconds timeout,
                                    const NameLookup& lookup);

// Version texts: a leading run of lower-case "v" is dropped, the rest split
// at every "."; each component counts up to its first "-" as an unsigned
// 32-bit decimal number (a leading "+" allowed), anything else as 0.
std::uint32_t parse_version_part(std::string_view component);
std::vector<std::uint32_t> parse_version_parts(std::string_view version);

// True when `version` is newer than the running version: the first position
// that differs decides, a missing position counting as 0.
bool is_update_available(std::string_view version);

}  // namespace lumox::services

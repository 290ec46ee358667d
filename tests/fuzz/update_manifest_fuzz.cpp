// The body of the update server's reply. The reader gives a manifest or an
// error, never both and never neither, and a manifest it gives is what the
// body says: reading the same fields as an array gives the same manifest.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "services/update_check.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const ManifestOrError read = read_version_manifest(body);
    lumox::fuzz::require(read.manifest.has_value() != !read.error.empty(), "a manifest or an error, not both");
    if (!read.manifest) return 0;
    const VersionManifest& m = *read.manifest;
    const std::string as_array = nlohmann::json::array({m.version, m.channel, m.url}).dump();
    const ManifestOrError again = read_version_manifest(as_array);
    lumox::fuzz::require(again.manifest && *again.manifest == m, "the fields read back as the same manifest");
    return 0;
}

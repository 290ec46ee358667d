// settings.json as the user (or any program) left it. Two properties keep the
// user's settings safe: the start-up reader and the document that every write
// edits agree on every text, and what a write puts back reads as the settings
// that were read.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "settings/json_print.h"
#include "settings/reader.h"
#include "unit/settings/readers_agree.h"
#include "util/utf8.h"

using namespace lumox::settings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The program reads only UTF-8 files (anything else is left untouched and
    // never written), so only those reach the readers.
    if (!lumox::valid_utf8(text)) return 0;
    const std::string why = test::readers_disagreement(text);
    if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
    lumox::fuzz::require(why.empty(), "the two settings readers agree");

    const std::optional<Document> doc = parse_document(text);
    if (!doc) return 0;
    const ReadResult<LumoxSettings> read = settings_from_json(*doc);
    if (!read) return 0;
    const std::string written = pretty_json(*doc);
    const ReadResult<LumoxSettings> reread = settings_from_text(written);
    lumox::fuzz::require(reread && *reread.value == *read.value, "a written file reads as the settings it keeps");
    const std::optional<Document> again = parse_document(written);
    lumox::fuzz::require(again && pretty_json(*again) == written, "writing a written file changes nothing");
    return 0;
}

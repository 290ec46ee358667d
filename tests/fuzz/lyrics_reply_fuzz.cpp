// The lyrics service's answer: any server at its address decides the bytes.
// The lines offered are never none, each a UTF-8 text at a finite time (an
// [offset:] tag may move the first lines before the track's start: they show
// from its start).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "fuzz_check.h"
#include "services/lyrics_reply.h"
#include "util/utf8.h"

using namespace lumox::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const LyricsReply reply = read_lyrics_reply(body, "Song", "http://lyrics.test/api/get");
    if (!reply.candidate) return 0;
    lumox::fuzz::require(reply.readable, "lines come only from a readable answer");
    lumox::fuzz::require(!reply.candidate->lines.empty(), "a candidate has lines");
    for (const LyricLine& line : reply.candidate->lines) {
        lumox::fuzz::require(std::isfinite(line.time), "a line's time is a finite time");
        lumox::fuzz::require(lumox::valid_utf8(line.text), "a line is UTF-8");
    }
    return 0;
}

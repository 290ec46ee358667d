// Every reader of a server's JSON reply refuses a document nested past
// kMaxOutsideJsonNesting before its parser builds anything, and says so: a
// few megabytes of "[" would otherwise be millions of nested arrays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/google_calendar_api.h"
#include "services/google_token.h"
#include "services/lyrics_reply.h"
#include "services/update_check.h"
#include "util/json_nesting.h"

namespace {
using namespace lumox::services;
using lumox::json_too_deep_text;
using lumox::kMaxOutsideJsonNesting;

struct DepthReader {
    const char* name;
    const char* before;  // a document the reader takes, with an unread member
    const char* after;   // whose value goes between these two
    std::function<std::string(const std::string&)> error;  // empty when taken
};

std::string lyrics_log(const std::string& body) {
    testing::internal::CaptureStdout();
    const LyricsReply reply = read_lyrics_reply(body, "Song", "http://lyrics.test/api/get");
    const std::string log = testing::internal::GetCapturedStdout();
    return reply.readable ? std::string() : log;
}

const DepthReader kDepthReaders[] = {
    {"token reply", R"({"access_token":"a","x":)", "}",
     [](const std::string& t) { return token_response_from_json(t).error; }},
    {"token file", R"({"refresh_token":"r","x":)", "}", [](const std::string& t) { return token_from_json(t).error; }},
    {"calendar list", R"({"items":[],"x":)", "}",
     [](const std::string& t) { return calendar_list_page_from_json(t).error; }},
    {"events", R"({"items":[],"x":)", "}", [](const std::string& t) { return events_page_from_json(t).error; }},
    {"update manifest", R"({"version":"1.0.0","channel":"stable","url":"https://u.test/","x":)", "}",
     [](const std::string& t) { return read_version_manifest(t).error; }},
    {"lyrics", R"({"trackName":"Song","plainLyrics":"la","x":)", "}", lyrics_log},
};

// Brackets opened and closed: the value of a member at the top level.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(OutsideJson, EveryReaderRefusesNestingPastTheLimitAndSaysSo) {
    const std::string too_deep = json_too_deep_text(kMaxOutsideJsonNesting);
    for (const DepthReader& r : kDepthReaders) {
        SCOPED_TRACE(r.name);
        // The top-level object is the first level.
        EXPECT_EQ(r.error(r.before + nested(kMaxOutsideJsonNesting - 1) + r.after), "");
        EXPECT_NE(r.error(r.before + nested(kMaxOutsideJsonNesting) + r.after).find(too_deep), std::string::npos);
        // Megabytes of "[" (under every reply cap): refused as too deep, not
        // as the end of the text the parser would reach after building them.
        EXPECT_NE(r.error(std::string(3 << 20, '[')).find(too_deep), std::string::npos);
        // Brackets inside a text are no nesting.
        EXPECT_EQ(r.error(std::string(r.before) + "\"" + std::string(1000, '[') + "\\\"[\"" + r.after), "");
    }
}

}  // namespace

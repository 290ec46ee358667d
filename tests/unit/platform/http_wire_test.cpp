// The bytes between the program and its HTTP helper: every field crosses,
// and a frame cut short or followed by more reads as nothing.
#include "platform/http_wire.h"

#include <gtest/gtest.h>

#include <string>

namespace lumox::platform {
namespace {
using namespace std::chrono_literals;

// Filled with distinct values, so that a field dropped or swapped on the way shows up when same()
// compares the copy.
HttpTransfer sample_transfer() {
    HttpTransfer t;
    t.method = "POST";
    t.url = "https://example.org/a?b=c";
    t.headers = {"Authorization: Bearer x", "Accept: */*"};
    // The explicit length keeps the zero byte: built from the literal alone, the string would end
    // after "a".
    t.body = std::string("a\0b", 3);
    t.timeout = 1234ms;
    t.max_bytes = 99;
    t.extra_ca_file = "/tmp/ca.pem";
    t.max_redirects = 3;
    t.user_agent = "ua";
    t.any_encoding = true;
    t.resolve = {"example.org:443:1.2.3.4"};
    t.ipv4_only = true;
    t.fail_on_error = true;
    return t;
}

// Compares field by field, so a field added to HttpTransfer must be added here too, or its loss in
// transit goes unnoticed.
bool same(const HttpTransfer& a, const HttpTransfer& b) {
    return a.method == b.method && a.url == b.url && a.headers == b.headers && a.body == b.body &&
           a.timeout == b.timeout && a.max_bytes == b.max_bytes && a.extra_ca_file == b.extra_ca_file &&
           a.max_redirects == b.max_redirects && a.redirect_protocols == b.redirect_protocols &&
           a.user_agent == b.user_agent && a.any_encoding == b.any_encoding && a.resolve == b.resolve &&
           a.ipv4_only == b.ipv4_only && a.no_proxy == b.no_proxy && a.fail_on_error == b.fail_on_error;
}

// Every field crosses; a frame cut anywhere, or with bytes after it, reads as
// nothing rather than as a shorter call or answer.
TEST(HttpWire, EveryFieldCrossesAndACutFrameReadsAsNothing) {
    // The default-made second transfer checks that unset fields cross as well, and that two
    // transfers in one frame stay apart.
    const std::vector<HttpTransfer> transfers{sample_transfer(), HttpTransfer{}};
    const std::string call = encode_call(transfers);
    const auto back = decode_call(call);
    ASSERT_TRUE(back);
    const auto& got = std::get<std::vector<HttpTransfer>>(*back);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(same(got[0], transfers[0]));
    EXPECT_TRUE(same(got[1], transfers[1]));
    EXPECT_EQ(std::get<SplitUrlCall>(*decode_call(encode_call(SplitUrlCall{"http://h:1/"}))).url, "http://h:1/");

    HttpOutcome outcome{1, true, false, 404, std::string("x\0y", 3), ""};
    // An empty optional is an answer in its own right: it must decode to a held answer without
    // parts, not to nothing.
    const std::vector<HttpAnswer> answers{std::vector<HttpOutcome>{outcome, HttpOutcome{0, false, true, 0, "", "cut"}},
                                          std::optional<UrlParts>(UrlParts{"https", "[::1]", "8443"}),
                                          std::optional<UrlParts>(), HttpHelperFailure{"no module"}};
    for (const HttpAnswer& answer : answers) {
        const std::string bytes = encode_answer(answer);
        const auto read = decode_answer(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->index(), answer.index());
        // Encoding the decoded answer again stands in for a field comparison: a field lost in
        // decoding would change the bytes.
        EXPECT_EQ(encode_answer(*read), bytes);
        // Runs from the empty frame to one byte short of the whole.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(decode_answer(std::string_view(bytes).substr(0, cut))) << cut;
        EXPECT_FALSE(decode_answer(bytes + "!"));
    }
    // Some cuts fall after the first of the two transfers; even those must not read as a call with
    // one transfer.
    for (std::size_t cut = 0; cut < call.size(); ++cut) EXPECT_FALSE(decode_call(call.substr(0, cut))) << cut;
    EXPECT_FALSE(decode_answer(call)) << "a call is no answer";
}

}  // namespace
}  // namespace lumox::platform

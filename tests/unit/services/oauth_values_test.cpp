// The encodings and the proof values of the Google sign-in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/google_config.h"
#include "services/oauth_pkce.h"
#include "services/url_encoding.h"

namespace {
using namespace lumox::services;

TEST(UrlEncoding, PercentEncodingKeepsOnlyUnreservedBytes) {
    struct Case {
        std::string in, out;
    };
    // Encoding works on bytes, so the two-byte é becomes %C3%A9. A space becomes %20 and not a
    // plus sign, and a slash is encoded too.
    const Case cases[] = {
        {"a b~c/\xC3\xA9", "a%20b~c%2F%C3%A9"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"+&=?#%", "%2B%26%3D%3F%23%25"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(percent_encode(c.in), c.out) << c.in;
    // Pairs keep the order given. The & inside the token has to be encoded, or the receiver would
    // see the start of another pair.
    EXPECT_EQ(encode_form({{"grant_type", "refresh_token"}, {"refresh_token", "1//a b&c"}}),
              "grant_type=refresh_token&refresh_token=1%2F%2Fa%20b%26c");
}

TEST(UrlEncoding, QueryValuesAreFoundAndDecoded) {
    struct Case {
        const char* query;
        const char* key;
        std::optional<std::string> value;
    };
    // An absent key gives no value, while "error=" gives an empty one. In values %2F becomes a
    // slash and + a space. The result for "ab%" ends in a zero byte, so its expected string needs
    // the explicit length 3; a plain literal would stop at "ab".
    const Case cases[] = {
        {"state=abc&code=4%2F0Ad", "code", "4/0Ad"},
        {"code=a+b", "code", "a b"},
        {"code=100%zz1", "code", "100%1"},      // not hex: a lone % and the two characters dropped
        {"code=ab%", "code", std::string("ab\0", 3)},  // a % at the very end
        {"code=first&code=second", "code", "first"},
        {"error&state=x", "error", std::nullopt},  // a bare key without "=" is not seen
        {"error=&state=x", "error", ""},
        {"Code=x", "code", std::nullopt},          // keys compare exactly
        {"c%6Fde=x", "code", std::nullopt},        // keys are not decoded
        {"", "code", std::nullopt},
        {"code=%FF", "code", "\xEF\xBF\xBD"},      // invalid UTF-8 replaced
    };
    for (const Case& c : cases) EXPECT_EQ(query_param(c.query, c.key), c.value) << c.query;
}

TEST(UrlEncoding, HtmlEscapingCoversMarkup) {
    // The & of an entity must not be escaped again: < has to come out as &lt; and not as &amp;lt;.
    EXPECT_EQ(html_escape("<script>alert('x')</script> & \"y\""),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;y&quot;");
}

TEST(Pkce, RandomValuesUseTheWholeAlphabetAndDiffer) {
    const std::string verifier = random_alphanumeric(kCodeVerifierLength);
    const std::string state = random_alphanumeric(kStateLength);
    EXPECT_EQ(verifier.size(), 64u);
    EXPECT_EQ(state.size(), 32u);
    // Two equal draws of 32 characters are practically impossible, so equality would mean a
    // repeated sequence.
    EXPECT_NE(random_alphanumeric(kStateLength), state);
    std::set<char> seen;
    for (int i = 0; i < 50; ++i)
        for (char c : random_alphanumeric(64)) {
            // The cast is needed because isalnum is undefined for a negative char.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
            seen.insert(c);
        }
    // 26 capitals, 26 small letters and 10 digits make 62, so together with the check above this
    // proves that the whole alphabet is used and nothing else.
    EXPECT_EQ(seen.size(), 62u);  // 3200 draws miss one of 62 characters with odds below 1e-20
}

TEST(Pkce, ChallengeIsBase64UrlOfSha256) {
    struct Case {
        std::string verifier, challenge;
    };
    const Case cases[] = {
        // The example of RFC 7636, appendix B.
        {"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"},
        {"", "47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU"},
    };
    // The hash is taken over the characters of the verifier as they stand, not over decoded bytes.
    // The 32-byte digest becomes 43 characters because the trailing = is left off.
    for (const Case& c : cases) EXPECT_EQ(code_challenge_s256(c.verifier), c.challenge);
}

TEST(Pkce, AuthorizationAddressCarriesEveryValueInOrder) {
    GoogleServiceConfig config;
    config.client_id = "123.apps.example";
    config.auth_base = "http://127.0.0.1:9";
    // The comparison is exact, so order and encoding are both fixed. The redirect address for port
    // 5000 is encoded whole, as it is itself an address inside a query, and the scopes are joined
    // by encoded spaces.
    EXPECT_EQ(authorization_request_address(config, loopback_redirect_address(5000), "ch-_", "St4te"),
              "http://127.0.0.1:9/o/oauth2/v2/auth?client_id=123.apps.example"
              "&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2Foauth2redirect&response_type=code"
              "&scope=openid%20email%20https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcalendar.readonly"
              "&access_type=offline&prompt=consent&code_challenge=ch-_&code_challenge_method=S256&state=St4te");
}

TEST(Pkce, BrowserReplyLengthCountsEscapedUtf8Bytes) {
    const std::string reply = browser_reply("caf\xC3\xA9 <b>");
    // The length must count what is sent: é is two bytes and each angle bracket grows to four,
    // which makes 15 bytes, against 9 for the unescaped text.
    const std::string body = "caf\xC3\xA9 &lt;b&gt;";
    EXPECT_EQ(reply,
              "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

TEST(GoogleConfig, FileValuesReplaceDefaults) {
    struct Case {
        const char* name;
        std::string text;
        std::string client_id, token_endpoint;
        bool problem;
    };
    const GoogleServiceConfig defaults;
    // One bad value does not discard the rest: with client_id 5 the id stays at its default and a
    // problem is reported, yet token_base is still applied. A base ending in a slash must not
    // produce a double slash before "token".
    const Case cases[] = {
        {"empty object", "{}", "", "https://oauth2.googleapis.com/token", false},
        {"client and fake base", R"({"client_id":"id","client_secret":"s","token_base":"http://127.0.0.1:7/"})", "id",
         "http://127.0.0.1:7/token", false},
        {"wrong type", R"({"client_id":5,"token_base":"http://h"})", "", "http://h/token", true},
        {"not json", "client_id=x", "", "https://oauth2.googleapis.com/token", true},
        {"array", "[]", "", "https://oauth2.googleapis.com/token", true},
    };
    for (const Case& c : cases) {
        const GoogleConfigRead read = google_config_from_json(c.text);
        EXPECT_EQ(read.config.client_id, c.client_id) << c.name;
        EXPECT_EQ(read.config.token_endpoint(), c.token_endpoint) << c.name;
        // Only the presence of a problem is checked, so its wording may change freely.
        EXPECT_EQ(!read.problem.empty(), c.problem) << c.name;
        // None of the rows names the calendar base, so it must keep its default even when the text
        // cannot be read.
        EXPECT_EQ(read.config.calendar_base, defaults.calendar_base) << c.name;
    }
}

}  // namespace

// The record reader and the document reader agree on every text: a table of
// hostile files, then a generated set built from the same hostile pieces.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "json_fixtures.h"
#include "readers_agree.h"
#include "settings/reader.h"

namespace lumox::settings {
namespace {

using test::nested;
using test::readers_disagreement;

// Feeds texts to readers_disagreement, which returns an empty string when the record reader and
// the document reader agree and a reason when they do not. Hostile rows are written by hand and
// make one named test each; HostileJson builds random texts from the same kinds of pieces, and
// GeneratedFiles runs 20000 of them through the same check. A text may be well formed or broken:
// the check asks for the same verdict and the same record, not for a particular one.
struct Hostile {
    const char* name;
    std::string text;
};

class HostileFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFile, BothReadersAcceptOrRefuseIt) { EXPECT_EQ(readers_disagreement(GetParam().text), ""); }

// Two sections without the outer braces, so that a row can add its own member after a comma and
// close the object. Both values differ from the defaults (border_radius is 9 by default,
// calendar_url empty), so a reader that dropped them would give a different record.
const std::string kUserPart = R"("appearance":{"border_radius":20.0},"media":{"calendar_url":"http://cal.example/x.ics"})";

// Depth counts the root: nested(126) as a member's value makes 127 levels, the deepest that reads,
// and nested(127) makes 128. In the section row the root, hover and 126 arrays again make 128. The
// row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        Hostile{"lone_trailing_surrogate", "{" + kUserPart + R"(,"zz_extra":"\udc80"})"},
        Hostile{"lone_leading_surrogate", "{" + kUserPart + R"(,"zz_extra":["\ud800"]})"},
        Hostile{"leading_surrogate_then_letter", "{" + kUserPart + R"(,"zz_extra":"\ud800x"})"},
        Hostile{"surrogate_pair", "{" + kUserPart + R"(,"zz_extra":"\ud83d\ude00"})"},
        Hostile{"surrogate_in_unknown_key", "{" + kUserPart + R"(,"\udc80":1})"},
        Hostile{"number_out_of_range", "{" + kUserPart + R"(,"zz_extra":1e400})"},
        Hostile{"negative_number_out_of_range", "{" + kUserPart + R"(,"zz_extra":{"a":-2.5E+309}})"},
        Hostile{"number_that_underflows", "{" + kUserPart + R"(,"zz_extra":1e-400})"},
        Hostile{"long_integer", "{" + kUserPart + R"(,"zz_extra":1)" + std::string(400, '0') + "}"},
        Hostile{"nesting_127", "{" + kUserPart + R"(,"zz_extra":)" + nested(126) + "}"},
        Hostile{"nesting_128", "{" + kUserPart + R"(,"zz_extra":)" + nested(127) + "}"},
        Hostile{"nesting_128_objects", "{" + kUserPart + R"(,"zz_extra":)" + std::string(126, '[') + "{}" +
                                           std::string(126, ']') + "}"},
        Hostile{"nesting_deep_inside_a_section", R"({"hover":{"zz":)" + nested(126) + "}}"},
        Hostile{"nesting_10000", "{\"zz\":" + nested(10000) + "}"},
        Hostile{"repeated_unknown_key", "{" + kUserPart + R"(,"zz":1,"zz":[2]})"},
        Hostile{"repeated_known_key", R"({"hover":{},"hover":{"enabled":false}})"},
        Hostile{"section_as_array", R"({"hover":[false,200]})"},
        Hostile{"section_array_too_long", R"({"hover":[false,1,2,3]})"},
        Hostile{"wrong_type", R"({"hover":{"open_delay":"x"}})"},
        Hostile{"raw_invalid_utf8", "{\"zz\":\"\xFF\xFE\"}"},
        Hostile{"control_character", "{\"zz\":\"\x01\"}"},
        Hostile{"trailing_comma_in_unknown", R"({"zz":[1,]})"},
        Hostile{"byte_order_mark", "\xEF\xBB\xBF{}"},
        Hostile{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Random texts made of the pieces that have broken readers before: known and
// unknown keys, numbers at and beyond the edges, escapes of every kind, deep
// nesting near the limit, and a share of texts with one byte damaged.
class HostileJson {
public:
    explicit HostileJson(unsigned seed) : rng_(seed) {
        for (auto keys : {record_keys<LumoxSettings>(), record_keys<HoverSettings>(), record_keys<AppearanceSettings>(),
                          record_keys<MediaSettings>(), record_keys<WidgetSettings>(), record_keys<ClockInstanceSettings>()})
            for (std::string_view key : keys) keys_.emplace_back(key);
        for (const char* key : {"zz", "zz_extra", "Enabled", "\\u00e9", "\\udc80", "a\\nb"}) keys_.emplace_back(key);
    }

    std::string text() {
        std::string t = object(0);
        if (chance(10)) damage(t);
        return t;
    }

private:
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        // An empty vector must not come here: size() - 1 would wrap round to the largest index.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }

    std::string leaf() {
        static const std::vector<std::string> leaves = {
            "0", "150", "-1", "4294967296", "18446744073709551616", "-0", "1.5", "20.0", "1e2", "1E-3",
            "1e400", "-1e400", "1e-400", "1.7976931348623157e308", "1.8e308", "true", "false", "null",
            R"("a")", R"("")", R"("\udc80")", R"("\ud800")", R"("\ud800\udc00")", R"("\ud83d\ude00")",
            R"("\u00e9")", R"("\ud800\u0041")", R"("\"\\\/\b\f\n\r\t")", "\"\xC3\xA9\"", "\"\xFF\""};
        return pick(leaves);
    }

    std::string value(int depth) {
        // Bounds the recursion: containers pass depth + 1 down, so the members of an object at
        // depth 5 are leaves.
        if (depth > 4 || chance(50)) return leaf();
        if (chance(3)) {
            // A chain around the limit (the root and its members count too).
            const int n = std::uniform_int_distribution<int>(120, 130)(rng_);
            return chance(50) ? nested(n) : std::string(static_cast<std::size_t>(n - 1), '[') + "{}" +
                                                std::string(static_cast<std::size_t>(n - 1), ']');
        }
        return chance(50) ? object(depth + 1) : array(depth + 1);
    }

    std::string object(int depth) {
        std::string out = "{";
        const int n = std::uniform_int_distribution<int>(0, 4)(rng_);
        for (int k = 0; k < n; ++k) {
            if (k) out += ',';
            // Keys are drawn with no check for repeats, so one object may hold a key twice, the
            // case in which readers_disagreement allows the two readers to differ.
            out += '"' + pick(keys_) + "\":" + value(depth);
        }
        return out + "}";
    }

    std::string array(int depth) {
        std::string out = "[";
        const int n = std::uniform_int_distribution<int>(0, 4)(rng_);
        for (int k = 0; k < n; ++k) {
            if (k) out += ',';
            out += value(depth);
        }
        return out + "]";
    }

    void damage(std::string& t) {
        static const std::string bytes = "[]{}\",:\\e1-. u";
        // The text is never empty here, since object() gives at least {}, so size() - 1 is a valid
        // index. Position 0 in the last case below cuts the text to nothing.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, t.size() - 1)(rng_);
        switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
        case 0: t.erase(at, 1); break;
        case 1: t.insert(at, 1, bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng_)]); break;
        default: t.resize(at); break;
        }
    }

    std::mt19937 rng_;
    std::vector<std::string> keys_;
};

TEST(GeneratedFiles, BothReadersAcceptOrRefuseEach) {
    // The fixed seed gives the same texts on each run of one build; the standard leaves the
    // algorithm of the distributions open, so another standard library may give other texts.
    HostileJson gen(20261216);
    int accepted = 0, refused = 0, failures = 0;
    for (int k = 0; k < 20000; ++k) {
        const std::string t = gen.text();
        const std::string why = readers_disagreement(t);
        // Only the first five failures are printed, with the text cut to 400 characters, but
        // ++failures counts them all for the check below.
        if (!why.empty() && ++failures <= 5) ADD_FAILURE() << why << "\n  text: " << t.substr(0, 400);
        (settings_from_text(t) ? accepted : refused)++;
    }
    EXPECT_EQ(failures, 0);
    // The set stays meaningful: both outcomes are well represented.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace lumox::settings

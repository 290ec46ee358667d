// The reading rules of the settings text: what reads, and for what does not,
// the exact description, line and column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json_fixtures.h"
#include "settings/json_print.h"
#include "settings/reader.h"

namespace lumox::settings {
namespace {

using test::nested;

// Pins down what settings texts and documents read as, and the words of each refusal. Tables of
// named rows drive three parameterised tests: settings_from_text is checked for description, line
// and column, parse_document for description or pretty form, and settings_from_json for the
// description of documents that parse but do not fit the record. Plain tests then compare records
// and member values, and the last two fix how numbers, strings and empty containers are written.
// Messages are compared as exact strings, so a change of wording in a reader has to be made here
// too.
struct TextCase {
    const char* name;
    std::string text;
    const char* error;  // nullptr: reads
    std::size_t line = 0;
    // The number of characters of the line taken when the reader stopped: 0 for an empty text, 28
    // when it stops on the final 0 of 150.0 in u32_written_with_fraction.
    std::size_t column = 0;
};

class SettingsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SettingsText, ReadsOrFailsAtThePosition) {
    const TextCase& c = GetParam();
    ReadResult<LumoxSettings> r = settings_from_text(c.text);
    // A row that reads is only checked for success; its values are the business of
    // SettingsTextValues.
    if (!c.error) {
        ASSERT_TRUE(r) << r.error.description << " at " << r.error.line << ":" << r.error.column;
        return;
    }
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.description, c.error);
    EXPECT_EQ(r.error.line, c.line);
    EXPECT_EQ(r.error.column, c.column);
}

// The depth limit is 127 levels, the root included. In unknown_key_too_deep 5 characters come
// before the arrays and the root is level 1, so the 127th bracket opens level 128 at column 5 +
// 127 = 132. In known_records_count_their_depth four levels and 31 characters come first, so the
// 124th bracket fails at column 155. The integer rows sit one step past the range: 4294967296 is
// 2^32, -2147483649 is one below the smallest i32, and 18446744073709551616 is 2^64, which is
// reported as floating point.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsText,
    ::testing::Values(
        TextCase{"empty_object", "{}", nullptr},
        TextCase{"empty_array", "[]", nullptr},
        TextCase{"line_ends_after_root", "{}\n\r\n\t ", nullptr},
        TextCase{"unknown_key_twice", R"({"x":1,"x":{"a":[1,2]}})", nullptr},
        TextCase{"unknown_key_depth_127", "{\"x\":" + nested(126) + "}", nullptr},
        // An unknown member is held to what the document that writes edit
        // can hold: were it read over, the first write would lose the file.
        TextCase{"unknown_key_too_deep", "{\"x\":" + nested(300) + "}", "recursion limit exceeded", 1, 132},
        TextCase{"unknown_object_too_deep", "{\"x\":" + std::string(126, '[') + "{}" + std::string(126, ']') + "}",
                 "recursion limit exceeded", 1, 132},
        TextCase{"known_records_count_their_depth", "{\"widgets\":{\"instances\":[{\"zz\":" + nested(124) + "}]}}",
                 "recursion limit exceeded", 1, 155},
        TextCase{"unknown_huge_number", R"({"x":1e400})", "number out of range", 1, 10},
        TextCase{"unknown_huge_negative_number", R"({"x":[-1.5e400]})", "number out of range", 1, 14},
        TextCase{"unknown_tiny_number", R"({"x":1e-400})", nullptr},
        TextCase{"unknown_lone_surrogate", R"({"x":"\udc00"})", "lone leading surrogate in hex escape", 1, 12},
        TextCase{"unknown_key_lone_surrogate", R"({"x":{"\ud800":1}})", "unexpected end of hex escape", 1, 14},
        TextCase{"key_case_counts", R"({"hover":{"Enabled":false}})", nullptr},
        TextCase{"empty_text", "", "EOF while parsing a value", 1, 0},
        TextCase{"white_space_only", "  \n  ", "EOF while parsing a value", 2, 2},
        TextCase{"byte_order_mark", "\xEF\xBB\xBF{}", "expected value", 1, 1},
        TextCase{"letter_after_root", "{} x", "trailing characters", 1, 4},
        TextCase{"second_root", "{}{}", "trailing characters", 1, 3},
        TextCase{"comment", "// c\n{}", "expected value", 1, 1},
        TextCase{"missing_colon", R"({"hover" 1})", "expected `:`", 1, 10},
        TextCase{"missing_comma", R"({"a":1 "b":2})", "expected `,` or `}`", 1, 8},
        TextCase{"number_key", R"({1:2})", "key must be a string", 1, 2},
        TextCase{"eof_after_colon", R"({"a":)", "EOF while parsing a value", 1, 5},
        TextCase{"eof_in_object", R"({"hover":{)", "EOF while parsing an object", 1, 10},
        TextCase{"eof_in_string", R"({"a":"x)", "EOF while parsing a string", 1, 7},
        TextCase{"invalid_escape", R"({"a":"\q"})", "invalid escape", 1, 8},
        TextCase{"control_in_skipped_string", "{\"a\":\"\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string", 1, 6},
        TextCase{"control_in_read_string", "{\"shortcuts\":{\"tab_home\":\"\t\"}}", "control character (\\u0000-\\u001F) found while parsing a string", 1, 27},
        TextCase{"leading_zero", R"({"hover":{"open_delay":01}})", "invalid number", 1, 25},
        TextCase{"minus_alone", R"({"hover":{"open_delay":-}})", "invalid number", 1, 25},
        TextCase{"point_without_digit", R"({"cal":{"width":1.}})", "invalid number", 1, 19},
        TextCase{"exponent_without_digit", R"({"cal":{"width":1e}})", "invalid number", 1, 19},
        TextCase{"number_out_of_range", R"({"cal":{"width":1e400}})", "number out of range", 1, 21},
        TextCase{"bad_keyword", R"({"a":tru})", "expected ident", 1, 9},
        TextCase{"trailing_comma_in_record", R"({"hover":{"enabled":true,}})", "trailing comma", 1, 26},
        TextCase{"trailing_comma_in_root_array", R"([{},])", "trailing comma", 1, 5},
        TextCase{"trailing_comma_in_skipped_array", R"({"a":[1,]})", "expected value", 1, 9},
        TextCase{"trailing_comma_in_skipped_object", R"({"a":{"b":1,}})", "key must be a string", 1, 13},
        TextCase{"lone_surrogate_in_read_string", R"({"shortcuts":{"tab_home":"\udc00"}})", "lone leading surrogate in hex escape", 1, 32},
        TextCase{"unpaired_surrogate_in_read_string", R"({"shortcuts":{"tab_home":"\ud800x"}})", "unexpected end of hex escape", 1, 33},
        TextCase{"u32_written_with_fraction", R"({"hover":{"open_delay":150.0}})", "invalid type: floating point `150.0`, expected u32", 1, 28},
        TextCase{"u32_written_with_exponent", R"({"hover":{"open_delay":1e2}})", "invalid type: floating point `100.0`, expected u32", 1, 26},
        TextCase{"u32_negative", R"({"hover":{"open_delay":-1}})", "invalid value: integer `-1`, expected u32", 1, 25},
        TextCase{"u32_too_large", R"({"lumox_alert":{"duration":4294967296}})", "invalid value: integer `4294967296`, expected u32", 1, 37},
        TextCase{"u32_minus_zero", R"({"drop":{"keep_max":-0}})", "invalid type: floating point `-0.0`, expected u32", 1, 22},
        TextCase{"u32_beyond_64_bits", R"({"drop":{"keep_max":18446744073709551616}})", "invalid type: floating point `18446744073709552000.0`, expected u32", 1, 40},
        TextCase{"i32_too_small", R"({"widgets":{"instances":[{"x":-2147483649}]}})", "invalid value: integer `-2147483649`, expected i32", 1, 41},
        TextCase{"u32_as_string", R"({"hover":{"open_delay":"x"}})", "invalid type: string \"x\", expected u32", 1, 26},
        TextCase{"u32_as_array", R"({"hover":{"open_delay":[]}})", "invalid type: sequence, expected u32", 1, 23},
        TextCase{"bool_as_number", R"({"clock":{"mode_24h":1}})", "invalid type: integer `1`, expected a boolean", 1, 22},
        TextCase{"bool_as_null", R"({"hover":{"enabled":null}})", "invalid type: null, expected a boolean", 1, 24},
        TextCase{"text_as_number", R"({"shortcuts":{"tab_home":5}})", "invalid type: integer `5`, expected a string", 1, 26},
        TextCase{"list_as_string", R"({"media":{"google_calendar_ids":"a"}})", "invalid type: string \"a\", expected a sequence", 1, 35},
        TextCase{"list_element_number", R"({"media":{"google_calendar_ids":["a",2]}})", "invalid type: integer `2`, expected a string", 1, 38},
        TextCase{"section_null", R"({"hover":null})", "invalid type: null, expected struct HoverSettings", 1, 13},
        TextCase{"section_number", R"({"hover":5})", "invalid type: integer `5`, expected struct HoverSettings", 1, 10},
        TextCase{"root_string", R"("x")", "invalid type: string \"x\", expected struct LumoxSettings", 1, 3},
        TextCase{"section_array_too_long", R"({"hover":[false,1,2,3]})", "trailing characters", 1, 21},
        TextCase{"duplicate_section", R"({"hover":{},"hover":{"enabled":false}})", "duplicate field `hover`", 1, 19},
        TextCase{"duplicate_member", R"({"hover":{"enabled":true, "enabled" :false}})", "duplicate field `enabled`", 1, 36},
        TextCase{"escaped_string_in_error", R"({"hover":{"open_delay":"a\"b\n"}})", "invalid type: string \"a\\\"b\\n\", expected u32", 1, 31},
        TextCase{"error_on_third_line",
                 "{\n  \"hover\": {\n    \"open_delay\": \"x\"\n  }\n}",
                 "invalid type: string \"x\", expected u32", 3, 21},
        TextCase{"element_of_wrong_type", R"({"widgets":{"clock_instances":[{"pos_x":"x"}]}})",
                 "invalid type: string \"x\", expected f64", 1, 43}),
    [](const auto& info) { return std::string(info.param.name); });

// What reads from text gives the values the rules say.
TEST(SettingsTextValues, MembersTakeTheirValuesAndDefaults) {
    // The array form of advanced fills members by position, so its one element goes to
    // reserve_top_area. The escapes cover a two-byte character, a surrogate pair that joins into
    // one four-byte character, and an escaped slash. The hover inside zz belongs to an unknown
    // member and must not touch the real section.
    auto r = settings_from_text(R"({"hover":{"open_delay":150},"cal":{"width":1000},"advanced":[true],)"
                                R"("shortcuts":{"toggle_lumox":"\u00e9\ud83d\ude00\/"},"zz":{"hover":[]}})");
    ASSERT_TRUE(r) << r.error.description;
    // Starts from the defaults, so the comparison of whole records also proves that members absent
    // from the text keep theirs.
    LumoxSettings expected;
    expected.hover.open_delay = 150;
    expected.cal.width = 1000.0f;
    expected.advanced.reserve_top_area = true;
    expected.shortcuts.toggle_lumox = "\xC3\xA9\xF0\x9F\x98\x80/";
    EXPECT_EQ(*r.value, expected);
}

TEST(SettingsTextValues, FloatMembersAcceptEveryNumberKind) {
    struct Case {
        const char* number;
        double expected;
    };
    // 1e-400 is too small for a double and reads as 0, while 1e400 in the table above is refused.
    // 18446744073709551616 is 2^64, past any 64-bit integer but exact as a double, so a float
    // member takes it where a u32 member refuses it. The 12 shows that a whole number needs no
    // decimal point.
    for (Case c : {Case{"12", 12.0}, Case{"-3", -3.0}, Case{"0.5", 0.5}, Case{"1E2", 100.0}, Case{"2.5e-3", 0.0025},
                   Case{"1e-400", 0.0}, Case{"18446744073709551616", 18446744073709551616.0}}) {
        auto r = settings_from_text(std::string(R"({"media":{"eq_complexity":)") + c.number + "}}");
        ASSERT_TRUE(r) << c.number << ": " << r.error.description;
        EXPECT_EQ(r.value->media.eq_complexity, c.expected) << c.number;
    }
    // A 32-bit member takes the nearest float.
    auto r = settings_from_text(R"({"widgets":{"opacity":0.1}})");
    ASSERT_TRUE(r);
    // The f matters: 0.1 as a double is not equal to the nearest float, which widens to about
    // 0.1000000015.
    EXPECT_EQ(r.value->widgets.opacity, 0.1f);
}

// The document (the cache that writes edit) is read with the same syntax,
// but keeps the last of repeated keys and limits nesting to 127.
struct DocumentCase {
    const char* name;
    std::string text;
    const char* error;  // nullptr: parses
    // Left empty, the written form is not checked; depth_127 uses this and asks only that the text
    // parses.
    std::string pretty = {};
};

class DocumentText : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentText, ParsesLikeTheReader) {
    const DocumentCase& c = GetParam();
    ReadError error;
    auto doc = parse_document(c.text, &error);
    if (!c.error) {
        ASSERT_TRUE(doc) << error.description;
        if (!c.pretty.empty()) {
            EXPECT_EQ(pretty_json(*doc), c.pretty);
        }
    } else {
        ASSERT_FALSE(doc);
        EXPECT_EQ(error.description, c.error);
    }
}

// Byte order puts B (0x42) before a (0x61), and é last because its first byte is 0xC3. In
// number_kinds 1e2 stays a float and is written 100.0, -0 keeps its sign as -0.0, and
// 18446744073709551615, the largest unsigned 64-bit integer, keeps its digits. Here nested(127) is
// the whole text, so it makes 127 levels with no root around it. The trailing comma in an array is
// named as such, where the text reader reports expected value for the same text.
INSTANTIATE_TEST_SUITE_P(
    Rules, DocumentText,
    ::testing::Values(
        DocumentCase{"repeated_key_keeps_last", R"({"hover":{},"hover":{"enabled":false}})", nullptr,
                     "{\n  \"hover\": {\n    \"enabled\": false\n  }\n}"},
        DocumentCase{"keys_in_byte_order", R"({"b":1,"B":2,"a":3,"é":4})", nullptr,
                     "{\n  \"B\": 2,\n  \"a\": 3,\n  \"b\": 1,\n  \"é\": 4\n}"},
        DocumentCase{"number_kinds", R"([7,-7,1.50,1e2,-0,18446744073709551615,18446744073709551616])", nullptr,
                     "[\n  7,\n  -7,\n  1.5,\n  100.0,\n  -0.0,\n  18446744073709551615,\n  18446744073709551616\n]"},
        DocumentCase{"depth_127", nested(127), nullptr},
        DocumentCase{"depth_128", nested(128), "recursion limit exceeded"},
        DocumentCase{"huge_number", R"({"x":1e400})", "number out of range"},
        DocumentCase{"lone_surrogate", R"({"x":"\udc00"})", "lone leading surrogate in hex escape"},
        DocumentCase{"trailing_comma", R"({"a":[1,]})", "trailing comma"},
        DocumentCase{"byte_order_mark", "\xEF\xBB\xBF{}", "expected value"},
        DocumentCase{"empty", "", "EOF while parsing a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// From a document the same members read; the differences are the messages'
// lack of position and the wrong-length error of arrays.
struct JsonCase {
    const char* name;
    const char* json;
    // Never nullptr in this table: each row parses as a document and must then fail as a record.
    const char* error;
};

class SettingsJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(SettingsJson, FailsWithTheDescription) {
    const JsonCase& c = GetParam();
    auto doc = parse_document(c.json);
    ASSERT_TRUE(doc);
    auto r = settings_from_json(*doc);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.description, c.error);
    EXPECT_EQ(r.error.line, 0u);
}

// Four elements for the three members of HoverSettings give the length 4 in array_too_long. The
// last row shows that the document's key order decides which error comes out: open_delay is
// written first, but close_delay sorts before it, so the message names "b" and not "a".
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsJson,
    ::testing::Values(
        JsonCase{"array_too_long", R"({"hover":[false,1,2,3]})", "invalid length 4, expected fewer elements in array"},
        JsonCase{"root_null", "null", "invalid type: null, expected struct LumoxSettings"},
        JsonCase{"u32_float", R"({"hover":{"open_delay":150.0}})", "invalid type: floating point `150.0`, expected u32"},
        JsonCase{"u32_negative", R"({"hover":{"open_delay":-1}})", "invalid value: integer `-1`, expected u32"},
        JsonCase{"i32_float", R"({"widgets":{"instances":[{"x":44.5}]}})", "invalid type: floating point `44.5`, expected i32"},
        JsonCase{"section_map_for_list", R"({"media":{"google_calendar_ids":{}}})", "invalid type: map, expected a sequence"},
        JsonCase{"bool_string", R"({"tabs":{"home":"yes"}})", "invalid type: string \"yes\", expected a boolean"},
        JsonCase{"first_key_in_byte_order_fails_first", R"({"hover":{"open_delay":"a","close_delay":"b"}})",
                 "invalid type: string \"b\", expected u32"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsJsonValues, BothReadersAgree) {
    // Mixes the forms: appearance by position with only its first two members, clock_instances
    // with a record given as an array inside an array, instances by key with one member, and whole
    // numbers for float members. The unknown zz holds a null and nested values that both readers
    // have to pass over.
    const char* text = R"({"appearance":[200,40],"media":{"google_calendar_ids":["a","b"],"eq_complexity":12},)"
                       R"("widgets":{"clock_count":3,"instances":[{"id":"w"}],"clock_instances":[[false]]},"zz":[1,{"a":null}]})";
    auto from_text = settings_from_text(text);
    auto doc = parse_document(text);
    ASSERT_TRUE(from_text && doc);
    auto from_json = settings_from_json(*doc);
    ASSERT_TRUE(from_json);
    EXPECT_EQ(*from_text.value, *from_json.value);
    EXPECT_EQ(from_json.value->appearance.idle_height, 40.0f);
    EXPECT_EQ(from_json.value->widgets.clock_count, 3.0);
    ASSERT_EQ(from_json.value->widgets.clock_instances.size(), 1u);
    EXPECT_FALSE(from_json.value->widgets.clock_instances[0].show_cpu);
    // The text gives only an id, so the title comes from the default of a widget instance.
    EXPECT_EQ(from_json.value->widgets.instances[0].title, "Widget");
}

// Numbers as writes put them into the document and as the file shows them.
TEST(NumberWriting, NumberRuleAndShortestFloats) {
    struct Case {
        double value;
        const char* written;
    };
    // number_value turns a whole double into an integer when it fits a signed 64-bit one: 1e16 is
    // written with all its digits, while 1e19 is too large and stays a float. The limits are not
    // symmetric: 9223372036854775807.0 rounds up to 2^63, which no longer fits, but -2^63 does.
    // Negative zero loses its sign, and infinity and NaN, which JSON cannot hold, become null.
    for (Case c : {Case{150, "150"}, Case{0.85, "0.85"}, Case{-3, "-3"}, Case{-0.0, "0"}, Case{1.5, "1.5"},
                   Case{1e16, "10000000000000000"}, Case{1e19, "1e19"}, Case{0.1 + 0.2, "0.30000000000000004"},
                   Case{1e-7, "1e-7"}, Case{0.00001, "0.00001"}, Case{123456.789, "123456.789"},
                   Case{9223372036854775807.0, "9.223372036854776e18"}, Case{-9223372036854775808.0, "-9223372036854775808"},
                   Case{std::numeric_limits<double>::infinity(), "null"}, Case{std::nan(""), "null"}}) {
        EXPECT_EQ(pretty_json(number_value(c.value)), c.written) << c.value;
    }
    struct FloatCase {
        double value;
        const char* written;
    };
    // Here the double goes into the document directly, so it stays a float: 1.0 keeps its .0 where
    // number_value would write 1. 1e15 is still written in plain digits, 1e16 with an exponent.
    // 0.85000002384185791015625 is the float 0.85 widened to a double, written with just enough
    // digits to read back as the same double.
    for (FloatCase c : {FloatCase{1.0, "1.0"}, FloatCase{100.0, "100.0"}, FloatCase{1e15, "1000000000000000.0"},
                        FloatCase{1e16, "1e16"}, FloatCase{1.5e300, "1.5e300"}, FloatCase{5e-324, "5e-324"},
                        FloatCase{0.85000002384185791015625, "0.8500000238418579"}, FloatCase{-2.5, "-2.5"}}) {
        EXPECT_EQ(pretty_json(Document(c.value)), c.written) << c.value;
    }
}

TEST(PrettyForm, LayoutAndEscapes) {
    Document doc = Document::object();
    // Members are added as b, a, c but come out as a, b, c, so the order of insertion does not
    // reach the file.
    doc["b"] = Document::array({1, Document::object(), Document::array()});
    doc["a"] = std::string("q\"b\\s\b\f\n\r\t\x01\x1f\x7f é");
    doc["c"] = Document::object();
    doc["c"]["n"] = nullptr;
    doc["c"]["t"] = true;
    EXPECT_EQ(pretty_json(doc),
              "{\n"
              "  \"a\": \"q\\\"b\\\\s\\b\\f\\n\\r\\t\\u0001\\u001f\x7f é\",\n"
              "  \"b\": [\n"
              "    1,\n"
              "    {},\n"
              "    []\n"
              "  ],\n"
              "  \"c\": {\n"
              "    \"n\": null,\n"
              "    \"t\": true\n"
              "  }\n"
              "}");
    EXPECT_EQ(pretty_json(Document::object()), "{}");
    // A text that is not UTF-8 is written as UTF-8 all the same.
    EXPECT_EQ(pretty_json(Document(std::string("a\xFFz\xC3"))), "\"a\xEF\xBF\xBDz\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace lumox::settings

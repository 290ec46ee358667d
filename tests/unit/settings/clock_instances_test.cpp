// Clock widget instances: the synthesised instance, and the one-field edit
// of one element.
#include <gtest/gtest.h>

#include "settings/clock_instances.h"
#include "settings/json_print.h"
#include "settings/store.h"
#include "json_fixtures.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

using test::json;
using test::SettingsEnv;

// The twelve keys with their default values. The expected documents below are copies of this with
// single fields changed.
const char* kTemplate =
    R"({"show_cpu":true,"show_ram":true,"show_battery":true,"show_percentage":true,"cpu_color":"#FFFFFF",
        "ram_color":"#AF52DE","battery_color":"#34C759","border_radius":24.0,"opacity":0.85,"size":"M",
        "pos_x":0.0,"pos_y":0.0})";

// The instance is put together from the members of the widget section, so this also fixes the
// defaults of those members.
TEST(ClockInstance, DefaultSectionSynthesisesTheTemplate) {
    ClockInstanceSettings c = clock_instance_or_default(WidgetSettings{}, 0);
    EXPECT_TRUE(c.show_cpu && c.show_ram && c.show_battery && c.show_percentage);
    EXPECT_EQ(c.cpu_color, "#FFFFFF");
    EXPECT_EQ(c.ram_color, "#AF52DE");
    EXPECT_EQ(c.battery_color, "#34C759");
    EXPECT_EQ(c.border_radius, 24.0);
    // This is 0.85f widened to double: the section's opacity passes through a float here. A
    // default ClockInstanceSettings holds the plain double 0.85, as the comparison with kTemplate
    // below shows, so the two are not equal in this field.
    EXPECT_EQ(c.opacity, 0.85000002384185791015625);
    EXPECT_EQ(c.size, "M");
    EXPECT_EQ(c.pos_x, 0.0);
    EXPECT_EQ(c.pos_y, 0.0);
}

// An index inside the list gives that element; one past its end gives an instance built from the
// section, where stats_cpu_color becomes cpu_color. Its size is "M", so nothing is taken over from
// the "XL" element before it.
TEST(ClockInstance, ListElementsThenTheSectionTemplate) {
    WidgetSettings w;
    w.stats_cpu_color = "#123456";
    w.stats_show_ram = false;
    w.opacity = 0.5f;
    w.clock_instances.resize(2);
    w.clock_instances[1].size = "XL";
    EXPECT_EQ(clock_instance_or_default(w, 1).size, "XL");
    ClockInstanceSettings beyond = clock_instance_or_default(w, 2);
    EXPECT_EQ(beyond.cpu_color, "#123456");
    EXPECT_FALSE(beyond.show_ram);
    // 0.5 is exact in a float as well as in a double, so no rounding shows here.
    EXPECT_EQ(beyond.opacity, 0.5);
    EXPECT_EQ(beyond.size, "M");
    // Asking for a missing element must not add it to the list.
    EXPECT_EQ(w.clock_instances.size(), 2u);
}

TEST(ClockInstance, WrittenWithAllKeysAndReadBack) {
    Document written = clock_instance_to_json(ClockInstanceSettings{});
    EXPECT_EQ(written, json(kTemplate));
    EXPECT_EQ(written.size(), 12u);
    auto back = clock_instance_from_json(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back.value, ClockInstanceSettings{});
    ClockInstanceSettings odd;
    // 0.1 + 0.2 is 0.30000000000000004, so the equality below holds only if the printer writes
    // enough digits to get the same double back.
    odd.pos_x = 0.1 + 0.2;
    odd.border_radius = 1e300;
    auto again = clock_instance_from_json(*parse_document(pretty_json(clock_instance_to_json(odd))));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again.value, odd);
    auto bad = clock_instance_from_json(Document("x"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error.description, "invalid type: string \"x\", expected struct ClockInstanceSettings");
    // An object without keys is accepted and filled with defaults, unlike the string above.
    auto empty = clock_instance_from_json(Document::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty.value, ClockInstanceSettings{});
}

// The keys that are absent take their defaults, and the full record is written back.
TEST(WidgetInstance, OnlyAnIdTakesTheDefaults) {
    auto r = record_from_json<WidgetInstanceSettings>(json(R"({"id":"notes"})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(record_to_json(*r.value),
              json(R"({"id":"notes","title":"Widget","type":"widget","visible":true,"x":44,"y":86,"width":260,
                       "height":160,"opacity":96,"locked":false})"));
    // 44.0 is refused although it is a whole number: the kind of the JSON number counts, not its
    // value. The input has no id either, yet the error is about x.
    auto bad = record_from_json<WidgetInstanceSettings>(json(R"({"x":44.0})"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error.description, "invalid type: floating point `44.0`, expected i32");
}

// One edit of one element, with document and result as JSON text.
struct EditCase {
    const char* name;
    const char* before;  // the document
    std::size_t index;
    std::string after;  // what widgets.clock_instances becomes
    const char* widgets_keys = nullptr;  // when set: the widgets object's keys, joined by ","
};

// The edit shared by the tests below. It touches size alone, so any other difference in the result
// comes from the code that fills or rewrites the element.
std::function<void(ClockInstanceSettings&)> set_size_l() {
    return [](ClockInstanceSettings& c) { c.size = "L"; };
}

class EditClock : public ::testing::TestWithParam<EditCase> {};

// Compares the complete list, so elements that should have stayed as they were are checked along
// with the edited one.
TEST_P(EditClock, ChangesOneElement) {
    const EditCase& c = GetParam();
    Document doc = json(c.before);
    edit_clock_instance(doc, c.index, set_size_l());
    Document expected = json(c.after.c_str());
    EXPECT_EQ(doc["widgets"]["clock_instances"], expected);
    // Left out where the row does not say which keys the section should have.
    if (c.widgets_keys) {
        std::string keys;
        for (auto it = doc["widgets"].begin(); it != doc["widgets"].end(); ++it) keys += (keys.empty() ? "" : ",") + it.key();
        EXPECT_EQ(keys, c.widgets_keys);
    }
}

// Returns text rather than a document, so that the lists below can be put together by joining
// strings.
std::string templ(const char* size) {
    Document t = json(kTemplate);
    t["size"] = size;
    return t.dump();
}

// Test data built once, kept alive for the parameter table.
const std::string kFilled = "[" + templ("M") + "," + templ("M") + "," + templ("L") + "]";
// The unreadable element 1 starts from the fixed defaults, not from the section: the row sets
// stats_cpu_color to "#999999", yet cpu_color stays "#FFFFFF" here. Element 0, the number 1, is
// left alone.
const std::string kStringElement = [] {
    Document t = json(kTemplate);
    t["size"] = "L";
    return "[1," + t.dump() + "]";
}();
// The edited element keeps its "#ABCDEF" and gains the keys it lacked. Its neighbours stay exactly
// as written, with the unknown key "font" and the bare string "third".
const std::string kKept = [] {
    Document edited = json(kTemplate);
    edited["cpu_color"] = "#ABCDEF";
    edited["size"] = "L";
    return std::string(R"([{"font":"mono","size":"S"},)") + edited.dump() + R"(,"third"])";
}();
// Index 1 with no list creates elements 0 and 1, both from the section's members. The row's
// stats_show_ram is the string "no", which does not read as a boolean, so show_ram keeps the
// template's true. Only the last element gets the edit.
const std::string kFromSection = [] {
    Document t = json(kTemplate);
    t["cpu_color"] = "#222222";
    t["show_cpu"] = false;
    t["border_radius"] = 5;
    t["opacity"] = 0.3;
    Document last = t;
    last["size"] = "L";
    return "[" + t.dump() + "," + last.dump() + "]";
}();

// In the last two rows a section or root that is an array is replaced by an object, and the old
// entries are dropped. The row names become parts of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditClock,
    ::testing::Values(
        EditCase{"short_list_filled_with_templates", R"({"widgets":{"enabled":true}})", 2, kFilled},
        EditCase{"element_that_does_not_read_starts_from_defaults",
                 R"({"widgets":{"clock_instances":[1,"bad"],"stats_cpu_color":"#999999"}})", 1, kStringElement},
        EditCase{"one_field_changes_others_kept",
                 R"({"widgets":{"clock_instances":[{"font":"mono","size":"S"},{"cpu_color":"#ABCDEF"},"third"]}})", 1,
                 kKept},
        EditCase{"template_from_the_section_members",
                 R"({"widgets":{"stats_cpu_color":"#222222","stats_show_cpu":false,"stats_show_ram":"no",
                     "stats_border_radius":5,"opacity":0.3}})",
                 1, kFromSection},
        EditCase{"array_section_replaced_by_an_object", R"({"widgets":[true,true]})", 0,
                 "[" + templ("L") + "]", "clock_instances"},
        EditCase{"root_not_an_object", R"([1,2])", 0, "[" + templ("L") + "]", "clock_instances"}),
    [](const auto& info) { return std::string(info.param.name); });

class PatchClock : public SettingsEnv {};

TEST_F(PatchClock, WritesTheFileAndTheCaches) {
    write_settings(R"({"widgets":{"clock_count":2,"clock_instances":[{"size":"S"}]}})");
    ::testing::internal::CaptureStdout();
    load_settings();
    // The list has one element, so slot 1 is added by this call.
    patch_clock_instance_field(1, [](ClockInstanceSettings& c) {
        c.pos_x = 120.5;
        c.pos_y = 30;
    });
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[SETTINGS-LOG] patch_settings_json completed in "), std::string::npos);
    LumoxSettings s = load_settings();
    ASSERT_EQ(s.widgets.clock_instances.size(), 2u);
    EXPECT_EQ(s.widgets.clock_instances[0].size, "S");
    EXPECT_EQ(s.widgets.clock_instances[1].pos_x, 120.5);
    EXPECT_EQ(s.widgets.clock_instances[1].pos_y, 30.0);
    auto doc = parse_document(read_settings());
    ASSERT_TRUE(doc);
    // The element that was not edited is still the short object in the file: it is not filled up
    // with defaults on the way.
    EXPECT_EQ((*doc)["widgets"]["clock_instances"][0], json(R"({"size":"S"})"));
    EXPECT_EQ((*doc)["widgets"]["clock_instances"][1]["pos_x"], 120.5);
}

// Slots 0 to 4 exist. The second call passes the largest std::size_t, for which index + 1 would
// wrap round to 0. Nothing is logged and the file keeps its text to the byte, so neither call may
// reach the writer.
TEST_F(PatchClock, SlotOutsideTheFiveIsIgnored) {
    write_settings(R"({"widgets":{}})");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    load_settings();
    patch_clock_instance_field(5, set_size_l());
    patch_clock_instance_field(static_cast<std::size_t>(-1), set_size_l());
    ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_EQ(read_settings(), R"({"widgets":{}})");
    EXPECT_TRUE(load_settings().widgets.clock_instances.empty());
}

}  // namespace
}  // namespace lumox::settings

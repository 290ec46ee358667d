// Every section of the settings: its keys, types and defaults as the
// configuration file defines them, written out here by hand (not taken from
// the field tables), and the rules each member is read by.
#include <gtest/gtest.h>

#include <string>

#include "settings/json_print.h"
#include "settings/reader.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "json_fixtures.h"
#include "settings_env.h"

namespace lumox::settings {
namespace {

using test::json;
using test::SettingsEnv;

// Checks each settings section against a hand-written table row that gives its defaults,
// non-default values, positional form and expected types. The parameterised Section tests run once
// per row and go from the default record through single members, both written forms and wrong
// types to loading and writing a settings file. section_of turns a record back into JSON, which
// lets one test body compare any section without naming its fields. wrong_value and found work as
// a pair: one makes a value of the wrong type, the other predicts how the error names it. The
// final test puts all the rows into one file.
struct SectionCase {
    const char* key;
    const char* expecting;  // what a wrong-typed section is named
    // Every member at its default.
    const char* defaults;
    // Every member at a value other than its default (object form).
    const char* values;
    // The same values by position, in declaration order.
    const char* array;
    // Each member's expected type, as wrong-type errors name it.
    const char* types;
};

// A new member has to be added to all four texts of its row, and in array at the place where the
// record declares it. Some values sit on an edge: duration 4294967295 is the largest u32, keep_max
// 0 the smallest, and " /shots " shows that spaces around a string are kept. The default opacity
// 0.8500000238418579 is the float 0.85 widened to a double. The array forms write some float
// members as whole numbers, such as 40 for idle_height, which a float member accepts.
const SectionCase kSections[] = {
    {"appearance", "struct AppearanceSettings",
     R"({"idle_width":184.0,"idle_height":36.0,"border_radius":9.0,"pill_offset":0.0,"pill_y_offset":0.0,
         "auto_hide":false,"notch_opacity":100.0,"inactive_opacity":100.0,"shape":"curved","idle_pill_mode":"none",
         "idle_custom_name":"","notch_color":"#000000","accent_color":"#0066FF","appearance_mode":"solid"})",
     R"({"idle_width":200.5,"idle_height":40.0,"border_radius":12.0,"pill_offset":-100.0,"pill_y_offset":8.0,
         "auto_hide":true,"notch_opacity":50.0,"inactive_opacity":70.0,"shape":"edge","idle_pill_mode":"name",
         "idle_custom_name":"Ada","notch_color":"#111111","accent_color":"blue","appearance_mode":"transparent"})",
     R"([200.5,40,12,-100,8,true,50,70,"edge","name","Ada","#111111","blue","transparent"])",
     R"({"idle_width":"f32","idle_height":"f32","border_radius":"f32","pill_offset":"f32","pill_y_offset":"f32",
         "auto_hide":"a boolean","notch_opacity":"f32","inactive_opacity":"f32","shape":"a string",
         "idle_pill_mode":"a string","idle_custom_name":"a string","notch_color":"a string","accent_color":"a string",
         "appearance_mode":"a string"})"},
    {"hover", "struct HoverSettings", R"({"enabled":true,"open_delay":120,"close_delay":500})",
     R"({"enabled":false,"open_delay":150,"close_delay":800})", R"([false,150,800])",
     R"({"enabled":"a boolean","open_delay":"u32","close_delay":"u32"})"},
    {"advanced", "struct AdvancedSettings", R"({"reserve_top_area":false,"reserve_top_height":67,"full_width_bar":false,"top_bar_widgets":true})",
     R"({"reserve_top_area":true,"reserve_top_height":80,"full_width_bar":true,"top_bar_widgets":false})",
     R"([true,80,true,false])",
     R"({"reserve_top_area":"a boolean","reserve_top_height":"u32","full_width_bar":"a boolean","top_bar_widgets":"a boolean"})"},
    {"capture", "struct CaptureSettings",
     R"({"enabled":true,"default_screenshot_mode":"fullscreen","default_recording_mode":"fullscreen",
         "save_screenshots_to":"","save_recordings_to":"","include_cursor":false,"show_recording_indicator":true,
         "mic_enabled":false,"system_audio_enabled":false})",
     R"({"enabled":false,"default_screenshot_mode":"region","default_recording_mode":"window",
         "save_screenshots_to":" /shots ","save_recordings_to":"/rec","include_cursor":true,"show_recording_indicator":false,
         "mic_enabled":true,"system_audio_enabled":true})",
     R"([false,"region","window"," /shots ","/rec",true,false,true,true])",
     R"({"enabled":"a boolean","default_screenshot_mode":"a string","default_recording_mode":"a string",
         "save_screenshots_to":"a string","save_recordings_to":"a string","include_cursor":"a boolean",
         "show_recording_indicator":"a boolean","mic_enabled":"a boolean","system_audio_enabled":"a boolean"})"},
    {"media", "struct MediaSettings",
     R"({"calendar_url":"","google_calendar_ids":[],"show_dashboard":true,"show_upcoming":true,"show_notifications":true,
         "show_calendar_strip":true,"show_lyrics":true,"show_backdrop":true,"cover_art_animate":true,"cover_art_hover":true,
         "adaptive_accent":true,"eq_complexity":30.0,"show_waveform":true,"pill_waveform":true,"auto_expand":true,
         "show_source":true})",
     R"({"calendar_url":"https://example.org/c.ics","google_calendar_ids":["a","b"],"show_dashboard":false,
         "show_upcoming":false,"show_notifications":false,"show_calendar_strip":false,"show_lyrics":false,
         "show_backdrop":false,"cover_art_animate":false,"cover_art_hover":false,"adaptive_accent":false,
         "eq_complexity":12.5,"show_waveform":false,"pill_waveform":false,"auto_expand":false,"show_source":false})",
     R"(["https://example.org/c.ics",["a","b"],false,false,false,false,false,false,false,false,false,12.5,false,false,false,false])",
     R"({"calendar_url":"a string","google_calendar_ids":"a sequence","show_dashboard":"a boolean",
         "show_upcoming":"a boolean","show_notifications":"a boolean","show_calendar_strip":"a boolean",
         "show_lyrics":"a boolean","show_backdrop":"a boolean","cover_art_animate":"a boolean",
         "cover_art_hover":"a boolean","adaptive_accent":"a boolean","eq_complexity":"f64","show_waveform":"a boolean",
         "pill_waveform":"a boolean","auto_expand":"a boolean","show_source":"a boolean"})"},
    {"tabs", "struct TabsSettings",
     R"({"home":true,"media":true,"calendar":true,"clock":true,"drop":true,"capture":true,"notifications":true,
         "stats":true,"caffeine":true,"settings":true,"battery":true})",
     R"({"home":false,"media":false,"calendar":false,"clock":false,"drop":false,"capture":false,"notifications":false,
         "stats":false,"caffeine":false,"settings":false,"battery":false})",
     R"([false,false,false,false,false,false,false,false,false,false,false])",
     R"({"home":"a boolean","media":"a boolean","calendar":"a boolean","clock":"a boolean","drop":"a boolean",
         "capture":"a boolean","notifications":"a boolean","stats":"a boolean","caffeine":"a boolean",
         "settings":"a boolean","battery":"a boolean"})"},
    {"clock", "struct ClockSettings",
     R"({"mode_24h":false,"show_seconds":false,"show_ampm":true,"blink_colon":true,"show_weekday":true,"show_date":true,
         "show_utc":false,"show_timer":false,"show_stopwatch":false})",
     R"({"mode_24h":true,"show_seconds":true,"show_ampm":false,"blink_colon":false,"show_weekday":false,"show_date":false,
         "show_utc":true,"show_timer":true,"show_stopwatch":true})",
     R"([true,true,false,false,false,false,true,true,true])",
     R"({"mode_24h":"a boolean","show_seconds":"a boolean","show_ampm":"a boolean","blink_colon":"a boolean",
         "show_weekday":"a boolean","show_date":"a boolean","show_utc":"a boolean","show_timer":"a boolean",
         "show_stopwatch":"a boolean"})"},
    {"sounds", "struct SoundsSettings",
     R"({"enabled":true,"timer_complete":true,"stopwatch":true,"battery_low":true,"charger_connected":true,
         "charger_disconnected":true,"capslock_on":true,"capslock_off":true,"unlock":true,
         "custom_timer_complete_path":"","custom_stopwatch_path":"","custom_battery_low_path":"",
         "custom_charger_connected_path":"","custom_charger_disconnected_path":"","custom_capslock_on_path":"",
         "custom_capslock_off_path":"","custom_unlock_path":""})",
     R"({"enabled":false,"timer_complete":false,"stopwatch":false,"battery_low":false,"charger_connected":false,
         "charger_disconnected":false,"capslock_on":false,"capslock_off":false,"unlock":false,
         "custom_timer_complete_path":"/s/1.wav","custom_stopwatch_path":"/s/2.wav","custom_battery_low_path":"/s/3.wav",
         "custom_charger_connected_path":"/s/4.wav","custom_charger_disconnected_path":"/s/5.wav",
         "custom_capslock_on_path":"/s/6.wav","custom_capslock_off_path":"/s/7.mp3","custom_unlock_path":"/s/8.mp3"})",
     R"([false,false,false,false,false,false,false,false,false,"/s/1.wav","/s/2.wav","/s/3.wav","/s/4.wav","/s/5.wav",
         "/s/6.wav","/s/7.mp3","/s/8.mp3"])",
     R"({"enabled":"a boolean","timer_complete":"a boolean","stopwatch":"a boolean","battery_low":"a boolean",
         "charger_connected":"a boolean","charger_disconnected":"a boolean","capslock_on":"a boolean",
         "capslock_off":"a boolean","unlock":"a boolean","custom_timer_complete_path":"a string",
         "custom_stopwatch_path":"a string","custom_battery_low_path":"a string","custom_charger_connected_path":"a string",
         "custom_charger_disconnected_path":"a string","custom_capslock_on_path":"a string",
         "custom_capslock_off_path":"a string","custom_unlock_path":"a string"})"},
    {"cal", "struct CalSettings", R"({"width":900.0,"height":480.0})", R"({"width":1200.0,"height":640.5})", R"([1200,640.5])",
     R"({"width":"f32","height":"f32"})"},
    {"shortcuts", "struct ShortcutsSettings",
     R"({"toggle_lumox":"Alt+Space","tab_home":"","tab_media":"","tab_calendar":"","tab_clock":"","tab_drop":"",
         "tab_capture":"","tab_stats":"","media_play":"","media_next":"","media_prev":"","toggle_freeze":"",
         "quick_screenshot":"","quick_record_toggle":"","open_settings":"","restart_lumox":"","quit_lumox":""})",
     R"({"toggle_lumox":"Control+Space","tab_home":"Control+1","tab_media":"Control+2","tab_calendar":"Control+3",
         "tab_clock":"Control+4","tab_drop":"Control+5","tab_capture":"Control+7","tab_stats":"Control+6",
         "media_play":"Control+P","media_next":"Control+N","media_prev":"Control+B","toggle_freeze":"Control+F",
         "quick_screenshot":"Alt+S","quick_record_toggle":"Alt+E","open_settings":"Alt+Comma","restart_lumox":"Alt+R",
         "quit_lumox":"alt + x"})",
     R"(["Control+Space","Control+1","Control+2","Control+3","Control+4","Control+5","Control+7","Control+6",
         "Control+P","Control+N","Control+B","Control+F","Alt+S","Alt+E","Alt+Comma","Alt+R","alt + x"])",
     R"({"toggle_lumox":"a string","tab_home":"a string","tab_media":"a string","tab_calendar":"a string",
         "tab_clock":"a string","tab_drop":"a string","tab_capture":"a string","tab_stats":"a string",
         "media_play":"a string","media_next":"a string","media_prev":"a string","toggle_freeze":"a string",
         "quick_screenshot":"a string","quick_record_toggle":"a string","open_settings":"a string",
         "restart_lumox":"a string","quit_lumox":"a string"})"},
    {"lumox_alert", "struct LumoxAlertSettings",
     R"({"enabled":true,"monitor_charger_in":true,"monitor_charger_out":true,"monitor_low_battery":true,
         "monitor_unlock":true,"monitor_bluetooth":true,"monitor_keys":true,"monitor_camera":true,
         "monitor_caffeine":true,"duration":3000,"animation_style":"expressive"})",
     R"({"enabled":false,"monitor_charger_in":false,"monitor_charger_out":false,"monitor_low_battery":false,
         "monitor_unlock":false,"monitor_bluetooth":false,"monitor_keys":false,"monitor_camera":false,
         "monitor_caffeine":false,"duration":0,"animation_style":"calm"})",
     R"([false,false,false,false,false,false,false,false,false,0,"calm"])",
     R"({"enabled":"a boolean","monitor_charger_in":"a boolean","monitor_charger_out":"a boolean",
         "monitor_low_battery":"a boolean","monitor_unlock":"a boolean","monitor_bluetooth":"a boolean",
         "monitor_keys":"a boolean","monitor_camera":"a boolean","monitor_caffeine":"a boolean","duration":"u32",
         "animation_style":"a string"})"},
    {"intelligence", "struct IntelligenceSettings",
     R"({"always_on_charging":true,"always_on_low_battery":true,"always_on_charging_mode":"bolt","power_notifs":true,
         "bt_notifs":true,"system_notifs":true,"auto_accent":true,"privacy_mode":true,"bt_pct":true,"kb_notifs":true,
         "duration":3500,"sentinel_kb":true,"sentinel_volume":true,"sentinel_brightness":true,"sentinel_power":true})",
     R"({"always_on_charging":false,"always_on_low_battery":false,"always_on_charging_mode":"","power_notifs":false,
         "bt_notifs":false,"system_notifs":false,"auto_accent":false,"privacy_mode":false,"bt_pct":false,
         "kb_notifs":false,"duration":4294967295,"sentinel_kb":false,"sentinel_volume":false,
         "sentinel_brightness":false,"sentinel_power":false})",
     R"([false,false,"",false,false,false,false,false,false,false,4294967295,false,false,false,false])",
     R"({"always_on_charging":"a boolean","always_on_low_battery":"a boolean","always_on_charging_mode":"a string",
         "power_notifs":"a boolean","bt_notifs":"a boolean","system_notifs":"a boolean","auto_accent":"a boolean",
         "privacy_mode":"a boolean","bt_pct":"a boolean","kb_notifs":"a boolean","duration":"u32",
         "sentinel_kb":"a boolean","sentinel_volume":"a boolean","sentinel_brightness":"a boolean",
         "sentinel_power":"a boolean"})"},
    {"drop", "struct DropSettings",
     R"({"enabled":true,"auto_expand":true,"open_after_drop":false,"keep_max":10,"default_provider":"localsend"})",
     R"({"enabled":false,"auto_expand":false,"open_after_drop":true,"keep_max":0,"default_provider":"other"})",
     R"([false,false,true,0,"other"])",
     R"({"enabled":"a boolean","auto_expand":"a boolean","open_after_drop":"a boolean","keep_max":"u32",
         "default_provider":"a string"})"},
    {"widgets", "struct WidgetSettings",
     R"({"enabled":false,"click_through":false,"locked":true,"opacity":0.8500000238418579,"instances":[],
         "clock_enabled":false,"stats_enabled":false,"clock_count":1.0,"actions_enabled":false,"clock_pos_x":40.0,
         "clock_pos_y":60.0,"stats_pos_x":40.0,"stats_pos_y":220.0,"actions_pos_x":40.0,"actions_pos_y":380.0,
         "stats_show_cpu":true,"stats_show_ram":true,"stats_show_battery":true,"stats_show_percentage":true,
         "stats_cpu_color":"#FFFFFF","stats_ram_color":"#AF52DE","stats_battery_color":"#34C759",
         "stats_border_radius":24.0,"clock_instances":[]})",
     R"({"enabled":true,"click_through":true,"locked":false,"opacity":0.5,
         "instances":[{"id":"w1","title":"Notes","type":"note","visible":false,"x":-5,"y":7,"width":300,"height":90,
                       "opacity":0,"locked":true}],
         "clock_enabled":true,"stats_enabled":true,"clock_count":3.0,"actions_enabled":true,"clock_pos_x":44.0,
         "clock_pos_y":86.0,"stats_pos_x":12.5,"stats_pos_y":13.5,"actions_pos_x":1.0,"actions_pos_y":2.0,
         "stats_show_cpu":false,"stats_show_ram":false,"stats_show_battery":false,"stats_show_percentage":false,
         "stats_cpu_color":"#010101","stats_ram_color":"#020202","stats_battery_color":"#030303",
         "stats_border_radius":10.0,
         "clock_instances":[{"show_cpu":false,"show_ram":true,"show_battery":false,"show_percentage":true,
                             "cpu_color":"#ABCDEF","ram_color":"#AF52DE","battery_color":"#34C759","border_radius":8.0,
                             "opacity":0.4,"size":"XL","pos_x":120.0,"pos_y":30.0}]})",
     R"([true,true,false,0.5,[["w1","Notes","note",false,-5,7,300,90,0,true]],true,true,3,true,44,86,12.5,13.5,1,2,
         false,false,false,false,"#010101","#020202","#030303",10,
         [[false,true,false,true,"#ABCDEF","#AF52DE","#34C759",8,0.4,"XL",120,30]]])",
     R"({"enabled":"a boolean","click_through":"a boolean","locked":"a boolean","opacity":"f32","instances":"a sequence",
         "clock_enabled":"a boolean","stats_enabled":"a boolean","clock_count":"f64","actions_enabled":"a boolean",
         "clock_pos_x":"f64","clock_pos_y":"f64","stats_pos_x":"f64","stats_pos_y":"f64","actions_pos_x":"f64",
         "actions_pos_y":"f64","stats_show_cpu":"a boolean","stats_show_ram":"a boolean","stats_show_battery":"a boolean",
         "stats_show_percentage":"a boolean","stats_cpu_color":"a string","stats_ram_color":"a string",
         "stats_battery_color":"a string","stats_border_radius":"f64","clock_instances":"a sequence"})"},
};

// The section of a read record, written out as JSON with every member.
Document section_of(const LumoxSettings& s, std::string_view key) {
    // The whole record is written out, members at their defaults included, and the one section is
    // returned by value, so it does not depend on this local document.
    Document all = record_to_json(s);
    return all[std::string(key)];
}

// How errors name the wrong values below.
std::string found(const Document& v) {
    // Covers just the two kinds that wrong_value makes. A string is put in quotes without
    // escaping, which is enough for x; an integer goes between backticks.
    if (v.is_string()) return "string \"" + v.get<std::string>() + "\"";
    return "integer `" + std::to_string(v.get<int>()) + "`";
}

// A value of another JSON type than the member's.
Document wrong_value(const std::string& type) {
    // 1 is the closest wrong value: the test shows that a number is not taken for a boolean.
    if (type == "a boolean") return 1;
    if (type == "a string") return 5;
    if (type == "a sequence") return "x";
    return "x";  // every number type
}

// SettingsEnv is the fixture and brings in the gtest Test base itself, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class Section : public SettingsEnv, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(Section, DefaultRecord) {
    const SectionCase& c = GetParam();
    // Compares the defaults in the record's own code with those written by hand, with no settings
    // reader in between.
    EXPECT_EQ(section_of(LumoxSettings{}, c.key), json(c.defaults));
    // An empty object and an empty array both mean a section with nothing given; members past the
    // end of an array keep their defaults, just as absent keys do.
    for (const char* form : {"{}", "[]"}) {
        Document doc = Document::object();
        doc[c.key] = json(form);
        auto r = settings_from_json(doc);
        ASSERT_TRUE(r) << r.error.description;
        EXPECT_EQ(*r.value, LumoxSettings{}) << form;
    }
}

TEST_P(Section, EachMemberFromTheObjectForm) {
    const SectionCase& c = GetParam();
    Document values = json(c.values);
    // One member at a time, so that a key bound to the wrong field cannot hide behind the others.
    // For open_delay the document is {"hover":{"open_delay":150}}, and the expected section is 150
    // there with enabled true and close_delay 500 from the defaults.
    for (auto it = values.begin(); it != values.end(); ++it) {
        Document doc = Document::object();
        doc[c.key][it.key()] = it.value();
        auto r = settings_from_json(doc);
        ASSERT_TRUE(r) << it.key() << ": " << r.error.description;
        // Parsed afresh in each round; otherwise members changed in earlier rounds would stay
        // changed.
        Document expected = json(c.defaults);
        expected[it.key()] = it.value();
        EXPECT_EQ(section_of(*r.value, c.key), expected) << it.key();
        // The text reader agrees.
        auto t = settings_from_text(pretty_json(doc));
        ASSERT_TRUE(t) << it.key() << ": " << t.error.description;
        EXPECT_EQ(*t.value, *r.value) << it.key();
    }
}

TEST_P(Section, ObjectAndArrayFormsGiveTheSameRecord) {
    const SectionCase& c = GetParam();
    // Without equal counts the extra element below would prove nothing: if array were one short,
    // too_long would just fit and read.
    ASSERT_EQ(json(c.array).size(), json(c.types).size());
    ASSERT_EQ(json(c.values).size(), json(c.types).size());
    Document by_key = Document::object();
    by_key[c.key] = json(c.values);
    Document by_position = Document::object();
    by_position[c.key] = json(c.array);
    auto a = settings_from_text(pretty_json(by_key));
    auto b = settings_from_text(pretty_json(by_position));
    ASSERT_TRUE(a) << a.error.description;
    ASSERT_TRUE(b) << b.error.description;
    // The object form is checked against the table first; the array form then only has to give the
    // same record as it.
    EXPECT_EQ(section_of(*a.value, c.key), json(c.values));
    EXPECT_EQ(*a.value, *b.value);
    // One element more than members fails.
    Document too_long = json(c.array);
    // The element's type does not matter, since there is no member left for it.
    too_long.push_back(true);
    by_position[c.key] = too_long;
    auto t = settings_from_text(pretty_json(by_position));
    ASSERT_FALSE(t);
    // The two readers describe the same fault differently: the text reader finds more text where
    // the array should end, while the document reader reports the full length, 4 for hover with
    // its three members.
    EXPECT_EQ(t.error.description, "trailing characters");
    auto d = settings_from_json(by_position);
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error.description,
              "invalid length " + std::to_string(too_long.size()) + ", expected fewer elements in array");
}

TEST_P(Section, WrongTypeOfEachMemberFailsTheWholeRead) {
    const SectionCase& c = GetParam();
    Document types = json(c.types);
    for (auto it = types.begin(); it != types.end(); ++it) {
        Document doc = Document::object();
        doc[c.key][it.key()] = wrong_value(it.value());
        auto r = settings_from_text(pretty_json(doc));
        ASSERT_FALSE(r) << it.key();
        // For example, hover.enabled gets 1 and must give invalid type: integer `1`, expected a
        // boolean; hover.open_delay gets "x" and must give invalid type: string "x", expected u32.
        EXPECT_EQ(r.error.description, "invalid type: " + found(wrong_value(it.value())) + ", expected " +
                                           it.value().get<std::string>())
            << it.key();
        EXPECT_EQ(r.error.line, 3u) << it.key();
    }
    // The section itself of a wrong type names its record.
    Document doc = Document::object();
    // A section takes an object or an array, so true is wrong for each row; for hover the message
    // ends in struct HoverSettings.
    doc[c.key] = true;
    auto r = settings_from_json(doc);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.description, "invalid type: boolean `true`, expected " + std::string(c.expecting));
}

TEST_P(Section, WrongTypeAtLoadGivesTheErrorLineAndDefaults) {
    const SectionCase& c = GetParam();
    Document doc = Document::object();
    // The other members hold non-default values, so that a load which kept what it had read before
    // the error would differ from the default record.
    doc[c.key] = json(c.values);
    Document types = json(c.types);
    // Keys are kept in byte order, so this member is also written last and the failure comes after
    // the others were read: for hover it is open_delay, after close_delay and enabled.
    std::string last = std::prev(types.end()).key();
    doc[c.key][last] = wrong_value(types[last]);
    write_settings(pretty_json(doc));
    ::testing::internal::CaptureStderr();
    // The error line is written during the load, so stderr is captured from just before it until
    // just after.
    LumoxSettings s = load_settings();
    std::string err = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, which makes this a test for a prefix. The
    // rest of the line depends on the member and is left out.
    EXPECT_EQ(err.rfind("[SETTINGS-ERROR] Failed to parse settings.json: Error(\"invalid type: ", 0), 0u) << err;
    EXPECT_EQ(s, LumoxSettings{});
}

TEST_P(Section, UnknownKeysSurviveAWrite) {
    const SectionCase& c = GetParam();
    Document doc = Document::object();
    doc[c.key] = json(c.values);
    // The unknown keys sort to both ends of the section, Aa_earlier before the lower-case keys and
    // zz_later after them, and unknown_section lies beside it. zz_later holds a nested array, a
    // null and a fraction; a write that rebuilt the file from the record alone would lose them.
    doc[c.key]["zz_later"] = json(R"({"deep":[1,{"x":null}],"n":1.25})");
    doc[c.key]["Aa_earlier"] = "kept";
    doc["unknown_section"] = json(R"([true,"x"])");
    write_settings(pretty_json(doc));
    // One member of the section goes back to its default.
    Document defaults = json(c.defaults);
    // The first member in byte order, close_delay for hover. Its default 500 differs from the 800
    // in the file, so the patch makes a real change.
    const std::string member = defaults.begin().key();
    ::testing::internal::CaptureStdout();
    // The record is read once before the patch, so the load at the end must show the patched value
    // and not the one read here.
    load_settings();
    patch_settings_json(c.key, member, defaults[member]);
    ::testing::internal::GetCapturedStdout();
    doc[c.key][member] = defaults[member];
    // The whole file is compared as text. The change just made to doc is the only difference
    // allowed, which holds the write to the layout of pretty_json as well as to the content.
    EXPECT_EQ(read_settings(), pretty_json(doc));
    // The record has no place for the unknown keys, so the expected section leaves them out
    // although the file still holds them.
    Document expected = json(c.values);
    expected[member] = defaults[member];
    EXPECT_EQ(section_of(load_settings(), c.key), expected);
}

// Each test runs once per row under the section's key, as in All/Section.DefaultRecord/hover.
INSTANTIATE_TEST_SUITE_P(All, Section, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.key); });

// Done-when: a file holding every section with non-default values reads
// back exactly, from the file and after a write.
TEST_F(SettingsEnv, EverySectionWithNonDefaultValuesReadsBack) {
    Document doc = Document::object();
    for (const SectionCase& c : kSections) doc[c.key] = json(c.values);
    write_settings(pretty_json(doc));
    LumoxSettings s = load_settings();
    for (const SectionCase& c : kSections) {
        EXPECT_EQ(section_of(s, c.key), json(c.values)) << c.key;
        // Guards the table: a row whose values equal the defaults would pass the line above even
        // if the section were not read at all.
        EXPECT_NE(section_of(s, c.key), section_of(LumoxSettings{}, c.key)) << c.key;
    }
    // Compares all the sections at once, so a section that the record has and kSections lacks
    // fails here.
    EXPECT_EQ(record_to_json(s), doc);
    ::testing::internal::CaptureStdout();
    // The table has enabled false for hover, so true is a change; the rest of the record must come
    // through the write untouched.
    patch_settings_json("hover", "enabled", true);
    ::testing::internal::GetCapturedStdout();
    s.hover.enabled = true;
    EXPECT_EQ(load_settings(), s);
    // The first comparison runs with the caches as the patch left them, the second after they are
    // reset, so the value must also have reached the file.
    reset_settings_caches();
    EXPECT_EQ(load_settings(), s);
}

}  // namespace
}  // namespace lumox::settings

// The settings window's keys as the field tables give them: each names one
// field, and reading a key from a record reads that field and no other.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "settings/reader.h"
#include "settings/setting_keys.h"

namespace lumox::settings {
namespace {

// A value of f's field other than its default, as JSON and as read back.
struct Other {
    Document json;
    KeyedValue value;
};

Other other_than_default(const KeyedField& f) {
    if (const bool* b = std::get_if<bool>(&f.def)) return {Document(!*b), KeyedValue(!*b)};
    if (const std::string_view* t = std::get_if<std::string_view>(&f.def)) {
        const std::string text = std::string(*t) + "-other";
        return {Document(text), KeyedValue(text)};
    }
    const double n = number_default(f.key) + 7;
    return {number_value(n), KeyedValue(n)};
}

KeyedValue default_value(const KeyedField& f) {
    if (const bool* b = std::get_if<bool>(&f.def)) return *b;
    if (const std::string_view* t = std::get_if<std::string_view>(&f.def)) return std::string(*t);
    return number_default(f.key);
}

TEST(SettingKeys, EachKeyNamesOneField) {
    std::set<std::string> keys;
    std::map<std::string, std::set<std::string>> keys_of_field;
    for (const KeyedField& f : keyed_fields()) {
        EXPECT_TRUE(keys.insert(std::string(f.key)).second) << f.key << " is given twice";
        keys_of_field[std::string(f.section) + "." + std::string(f.field) + (f.clock_instance ? "[i]" : "")].insert(
            std::string(f.key));
        EXPECT_EQ(find_keyed_field(f.key), &f);
        EXPECT_EQ(find_keyed_field(f.key, f.kind), &f);
        EXPECT_EQ(f.kind == KeyKind::flag, std::holds_alternative<bool>(f.def)) << f.key;
        EXPECT_EQ(f.kind == KeyKind::text, std::holds_alternative<std::string_view>(f.def)) << f.key;
    }
    for (const auto& [field, names] : keys_of_field) EXPECT_LE(names.size(), 2u) << field;
    EXPECT_EQ(find_keyed_field("auto-hide", KeyKind::number), nullptr) << "a key of another kind is not found";
    EXPECT_EQ(find_keyed_field("Auto-Hide"), nullptr);
}

// A file that sets only the key's field, at a value other than its default:
// the key reads that value, and every key of another field what it reads
// from no file (a section key its table default; a clock widget key with no
// widget in the file reads the filler made from the section, whose opacity
// is the section's float).
TEST(SettingKeys, AKeyReadsItsOwnFieldOfTheRecord) {
    const LumoxSettings fresh;
    for (const KeyedField& f : keyed_fields()) {
        if (!f.clock_instance) { EXPECT_EQ(keyed_value(fresh, f), default_value(f)) << f.key; }
    }
    for (const KeyedField& f : keyed_fields()) {
        const Other other = other_than_default(f);
        Document doc = Document::object();
        if (f.clock_instance) {
            Document instance = Document::object();
            instance[std::string(f.field)] = other.json;
            doc[std::string(f.section)]["clock_instances"] = Document::array({instance});
        } else {
            doc[std::string(f.section)][std::string(f.field)] = other.json;
        }
        const ReadResult<LumoxSettings> read = settings_from_json(doc);
        ASSERT_TRUE(read) << f.key << ": " << doc.dump();
        for (const KeyedField& g : keyed_fields()) {
            const bool same_field =
                g.section == f.section && g.field == f.field && g.clock_instance == f.clock_instance;
            // Beside a clock widget key's field, the file's one widget holds
            // the table defaults.
            const KeyedValue unset = f.clock_instance && g.clock_instance ? default_value(g) : keyed_value(fresh, g);
            EXPECT_EQ(keyed_value(*read.value, g), same_field ? other.value : unset)
                << g.key << " in a file that sets " << f.key;
        }
    }
}

TEST(SettingKeys, ClockWidgetKeysChangeTheirOwnField) {
    for (const KeyedField& f : keyed_fields()) {
        if (!f.clock_instance) continue;
        const Other other = other_than_default(f);
        ClockInstanceSettings c;
        set_instance_field(c, f, other.value);
        LumoxSettings s;
        s.widgets.clock_instances = {c};
        for (const KeyedField& g : keyed_fields()) {
            if (!g.clock_instance) continue;
            EXPECT_EQ(keyed_value(s, g), g.key == f.key ? other.value : default_value(g)) << f.key << ", " << g.key;
        }
    }
}

TEST(SettingKeys, PropertyNames) {
    EXPECT_EQ(property_name_of("auto-hide"), "auto_hide");
    EXPECT_EQ(property_name_of("intelligence-always-on-charging"), "intelligence_always_on_charging");
    EXPECT_EQ(property_name_of("shape"), "shape");
}

}  // namespace
}  // namespace lumox::settings

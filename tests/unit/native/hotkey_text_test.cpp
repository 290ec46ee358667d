// The shortcut text grammar: what each text holds, and that every recorded
// name reads back as its key.
#include <gtest/gtest.h>

#include "native/hotkey_text.h"

using namespace lumox::native;
using lumox::platform::KeyChord;

namespace {

constexpr std::uint32_t A = lumox::platform::kModAlt, C = lumox::platform::kModControl,
                        S = lumox::platform::kModShift, W = lumox::platform::kModWin;

struct Case {
    const char* text;
    std::optional<KeyChord> chord;
};

TEST(HotkeyText, ReadsTheTextsAsTheGrammarSays) {
    const Case cases[] = {
        // Modifier words, in any case, with blanks around the parts.
        {"Alt+Space", KeyChord{A, 0x20}},
        {" ctrl + SHIFT + s ", KeyChord{C | S, 0x53}},
        {"Control+Alt+Shift+Win+F1", KeyChord{A | C | S | W, 0x70}},
        {"super+a", KeyChord{W, 0x41}},
        {"Command+a", KeyChord{W, 0x41}},
        // A bare key is a combination; modifiers alone are none.
        {"F5", KeyChord{0, 0x74}},
        {"Alt", std::nullopt},
        {"Alt+Shift", std::nullopt},
        {"", std::nullopt},
        // Every key word.
        {"Ctrl+comma", KeyChord{C, 0xBC}},
        {"Ctrl+period", KeyChord{C, 0xBE}},
        {"Ctrl+slash", KeyChord{C, 0xBF}},
        {"Ctrl+minus", KeyChord{C, 0xBD}},
        {"Ctrl+Plus", KeyChord{C, 0xBB}},
        {"Ctrl+=", KeyChord{C, 0xBB}},
        {"tab", KeyChord{0, 0x09}},
        {"esc", KeyChord{0, 0x1B}},
        {"Escape", KeyChord{0, 0x1B}},
        {"Return", KeyChord{0, 0x0D}},
        {"Enter", KeyChord{0, 0x0D}},
        {"backspace", KeyChord{0, 0x08}},
        {"ArrowUp", KeyChord{0, 0x26}},
        {"down", KeyChord{0, 0x28}},
        {"arrowleft", KeyChord{0, 0x25}},
        {"Right", KeyChord{0, 0x27}},
        {"Home", KeyChord{0, 0x24}},
        {"End", KeyChord{0, 0x23}},
        {"Alt+Page Up", KeyChord{A, 0x21}},
        {"pgup", KeyChord{0, 0x21}},
        {"PgDn", KeyChord{0, 0x22}},
        {"page down", KeyChord{0, 0x22}},
        {"Ins", KeyChord{0, 0x2D}},
        {"Del", KeyChord{0, 0x2E}},
        {"Alt+semicolon", KeyChord{A, 0xBA}},
        {"Alt+;", KeyChord{A, 0xBA}},
        {"Alt+`", KeyChord{A, 0xC0}},
        {"Alt+backtick", KeyChord{A, 0xC0}},
        {"Alt+[", KeyChord{A, 0xDB}},
        {"Alt+\\", KeyChord{A, 0xDC}},
        {"Alt+]", KeyChord{A, 0xDD}},
        {"Alt+'", KeyChord{A, 0xDE}},
        {"Alt+Quote", KeyChord{A, 0xDE}},
        // Single characters: letters up-cased, digits, the punctuation table.
        {"Ctrl+z", KeyChord{C, 0x5A}},
        {"Ctrl+7", KeyChord{C, 0x37}},
        {"Ctrl+,", KeyChord{C, 0xBC}},
        {"Ctrl+-", KeyChord{C, 0xBD}},
        {"Ctrl+.", KeyChord{C, 0xBE}},
        {"Ctrl+/", KeyChord{C, 0xBF}},
        // F keys 1..24; a lone f is the letter.
        {"Win+F13", KeyChord{W, 0x7C}},
        {"F24", KeyChord{0, 0x87}},
        {"f01", KeyChord{0, 0x70}},
        {"f", KeyChord{0, 0x46}},
        {"Alt+F25", std::nullopt},
        {"Alt+F0", std::nullopt},
        {"Alt+F99999999999999999999", std::nullopt},
        // The last key counts; unknown words and empty parts leave it.
        {"Ctrl+A+B", KeyChord{C, 0x42}},
        {"Ctrl+A+Banana", KeyChord{C, 0x41}},
        {"Ctrl+A++", KeyChord{C, 0x41}},
        {"Ctrl++", std::nullopt},
        {"Ctrl+é", std::nullopt},
        // Any other single ASCII character clears the key.
        {"Ctrl+A+!", std::nullopt},
        {"Ctrl+!+A", KeyChord{C, 0x41}},
        // Unicode white space and case rules.
        {"\u3000Alt\u00A0+\tSPACE", KeyChord{A, 0x20}},
        {"Alt+\u212A", KeyChord{A, 0x4B}},  // KELVIN SIGN lower-cases to k
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_shortcut(c.text), c.chord) << c.text;
    }
}

// Every key a recording can name, with every modifier set, reads back as
// itself; names are the ones the settings store.
TEST(HotkeyText, EveryRecordedNameReadsBack) {
    int named = 0;
    for (std::uint32_t key = 0; key < 0x100; ++key) {
        const auto name = key_name(key);
        if (!name) continue;
        ++named;
        for (const std::uint32_t mods : {0u, A, C | S, A | C | S | W}) {
            const auto text = shortcut_text({mods, key});
            ASSERT_TRUE(text);
            EXPECT_EQ(parse_shortcut(*text), (KeyChord{mods, key})) << *text;
        }
    }
    EXPECT_EQ(named, 10 + 26 + 24 + 26);
    EXPECT_EQ(shortcut_text({A | C | S | W, 0xDD}), "Control+Alt+Shift+Win+BracketRight");
    EXPECT_EQ(shortcut_text({S, 0x31}), "Shift+1");
    EXPECT_EQ(shortcut_text({0, 0xBA}), ";");
    EXPECT_EQ(shortcut_text({C, 0x2C}), std::nullopt) << "Print Screen has no name";
}

}  // namespace

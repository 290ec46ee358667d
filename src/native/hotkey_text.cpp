/*
 * Converts between shortcut texts and key chords. Reading splits the text at "+", folds each part
 * and tries it as a modifier, a named key, a single ASCII character and then a function key.
 * Writing puts the modifier words before the name that key_name finds. Both directions share
 * kNamedKeys, so a key added there can be read and written at once.
 */
#include "native/hotkey_text.h"

#include <QString>
#include <array>
#include <initializer_list>

namespace lumox::native {
namespace {

struct NamedKey {
    std::uint32_t key;
    std::string_view name;  // what a recording writes
    std::array<std::string_view, 3> words;  // what reading accepts (lower case), "" unused
};

// Tried in this order; every name, lower-cased, is one of its words.
constexpr std::array<NamedKey, 26> kNamedKeys{{
    {0x20, "Space", {"space"}},
    {0xBC, "Comma", {"comma"}},
    {0xBE, "Period", {"period"}},
    {0xBF, "Slash", {"slash"}},
    {0xBD, "Minus", {"minus"}},
    {0xBB, "Plus", {"plus"}},
    {0x09, "Tab", {"tab"}},
    {0x1B, "Escape", {"escape", "esc"}},
    {0x0D, "Enter", {"enter", "return"}},
    {0x08, "Backspace", {"backspace"}},
    {0x26, "Up", {"up", "arrowup"}},
    {0x28, "Down", {"down", "arrowdown"}},
    {0x25, "Left", {"left", "arrowleft"}},
    {0x27, "Right", {"right", "arrowright"}},
    {0x24, "Home", {"home"}},
    {0x23, "End", {"end"}},
    {0x21, "PageUp", {"pageup", "pgup", "page up"}},
    {0x22, "PageDown", {"pagedown", "pgdn", "page down"}},
    {0x2D, "Insert", {"insert", "ins"}},
    {0x2E, "Delete", {"delete", "del"}},
    {0xBA, ";", {"semicolon", ";"}},
    {0xC0, "Backtick", {"backtick", "`"}},
    {0xDB, "BracketLeft", {"bracketleft", "["}},
    {0xDC, "Backslash", {"backslash", "\\"}},
    {0xDD, "BracketRight", {"bracketright", "]"}},
    {0xDE, "Quote", {"quote", "'"}},
}};

// Single punctuation characters and their keys.
constexpr std::string_view kPunctuation = "',-./;=[\\]`";
// Matched to kPunctuation by position, so both must change together: "," is at index 1 and gives
// 0xBC.
constexpr std::array<std::uint32_t, 11> kPunctuationKeys{0xDE, 0xBC, 0xBD, 0xBE, 0xBF, 0xBA,
                                                         0xBB, 0xDB, 0xDC, 0xDD, 0xC0};

std::optional<std::uint32_t> modifier_flag(std::string_view word) {
    if (word == "alt") return platform::kModAlt;
    if (word == "control" || word == "ctrl") return platform::kModControl;
    if (word == "shift") return platform::kModShift;
    if (word == "super" || word == "win" || word == "command") return platform::kModWin;
    return std::nullopt;
}

std::optional<std::uint32_t> key_word(std::string_view word) {
    // Unused word places are empty, and so is a part between two plus signs. Without the empty
    // check such a part would match the first row's unused place and read as Space.
    for (const NamedKey& k : kNamedKeys)
        for (const std::string_view w : k.words)
            if (!w.empty() && w == word) return k.key;
    return std::nullopt;
}

// "f" and decimal digits whose value is 1 to 24.
std::optional<std::uint32_t> function_key(std::string_view word) {
    if (word.size() < 2 || word[0] != 'f') return std::nullopt;
    unsigned value = 0;
    for (const char c : word.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so a long run of digits stops before value can overflow.
        // Leading zeros pass: "f024" reads as F24.
        if (value > 24) return std::nullopt;
    }
    if (value < 1) return std::nullopt;
    // F1 is 0x70 and F24 is 0x87, the range key_name maps back.
    return 0x6F + value;
}

}  // namespace

std::optional<KeyChord> parse_shortcut(std::string_view text) {
    std::uint32_t modifiers = 0;
    std::uint32_t key = 0;  // 0: none
    std::size_t start = 0;
    // The limit is inclusive so that an empty text or a trailing "+" gives one last empty part.
    // After the final part start is size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('+', start), text.size());
        // Unicode white space and case rules, as the text may come from a
        // hand-edited file.
        const QByteArray folded = QString::fromUtf8(text.data() + start, static_cast<qsizetype>(end - start))
                                      .trimmed()
                                      .toLower()
                                      .toUtf8();
        // Points into folded, so it is good for this pass of the loop only.
        const std::string_view part(folded.constData(), static_cast<std::size_t>(folded.size()));
        if (const auto flag = modifier_flag(part)) {
            modifiers |= *flag;
        } else if (const auto named = key_word(part)) {
            // A later key replaces an earlier one, while modifiers add up: "Alt+A+Space" gives Alt
            // with 0x20.
            key = *named;
        } else if (part.size() == 1 && static_cast<unsigned char>(part[0]) < 0x80) {
            const char c = part[0];
            const std::size_t punct = kPunctuation.find(c);
            // Letter and digit keys equal their upper-case ASCII codes, so "s" becomes 0x53.
            if (c >= 'a' && c <= 'z') key = static_cast<std::uint32_t>(c - 'a' + 'A');
            else if (c >= '0' && c <= '9') key = static_cast<std::uint32_t>(c);
            else if (punct != std::string_view::npos) key = kPunctuationKeys[punct];
            else key = 0;  // any other character spoils the key
        } else if (const auto f = function_key(part)) {
            key = *f;
        }
        // Anything else (empty parts, unknown words) leaves the key as it is.
        start = end + 1;
    }
    // Modifiers alone, as in "Control+Shift", are no shortcut.
    if (key == 0) return std::nullopt;
    return KeyChord{modifiers, key};
}

std::optional<std::string_view> key_name(std::uint32_t key) {
    // The tables are static because the returned views point into their strings and must outlast
    // the call.
    static const std::array<std::string, 24> f_names = [] {
        std::array<std::string, 24> names;
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = "F" + std::to_string(i + 1);
        return names;
    }();
    static const std::array<std::string, 36> plain = [] {
        std::array<std::string, 36> names;
        for (std::size_t i = 0; i < 10; ++i) names[i] = std::string(1, static_cast<char>('0' + i));
        for (std::size_t i = 0; i < 26; ++i) names[10 + i] = std::string(1, static_cast<char>('A' + i));
        return names;
    }();
    if (key >= 0x30 && key <= 0x39) return plain[key - 0x30];
    // Letters follow the ten digits: 0x53 gives index 10 + 18 = 28, "S".
    if (key >= 0x41 && key <= 0x5A) return plain[10 + key - 0x41];
    if (key >= 0x70 && key <= 0x87) return f_names[key - 0x70];
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return std::nullopt;
}

// Because "+" is the separator, key 0xBB is written as "Plus"; "Control+=" therefore reads back
// and is recorded as "Control+Plus".
std::optional<std::string> shortcut_text(KeyChord chord) {
    const auto name = key_name(chord.key);
    if (!name) return std::nullopt;
    std::string text;
    for (const auto& [flag, word] : {std::pair{platform::kModControl, "Control"}, std::pair{platform::kModAlt, "Alt"},
                                     std::pair{platform::kModShift, "Shift"}, std::pair{platform::kModWin, "Win"}})
        if (chord.modifiers & flag) text.append(word).append("+");
    text.append(*name);
    return text;
}

}  // namespace lumox::native

#pragma once
// The property that keeps a user's settings.json safe: the record reader
// (start-up) and the document reader (the tree that every write edits and
// writes back) accept and refuse the same texts, and give the same record.
// Were the record reader to accept a text that the document reader refuses,
// the program would run with the user's settings and the first write would
// replace the file with defaults.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "settings/json_print.h"
#include "settings/reader.h"

namespace lumox::settings::test {

// Whether some object of a well-formed text holds a key twice.
inline bool repeats_a_key(json_text::Cursor& c) {
    const int p = c.skip_ws();
    if (p != '{' && p != '[') {
        c.ignore_value();
        return false;
    }
    c.enter_nested();
    c.eat();
    bool repeated = false, first = true;
    std::set<std::string> keys;
    while (c.next_member(p == '{' ? '}' : ']', first)) {
        if (p == '{') {
            c.eat();  // the key's opening quote
            repeated |= !keys.insert(c.parse_str()).second;
            c.object_colon();
        }
        repeated |= repeats_a_key(c);
    }
    if (p == '{') c.end_object();
    else c.end_array();
    c.leave_nested();
    return repeated;
}

// Empty when the readers agree on text; otherwise what differs.
inline std::string readers_disagreement(std::string_view text) {
    ReadResult<LumoxSettings> from_text = settings_from_text(text);
    ReadError doc_error;
    std::optional<Document> doc = parse_document(text, &doc_error);
    ReadResult<LumoxSettings> from_doc;
    if (doc) from_doc = settings_from_json(*doc);
    else from_doc.error = doc_error;

    if (from_text && !from_doc)
        return "the record reader accepts what the document reader refuses (" + from_doc.error.description + ")";
    if (from_text && !(*from_text.value == *from_doc.value)) return "the readers give different records";
    if (!from_text && from_doc) {
        // The one intended difference: the text repeats a key, which the
        // document keeps once (its last value). Then what a write keeps
        // reads as the same record.
        json_text::Cursor walk(text);
        ReadResult<LumoxSettings> written = settings_from_text(pretty_json(*doc));
        if (!repeats_a_key(walk) || !written || !(*written.value == *from_doc.value))
            return "the document reader accepts what the record reader refuses (" + from_text.error.description + ")";
    }
    return {};
}

}  // namespace lumox::settings::test

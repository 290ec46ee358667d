#pragma once
// Reading the settings records from the text of settings.json and from a
// document. Reading never yields half a record: a complete record or an
// error. A member that the JSON leaves out takes its default; a record is a
// JSON object (members by key; unknown keys skipped) or a JSON array
// (members by position; fewer elements leave the rest at their defaults).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/json_text.h"
#include "settings/settings.h"

namespace lumox::settings {

template <class T>
struct ReadResult {
    std::optional<T> value;
    ReadError error;  // when value is empty
    explicit operator bool() const { return value.has_value(); }
};

// From the whole text of settings.json; errors carry line and column. In
// text a known key given twice is an error ("duplicate field `k`").
ReadResult<LumoxSettings> settings_from_text(std::string_view text);
// From a document; errors carry a description only.
ReadResult<LumoxSettings> settings_from_json(const Document& doc);

// Every edit of the document works on sections as objects, and would
// replace a section given in array form (its members by position) with an
// empty one. This turns each such section of doc into the object of the
// members the array gave, by key, so that it reads the same and nothing of
// it is lost. False when an array has more elements than its section has
// members (that section does not read, and is left as it is).
bool sections_by_key(Document& doc);

// The same readers for any one record of the settings (a section,
// WidgetInstanceSettings, ClockInstanceSettings), and the record written as
// a JSON object holding every key.
template <class R>
ReadResult<R> record_from_text(std::string_view text);
template <class R>
ReadResult<R> record_from_json(const Document& doc);
template <class R>
Document record_to_json(const R& rec);
// The record's JSON keys in declaration order, and its expecting text.
template <class R>
std::vector<std::string_view> record_keys();
template <class R>
std::string_view record_expecting();

}  // namespace lumox::settings

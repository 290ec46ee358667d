/*
 * Turns settings records into values and back, from raw text through a Cursor or from an already
 * built Document. Both readers walk the same field table: RecordTable lists a record's keys and
 * member pointers, and std::visit picks the overload for each member's type, recursing through
 * nested records and vectors. Numbers from either source pass through number_into, so both share
 * one set of range checks. A problem is thrown as Failure from any depth and turned into
 * ReadResult::error by record_from_text or record_from_json. sections_by_key edits a document
 * instead, giving sections written as arrays their member names.
 */
#include "settings/reader.h"

#include <cmath>
#include <limits>

#include "settings/field_table.h"
#include "settings/json_describe.h"

namespace lumox::settings {
namespace {

using json_text::Cursor;
using json_text::Failure;
using json_text::Number;

// Being noreturn, it lets the document readers use a value straight after the failed-check line,
// such as *n once doc_number has been tested.
[[noreturn]] void fail_doc(std::string description) { throw Failure{ReadError{std::move(description), 0, 0}}; }

// ---- numbers: the same acceptance for text and documents -----------------

// Empty when accepted; otherwise the error description.
std::string number_into(const Number& n, std::uint32_t& out) {
    // A float is refused even when it is whole: 3.0 gives "invalid type", whereas 4294967296, an
    // integer one past the range, gives "invalid value" below.
    if (n.kind == Number::Float) return describe::invalid_type(describe::floating(n.f), "u32");
    if (n.kind == Number::Unsigned) {
        if (n.u > std::numeric_limits<std::uint32_t>::max()) return describe::invalid_value(describe::unsigned_integer(n.u), "u32");
        out = static_cast<std::uint32_t>(n.u);
        return {};
    }
    if (n.i < 0) return describe::invalid_value(describe::signed_integer(n.i), "u32");
    out = static_cast<std::uint32_t>(n.i);
    return {};
}

std::string number_into(const Number& n, std::int32_t& out) {
    if (n.kind == Number::Float) return describe::invalid_type(describe::floating(n.f), "i32");
    if (n.kind == Number::Unsigned) {
        // The limit is widened to unsigned 64-bit so that the comparison never mixes signs.
        // 2147483648 stops here, while -2147483648 arrives as Signed and passes the lower bound
        // below.
        if (n.u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return describe::invalid_value(describe::unsigned_integer(n.u), "i32");
        out = static_cast<std::int32_t>(n.u);
        return {};
    }
    if (n.i < std::numeric_limits<std::int32_t>::min() || n.i > std::numeric_limits<std::int32_t>::max())
        return describe::invalid_value(describe::signed_integer(n.i), "i32");
    out = static_cast<std::int32_t>(n.i);
    return {};
}

std::string number_into(const Number& n, float& out) {
    // Integers are accepted for a float field and no number is refused, so the result is always
    // empty. Precision can be lost: 16777217 becomes 16777216.
    out = n.kind == Number::Float ? static_cast<float>(n.f)
          : n.kind == Number::Unsigned ? static_cast<float>(n.u)
                                       : static_cast<float>(n.i);
    return {};
}

std::string number_into(const Number& n, double& out) {
    // Integers beyond 2^53 may round, for example 9007199254740993 to 9007199254740992.
    out = n.kind == Number::Float ? n.f : n.kind == Number::Unsigned ? static_cast<double>(n.u) : static_cast<double>(n.i);
    return {};
}

// The type name used when the value is not a number at all. It has to agree with the names
// number_into writes, so that one field is described the same way in both errors. A further
// arithmetic type would fall through to "f64".
template <class T>
constexpr std::string_view number_expecting() {
    if constexpr (std::is_same_v<T, std::uint32_t>) return "u32";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "i32";
    else if constexpr (std::is_same_v<T, float>) return "f32";
    else return "f64";
}

std::optional<Number> doc_number(const Document& v) { return document_number(v); }

// ---- reading from text ----------------------------------------------------

template <class R>
void read_record_text(Cursor& c, R& out);
// Declared ahead because read_element_text calls it, and the vector reader in turn calls
// read_element_text. Without this line the unqualified call there would not find the overload for
// vectors.
template <class T>
void read_text(Cursor& c, std::vector<T>& out);

void read_text(Cursor& c, bool& out) {
    int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    if (p == 't') {
        c.eat();
        c.parse_ident("rue");
        out = true;
    } else if (p == 'f') {
        c.eat();
        c.parse_ident("alse");
        out = false;
    } else {
        c.fail_invalid_type("a boolean");
    }
}

// bool is arithmetic too, but the plain overload above wins for it, since a non-template is
// preferred to an equally good template. Only the number fields arrive here.
template <class T>
    requires std::is_arithmetic_v<T>
void read_text(Cursor& c, T& out) {
    int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    Number n;
    if (p == '-') {
        c.eat();
        n = c.parse_number(false);
    } else if (p >= '0' && p <= '9') {
        n = c.parse_number(true);
    } else {
        c.fail_invalid_type(number_expecting<T>());
    }
    std::string error = number_into(n, out);
    // parse_number has already consumed the digits, so a range error is reported at the position
    // after the number, not at its start.
    if (!error.empty()) c.fail_here(std::move(error));
}

void read_text(Cursor& c, std::string& out) {
    int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    if (p != '"') c.fail_invalid_type("a string");
    // parse_str starts after the opening quote, so the quote must be taken first.
    c.eat();
    out = c.parse_str();
}

template <class T>
void read_element_text(Cursor& c, T& out) {
    if constexpr (RecordTable<T>::is_record) read_record_text(c, out);
    else read_text(c, out);
}

template <class T>
void read_text(Cursor& c, std::vector<T>& out) {
    int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    if (p != '[') c.fail_invalid_type("a sequence");
    // Counted before the bracket is taken and released only after end_array, so siblings do not
    // add up while nested levels do: the 128th level inside one another fails.
    c.enter_nested();
    c.eat();
    // The list in the text replaces whatever the vector held, defaults included; an empty array
    // leaves it empty.
    out.clear();
    bool first = true;
    while (c.next_member(']', first)) {
        T element;
        read_element_text(c, element);
        out.push_back(std::move(element));
    }
    c.end_array();
    c.leave_nested();
}

template <class R>
void read_field_text(Cursor& c, R& rec, const Field<R>& field) {
    // The slot is a variant of member pointers. The lambda is compiled once for each alternative,
    // so rec.*m has its real type and read_element_text chooses between record, vector and scalar.
    std::visit([&](auto m) { read_element_text(c, rec.*m); }, field.slot);
}

template <class R>
void read_record_text(Cursor& c, R& out) {
    const auto fields = RecordTable<R>::fields();
    int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    R rec{};
    // Entered only for a bracket. Any other byte ends in fail_invalid_type, which throws, so the
    // single leave_nested at the end is always matched.
    if (p == '[' || p == '{') c.enter_nested();
    if (p == '[') {
        c.eat();
        bool first = true;
        // The array form is positional: the first element goes to the first table field, the
        // second to the second. Reordering the table or inserting a field in the middle therefore
        // changes what such files mean.
        for (const Field<R>& field : fields) {
            if (!c.next_member(']', first)) break;  // the rest keep their defaults
            read_field_text(c, rec, field);
        }
        c.end_array();  // surplus elements: "trailing characters"
    } else if (p == '{') {
        c.eat();
        std::vector<bool> seen(fields.size(), false);
        bool first = true;
        while (c.next_member('}', first)) {
            if (c.peek() != '"') c.fail_at_peek("key must be a string");
            c.eat();
            std::string key = c.parse_str();
            // One past the last field stands for "no such key".
            std::size_t index = fields.size();
            for (std::size_t k = 0; k < fields.size(); ++k) {
                if (fields[k].key == key) {
                    index = k;
                    break;
                }
            }
            // A key the record does not know is skipped, yet its value must still be valid JSON.
            // Such keys are not marked in seen, so repeating one is no error here.
            if (index == fields.size()) {
                c.object_colon();
                c.ignore_value();
                continue;
            }
            if (seen[index]) {
                // The error takes the position at which the object's end
                // would have been looked for: after the key and any blanks.
                if (c.skip_ws() == '}') c.eat();
                c.fail_here("duplicate field `" + key + "`");
            }
            seen[index] = true;
            c.object_colon();
            read_field_text(c, rec, fields[index]);
        }
        c.end_object();
    } else {
        c.fail_invalid_type(RecordTable<R>::expecting);
    }
    c.leave_nested();
    // The record is filled in a local and handed over only when complete, so a Failure on the way
    // leaves out as it was.
    out = std::move(rec);
}

// ---- reading from a document ----------------------------------------------

template <class R>
void read_record_doc(const Document& v, R& out);
template <class T>
void read_doc(const Document& v, std::vector<T>& out);

void read_doc(const Document& v, bool& out) {
    if (!v.is_boolean()) fail_doc(describe::invalid_type(describe::value(v), "a boolean"));
    out = v.get<bool>();
}

template <class T>
    requires std::is_arithmetic_v<T>
void read_doc(const Document& v, T& out) {
    // Numbers the document keeps as text count as numbers here as well, so they meet the same
    // range checks as in read_text.
    auto n = doc_number(v);
    if (!n) fail_doc(describe::invalid_type(describe::value(v), number_expecting<T>()));
    std::string error = number_into(*n, out);
    if (!error.empty()) fail_doc(std::move(error));
}

void read_doc(const Document& v, std::string& out) {
    if (!v.is_string()) fail_doc(describe::invalid_type(describe::value(v), "a string"));
    out = v.get_ref<const std::string&>();
}

template <class T>
void read_element_doc(const Document& v, T& out) {
    if constexpr (RecordTable<T>::is_record) read_record_doc(v, out);
    else read_doc(v, out);
}

template <class T>
void read_doc(const Document& v, std::vector<T>& out) {
    if (!v.is_array()) fail_doc(describe::invalid_type(describe::value(v), "a sequence"));
    out.clear();
    out.reserve(v.size());
    for (const Document& element : v) {
        T item;
        read_element_doc(element, item);
        out.push_back(std::move(item));
    }
}

template <class R>
void read_record_doc(const Document& v, R& out) {
    const auto fields = RecordTable<R>::fields();
    R rec{};
    auto read_field = [&](const Field<R>& field, const Document& value) {
        std::visit([&](auto m) { read_element_doc(value, rec.*m); }, field.slot);
    };
    if (v.is_object()) {
        // A document's keys come in byte order, so with two bad fields the error is about the key
        // that sorts first, not the one written first. Unknown keys match no field and are passed
        // over; missing ones keep their defaults.
        for (auto it = v.begin(); it != v.end(); ++it) {
            for (const Field<R>& field : fields) {
                if (field.key == it.key()) {
                    read_field(field, it.value());
                    break;
                }
            }
        }
    } else if (v.is_array()) {
        std::size_t k = 0;
        // Elements are read before the length is judged. With three fields and five elements, a
        // bad second element is reported first; only if the first three are good does "invalid
        // length 5" appear.
        for (; k < v.size() && k < fields.size(); ++k) read_field(fields[k], v[k]);
        if (v.size() > fields.size())
            fail_doc("invalid length " + std::to_string(v.size()) + ", expected fewer elements in array");
    } else {
        fail_doc(describe::invalid_type(describe::value(v), RecordTable<R>::expecting));
    }
    out = std::move(rec);
}

// ---- writing a record -------------------------------------------------------

Document float_json(double d) { return std::isfinite(d) ? Document(d) : Document(nullptr); }

// Writes every field of the record, including those that hold defaults. A nested record becomes an
// object, never the array form that the readers also accept.
template <class T>
Document to_json(const T& v) {
    if constexpr (RecordTable<T>::is_record) {
        Document obj = Document::object();
        for (const Field<T>& field : RecordTable<T>::fields())
            std::visit([&](auto m) { obj[std::string(field.key)] = to_json(v.*m); }, field.slot);
        return obj;
    } else if constexpr (is_vector<T>::value) {
        Document arr = Document::array();
        for (const auto& element : v) arr.push_back(to_json(element));
        return arr;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // Non-negative values are stored as unsigned and negative ones as signed, the kinds a
        // document gets when the same number is parsed: 7 is unsigned, -7 signed.
        return v >= 0 ? Document(static_cast<std::uint64_t>(v)) : Document(static_cast<std::int64_t>(v));
    } else {
        // A 32-bit float is widened first, so 0.1f is stored as about 0.10000000149 rather than
        // 0.1. NaN and infinities become null, as JSON has no numbers for them.
        return float_json(static_cast<double>(v));
    }
}

}  // namespace

// The value is set only after the rest of the text proves to be white space, so a good record
// followed by anything else yields just the error. Exceptions other than Failure pass through to
// the caller.
template <class R>
ReadResult<R> record_from_text(std::string_view text) {
    Cursor c(text);
    ReadResult<R> result;
    try {
        R rec;
        read_record_text(c, rec);
        if (c.skip_ws() != -1) c.fail_at_peek("trailing characters");
        result.value = std::move(rec);
    } catch (const Failure& failure) {
        result.error = failure.error;
    }
    return result;
}

template <class R>
ReadResult<R> record_from_json(const Document& doc) {
    ReadResult<R> result;
    try {
        R rec;
        read_record_doc(doc, rec);
        result.value = std::move(rec);
    } catch (const Failure& failure) {
        result.error = failure.error;
    }
    return result;
}

template <class R>
Document record_to_json(const R& rec) {
    return to_json(rec);
}

// Keys come in table order, which is also the order in which the array form takes its elements.
template <class R>
std::vector<std::string_view> record_keys() {
    std::vector<std::string_view> keys;
    for (const Field<R>& field : RecordTable<R>::fields()) keys.push_back(field.key);
    return keys;
}

// The phrase that follows "expected" when something other than an object or array stands where
// this record should be.
template <class R>
std::string_view record_expecting() {
    return RecordTable<R>::expecting;
}

ReadResult<LumoxSettings> settings_from_text(std::string_view text) { return record_from_text<LumoxSettings>(text); }
ReadResult<LumoxSettings> settings_from_json(const Document& doc) { return record_from_json<LumoxSettings>(doc); }

// Rewrites each top-level section held as an array into an object. For members k0, k1, k2, the
// array [a, b] becomes {k0: a, k1: b}; k2 is not added and so still reads as its default. Returns
// false if some section has more elements than members; that one stays an array while the others
// are still converted. A document that is not an object is left alone and gives true.
bool sections_by_key(Document& doc) {
    if (!doc.is_object()) return true;
    bool all_taken = true;
    for (const Field<LumoxSettings>& section : RecordTable<LumoxSettings>::fields()) {
        const auto found = doc.find(std::string(section.key));
        // find is used rather than operator[], which would add an absent section to the document
        // as null.
        if (found == doc.end() || !found->is_array()) continue;
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(std::declval<LumoxSettings&>().*m)>;
                // A field that is itself a list or a plain value has no member names to give, so
                // its array stays as it is.
                if constexpr (RecordTable<T>::is_record) {
                    const auto members = RecordTable<T>::fields();
                    // Checked before any element is moved, so a section that is too long stays
                    // whole.
                    if (found->size() > members.size()) {
                        all_taken = false;
                        return;
                    }
                    // Built apart because the elements are moved out of the very array that the
                    // assignment below then replaces.
                    Document by_key = Document::object();
                    for (std::size_t k = 0; k < found->size(); ++k)
                        by_key[std::string(members[k].key)] = std::move((*found)[k]);
                    *found = std::move(by_key);
                }
            },
            section.slot);
    }
    return all_taken;
}

// The template bodies live in this source file, so other source files can link only against the
// types instantiated here. A new record type used with these functions elsewhere needs its own
// line below.
#define LUMOX_INSTANTIATE(Type)                                                \
    template ReadResult<Type> record_from_text<Type>(std::string_view);       \
    template ReadResult<Type> record_from_json<Type>(const Document&);        \
    template Document record_to_json<Type>(const Type&);                      \
    template std::vector<std::string_view> record_keys<Type>();               \
    template std::string_view record_expecting<Type>();

LUMOX_INSTANTIATE(LumoxSettings)
LUMOX_INSTANTIATE(AppearanceSettings)
LUMOX_INSTANTIATE(HoverSettings)
LUMOX_INSTANTIATE(AdvancedSettings)
LUMOX_INSTANTIATE(CaptureSettings)
LUMOX_INSTANTIATE(MediaSettings)
LUMOX_INSTANTIATE(TabsSettings)
LUMOX_INSTANTIATE(ClockSettings)
LUMOX_INSTANTIATE(SoundsSettings)
LUMOX_INSTANTIATE(CalSettings)
LUMOX_INSTANTIATE(ShortcutsSettings)
LUMOX_INSTANTIATE(LumoxAlertSettings)
LUMOX_INSTANTIATE(IntelligenceSettings)
LUMOX_INSTANTIATE(DropSettings)
LUMOX_INSTANTIATE(WidgetSettings)
LUMOX_INSTANTIATE(WidgetInstanceSettings)
LUMOX_INSTANTIATE(ClockInstanceSettings)

#undef LUMOX_INSTANTIATE

}  // namespace lumox::settings

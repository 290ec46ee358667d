#pragma once
// Reading JSON text the way settings.json is read.
//
// The document type is nlohmann::json (its std::map keeps object keys in byte
// order, one value per key). What the library lacks, and this layer adds:
// - the error descriptions and the line/column of the reading position at
//   which each error arises (nlohmann reports byte offsets and other texts);
// - two ways of reading a value: building a document (a repeated key keeps its
//   last value), and skipping a value that a record does not know, which the
//   record reader needs. Both accept exactly the same texts: more than 127
//   nested arrays/objects (counted from the root, whichever reader is on the
//   way), a number out of the 64-bit float range and an escaped lone
//   surrogate fail in both. The record read at start-up and the document
//   that every write edits therefore never disagree about a file;
// - the three kinds of number a document keeps (non-negative integer,
//   negative integer, 64-bit float) decided as the settings reader decides
//   them (an integer too large for 64 bits becomes a float; "-0" is a float);
// - numbers that no 64-bit integer or float holds exactly (a 30-digit
//   integer, 0.1000000000000000000001, 1e-400) kept in the document as the
//   text they were read from, so that writing the document back gives them
//   unchanged; the readers take such a number as the text reads;
// - the first key that an object gives twice, whose earlier value the
//   document drops.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumox::settings {

using Document = nlohmann::json;

// A reading error: a description and, for errors from text, the line
// (from 1) and column of the reading position; 0/0 for errors from a document.
struct ReadError {
    std::string description;
    std::size_t line = 0;
    std::size_t column = 0;
    bool operator==(const ReadError&) const = default;
};

// Parses a whole text as one document; only white space may follow it.
// nullopt and *error filled on failure. *repeated (when given) is set at the
// first key that an object of the text gives twice ("duplicate key `k`",
// just after the second one): the document holds only its last value.
std::optional<Document> parse_document(std::string_view text, ReadError* error = nullptr,
                                       std::optional<ReadError>* repeated = nullptr);

namespace json_text {

// Thrown inside the readers; caught where a reading ends.
struct Failure {
    ReadError error;
};

// A number as the text gives it.
struct Number {
    enum Kind { Unsigned, Signed, Float } kind = Unsigned;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0;
};

// The reading position in a text, with the reader's primitives. Errors are
// thrown as Failure carrying the position where they arise.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Skips blanks, tabs, line feeds and carriage returns; returns the next
    // byte without taking it, or -1 at the end.
    int skip_ws();
    int peek() const { return i_ < text_.size() ? static_cast<unsigned char>(text_[i_]) : -1; }
    void eat() { ++i_; }
    std::size_t index() const { return i_; }

    // Errors at the current position, and at the peeked byte.
    [[noreturn]] void fail_here(std::string description) const;
    [[noreturn]] void fail_at_peek(std::string description) const;
    ReadError error_here(std::string description) const;

    // After the opening quote: the decoded text up to the closing quote.
    std::string parse_str();
    // After the opening quote: checks the string up to the closing quote as
    // parse_str does, without keeping it.
    void ignore_str();
    // The keyword's remaining letters (after its first, which was taken).
    void parse_ident(std::string_view rest);
    // A number whose sign (if negative) was taken already.
    Number parse_number(bool positive);
    // The first key given twice in one object while building documents.
    const std::optional<ReadError>& repeated_key() const { return repeated_; }
    // Any value, checked and dropped.
    void ignore_value();
    // Any value, built as a document.
    Document parse_value();
    // Around the members of an array or object at the peeked bracket: the
    // nesting count shared by every reader of this text ("recursion limit
    // exceeded" beyond kMaxNesting).
    void enter_nested();
    void leave_nested() { --depth_; }
    // The end of an object or array after its members (serde-style).
    void end_object();
    void end_array();
    // The colon between a key and its value.
    void object_colon();
    // Inside an array (close ']') or object (close '}') whose opening bracket
    // was taken: false at the closing bracket (left for end_array or
    // end_object); otherwise takes the comma before any member but the first
    // and stops at the member. first: true until the first member is reached.
    bool next_member(char close, bool& first);

    // A value where another was expected: reads it (as far as the
    // description needs) and fails with "invalid type: <what>, expected <x>".
    [[noreturn]] void fail_invalid_type(std::string_view expected);

    // Arrays and objects inside one another that a text may hold.
    static constexpr int kMaxNesting = 127;

private:
    std::pair<std::size_t, std::size_t> position_of(std::size_t index) const;
    std::uint16_t hex_escape();
    // The string after its opening quote; decoded into *out unless null.
    void scan_str(std::string* out);
    void parse_escape(std::string* out);
    void ignore_number();

    std::string_view text_;
    std::size_t i_ = 0;
    int depth_ = 0;
    std::optional<ReadError> repeated_;
};

}  // namespace json_text

// A number kept as its text (see above): a binary value of this subtype
// holding the characters of the number, sign included.
inline constexpr std::uint64_t kNumberTextSubtype = 0x4E;
Document number_text_value(std::string_view text);
// The characters of such a value; nullopt for any other value.
std::optional<std::string_view> number_text_of(const Document& v);
// A number of the document as the readers take it: numbers, and numbers
// kept as text (read as their text reads); nullopt for anything else.
std::optional<json_text::Number> document_number(const Document& v);
// The same as a double.
std::optional<double> document_double(const Document& v);

}  // namespace lumox::settings

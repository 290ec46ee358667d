#pragma once
// How deep the arrays and objects of a JSON text go, looked at before a
// parser builds anything: a parser makes one node for every "[", so a few
// megabytes of them become millions of nested arrays, hundreds of megabytes
// held until the tree is freed. The look is linear and keeps nothing.
#include <string>
#include <string_view>

namespace lumox {

// The deepest nesting taken from a server's reply (Google's token, calendar
// list and events replies, the update manifest): the deepest of them needs
// five levels, so this leaves room for fields nobody reads yet.
inline constexpr int kMaxOutsideJsonNesting = 32;

// Whether no array or object in text lies deeper than max_depth (brackets in
// strings are text). Says nothing of whether text is JSON at all.
bool json_nesting_at_most(std::string_view text, int max_depth);

// The reader's error text for such a document: "JSON nested deeper than 32 levels".
std::string json_too_deep_text(int max_depth);

}  // namespace lumox

/*
 * Turns calls to the HTTP helper and its answers into byte strings and back. A frame is a magic
 * text, one kind byte and that kind's fields in a fixed order, without names or tags, so the
 * writing and reading sequences have to change together. Writer appends to a string it owns.
 * Reader eats its way through a borrowed view and remembers the first failure, after which its
 * reads yield zero or empty values. The decoders can therefore read field after field unchecked
 * and let whole() judge the result at the end.
 */
#include "platform/http_wire.h"

#include <cstdint>

namespace lumox::platform {
namespace {

constexpr std::string_view kCallMagic = "LXH1C";
constexpr std::string_view kAnswerMagic = "LXH1A";
// Calls and answers share one numbering, so an answer's kind in a call frame falls to the default
// case and is rejected. Zero is left out because Reader::byte() returns it on failure.
enum Kind : std::uint8_t { kTransfers = 1, kSplit = 2, kOutcomes = 3, kParts = 4, kNoParts = 5, kFailure = 6 };

class Writer {
public:
    void u64(std::uint64_t v) {
        // Lowest byte first whatever the machine's own order: 0x0102 becomes 02 01 and six zero
        // bytes.
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // Negative values travel as two's complement, so -1 is eight FF bytes, and Reader::i64() casts
    // them back.
    void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
    void flag(bool v) { out_.push_back(v ? 1 : 0); }
    void byte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void text(std::string_view s) {
        u64(s.size());
        out_.append(s);
    }
    void texts(const std::vector<std::string>& list) {
        u64(list.size());
        for (const std::string& s : list) text(s);
    }
    void raw(std::string_view s) { out_.append(s); }
    // Moves the buffer out, so it has to be the last call on a Writer.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Holds a view, not a copy: the bytes must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    bool at_end() const { return in_.empty(); }
    bool expect(std::string_view magic) {
        // On input shorter than the magic, substr gives a shorter view that compares unequal, so
        // no length check is needed.
        if (!ok_ || in_.substr(0, magic.size()) != magic) return ok_ = false;
        in_.remove_prefix(magic.size());
        return true;
    }
    std::uint64_t u64() {
        if (!ok_ || in_.size() < 8) return ok_ = false, 0;
        std::uint64_t v = 0;
        // The cast to unsigned char comes first because a plain char of 0x80 or more may be
        // negative, and its sign extension would set all the higher bits.
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(static_cast<unsigned char>(in_[i])) << (8 * i);
        in_.remove_prefix(8);
        return v;
    }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    bool flag() {
        // Only 0 and 1 are accepted; a byte of 2 fails the whole frame instead of counting as
        // true.
        if (!ok_ || in_.empty() || static_cast<unsigned char>(in_[0]) > 1) return ok_ = false;
        const bool v = in_[0] == 1;
        in_.remove_prefix(1);
        return v;
    }
    std::uint8_t byte() {
        if (!ok_ || in_.empty()) return ok_ = false, 0;
        const auto v = static_cast<std::uint8_t>(in_[0]);
        in_.remove_prefix(1);
        return v;
    }
    std::string text() {
        const std::uint64_t n = u64();
        // The length is compared with what is left before anything is allocated, so a huge claimed
        // length costs nothing. A length equal to the rest is fine.
        if (!ok_ || n > in_.size()) return ok_ = false, std::string();
        std::string s(in_.substr(0, n));
        in_.remove_prefix(n);
        return s;
    }
    // A count of items that each take at least one byte: never more than
    // what is left.
    std::uint64_t count() {
        const std::uint64_t n = u64();
        if (!ok_ || n > in_.size()) return ok_ = false, 0;
        return n;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> list;
        // Stops at the first failed item. The list may then end in an empty string, but whole()
        // discards it with the rest.
        for (std::uint64_t n = count(); ok_ && n > 0; --n) list.push_back(text());
        return list;
    }

private:
    std::string_view in_;
    bool ok_ = true;
};

// The order here is the format: read_transfer must take the same fields in the same order, or
// later fields are read from the wrong bytes.
void write_transfer(Writer& w, const HttpTransfer& t) {
    w.text(t.method);
    w.text(t.url);
    w.texts(t.headers);
    w.text(t.body);
    w.i64(t.timeout.count());
    w.u64(t.max_bytes);
    w.text(t.extra_ca_file);
    w.i64(t.max_redirects);
    w.text(t.redirect_protocols);
    w.text(t.user_agent);
    w.flag(t.any_encoding);
    w.texts(t.resolve);
    w.flag(t.ipv4_only);
    w.flag(t.no_proxy);
    w.flag(t.fail_on_error);
}

HttpTransfer read_transfer(Reader& r) {
    HttpTransfer t;
    t.method = r.text();
    t.url = r.text();
    t.headers = r.texts();
    t.body = r.text();
    // The wire holds a bare count without a unit; this side takes it as milliseconds.
    t.timeout = std::chrono::milliseconds(r.i64());
    t.max_bytes = static_cast<std::size_t>(r.u64());
    t.extra_ca_file = r.text();
    t.max_redirects = static_cast<long>(r.i64());
    t.redirect_protocols = r.text();
    t.user_agent = r.text();
    t.any_encoding = r.flag();
    t.resolve = r.texts();
    t.ipv4_only = r.flag();
    t.no_proxy = r.flag();
    t.fail_on_error = r.flag();
    return t;
}

template <typename T>
std::optional<T> whole(Reader& r, T value) {
    // Bytes left over are as wrong as missing ones: a valid frame with one extra byte decodes to
    // nothing.
    if (!r.ok() || !r.at_end()) return std::nullopt;
    return value;
}

}  // namespace

// For example, a split call for the url "a" takes 15 bytes: 5 of magic, 1 of kind, 8 of length and
// the letter.
std::string encode_call(const HttpCall& call) {
    Writer w;
    w.raw(kCallMagic);
    if (const auto* transfers = std::get_if<std::vector<HttpTransfer>>(&call)) {
        w.byte(kTransfers);
        w.u64(transfers->size());
        for (const HttpTransfer& t : *transfers) write_transfer(w, t);
    } else {
        w.byte(kSplit);
        w.text(std::get<SplitUrlCall>(call).url);
    }
    return w.take();
}

std::optional<HttpCall> decode_call(std::string_view bytes) {
    Reader r(bytes);
    if (!r.expect(kCallMagic)) return std::nullopt;
    switch (r.byte()) {
        case kTransfers: {
            std::vector<HttpTransfer> transfers;
            for (std::uint64_t n = r.count(); r.ok() && n > 0; --n) transfers.push_back(read_transfer(r));
            return whole<HttpCall>(r, std::move(transfers));
        }
        // The argument is built before the body of whole() runs, so a failed text() is already
        // recorded when the check is made.
        case kSplit: return whole<HttpCall>(r, SplitUrlCall{r.text()});
        default: return std::nullopt;
    }
}

std::string encode_answer(const HttpAnswer& answer) {
    Writer w;
    w.raw(kAnswerMagic);
    if (const auto* outcomes = std::get_if<std::vector<HttpOutcome>>(&answer)) {
        w.byte(kOutcomes);
        w.u64(outcomes->size());
        for (const HttpOutcome& o : *outcomes) {
            w.u64(o.index);
            w.flag(o.completed);
            w.flag(o.too_large);
            w.i64(o.status);
            w.text(o.body);
            w.text(o.error);
        }
    } else if (const auto* parts = std::get_if<std::optional<UrlParts>>(&answer)) {
        // An address without parts has its own kind, with no fields after it.
        w.byte(*parts ? kParts : kNoParts);
        if (*parts) {
            w.text((*parts)->scheme);
            w.text((*parts)->host);
            w.text((*parts)->port);
        }
    } else {
        w.byte(kFailure);
        w.text(std::get<HttpHelperFailure>(answer).error);
    }
    return w.take();
}

std::optional<HttpAnswer> decode_answer(std::string_view bytes) {
    Reader r(bytes);
    if (!r.expect(kAnswerMagic)) return std::nullopt;
    switch (r.byte()) {
        case kOutcomes: {
            std::vector<HttpOutcome> outcomes;
            for (std::uint64_t n = r.count(); r.ok() && n > 0; --n) {
                HttpOutcome& o = outcomes.emplace_back();
                o.index = static_cast<std::size_t>(r.u64());
                o.completed = r.flag();
                o.too_large = r.flag();
                o.status = static_cast<long>(r.i64());
                o.body = r.text();
                o.error = r.text();
            }
            return whole<HttpAnswer>(r, std::move(outcomes));
        }
        case kParts: {
            UrlParts parts;
            parts.scheme = r.text();
            parts.host = r.text();
            parts.port = r.text();
            return whole<HttpAnswer>(r, std::optional<UrlParts>(std::move(parts)));
        }
        // The typed empty optional is a decoded answer that says there are no parts; a plain
        // std::nullopt would mean the frame itself was bad.
        case kNoParts: return whole<HttpAnswer>(r, std::optional<UrlParts>());
        case kFailure: return whole<HttpAnswer>(r, HttpHelperFailure{r.text()});
        default: return std::nullopt;
    }
}

}  // namespace lumox::platform

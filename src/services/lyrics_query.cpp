/*
 * Turns a played track's title and artist into the list of addresses to ask. Both texts go through
 * the cleaning patterns first, and the results and the untouched texts are then percent-encoded
 * into exact-match and search addresses. A title that holds a separator is also split into artist
 * and track for further addresses. Text crosses into QString for the Unicode work and back to
 * UTF-8, while splitting and encoding work on bytes. The only state kept between calls is each
 * thread's set of compiled patterns.
 */
#include "services/lyrics_query.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <array>

#include "services/service_address.h"

namespace lumox::services {
namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string utf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The cleaning steps, in order. Each thread compiles its own set: lookups of
// several tracks may clean at the same time.
const std::array<QRegularExpression, 7>& cleaning_steps() {
    constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    constexpr auto folded = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;
    // Order matters: the featuring pattern runs to the end of the text, so parentheses must go
    // first. "Song (feat. X) Live" becomes "Song Live"; the other way round "Live" would be lost
    // too. White space comes last because the earlier steps leave extra spaces behind.
    thread_local const std::array<QRegularExpression, 7> steps = {
        QRegularExpression(QStringLiteral(R"(\[[^\]]*\])"), unicode),
        QRegularExpression(QStringLiteral(R"(\([^)]*(official|video|audio|lyrics|lyric|visualizer|remaster|)"
                                          R"(remastered|sped\s+up|slowed|nightcore|edit|full|hd|4k)[^)]*\))"),
                           folded),
        QRegularExpression(QStringLiteral(R"(\([^)]*\))"), unicode),
        QRegularExpression(QStringLiteral(R"(\b(official|music|video|audio|lyrics|lyric|visualizer|remaster|)"
                                          R"(remastered|sped\s+up|slowed|nightcore|full\s+album|hd|4k)\b)"),
                           folded),
        QRegularExpression(QStringLiteral(R"(\b(ft|feat|featuring)\.?\s+.+$)"), folded),
        QRegularExpression(QStringLiteral(R"(\s+[-|:]\s+(topic|official|lyrics?).*$)"), folded),
        QRegularExpression(QStringLiteral(R"(\s+)"), unicode),
    };
    return steps;
}


// The spaces belong to the separators, so a hyphen inside a name such as "Jay-Z" does not split
// it.
constexpr std::array<std::string_view, 4> kTitleSeparators = {" - ", " \u2013 ", " \u2014 ", " | "};

std::string trimmed_text(std::string_view s) { return utf8(qtext(s).trimmed()); }

}  // namespace

std::string lyrics_base_address() { return service_base_address("LUMOX_LYRICS_URL", kDefaultLyricsBase); }

// The result can be empty: "(Intro)" is nothing but a parenthesised part. Callers have to check
// before they build an address from it.
std::string clean_lyrics_query(std::string_view text) {
    QString s = qtext(text);
    for (const QRegularExpression& step : cleaning_steps()) s.replace(step, QStringLiteral(" "));
    return utf8(s.trimmed());
}

std::string url_encode_component(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // A plain char may be signed, and a byte such as 0xC3 would then give a negative index
        // into hex. As unsigned, "é" (C3 A9) becomes "%C3%A9".
        const auto b = static_cast<unsigned char>(ch);
        const bool kept = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                          b == '.' || b == '_' || b == '~';
        if (kept) {
            out += ch;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

// The base goes in unencoded and should not end in a slash, since the path brings its own.
std::string lyrics_exact_address(std::string_view base, std::string_view track, std::string_view artist) {
    return std::string(base) + "/api/get?track_name=" + url_encode_component(track) +
           "&artist_name=" + url_encode_component(artist);
}

std::string lyrics_search_address(std::string_view base, std::string_view query) {
    return std::string(base) + "/api/search?q=" + url_encode_component(query);
}

std::vector<std::string> lyrics_candidate_addresses(std::string_view base, std::string_view title,
                                                    std::string_view artist) {
    const std::string clean_title = clean_lyrics_query(title);
    const std::string clean_artist = clean_lyrics_query(artist);
    const bool both_clean = !clean_title.empty() && !clean_artist.empty();

    std::vector<std::string> list;
    if (both_clean) list.push_back(lyrics_exact_address(base, clean_title, clean_artist));
    // If cleaning changed nothing, this address would equal the one above. With an empty artist
    // and an already clean title neither is added, and only searches remain.
    if (title != clean_title || artist != clean_artist) list.push_back(lyrics_exact_address(base, title, artist));
    if (both_clean) list.push_back(lyrics_search_address(base, clean_title + " " + clean_artist));
    list.push_back(lyrics_search_address(base, std::string(title) + " " + std::string(artist)));

    // "Artist - Track" titles, as video sites name uploads.
    for (const std::string_view separator : kTitleSeparators) {
        const std::size_t first = title.find(separator);
        if (first == std::string_view::npos) continue;
        const std::string_view rest = title.substr(first + separator.size());
        const std::string part_artist = trimmed_text(title.substr(0, first));
        // "Artist - Track - Live" gives "Artist" and "Track". Without a second separator find
        // returns npos, and substr then takes the whole rest.
        const std::string part_track = trimmed_text(rest.substr(0, rest.find(separator)));
        if (part_artist.empty() || part_track.empty()) continue;
        const std::string track_clean = clean_lyrics_query(part_track);
        const std::string artist_clean = clean_lyrics_query(part_artist);
        list.push_back(lyrics_exact_address(base, track_clean, artist_clean));
        list.push_back(lyrics_search_address(base, track_clean + " " + artist_clean));
    }

    // Repeats go, the first of each stays where it is.
    std::vector<std::string> unique;
    for (std::string& address : list)
        if (std::find(unique.begin(), unique.end(), address) == unique.end()) unique.push_back(std::move(address));
    // Four addresses and two for each of the four separators make 12 at most. With more
    // separators, this would cut addresses from the end.
    if (unique.size() > kMaxLyricsCandidates) unique.resize(kMaxLyricsCandidates);
    return unique;
}

}  // namespace lumox::services

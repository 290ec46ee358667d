// What a lyrics lookup asks: cleaned names, encoded values and the list of
// candidate addresses.
#include "services/lyrics_query.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace lumox::services {
namespace {

// Marker words go only as whole words: "Soft Musician" keeps its "ft" and "Music". A featuring
// mark removes everything after it, and blanks left by removed parts are trimmed or collapsed. A
// name made of nothing but markers becomes empty, so callers must cope with an empty result.
TEST(LyricsQuery, CleaningStripsWhatPlayersAndUploadsAdd) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Song", "Song"},
        {"  Song   Title  ", "Song Title"},
        {"Song [Live at Wembley]", "Song"},
        {"Song (Official Music Video)", "Song"},
        {"Song (Remastered 2011)", "Song"},
        {"Song (Sped Up)", "Song"},
        {"Song (Acoustic)", "Song"},                      // any parenthesised part goes
        {"Song - Official", "Song -"},  // the word goes before the trailing-dash step looks
        {"Artist - Topic", "Artist"},
        {"Song: Lyrics", "Song:"},
        {"Song feat. Somebody Else", "Song"},
        {"Song ft Somebody", "Song"},
        {"Song FEATURING Somebody", "Song"},
        {"Official Lyric Video HD", ""},
        {"Soft Musician", "Soft Musician"},              // whole words only
        {"4K Love", "Love"},
        {"Ünïcödé (OFFICIAL VIDEO)", "Ünïcödé"},
        {"Löwe\u00A0\u00A0Lied", "Löwe Lied"},          // no-break spaces are white space
        {"Craft Video", "Craft"},
        {"Artist - Song (Official Video)", "Artist - Song"},
    };
    for (const auto& c : cases) EXPECT_EQ(clean_lyrics_query(c.in), c.out) << c.in;
}

// Letters, digits and - . _ ~ pass unchanged; every other byte becomes % and two upper-case hex
// digits. A character outside ASCII gives one group for each UTF-8 byte, so the en dash takes
// three. A blank is %20 and not +, since a literal plus sign is itself encoded, as %2B.
TEST(LyricsQuery, ValuesArePercentEncodedByteByByte) {
    EXPECT_EQ(url_encode_component("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(url_encode_component("a b&c=d/e?f+g#h%"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg%23h%25");
    EXPECT_EQ(url_encode_component("é–'"), "%C3%A9%E2%80%93%27");
    EXPECT_EQ(url_encode_component(""), "");
}

TEST(LyricsQuery, BaseAddressIsAnInstallationValue) {
    {
        test::ScopedEnv env("LUMOX_LYRICS_URL", "");
        EXPECT_EQ(lyrics_base_address(), "https://lrclib.net");
    }
    // All trailing slashes go, not just one, because the candidate paths begin with a slash of
    // their own; a leftover would give //api/get.
    test::ScopedEnv env("LUMOX_LYRICS_URL", "http://127.0.0.1:8123//");
    EXPECT_EQ(lyrics_base_address(), "http://127.0.0.1:8123");
}

struct CandidateCase {
    const char* name;
    const char* title;
    const char* artist;
    std::vector<std::string> addresses;  // without the base
};

// The exact questions come first, cleaned and then as played, followed by the searches in the same
// order. After them each separator in the cleaned title adds a pair, with the left side as artist
// and the right side as title. In "A | B - C" the dash is split before the bar, although the bar
// stands first. If cleaning changes nothing, the repeats drop out and four addresses become two.
// An exact question needs both names; without an artist only the search remains, its value still
// ending in the joining blank, %20.
TEST(LyricsQuery, CandidatesInOrderWithoutRepeats) {
    const CandidateCase cases[] = {
        {"clean names: exact and search", "Hello", "Adele",
         {"/api/get?track_name=Hello&artist_name=Adele", "/api/search?q=Hello%20Adele"}},
        {"decorated title: cleaned and as played", "Hello (Official Video)", "Adele",
         {"/api/get?track_name=Hello&artist_name=Adele",
          "/api/get?track_name=Hello%20%28Official%20Video%29&artist_name=Adele",
          "/api/search?q=Hello%20Adele", "/api/search?q=Hello%20%28Official%20Video%29%20Adele"}},
        {"upload named artist - song by a channel", "Adele - Hello (Official Video)", "AdeleVEVO",
         {"/api/get?track_name=Adele%20-%20Hello&artist_name=AdeleVEVO",
          "/api/get?track_name=Adele%20-%20Hello%20%28Official%20Video%29&artist_name=AdeleVEVO",
          "/api/search?q=Adele%20-%20Hello%20AdeleVEVO",
          "/api/search?q=Adele%20-%20Hello%20%28Official%20Video%29%20AdeleVEVO",
          "/api/get?track_name=Hello&artist_name=Adele", "/api/search?q=Hello%20Adele"}},
        {"two separators: a pair each", "A | B - C", "X",
         {"/api/get?track_name=A%20%7C%20B%20-%20C&artist_name=X", "/api/search?q=A%20%7C%20B%20-%20C%20X",
          "/api/get?track_name=C&artist_name=A%20%7C%20B", "/api/search?q=C%20A%20%7C%20B",
          "/api/get?track_name=B%20-%20C&artist_name=A", "/api/search?q=B%20-%20C%20A"}},
        {"en and em dashes split too", "P \u2013 Q", "",
         {"/api/search?q=P%20%E2%80%93%20Q%20", "/api/get?track_name=Q&artist_name=P",
          "/api/search?q=Q%20P"}},
        {"no artist: only the search as played", "Song", "", {"/api/search?q=Song%20"}},
        {"nothing at all still asks once", "", "", {"/api/search?q=%20"}},
        {"an empty part adds nothing", " - Song", "Band",
         {"/api/get?track_name=-%20Song&artist_name=Band", "/api/get?track_name=%20-%20Song&artist_name=Band",
          "/api/search?q=-%20Song%20Band", "/api/search?q=%20-%20Song%20Band"}},
    };
    for (const CandidateCase& c : cases) {
        std::vector<std::string> expected;
        // The base is put in front unchanged, with no slash added between the two.
        for (const std::string& a : c.addresses) expected.push_back("https://x.test" + a);
        // The lists are compared in order, so a changed sequence fails as well as a missing
        // address.
        EXPECT_EQ(lyrics_candidate_addresses("https://x.test", c.title, c.artist), expected) << c.name;
    }
}

// Both names change when cleaned, which gives two exact questions and two searches. The four
// separators add two addresses each, so the list comes to 4 + 8 = 12.
TEST(LyricsQuery, AtMostTwelveCandidates) {
    const auto list = lyrics_candidate_addresses("b", "A - B \u2013 C \u2014 D | E (Official)", "Z (HD)");
    EXPECT_EQ(list.size(), kMaxLyricsCandidates);
}

}  // namespace
}  // namespace lumox::services

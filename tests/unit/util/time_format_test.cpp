/*
 * Checks calendar arithmetic and the pattern formatter that prints its results. Most tests build
 * an instant with unix_from_utc, break it into civil fields and compare the formatted text, so a
 * failure may lie in either half. The locale and time zone tests change settings of the whole
 * process, and put them back or have them read again before other tests run.
 */
#include <QLocale>
#include <clocale>
#include <ctime>
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/civil_time.h"
#include "util/time_format.h"

using lumox::CivilTime;
using lumox::civil_from_unix;
using lumox::format_time;
using lumox::unix_from_utc;

namespace {

struct FormatCase {
    const char* pattern;
    std::int64_t instant;  // UTC
    const char* expected;
};

// Monday 2026-01-05 09:05:07 UTC and a few instants around it.
const std::int64_t kMorning = unix_from_utc(2026, 1, 5, 9, 5, 7);
const std::int64_t kEvening = unix_from_utc(2026, 1, 5, 21, 5, 7);
// Midnight and noon are the edges of the 12-hour clock: hour 0 must print as 12 AM and hour 12 as
// 12 PM, never as 0.
const std::int64_t kMidnight = unix_from_utc(2026, 1, 5, 0, 0, 0);
const std::int64_t kNoon = unix_from_utc(2026, 1, 5, 12, 0, 0);
const std::int64_t kLateYear = unix_from_utc(2024, 12, 31, 23, 59, 59);  // leap year, day 366

TEST(TimeFormat, PatternsTable) {
    // A flag after the percent sign changes padding or case: for hour 9, "%_H" pads with a space,
    // "%-H" drops the padding, and "%^a" gives capitals. Plain "%e" pads with a space, hence the
    // two spaces in "Monday,  5 January".
    const FormatCase cases[] = {
        {"%H:%M:%S", kMorning, "09:05:07"},
        {"%I:%M", kMorning, "09:05"},
        {"%I:%M", kEvening, "09:05"},
        {"%H:%M", kEvening, "21:05"},
        {"%p", kMorning, "AM"},
        {"%p", kEvening, "PM"},
        {"%I %p", kMidnight, "12 AM"},
        {"%I %p", kNoon, "12 PM"},
        {"%A, %e %B", kMorning, "Monday,  5 January"},
        {"%b %-d", kMorning, "Jan 5"},
        {"%a %-d %b", kMorning, "Mon 5 Jan"},
        {"%Y-%m-%d %H-%M-%S", kMorning, "2026-01-05 09-05-07"},
        {"%B %Y", kLateYear, "December 2024"},
        {"%j %a %e", kLateYear, "366 Tue 31"},
        {"%-I:%M %P", kEvening, "9:05 pm"},
        {"%_H|%-H|%0e|%^a|%^B", kMorning, " 9|9|05|MON|JANUARY"},
        {"%F %T", kMorning, "2026-01-05 09:05:07"},
        {"%u %w", unix_from_utc(2026, 1, 4), "7 0"},  // Sunday
        {"100%% %Q done", kMorning, "100% %Q done"},  // unknown conversion stays
        {"trailing %", kMorning, "trailing %"},
        {"", kMorning, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_time(c.pattern, civil_from_unix(c.instant)), c.expected) << c.pattern;
    }
}

TEST(TimeFormat, EveryMonthAndWeekdayHasItsEnglishName) {
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        const CivilTime t = civil_from_unix(unix_from_utc(2026, m, 1));
        // The short name is the first three letters of the long one, so "May" is the same in both
        // forms.
        EXPECT_EQ(format_time("%B|%b", t), std::string(months[m - 1]) + "|" + std::string(months[m - 1], 3));
    }
    // 2026-02-01 is a Sunday; the next seven days walk the week.
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d) {
        // Day 1 + d runs from 1 to 7, so the dates stay inside February.
        const CivilTime t = civil_from_unix(unix_from_utc(2026, 2, 1 + d));
        EXPECT_EQ(format_time("%A|%a", t), std::string(days[d]) + "|" + std::string(days[d], 3));
    }
}

// Whatever the user's language, the names stay English: the C library's
// strftime would follow LC_TIME.
TEST(TimeFormat, IgnoresTheLocale) {
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "C.UTF-8"}) {
        lumox::test::ScopedEnv lang_env("LANG", lang);
        // LC_ALL overrides LANG and the single categories, so a value set outside the test cannot
        // hide the language under trial.
        lumox::test::ScopedEnv all_env("LC_ALL", lang);
        // An empty name makes the C library read the environment set just above. If that locale is
        // not installed, the call returns null and the current locale stays.
        std::setlocale(LC_ALL, "");
        // Qt keeps a default locale of its own, so it is switched as well; section cuts
        // "de_DE.UTF-8" down to "de_DE".
        QLocale::setDefault(QLocale(QString::fromLatin1(lang).section('.', 0, 0)));
        EXPECT_EQ(format_time("%A, %e %B %p", civil_from_unix(kEvening)), "Monday,  5 January PM") << lang;
    }
    // Both settings are global and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

TEST(CivilTime, ConvertsBothWaysAcrossEras) {
    // Days count from 1970-01-01, negative before it, and weekdays from Sunday as 0, so day 0 is a
    // Thursday, 4. The 2100 row crosses a February without a 29th: 1 January is day 47482, and 31
    // + 28 more gives 47541.
    struct Case {
        int y, m, d;
        std::int64_t days;
        int weekday;
    } cases[] = {
        {1970, 1, 1, 0, 4},   {1969, 12, 31, -1, 3}, {2000, 2, 29, 11016, 2},
        {2100, 3, 1, 47541, 1}, {2026, 1, 5, 20458, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lumox::days_from_civil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        lumox::civil_from_days(c.days, y, m, d);
        EXPECT_EQ(std::tie(y, m, d), std::tie(c.y, c.m, c.d));
        EXPECT_EQ(lumox::weekday_of(c.y, c.m, c.d), c.weekday);
    }
    // The three years cover the leap rule: 2024 divides by 4, 2100 by 100 but not by 400, and 2000
    // by 400.
    EXPECT_EQ(lumox::days_in_month(2024, 2), 29);
    EXPECT_EQ(lumox::days_in_month(2100, 2), 28);
    EXPECT_EQ(lumox::days_in_month(2000, 2), 29);
    // A fixed offset shifts the wall time across a date line.
    const CivilTime tokyo = civil_from_unix(unix_from_utc(2026, 12, 31, 20, 30), 9 * 3600);
    // 20:30 plus nine hours is 29:30, which carries into the next day, and here also into the next
    // month and year.
    EXPECT_EQ(format_time("%Y-%m-%d %H:%M %a", tokyo), "2027-01-01 05:30 Fri");
    // Division has to round down for negative instants: -1 is day -1 at second 86399, not day 0 at
    // second -1.
    const CivilTime before_epoch = civil_from_unix(-1);
    EXPECT_EQ(format_time("%F %T", before_epoch), "1969-12-31 23:59:59");
}

class LocalTime : public ::testing::Test {
protected:
    // The C library keeps the zone it last loaded, so TZ is read again once the cases have
    // finished with it.
    void TearDown() override { tzset(); }
};

// Local wall time comes from the TZ database, summer time included.
TEST_F(LocalTime, FollowsTheTimeZoneDatabase) {
    // The rows cover zones west and east of UTC, a half-hour offset, and a southern zone whose
    // summer time falls in January. In the Berlin switch, 00:59:59 UTC plus one hour is 01:59,
    // while 01:00 UTC plus two is 03:00, so no local time from 02:00 to 02:59 appears.
    struct Case {
        const char* tz;
        std::int64_t instant;
        const char* expected;
    } cases[] = {
        {"UTC", unix_from_utc(2026, 7, 1, 12), "12:00 +0000 UTC"},
        {"America/New_York", unix_from_utc(2026, 7, 1, 12), "08:00 -0400 EDT"},
        {"America/New_York", unix_from_utc(2026, 1, 15, 12), "07:00 -0500 EST"},
        {"Europe/Berlin", unix_from_utc(2026, 7, 1, 12), "14:00 +0200 CEST"},
        {"Europe/Berlin", unix_from_utc(2026, 1, 15, 12), "13:00 +0100 CET"},
        {"Asia/Kolkata", unix_from_utc(2026, 7, 1, 12), "17:30 +0530 IST"},
        {"Australia/Sydney", unix_from_utc(2026, 1, 15, 12), "23:00 +1100 AEDT"},
        // The last second before and the first after Berlin's spring switch.
        {"Europe/Berlin", unix_from_utc(2026, 3, 29, 0, 59, 59), "01:59 +0100 CET"},
        {"Europe/Berlin", unix_from_utc(2026, 3, 29, 1, 0, 0), "03:00 +0200 CEST"},
    };
    for (const auto& c : cases) {
        lumox::test::ScopedEnv tz("TZ", c.tz);
        // Changing the variable alone may not be noticed, so the new zone is loaded before the
        // conversion.
        tzset();
        const CivilTime t = lumox::local_civil_time(c.instant);
        EXPECT_EQ(format_time("%H:%M %z %Z", t), c.expected) << c.tz;
    }
}

}  // namespace

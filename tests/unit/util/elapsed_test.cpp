/*
 * Checks the text made from a nanosecond count, from zero up to whole hours, which stay in
 * seconds.
 */
#include <gtest/gtest.h>

#include "util/elapsed.h"

using namespace std::chrono;

TEST(ElapsedText, LargestUnitThenRestWithoutTrailingZeros) {
    struct Case { nanoseconds in; const char* text; };
    // For 1'500ns the largest unit that fits is the microsecond, leaving 500ns: "1.500" loses its
    // zeros and becomes "1.5". The bytes C2 B5 are the micro sign in UTF-8.
    const Case cases[] = {
        {0ns, "0ns"},
        {1ns, "1ns"},
        {999ns, "999ns"},
        {1000ns, "1\xC2\xB5s"},
        {850'000ns, "850\xC2\xB5s"},
        {1'500ns, "1.5\xC2\xB5s"},
        {1'001ns, "1.001\xC2\xB5s"},
        {2'500'000ns, "2.5ms"},
        {1'000'001ns, "1.000001ms"},
        {999'999'999ns, "999.999999ms"},
        {1s, "1s"},
        {2'000'125'000ns, "2.000125s"},
        {3'000'000'001ns, "3.000000001s"},
        {3600s, "3600s"},
    };
    for (const Case& c : cases) EXPECT_EQ(lumox::elapsed_text(c.in), c.text) << c.in.count();
}

// How values become statement text, and the version text of the library.

#include "SqlText.h"

#include "common/VersionText.h"
#include "dataservice/InfoManager.h"
#include "platform/CallError.h"

#include <gtest/gtest.h>

namespace {

using namespace orvik::dataservice;
namespace VersionText = orvik::common::VersionText;

// Each case pairs a double with the exact text decimal must give, and << c.value puts the failing
// value into the message. The 1.0 / 3.0 case shows that digits past the fifteenth are dropped. The
// 0.1 * 1.03 and 0.5 + 0.1 * 0.5 cases show that rounding to fifteen significant digits hides the
// binary error, so they print as written.
TEST(SqlTextTest, NumbersCarryADecimalPointAndFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {12.0, "12"},
        {10.8, "10.8"},
        {0.1 * 1.03, "0.103"},
        {0.5 + 0.1 * 0.5, "0.55"},
        {-0.5, "-0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0, "0"},
        {16.2, "16.2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SqlText::decimal(c.value), c.text) << c.value;
    }
}

// id and idValue must accept and refuse the same inputs. Blanks around the number, a leading sign
// and leading zeros are accepted. Inner blanks, trailing letters, hex, exponent forms, a lone sign
// and values just past 9223372036854775807 must throw CallError from both.
TEST(SqlTextTest, IdTextsMustBeWholeNumbers) {
    EXPECT_EQ(SqlText::id("42"), "42");
    EXPECT_EQ(SqlText::id(" -7 "), "-7");
    EXPECT_EQ(SqlText::id("+007"), "7");
    EXPECT_EQ(SqlText::idValue(" -7 "), -7);
    EXPECT_EQ(SqlText::idValue("+007"), 7);
    EXPECT_EQ(SqlText::idValue("9223372036854775807"), 9223372036854775807);
    EXPECT_EQ(SqlText::idValue(" -9223372036854775807"), -9223372036854775807);
    for (const char* bad : {"", " ", "4 2", "42a", "0x10", "1e3", "99999999999999999999",
                            "9223372036854775808", "- 1", "1--", "+", "4/2", "4:2"}) {
        EXPECT_THROW((void)SqlText::id(bad), platform::CallError) << bad;
        EXPECT_THROW((void)SqlText::idValue(bad), platform::CallError) << bad;
    }
}

TEST(SqlTextTest, TextLiteralsAreQuoted) {
    // A quote inside the text is doubled and the whole is wrapped in single quotes.
    EXPECT_EQ(SqlText::text("O'K"), "'O''K'");
}

TEST(VersionTextTest, MajorMinorAndRevisionArePadded) {
    // Minor is padded to two digits and revision to four; a zero major leaves nothing before the
    // first point.
    EXPECT_EQ(VersionText::format(5, 1, 3), "5.01.0003");
    EXPECT_EQ(VersionText::format(0, 1, 3), ".01.0003");
    EXPECT_EQ(VersionText::format(12, 10, 1234), "12.10.1234");
}

TEST(VersionTextTest, TheLibraryReportsTheVersionItWasBuiltWith) {
    // The expected text comes from the same formatter fed with the GK_TEST_VERSION_* values, so
    // only a difference in the numbers can fail this.
    EXPECT_EQ(InfoManager().Version(),
              VersionText::format(GK_TEST_VERSION_MAJOR, GK_TEST_VERSION_MINOR, GK_TEST_VERSION_REVISION));
}

} // namespace

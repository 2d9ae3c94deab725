/*
 * Checks the colours given to the severities against the background they are drawn on. For several
 * backgrounds it asks for the three colours, measures their contrast and makes sure they differ
 * from one another. The contrast function is tested separately with values known beforehand, since
 * the first test relies on it.
 */
#include "diag/SeverityColours.h"

#include <gtest/gtest.h>

using namespace kobaru;

TEST(SeverityColours, ReadWellOnDarkAndLightBackgrounds) {
    // Red is in the low byte: 0xe0ffff is red 255, green 255, blue 224, a pale yellow, and 16384
    // is 0x004000, green 64.
    const struct {
        const char* name;
        std::uint32_t background;
    } backgrounds[] = {
        {"the default dark green", 16384}, {"black", 0x000000},       {"white", 0xffffff},
        {"light grey", 0xe0e0e0},          {"pale yellow", 0xe0ffff},
    };
    for (const auto& b : backgrounds) {
        SCOPED_TRACE(b.name);
        std::uint32_t seen[3];
        int i = 0;
        for (Severity s : {Severity::Error, Severity::Warning, Severity::Other}) {
            const auto colour = SeverityColour(s, b.background);
            // Must hold before the value is read in the next lines.
            ASSERT_TRUE(colour.has_value());
            // The contrast asked of body text.
            EXPECT_GE(ContrastRatio(*colour, b.background), 4.5) << static_cast<int>(s);
            seen[i++] = *colour;
        }
        EXPECT_NE(seen[0], seen[1]);
        EXPECT_NE(seen[1], seen[2]);
        EXPECT_NE(seen[0], seen[2]);
    }
    // The high byte of a stored colour takes no part.
    EXPECT_EQ(SeverityColour(Severity::Error, 0x01ffffff),
              SeverityColour(Severity::Error, 0xffffff));
    // An unknown severity gets no colour, whatever the background.
    EXPECT_FALSE(SeverityColour(Severity::Unknown, 16384).has_value());
}

// Black on white gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio, in either order; equal
// colours give 1.
TEST(SeverityColours, ContrastRatio) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xffffff), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xffffff, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x336699, 0x336699), 1.0, 1e-9);
}

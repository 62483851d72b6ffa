// SVG gradients reach the rasteriser in units it reads as the SVG rules mean them.

#include "engine/sdl/SpriteCache.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
struct Case
{
    const char* svg;
    const char* want;
};

TEST(GradientUnits, BoundingBoxNumbersBecomePercentagesAndNothingElseChanges)
{
    const Case cases[] = {
        // the art scripts' vertical and horizontal gradients
        {R"(<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="1"/></linearGradient>)",
         R"(<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="1"/></linearGradient>)"},
        {R"(<linearGradient id="h" x1="0" y1="0" x2="1" y2="0">)",
         R"(<linearGradient id="h" x1="0%" y1="0%" x2="100%" y2="0%">)"},
        // a radial one with a focus; fractions keep their value
        {R"(<radialGradient id="b" cx="0.38" cy="0.32" r="0.75" fx=".5" fy="-0.1">)",
         R"(<radialGradient id="b" cx="38%" cy="32%" r="75%" fx="50%" fy="-10%">)"},
        // already percentages, or in user space: left as they are
        {R"(<radialGradient id="p" cx="50%" cy="50%" r="50%">)",
         R"(<radialGradient id="p" cx="50%" cy="50%" r="50%">)"},
        {R"(<linearGradient id="u" x1="0" y1="25" x2="0" y2="115" gradientUnits="userSpaceOnUse">)",
         R"(<linearGradient id="u" x1="0" y1="25" x2="0" y2="115" gradientUnits="userSpaceOnUse">)"},
        // shapes' own coordinates are not gradients'
        {R"(<circle cx="0.5" cy="0.5" r="1"/><linearGradient id="g" y2="1">)",
         R"(<circle cx="0.5" cy="0.5" r="1"/><linearGradient id="g" y2="100%">)"},
        // a tag cut short is left alone
        {R"(<linearGradient id="g" y2="1")", R"(<linearGradient id="g" y2="1")"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SpriteCache::FixGradientUnits(c.svg), c.want) << c.svg;
    }
}
} // namespace

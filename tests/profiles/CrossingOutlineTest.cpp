#include <gtest/gtest.h>

#include "ProfileFixture.h"

// Dimensions that do not fit each other give an outline that crosses itself; such an outline makes no region, and
// the member then has no body, where the modeler could otherwise spend minutes on the pieces.
TEST(CrossingOutline, DimensionsThatDoNotFitMakeNoRegion) {
    const struct {
        const char* name;
        Keys keys;
        bool made;
    } cases[] = {
        {"sound", {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, true},
        // The flanges overlap: each is thicker than half the depth.
        {"flanges deeper than the section", {{L"DEPTH", 15}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, false},
        // The web reaches past the flange tips: an outline like a cross, which is still one face.
        {"web wider than the flanges", {{L"DEPTH", 300}, {L"WIDTH", 4}, {L"TF", 10}, {L"TW", 6}}, true},
        {"no depth and no width", {{L"TF", 10}, {L"TW", 6}}, false},
        // Outlines that touch themselves and still bound one face: the web runs out to the flange tips, or the
        // flanges meet at mid-depth and leave only a slit on each side where the web would be.
        {"web as wide as the flanges", {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 150}}, true},
        {"flanges half the depth", {{L"DEPTH", 20}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto flange = profileOf(kWideFlange, c.keys);
        ASSERT_NE(flange, nullptr);
        placeFlat(*flange, 4);
        RegionList regions;
        EXPECT_EQ(flange->createRegions(&regions.items), c.made);
        if (c.made) {
            EXPECT_EQ(regions.items.length(), 1);
        }
    }
}

// A channel of no depth folds its flanges back over each other across the web, which crosses them; with flanges
// half its depth they meet and leave a slit along the back of the web, and the outline still bounds one face.
TEST(CrossingOutline, AChannelOfNoDepthMakesNoRegion) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        bool made;
    } cases[] = {
        {"channel", kChannel, {{L"DEPTH", 0}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}}, false},
        {"channel with flanges half its depth", kChannel, {{L"DEPTH", 20}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}}, true},
        {"lipped channel", kChannelLip, {{L"DEPTH", 0}, {L"WIDTH", 60}, {L"TF", 2}, {L"LIP1", 15}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto channel = profileOf(c.type, c.keys);
        ASSERT_NE(channel, nullptr);
        placeFlat(*channel, 4);
        RegionList regions;
        EXPECT_EQ(channel->createRegions(&regions.items), c.made);
        if (c.made) {
            EXPECT_EQ(regions.items.length(), 1);
        }
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ProfileFixture.h"
#include "host/curves/AcDbLine.h"
#include "trials/KernelCheck.h"

// A tapered tube 1300 long. Its bore is its outside drawn in by the wall: while the wall is thinner than the radius at
// either end the body is the outer frustum less the inner one; a wall as thick as the radius at both ends fills the
// cone; a wall that closes the bore at one end only leaves a bore the stations cannot give, and the member is refused.

namespace {

constexpr double kLength = 1300;

double frustum(double startRadius, double endRadius) {
    return kPi * kLength / 3 * (startRadius * startRadius + startRadius * endRadius + endRadius * endRadius);
}

std::unique_ptr<SteelComponentData> tube(double start, double end, double wall, bool onPath = true) {
    auto data = profileOf(kTaperedCircular, {{L"DIAS", start}, {L"DIAE", end}, {L"THK_CONE", wall}});
    data->set_normal({1, 0, 0});
    data->set_insertion_point({0, 0, 0});
    data->set_pick_location(1);
    if (onPath) data->set_path_extrude(new AcDbLine({0, 0, 0}, {kLength, 0, 0}));
    return data;
}

}  // namespace

TEST(TaperedBore, ATubeIsItsFrustumLessItsBore) {
    const struct {
        double start, end, wall;
        double expected;
    } cases[] = {
        {300, 100, 10, frustum(150, 50) - frustum(140, 40)},
        {300, 100, 40, frustum(150, 50) - frustum(110, 10)},
        {100, 300, 40, frustum(50, 150) - frustum(10, 110)},
        {300, 100, 150, frustum(150, 50)},
        {300, 100, 200, frustum(150, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", wall " << c.wall);
        AcDb3dSolid solid;
        ASSERT_TRUE(tube(c.start, c.end, c.wall)->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), c.expected, 1e-9 * c.expected);
        EXPECT_NEAR(massOf(solid).volume, c.expected, 1e-9 * c.expected);
    }
}

TEST(TaperedBore, ABoreThatClosesAtOneEndOnlyIsRefused) {
    const struct {
        double start, end, wall;
    } cases[] = {{300, 100, 50}, {300, 100, 60}, {300, 100, 120}, {100, 300, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", wall " << c.wall);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(10, 20, 30), Acad::eOk);
        EXPECT_FALSE(tube(c.start, c.end, c.wall)->create3DSolid(&solid));
        EXPECT_NEAR(trials::kernelVolume(solid.body()), 6000, 1e-6);
    }
}

// Without a path only the start station stands: its outside and its bore.
TEST(TaperedBore, WithoutAPathTheStartStationKeepsItsBore) {
    const auto data = tube(300, 100, 10, false);
    RegionList regions;
    ASSERT_TRUE(data->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 2);
    EXPECT_NEAR(regions.area(0), kPi * 150 * 150, 1e-6);
    EXPECT_NEAR(regions.area(1), kPi * 140 * 140, 1e-6);
}

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ProfileFixture.h"
#include "host/curves/AcDbLine.h"
#include "trials/KernelCheck.h"

// A tapered tube 300 across at its start and 100 at its end, 1300 long. Its bore is its outside drawn in by the wall:
// while the wall is thinner than the narrow end's radius the body is the outer frustum less the inner one; a wall
// that closes the bore short of the far end leaves a bore the stations cannot give, and the member is refused.

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLength = 1300;

double frustum(double startRadius, double endRadius) {
    return kPi * kLength / 3 * (startRadius * startRadius + startRadius * endRadius + endRadius * endRadius);
}

std::unique_ptr<SteelComponentData> tube(double wall) {
    auto data = profileOf(kTaperedCircular, {{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", wall}});
    data->set_normal({1, 0, 0});
    data->set_insertion_point({0, 0, 0});
    data->set_pick_location(1);
    data->set_path_extrude(new AcDbLine({0, 0, 0}, {kLength, 0, 0}));
    return data;
}

}  // namespace

TEST(TaperedBore, ABoreThatClosesShortOfTheEndIsRefused) {
    for (const double wall : {10.0, 40.0}) {
        SCOPED_TRACE(wall);
        AcDb3dSolid solid;
        ASSERT_TRUE(tube(wall)->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        const double expected = frustum(150, 50) - frustum(150 - wall, 50 - wall);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-3 * expected);
    }
    for (const double wall : {50.0, 60.0, 120.0}) {
        SCOPED_TRACE(wall);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(10, 20, 30), Acad::eOk);
        EXPECT_FALSE(tube(wall)->create3DSolid(&solid));
        EXPECT_NEAR(trials::kernelVolume(solid.body()), 6000, 1e-6);
    }
}

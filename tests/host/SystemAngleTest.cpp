#include <gtest/gtest.h>

#include <numbers>

#include "host/system/AcutAngle.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(SystemAngle, LinesInThePlaneRunAnticlockwiseFromX) {
    const struct {
        AcGePoint3d from, to;
        double angle;
    } cases[] = {
        {{1, 1, 0}, {3, 1, 0}, 0},    {{1, 1, 0}, {2, 2, 5}, kPi / 4},
        {{1, 1, 0}, {-1, 1, 0}, kPi}, {{0, 0, 0}, {0, -2, -3}, 3 * kPi / 2},
        {{2, 2, 0}, {2, 2, 9}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(acutAngle(c.from, c.to), c.angle, 1e-12);
}

}  // namespace

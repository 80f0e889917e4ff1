#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ProfileFixture.h"
#include "host/curves/AcDbPolyline.h"
#include "trials/KernelCheck.h"

// A tapered round tube, diameter 300 to 100, wall 10, along a quarter circle drawn clockwise as a polyline arc, and
// along a polyline whose first leg is such an arc and whose second runs on tangent. The ring's centre of area lies
// on the path, so by Pappus the volume is the integral of pi (r^2 - (r - 10)^2) along the run, r from 150 to 50.
TEST(ModelerReviewMember, TaperedTubeAlongClockwisePolylineArcs) {
    const double run = 1300, radius = 2 * run / kPi;
    const auto area = [](double r) { return kPi * (r * r - (r - 10) * (r - 10)); };
    const auto integral = [&](double length, double from, double to) {
        return length * (area(from) + 4 * area((from + to) / 2) + area(to)) / 6;
    };
    const Keys keys{{L"DIAS", 300}, {L"DIAE", 100}, {L"THK_CONE", 10}};
    const struct { double arc, leg; } cases[] = {{run, 0}, {run / 2, run / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arc);
        const double turn = c.arc / radius;
        auto* path = new AcDbPolyline;
        path->addVertexAt(0, {0, 0}, -std::tan(turn / 4));
        // Clockwise round (radius, 0)... from the origin heading +y, turning right.
        const double ex = radius - radius * std::cos(turn), ey = radius * std::sin(turn);
        path->addVertexAt(1, {ex, ey});
        if (c.leg > 0) path->addVertexAt(2, {ex + c.leg * std::sin(turn), ey + c.leg * std::cos(turn)});
        auto data = profileOf(kTaperedCircular, keys);
        data->set_normal({0, 1, 0});
        data->set_insertion_point({0, 0, 0});
        data->set_pick_location(1);
        data->set_path_extrude(path);
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        const double expected = integral(run, 150, 50);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
    }
}

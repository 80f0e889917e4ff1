#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"

namespace {

/// A rectangle in the plane y = 0, one corner at x = `radius` on the x axis, `across` wide along x and `along` high
/// along z, then turned about its corner by `tilt` radians about y; null if no region is made.
std::unique_ptr<AcDbRegion> tiltedRectangle(double radius, double across, double along, double tilt) {
    const AcGeVector3d out(std::cos(tilt), 0, -std::sin(tilt)), up(std::sin(tilt), 0, std::cos(tilt));
    const AcGePoint3d corner(radius, 0, 0);
    const AcGePoint3d points[] = {corner, corner + out * across, corner + out * across + up * along,
                                  corner + up * along};
    AcDbLine sides[4];
    AcDbVoidPtrArray curves, made;
    for (int i = 0; i < 4; ++i) {
        sides[i].setStartPoint(points[i]);
        sides[i].setEndPoint(points[(i + 1) % 4]);
        curves.append(&sides[i]);
    }
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) {
        for (void* region : made) delete static_cast<AcDbRegion*>(region);
        return nullptr;
    }
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

}  // namespace

/// Sides that run a hair off the axis's direction, or off square to it, turn into faces through both their ends: the
/// body is the rectangle's area times the path of its centre, whose distance from the axis is the radius plus half
/// the sum of the diagonal's reach along x, (across cos t + along sin t) / 2.
TEST(SolidRevolve, SidesAHairOffTheAxisKeepTheirVolume) {
    const struct {
        double radius, across, along, tilt;
    } cases[] = {
        {4200, 1.75, 145, 1e-5}, {4200, 1.75, 145, 1.83e-4}, {100, 1, 1000, 1e-7}, {100, 145, 1, 3e-6},
        {4200, 145, 1, 1e-4},    {4200, 1, 1, 3e-4},         {4200, 145, 145, 0},  {100, 20, 50, 0.3},
    };
    const double turn = 1.1525429641351348;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", " << c.across << " x " << c.along << ", tilt "
                                        << c.tilt);
        auto profile = tiltedRectangle(c.radius, c.across, c.along, c.tilt);
        ASSERT_NE(profile, nullptr);
        const double centre = c.radius + (c.across * std::cos(c.tilt) + c.along * std::sin(c.tilt)) / 2;
        const double expected = c.across * c.along * centre * turn;

        AcDb3dSolid turned;
        ASSERT_EQ(turned.revolve(profile.get(), {0, 0, 0}, {0, 0, 1}, turn), Acad::eOk);
        EXPECT_NEAR(volumeOf(turned), expected, 1e-9 * expected);
        EXPECT_TRUE(trials::kernelValid(turned.body()));

        // The arc starts at the corner, square to the profile's plane.
        const AcDbArc path({0, 0, 0}, {0, 0, 1}, c.radius, 0, turn);
        AcDb3dSolid swept;
        ASSERT_EQ(swept.extrudeAlongPath(profile.get(), &path), Acad::eOk);
        EXPECT_NEAR(volumeOf(swept), expected, 1e-9 * expected);
        EXPECT_TRUE(trials::kernelValid(swept.body()));
    }
}

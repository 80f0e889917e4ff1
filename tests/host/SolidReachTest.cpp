#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/Trials.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// The disc of the radius about the centre, square to the normal.
std::unique_ptr<AcDbRegion> disc(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius) {
    AcDbCircle circle(centre, normal, radius);
    AcDbVoidPtrArray curves, made;
    curves.append(&circle);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(static_cast<AcDbEntity*>(made[0])));
}

// Doubles are spaced wider than the point tolerance from 2^33 out; there the kernel could spin for minutes.
TEST(SolidReach, ShapesBeyondTheModelsReachAreRefusedPromptlyAndTheBodyKept) {
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createSphere(1), Acad::eOk);
    const double before = volumeOf(solid);
    const auto near = disc({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_NE(near, nullptr);
    const AcDbLine far({0, 0, 0}, {0, 0, 1e30});
    const struct {
        const char* name;
        std::function<Acad::ErrorStatus()> build;
    } cases[] = {
        {"sphere of a huge radius", [&] { return solid.createSphere(1e300); }},
        {"box of a huge side", [&] { return solid.createBox(1, 1, 1e30); }},
        {"path to a far point", [&] { return solid.extrudeAlongPath(near.get(), &far); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = trials::threadSeconds();
        EXPECT_NE(c.build(), Acad::eOk);
        EXPECT_LT(trials::threadSeconds() - start, 1.0);
        EXPECT_NEAR(volumeOf(solid), before, 1e-9);
    }
    // Just inside the reach a shape is still built.
    const AcDbLine long_({0, 0, 0}, {0, 0, 8e9});
    ASSERT_EQ(solid.extrudeAlongPath(near.get(), &long_), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), kPi * 100 * 8e9, 1e-6 * kPi * 100 * 8e9);

    AcDbCircle remote({1e30, 0, 0}, {0, 0, 1}, 1);
    AcDbVoidPtrArray curves, made;
    curves.append(&remote);
    EXPECT_NE(AcDbRegion::createFromCurves(curves, made), Acad::eOk);
    EXPECT_TRUE(made.isEmpty());
}

TEST(SolidReach, AProfileThatReachesTheAxisOfAnArcIsNotTurned) {
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createSphere(1), Acad::eOk);
    const double before = volumeOf(solid);
    // The arc runs about the origin in XY from (50, 0): a disc of radius 60 there reaches across the Z axis.
    const AcDbArc arc({0, 0, 0}, {0, 0, 1}, 50, 0, kPi / 2);
    const auto across = disc({50, 0, 0}, {0, 1, 0}, 60);
    ASSERT_NE(across, nullptr);
    EXPECT_NE(solid.extrudeAlongPath(across.get(), &arc), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), before, 1e-9);
    // One of radius 10 turns into a quarter torus: pi 10^2 times the quarter circle of radius 50.
    const auto clear = disc({50, 0, 0}, {0, 1, 0}, 10);
    ASSERT_EQ(solid.extrudeAlongPath(clear.get(), &arc), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), kPi * 100 * kPi * 50 / 2, 1e-6 * kPi * 100 * kPi * 50 / 2);
}

}  // namespace

namespace {

TEST(SolidReach, AProfileWhollyOnEitherSideOfTheAxisOfAnArcIsTurned) {
    // The arc about the origin in XY from (50, 0); each disc stands in the plane through the Z axis and the arc's
    // start.
    const AcDbArc arc({0, 0, 0}, {0, 0, 1}, 50, 0, kPi / 2);
    const struct {
        const char* name;
        double centre;
        double radius;
    } cases[] = {
        {"just clear of the axis", 50, 49.9},
        {"beyond the axis", -30, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profile = disc({c.centre, 0, 0}, {0, 1, 0}, c.radius);
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), &arc), Acad::eOk);
        // Pappus: the disc's area times the quarter circle its centre runs along.
        const double expected = kPi * c.radius * c.radius * kPi * std::abs(c.centre) / 2;
        EXPECT_NEAR(volumeOf(solid), expected, 1e-6 * expected);
    }
}

}  // namespace

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

// Round outlines are loops of a single closed edge, which the kernel's outline offset cannot draw in.

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDbRegion> disc(double radius) {
    AcDbCircle circle({0, 0, 0}, {0, 0, 1}, radius);
    AcDbVoidPtrArray curves, made;
    curves.append(&circle);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

/// A tube of the given radii, 4 long.
std::unique_ptr<AcDb3dSolid> tube(double outer, double inner) {
    auto outline = disc(outer), hole = disc(inner);
    auto solid = std::make_unique<AcDb3dSolid>();
    if (!outline || !hole || outline->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk ||
        solid->extrude(outline.get(), 4) != Acad::eOk)
        return nullptr;
    return solid;
}

void expectRelative(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected));
}

}  // namespace

TEST(SolidRound, OffsetOfRoundBodiesMovesTheirRoundFaces) {
    // Radius r and length l become r + d and l + 2d.
    const auto cylinder = [](double r, double l) { return kPi * r * r * l; };
    for (double distance : {-0.2, 0.2}) {
        SCOPED_TRACE(distance);
        AcDb3dSolid primitive;
        ASSERT_EQ(primitive.createFrustum(4, 1, 1, 1), Acad::eOk);
        ASSERT_EQ(primitive.offsetBody(distance), Acad::eOk);
        expectRelative(volumeOf(primitive), cylinder(1 + distance, 4 + 2 * distance));

        auto bar = disc(1);
        ASSERT_NE(bar, nullptr);
        AcDb3dSolid extruded;
        ASSERT_EQ(extruded.extrude(bar.get(), 4), Acad::eOk);
        ASSERT_EQ(extruded.offsetBody(distance), Acad::eOk);
        expectRelative(volumeOf(extruded), cylinder(1 + distance, 4 + 2 * distance));
    }
    // The wall of a tube thins from both sides: radii 0.9 and 0.6 over 3.8.
    auto pipe = tube(1, 0.5);
    ASSERT_NE(pipe, nullptr);
    ASSERT_EQ(pipe->offsetBody(-0.1), Acad::eOk);
    expectRelative(volumeOf(*pipe), cylinder(0.9, 3.8) - cylinder(0.6, 3.8));
}

TEST(SolidRound, TaperDrawsARoundOutlineIn) {
    // Radius 1 raised by 1 and drawn in by tan 0.1: a cone frustum, pi h / 3 (R^2 + R r + r^2).
    const double top = 1 - std::tan(0.1);
    auto bar = disc(1);
    ASSERT_NE(bar, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(bar.get(), 1, 0.1), Acad::eOk);
    expectRelative(volumeOf(solid), kPi / 3 * (1 + top + top * top));
}

TEST(SolidRound, TaperWidensTheHolesAsTheOutlineNarrows) {
    // Raised by 1 and drawn in by t = tan 0.1: each outline is a frustum, h / 3 (A + sqrt(A a) + a), the hole's
    // growing by t where the outline shrinks by t.
    const double t = std::tan(0.1);
    const auto squareFrustum = [](double bottom, double top) {
        return (bottom * bottom + bottom * top + top * top) / 3;
    };
    const auto roundFrustum = [](double bottom, double top) {
        return kPi / 3 * (bottom * bottom + bottom * top + top * top);
    };
    const auto square = [](double half) {
        AcDbPolyline outline;
        outline.addVertexAt(0, {-half, -half});
        outline.addVertexAt(1, {half, -half});
        outline.addVertexAt(2, {half, half});
        outline.addVertexAt(3, {-half, half});
        outline.setClosed(true);
        AcDbVoidPtrArray curves, made;
        curves.append(&outline);
        if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1)
            return std::unique_ptr<AcDbRegion>();
        return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
    };
    const struct {
        const char* name;
        std::unique_ptr<AcDbRegion> outline, hole;
        double volume;
    } cases[] = {
        {"square tube", square(1), square(0.5), squareFrustum(2, 2 - 2 * t) - squareFrustum(1, 1 + 2 * t)},
        {"round tube", disc(1), disc(0.5), roundFrustum(1, 1 - t) - roundFrustum(0.5, 0.5 + t)},
        {"round hole", square(1), disc(0.5), squareFrustum(2, 2 - 2 * t) - roundFrustum(0.5, 0.5 + t)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.outline && c.hole);
        ASSERT_EQ(c.outline->booleanOper(AcDb::kBoolSubtract, c.hole.get()), Acad::eOk);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrude(c.outline.get(), 1, 0.1), Acad::eOk);
        expectRelative(volumeOf(solid), c.volume);
    }
}

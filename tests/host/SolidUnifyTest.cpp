#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDb3dSolid> boxAt(double x, double y, double z, const AcGeVector3d& at) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createBox(x, y, z), Acad::eOk);
    solid->transformBy(AcGeMatrix3d().setToTranslation(at));
    return solid;
}

std::unique_ptr<AcDb3dSolid> frustumAt(double height, double bottom, double top, const AcGeVector3d& at) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createFrustum(height, bottom, bottom, top), Acad::eOk);
    solid->transformBy(AcGeMatrix3d().setToTranslation(at));
    return solid;
}

std::unique_ptr<AcDbRegion> regionOf(const std::vector<AcGePoint3d>& points) {
    std::vector<std::unique_ptr<AcDbLine>> lines;
    AcDbVoidPtrArray curves, made;
    for (size_t i = 0; i < points.size(); ++i) {
        lines.push_back(std::make_unique<AcDbLine>(points[i], points[(i + 1) % points.size()]));
        curves.append(lines.back().get());
    }
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made.first()));
}

}  // namespace

// Faces that come to lie on one plane or cylinder only through a union are merged by cleaning, while a
// step between two heights keeps its faces apart. Each cleaned union has the faces of the same body built whole.
TEST(SolidUnify, UnionsLoseTheSeamsOfFacesOnOneSurface) {
    const struct {
        const char* name;
        std::unique_ptr<AcDb3dSolid> first, second, whole;
        int faces;  // of the whole body when it is not built; -1 when it is
        double volume;
    } cases[] = {
        {"boxes side by side", boxAt(2, 1, 1, {0, 0, 0}), boxAt(2, 1, 1, {2, 0, 0}), boxAt(4, 1, 1, {1, 0, 0}), -1, 4},
        // An L-shaped prism: two ends, two long faces, and the four sides of the L's outline around the step.
        {"boxes of two heights", boxAt(2, 1, 1, {0, 0, 0}), boxAt(2, 1, 2, {2, 0, 0.5}), nullptr, 8, 6},
        {"cylinders stacked", frustumAt(1, 1, 1, {0, 0, 0}), frustumAt(1, 1, 1, {0, 0, 1}),
         frustumAt(2, 1, 1, {0, 0, 0.5}), -1, 2 * kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.first->booleanOper(AcDb::kBoolUnite, c.second.get()), Acad::eOk);
        ASSERT_EQ(c.first->cleanBody(), Acad::eOk);
        int expected = c.faces;
        if (c.whole) {
            ASSERT_EQ(c.whole->cleanBody(), Acad::eOk);
            expected = faceCount(*c.whole);
        }
        EXPECT_EQ(faceCount(*c.first), expected);
        EXPECT_NEAR(volumeOf(*c.first), c.volume, 1e-9 * c.volume);
    }
}

// A slice that is not asked for its other half keeps the same half as one that is.
TEST(SolidUnify, SlicingKeepsTheSameHalfWithOrWithoutTheOther) {
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "both halves" : "kept half only");
        auto solid = boxAt(2, 2, 2, {0, 0, 0});
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(solid->getSlice(AcGePlane({0, 0, 0.5}, {0, 0, 1}), both, other), Acad::eOk);
        const std::unique_ptr<AcDb3dSolid> owned(other);
        // The box spans -1 < z < 1; the normal's side is 0.5 < z < 1.
        EXPECT_NEAR(volumeOf(*solid), 2 * 2 * 0.5, 1e-9);
        EXPECT_EQ(owned != nullptr, both);
        if (owned) {
            EXPECT_NEAR(volumeOf(*owned), 2 * 2 * 1.5, 1e-9);
        }
    }
}

// A square swept along a line that runs nearly in its plane still gives the slanted prism, area times the length
// times the cosine between the line and the square's normal; one whose line lies in its plane gives no body.
TEST(SolidUnify, PrismsOfProfilesNearlyAlongTheirPathKeepTheirVolume) {
    const AcDbLine path({0, 0, 0}, {10, 0, 0});
    const struct {
        const char* name;
        double tilt;  // between the square's normal and the path, in radians
        bool built;
    } cases[] = {
        {"square to the path", 0, true},
        {"a thousandth of a radian from along it", kPi / 2 - 1e-3, true},
        {"a millionth of a radian from along it", kPi / 2 - 1e-6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The square's sides: one along Z, one across the path in the XY plane, turned by the tilt.
        const AcGeVector3d across(-std::sin(c.tilt), std::cos(c.tilt), 0), up(0, 0, 1);
        const AcGePoint3d o(0, 0, 0);
        const auto region = regionOf({o - across * 0.5 - up * 0.5, o + across * 0.5 - up * 0.5,
                                      o + across * 0.5 + up * 0.5, o - across * 0.5 + up * 0.5});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path) == Acad::eOk, c.built);
        const double volume = 1 * 10 * std::cos(c.tilt);
        EXPECT_NEAR(volumeOf(solid), volume, 1e-6 * volume);
    }
    const auto inPlane = regionOf({{0, 0, -0.5}, {1, 0, -0.5}, {1, 0, 0.5}, {0, 0, 0.5}});
    ASSERT_NE(inPlane, nullptr);
    AcDb3dSolid flat;
    EXPECT_NE(flat.extrudeAlongPath(inPlane.get(), &path), Acad::eOk);
    EXPECT_TRUE(flat.isNull());
}

// An outline that crosses itself makes no region, so that no sweep is ever given one.
TEST(SolidUnify, SelfCrossingOutlinesMakeNoRegion) {
    EXPECT_EQ(regionOf({{1, 0, 0}, {3, 0, 2}, {3, 0, 0}, {1, 0, 1}}), nullptr);
}

// Two turns of one outline in the plane through the axis, the second going on where the first stops, unite into
// the body of the whole turn: once cleaned, their cones meet again as the whole turn's.
TEST(SolidUnify, TurnsOfOneOutlineUniteIntoTheWholeTurn) {
    const AcGeVector3d axis(0, 0, 1);
    const auto region = regionOf({{2, 0, 0}, {4, 0, 0.5}, {3.5, 0, 2}, {2.2, 0, 1.5}});
    ASSERT_NE(region, nullptr);
    AcDb3dSolid first, second, whole;
    ASSERT_EQ(first.revolve(region.get(), {0, 0, 0}, axis, kPi / 3), Acad::eOk);
    ASSERT_EQ(second.revolve(region.get(), {0, 0, 0}, axis, kPi / 3), Acad::eOk);
    second.transformBy(AcGeMatrix3d().setToRotation(kPi / 3, axis));
    ASSERT_EQ(whole.revolve(region.get(), {0, 0, 0}, axis, 2 * kPi / 3), Acad::eOk);
    ASSERT_EQ(first.booleanOper(AcDb::kBoolUnite, &second), Acad::eOk);
    ASSERT_EQ(first.cleanBody(), Acad::eOk);
    // Four cones and two ends.
    EXPECT_EQ(faceCount(first), 6);
    EXPECT_NEAR(volumeOf(first), volumeOf(whole), 1e-9 * volumeOf(whole));
}

/*
 * Checks the DbxUtils helpers that build and measure regions, surfaces and solids, and those that
 * place a member's section at the start of its path. Expected areas, volumes and corners come from
 * closed formulas, so a failure points to the geometry and not to a stored result. Created objects
 * arrive as raw pointers and go into a unique_ptr, while curves and paths passed in mostly live on
 * the stack and must not be taken over. The placement tests come in two steps: first the matrix
 * from region to path start, then its use on a section stored inside a member. Null, open and
 * degenerate input is tried beside the normal cases.
 */
#include <gmock/gmock.h>

#include <memory>

#include "CurveFixtures.h"
#include "datamodel/SectionBar.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGeSurface.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

/// The region of the closed outline through the points; the caller owns it.
std::unique_ptr<AcDbRegion> regionThrough(const AcGePoint3dArray& points) {
    // Starts as null, so a failed creation gives an empty unique_ptr that callers can test.
    AcDbRegion* region = nullptr;
    EXPECT_TRUE(DbxUtils::createRegionFromPointList(points, region));
    return std::unique_ptr<AcDbRegion>(region);
}

// The status is dropped; a region that cannot be measured leaves the area at 0 and fails the
// caller's comparison.
double areaOf(const AcDbRegion& region) {
    double area = 0;
    region.getArea(area);
    return area;
}

AcGeVector3d normalOf(const AcDbRegion& region) {
    AcGeVector3d normal;
    region.getNormal(normal);
    return normal;
}

// The box is centred on the origin when created, so at is where its centre ends up: box(2, 4, 6)
// reaches from -1 to 1, -2 to 2 and -3 to 3.
std::unique_ptr<AcDb3dSolid> box(double x, double y, double z, const AcGeVector3d& at = {}) {
    auto solid = std::make_unique<AcDb3dSolid>();
    solid->createBox(x, y, z);
    solid->transformBy(AcGeMatrix3d::translation(at));
    return solid;
}

// A level axis between X and Y, so that mixed-up coordinates cannot cancel out as they might on a
// main axis.
const AcGeVector3d kTiltAxis = AcGeVector3d(1, 1, 0).normal();

TEST(Regions, OutlinesBecomeRegionsAndAreMeasured) {
    auto square = regionThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    ASSERT_NE(square, nullptr);
    EXPECT_NEAR(areaOf(*square), 100, 1e-6);

    // A second pointer to the region that square owns. The failing calls, with no points and with
    // three points on one line, must not overwrite or delete it.
    AcDbRegion* untouched = square.get();
    EXPECT_FALSE(DbxUtils::createRegionFromPointList({}, untouched));
    EXPECT_FALSE(DbxUtils::createRegionFromPointList({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, untouched));
    EXPECT_EQ(untouched, square.get());

    AcDbVoidPtrArray regions;
    EXPECT_TRUE(DbxUtils::createRegions(&regions, {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}));
    ASSERT_EQ(regions.length(), 1);
    // The array holds void pointers, so the element is cast back to AcDbEntity first and then down
    // to the region. The triangle has area 3 * 4 / 2 = 6.
    EXPECT_NEAR(areaOf(*static_cast<AcDbRegion*>(static_cast<AcDbEntity*>(regions[0]))), 6, 1e-6);
    // The region in the array has no other owner in this test. After the call the array is empty,
    // so no stale pointer is left.
    DbxUtils::FreeEntitiesList(regions);
    EXPECT_EQ(regions.length(), 0);

    AcDbLine open({0, 0, 0}, {1, 0, 0});
    AcDbCircle circle({1, 2, 3}, AcGeVector3d(1, 2, 2).normal(), 2);
    EXPECT_FALSE(DbxUtils::CheckClosedPathByRegionForCurve(&open));
    EXPECT_TRUE(DbxUtils::CheckClosedPathByRegionForCurve(&circle));

    double area = -1;
    EXPECT_TRUE(DbxUtils::GetAreaFromClosedCurve(&circle, area));
    EXPECT_NEAR(area, 4 * kPi, 1e-6);
    // Set to -1 again so that the failing call can be seen to leave the variable alone.
    area = -1;
    EXPECT_FALSE(DbxUtils::GetAreaFromClosedCurve(&open, area));
    EXPECT_EQ(area, -1);
    EXPECT_THAT(DbxUtils::GetVectorNormalCloseCurve(&circle), IsNearVector(AcGeVector3d(1, 2, 2) / 3, 1e-9));
    // An open curve encloses nothing, and the missing normal is reported as a zero vector, which
    // callers have to test for.
    EXPECT_TRUE(DbxUtils::GetVectorNormalCloseCurve(&open).isZeroLength());
}

TEST(Regions, FirstRegionOfCurvesAndCircles) {
    AcDbLine a({0, 0, 0}, {4, 0, 0}), b({4, 0, 0}, {4, 4, 0}), c({4, 4, 0}, {0, 0, 0});
    AcDbVoidPtrArray curves;
    // Converted to AcDbEntity before being stored, because a void pointer must be cast back to the
    // same type that went in.
    for (AcDbEntity* curve :
         {static_cast<AcDbEntity*>(&a), static_cast<AcDbEntity*>(&b), static_cast<AcDbEntity*>(&c)}) {
        curves.append(curve);
    }
    std::unique_ptr<AcDbRegion> triangle(DbxUtils::GetFirstRegionFromEntities(&curves));
    ASSERT_NE(triangle, nullptr);
    EXPECT_NEAR(areaOf(*triangle), 8, 1e-6);
    // Without the third side the chain is open and no region results. The array does not own the
    // lines; they live on the stack.
    curves.removeLast();
    EXPECT_EQ(DbxUtils::GetFirstRegionFromEntities(&curves), nullptr);

    AcDbRegion* out = nullptr;
    DbxUtils::CreateRegionsFormCurves(&a, out);
    EXPECT_EQ(out, nullptr);
    // The half axes are 3 and 3 * 0.5 = 1.5, so the area is pi * 3 * 1.5.
    AcDbEllipse ellipse({0, 0, 0}, AcGeVector3d::kZAxis, {3, 0, 0}, 0.5);
    DbxUtils::CreateRegionsFormCurves(&ellipse, out);
    const std::unique_ptr<AcDbRegion> oval(out);
    ASSERT_NE(oval, nullptr);
    EXPECT_NEAR(areaOf(*oval), kPi * 3 * 1.5, 1e-4);

    AcGePoint3d centre(1, 1, 1);
    AcGeVector3d normal = kTiltAxis;
    const std::unique_ptr<AcDbRegion> disc(DbxUtils::createCircleRegion(centre, 3, normal));
    ASSERT_NE(disc, nullptr);
    EXPECT_NEAR(areaOf(*disc), 9 * kPi, 1e-6);
    EXPECT_THAT(normalOf(*disc), IsNearVector(kTiltAxis, 1e-9));

    AcDb3dPolyline* none = nullptr;
    EXPECT_EQ(DbxUtils::GetFirstRegionFromPolyline(none), nullptr);
}

TEST(Regions, EdgesHoldingTwoPointsAndTheOutreachCircle) {
    auto rectangle = regionThrough({{0, 0, 0}, {6, 0, 0}, {6, 8, 0}, {0, 8, 0}});
    // One edge has to hold both points: (6,0) and (6,8) share the right side, while (0,0) and
    // (6,8) are corners on a diagonal. An empty list is refused as well.
    EXPECT_TRUE(DbxUtils::CheckRegionHasEdgeContainTwoPoints(rectangle.get(), {{6, 0, 0}, {6, 8, 0}}));
    EXPECT_FALSE(DbxUtils::CheckRegionHasEdgeContainTwoPoints(rectangle.get(), {{0, 0, 0}, {6, 8, 0}}));
    EXPECT_FALSE(DbxUtils::CheckRegionHasEdgeContainTwoPoints(rectangle.get(), {}));

    auto outline = polyline({{0, 0}, {6, 0}, {6, 8}, {0, 8}}, true);
    // The circle goes round the 6 by 8 rectangle: its centre is the middle, (3,4), and its radius
    // half the diagonal, 10 / 2 = 5.
    const std::unique_ptr<AcDbCircle> circle(DbxUtils::GetOutreachCircleOfRegion(outline.get()));
    ASSERT_NE(circle, nullptr);
    EXPECT_THAT(circle->center(), At(3, 4));
    EXPECT_NEAR(circle->radius(), 5, 1e-9);
    EXPECT_EQ(DbxUtils::GetOutreachCircleOfRegion(nullptr), nullptr);
}

TEST(Regions, BoundaryIsTheOuterLoopAlsoAroundARoundHole) {
    auto plate = regionThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    AcGePoint3d centre(5, 5, 0);
    AcGeVector3d up = AcGeVector3d::kZAxis;
    std::unique_ptr<AcDbRegion> hole(DbxUtils::createCircleRegion(centre, 2, up));
    // If the subtraction failed, the plate would have a single loop and the test below would prove
    // nothing, hence the ASSERT here and on the area.
    ASSERT_EQ(plate->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
    ASSERT_NEAR(areaOf(*plate), 100 - 4 * kPi, 1e-6);

    const std::unique_ptr<AcDbCurve> boundary(DbxUtils::getBoundaryFromRegion(plate.get()));
    ASSERT_NE(boundary, nullptr);
    ASSERT_TRUE(boundary->isKindOf(AcDbPolyline::desc()));
    double area = 0;
    EXPECT_TRUE(DbxUtils::GetAreaFromClosedCurve(boundary.get(), area));
    // An area of 100 shows that the outer loop was taken; the hole's loop would give 4*pi, about
    // 12.6.
    EXPECT_NEAR(area, 100, 1e-6);

    // A fresh disc, since the first one was used up as the operand of the subtraction. A region
    // bounded by one circle gives back a circle, not a polyline.
    std::unique_ptr<AcDbRegion> disc(DbxUtils::createCircleRegion(centre, 2, up));
    const std::unique_ptr<AcDbCurve> round(DbxUtils::getBoundaryFromRegion(disc.get()));
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->isKindOf(AcDbCircle::desc()));
    EXPECT_EQ(DbxUtils::getBoundaryFromRegion(nullptr), nullptr);
}

TEST(Regions, TiltedRegionsAreTurnedLevelAboutTheirTrace) {
    // The tilts cover both signs, a very small angle, and 144 degrees, where the region has turned
    // past upright and its normal points down.
    const struct {
        AcGeVector3d axis;
        double tilt;
    } cases[] = {
        {AcGeVector3d::kXAxis, kPi / 6}, {kTiltAxis, -kPi / 3}, {AcGeVector3d(0, 1, 0), 1e-3}, {kTiltAxis, kPi * 0.8}};
    for (const auto& c : cases) {
        auto region = regionThrough({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
        // The axis is level and passes through (1,1,0), so it is the line where the tilted plane
        // meets z = 0. Turning about that line brings the region back to height 0, which the
        // extents check.
        region->transformBy(AcGeMatrix3d::rotation(c.tilt, c.axis, {1, 1, 0}));
        DbxUtils::TranFormRegionToXoYPlane(region.get());
        // Parallel includes the opposite direction, so the result may face up or down.
        EXPECT_TRUE(normalOf(*region).isParallelTo(AcGeVector3d::kZAxis, fixedTolerance(1e-9)));
        EXPECT_NEAR(areaOf(*region), 12, 1e-6);
        AcDbExtents extents;
        region->getGeomExtents(extents);
        EXPECT_NEAR(extents.minPoint().z, 0, 1e-9);
        EXPECT_NEAR(extents.maxPoint().z, 0, 1e-9);
    }
    auto level = regionThrough({{0, 0, 5}, {4, 0, 5}, {4, 3, 5}, {0, 3, 5}});
    // A region that is already level has no such line with z = 0. It keeps its height of 5 and its
    // position.
    DbxUtils::TranFormRegionToXoYPlane(level.get());
    AcDbExtents extents;
    level->getGeomExtents(extents);
    EXPECT_THAT(extents.minPoint(), At(0, 0, 5));
    EXPECT_THAT(extents.maxPoint(), At(4, 3, 5));
}

TEST(Surfaces, PointsOnAnyFaceOfASurface) {
    const auto solid = box(2, 4, 6);
    AcDbSurface* made = nullptr;
    ASSERT_EQ(AcDbSurface::createFrom(solid.get(), made), Acad::eOk);
    const std::unique_ptr<AcDbSurface> surface(made);
    // At least one point per face of the box. The last one is 0.005 below the bottom face and
    // still counts as on the surface.
    for (const AcGePoint3d& p : {AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 1, 1), AcGePoint3d(0, 2, -2),
                                 AcGePoint3d(0.5, -2, 0), AcGePoint3d(0, 0, 3), AcGePoint3d(0.3, 0.2, -3.005)}) {
        EXPECT_TRUE(DbxUtils::IsPointOnSurface(surface.get(), p)) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_FALSE(DbxUtils::IsPointOnSurface(surface.get(), {0, 0, 0}));
    // This point lies in the plane of the face x = 1 but beyond its edge at y = 2, so being in the
    // plane is not enough.
    EXPECT_FALSE(DbxUtils::IsPointOnSurface(surface.get(), {1, 3, 0}));
    EXPECT_FALSE(DbxUtils::IsPointOnSurface(nullptr, {1, 0, 0}));

    // The geometric surface describes a single face of the box. Of the six face centres exactly
    // one may lie on it.
    const std::unique_ptr<AcGeSurface> last(DbxUtils::CreateGeSurface(surface.get()));
    ASSERT_NE(last, nullptr);
    int facesHolding = 0;
    for (const AcGePoint3d& p : {AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 2, 0),
                                 AcGePoint3d(0, -2, 0), AcGePoint3d(0, 0, 3), AcGePoint3d(0, 0, -3)}) {
        if (last->isOn(p, fixedTolerance(1e-6))) ++facesHolding;
    }
    EXPECT_EQ(facesHolding, 1);
}

TEST(Surfaces, FacesOfASolidChosenByNormalAndEdge) {
    const auto solid = box(2, 3, 4);
    // The faces wanted have their normal along Z x X, that is along Y. With no points given, both
    // such faces come back in one surface, 2 * 4 = 8 each and 16 together.
    const std::unique_ptr<AcDbSurface> sides(
        DbxUtils::GetSurfaceFromSolid(solid.get(), {}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, true));
    ASSERT_NE(sides, nullptr);
    double area = 0;
    sides->getArea(area);
    EXPECT_NEAR(area, 2 * 2 * 4, 1e-6);

    // Only the face at y = 1.5 has an edge from (1,1.5,2) to (-1,1.5,2).
    const std::unique_ptr<AcDbSurface> one(DbxUtils::GetSurfaceFromSolid(
        solid.get(), {{1, 1.5, 2}, {-1, 1.5, 2}}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, false));
    ASSERT_NE(one, nullptr);
    one->getArea(area);
    EXPECT_NEAR(area, 8, 1e-6);
    // No edge has an end at (9,9,9), so no face remains and the result is null instead of an empty
    // surface.
    EXPECT_EQ(
        DbxUtils::GetSurfaceFromSolid(solid.get(), {{9, 9, 9}}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, false),
        nullptr);
    EXPECT_EQ(DbxUtils::GetSurfaceFromSolid(nullptr, {}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, true), nullptr);
}

TEST(Solids, CylinderAndSweptProfilesHaveClosedFormVolumes) {
    AcGePoint3d centre(1, 2, 3);
    double radius = 2, height = 5;
    // The given centre is that of the base: the volume is pi * 4 * 5, and the centroid lies half
    // the height above it, at z = 3 + 2.5 = 5.5.
    const std::unique_ptr<AcDb3dSolid> cylinder(DbxUtils::CreateCylinderSolid(centre, radius, height));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_NEAR(DbxUtils::GetSolidVolume(cylinder.get()), 20 * kPi, 1e-4);
    AcGePoint3d centroid;
    EXPECT_EQ(DbxUtils::getCentroidOfSolid(cylinder.get(), centroid), 5100);
    EXPECT_THAT(centroid, At(1, 2, 5.5, 1e-6));
    // A variable holding zero: a cylinder without radius is refused with null.
    double none = 0;
    EXPECT_EQ(DbxUtils::CreateCylinderSolid(centre, none, height), nullptr);

    AcDbLine path({0, 0, 0}, AcGePoint3d(0, 0, 0) + AcGeVector3d(0, 3, 4));
    // The path (0,3,4) has length 5. The profiles are drawn square to it, so the volume is simply
    // area times length: 4 * 5 for the square and pi * 0.25 * 5 for the rod.
    const AcGeVector3d along = AcGeVector3d(0, 3, 4) / 5;
    auto square = polyline({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true, along);
    const std::unique_ptr<AcDb3dSolid> bar(DbxUtils::CreateBoundarySolid(square.get(), &path));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(DbxUtils::GetSolidVolume(bar.get()), 4 * 5, 1e-6);

    AcDbCircle round({0, 0, 0}, along, 0.5);
    const std::unique_ptr<AcDb3dSolid> rod(DbxUtils::CreateBoundarySolid(&round, &path));
    ASSERT_NE(rod, nullptr);
    EXPECT_NEAR(DbxUtils::GetSolidVolume(rod.get()), kPi * 0.25 * 5, 1e-4);

    AcDbLine flat({0, 0, 0}, {1, 0, 0});
    // An open profile still returns an object that the caller has to delete, but with no body in
    // it. Testing the pointer alone is therefore not enough; a null profile does return null.
    const std::unique_ptr<AcDb3dSolid> empty(DbxUtils::CreateBoundarySolid(&flat, &path));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isNull());
    EXPECT_EQ(DbxUtils::CreateBoundarySolid(nullptr, &path), nullptr);
    EXPECT_EQ(DbxUtils::GetSolidVolume(nullptr), 0.0);
}

TEST(Solids, CentroidOfATinySolidIsWrittenButRefused) {
    // The volume is 0.05 * 0.1 * 0.01 = 0.00005. The centroid is correct, yet the status is the
    // same -5001 as for a null solid, so the output point alone does not show success.
    const auto tiny = box(0.05, 0.1, 0.01, {3, 4, 5});
    AcGePoint3d centroid;
    EXPECT_EQ(DbxUtils::getCentroidOfSolid(tiny.get(), centroid), -5001);
    EXPECT_THAT(centroid, At(3, 4, 5, 1e-9));
    EXPECT_EQ(DbxUtils::getCentroidOfSolid(nullptr, centroid), -5001);
}

TEST(Solids, BoxCornersInAFrameAlongAVector) {
    const auto solid = box(2, 4, 6, {10, 0, 0});
    AcGePoint3d low, high;
    // The vector gives a direction and its length of 5 plays no part. The corners are returned in
    // world coordinates, so the box comes out the same along Z and along X.
    EXPECT_TRUE(DbxUtils::GetPointsOfSolidByVector(solid.get(), {0, 0, 5}, low, high));
    EXPECT_THAT(low, At(9, -2, -3, 1e-6));
    EXPECT_THAT(high, At(11, 2, 3, 1e-6));
    EXPECT_TRUE(DbxUtils::GetPointsOfSolidByVector(solid.get(), {1, 0, 0}, low, high));
    EXPECT_THAT(low, At(9, -2, -3, 1e-6));
    EXPECT_THAT(high, At(11, 2, 3, 1e-6));

    // Along the diagonal of a cube the box is turned: its corners lie on the cube's circumscribed sphere or
    // beyond, and the solid's own corners on the axis come out at +-sqrt(3) along it.
    const auto cube = box(2, 2, 2);
    const AcGeVector3d diagonal = AcGeVector3d(1, 1, 1).normal();
    EXPECT_TRUE(DbxUtils::GetPointsOfSolidByVector(cube.get(), diagonal, low, high));
    // The cube's corners (1,1,1) and (-1,-1,-1) lie on the diagonal, sqrt(3) from the centre.
    EXPECT_NEAR(low.asVector().dotProduct(diagonal), -std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(high.asVector().dotProduct(diagonal), std::sqrt(3.0), 1e-6);
    // A zero vector gives no direction to build the frame from.
    EXPECT_FALSE(DbxUtils::GetPointsOfSolidByVector(cube.get(), {0, 0, 0}, low, high));
}

TEST(Solids, LineHitsInOrder) {
    const auto solid = box(2, 4, 6, {0, 0, 1});
    // Points are ordered along the line's direction. The line runs towards -X from x = 5, so it
    // meets x = 1 before x = -1.
    EXPECT_THAT(DbxUtils::GetPointListIntersectWithSolid(solid.get(), AcGeLine3d({5, 0, 1}, AcGeVector3d(-1, 0, 0))),
                ElementsAre(At(1, 0, 1, 1e-7), At(-1, 0, 1, 1e-7)));
    // The line stays at y = 5 while the box ends at y = 2, so it misses the box.
    EXPECT_TRUE(
        DbxUtils::GetPointListIntersectWithSolid(solid.get(), AcGeLine3d({5, 5, 5}, AcGeVector3d(1, 0, 0))).isEmpty());
    EXPECT_TRUE(
        DbxUtils::GetPointListIntersectWithSolid(nullptr, AcGeLine3d({0, 0, 0}, AcGeVector3d(1, 0, 0))).isEmpty());
}

TEST(Regions, MatrixToThePathStartFollowsTheSectionFrame) {
    // A region in XY: its own frame is X = (-1,0,0), Y = (0,1,0), Z = (0,0,1). The path leaves (1,2,3) along
    // (0.6,0,0.8), where X = -perp = (0,-1,0) and Y = X x Z = (-0.8,0,0.6) before mirror and rotation.
    auto region = regionThrough({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    // The expected points depend on the sign of the normal, which is why it is settled before any
    // matrix is built.
    ASSERT_THAT(normalOf(*region), Along(0, 0, 1));
    AcDbLine path({1, 2, 3}, {7, 2, 11});
    // The point (2,0,0) is -2 along the region's X. Unturned it lands at (1,2,3) - 2 * (0,-1,0) =
    // (1,4,3), and mirrored on the other side, (1,0,3). A quarter turn takes it to (1,2,3) + 2 *
    // (-0.8,0,0.6) = (-0.6,2,4.2).
    const struct {
        bool mirror;
        double rotation;
        AcGePoint3d ofX2, ofY1;
    } cases[] = {
        {false, 0, {1, 4, 3}, {0.2, 2, 3.6}},
        {true, 0, {1, 0, 3}, {0.2, 2, 3.6}},
        {false, kPi / 2, {-0.6, 2, 4.2}, {1, 1, 3}},
        {true, kPi / 2, {2.6, 2, 1.8}, {1, 1, 3}},
    };
    for (const auto& c : cases) {
        TestBar data(1, 1);
        data.set_is_mirror(c.mirror);
        data.set_rotate_angle(c.rotation);
        const AcGeMatrix3d m =
            DbxUtils::GetMatrixTransFormRegionToStartCurve(AcGePoint3d::kOrigin, &path, region.get(), &data);
        EXPECT_THAT(m * AcGePoint3d(0, 0, 0), At(1, 2, 3));
        EXPECT_THAT(m * AcGePoint3d(2, 0, 0), IsNear(c.ofX2, 1e-9)) << c.mirror << " " << c.rotation;
        EXPECT_THAT(m * AcGePoint3d(0, 1, 0), IsNear(c.ofY1, 1e-9)) << c.mirror << " " << c.rotation;
        // Neither mirror nor rotation affects the direction along the path: the region's normal
        // always lands on (0.6,0,0.8).
        EXPECT_THAT(m * AcGePoint3d(0, 0, 1), At(1.6, 2, 3.8));
    }

    // A region already square to a path along +X is only moved from its base to the path's start.
    auto upright = regionThrough({{0, 0, 0}, {0, 2, 0}, {0, 2, 1}, {0, 0, 1}});
    ASSERT_THAT(normalOf(*upright), Along(1, 0, 0));
    AcDbLine alongX({5, 6, 7}, {9, 6, 7});
    TestBar data(1, 1);
    // The base (0,1,1) goes to (5,6,7), a shift of (5,5,6), which takes (0,2,0) to (5,7,6).
    const AcGeMatrix3d moved = DbxUtils::GetMatrixTransFormRegionToStartCurve({0, 1, 1}, &alongX, upright.get(), &data);
    EXPECT_THAT(moved * AcGePoint3d(0, 2, 0), At(5, 7, 6));

    // A path of length 0.005 counts as having no direction. As with a null argument, the answer is
    // the identity matrix and not an error, so the caller's region would stay where it is.
    AcDbLine tooShort({0, 0, 0}, {0.005, 0, 0});
    const AcGePoint3d base(1, 1, 1);
    EXPECT_TRUE(DbxUtils::GetMatrixTransFormRegionToStartCurve(base, nullptr, region.get(), &data)
                    .isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(
        DbxUtils::GetMatrixTransFormRegionToStartCurve(base, &path, nullptr, &data).isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(DbxUtils::GetMatrixTransFormRegionToStartCurve(base, &path, region.get(), nullptr)
                    .isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(DbxUtils::GetMatrixTransFormRegionToStartCurve(base, &tooShort, region.get(), &data)
                    .isEqualTo(AcGeMatrix3d::kIdentity));
}

}  // namespace

namespace {

/// A member whose custom section holds the region of the outline, along the path.
std::unique_ptr<VantrelSteelComponent> customMember(const AcGePoint3dArray& outline, AcDbCurve* path, int location,
                                                    bool mirror = false) {
    // The data, the region and the path are passed on as raw pointers, and the tests never delete
    // them. A path therefore has to come from new, or be null, and not from the stack as in the
    // tests above.
    auto* data = new TestBar(1, 1);
    data->set_section_type(kCustomSection);
    data->set_is_mirror(mirror);
    data->SetRegionAtField(L"CUSTOM_CONCRETE_REG", regionThrough(outline).release());
    auto member = std::make_unique<VantrelSteelComponent>(data);
    member->setExtrudePath(path);
    member->setInsertLocation(location);
    return member;
}

// Reads the region back from the member, because placing a section moves the stored region itself.
AcDbExtents boxOfSection(const VantrelSteelComponent& member) {
    AcDbExtents box;
    member.get_steel_data_for_read()->GetRegionAtField(L"CUSTOM_CONCRETE_REG")->getGeomExtents(box);
    return box;
}

TEST(Regions, CustomSectionsArePlacedAtThePathStartByTheirPickLocation) {
    // The rectangle (1,1)-(5,3) in XY, in its own frame X = (-1,0,0), Y = (0,1,0); the path leaves (1,2,3) along
    // (0.6,0,0.8), where X = (0,-1,0) (mirrored (0,1,0)) and Y = (-0.8,0,0.6).
    const AcGePoint3dArray outline{{1, 1, 0}, {5, 1, 0}, {5, 3, 0}, {1, 3, 0}};
    // The location picks the point that lands on the path start: 0 the corner (1,1), 1 the middle
    // of the lower side (3,1), 4 the centre (3,2), 8 the corner (5,3), and 9 the drawing's own
    // origin (0,0). For 0 the four units of width run from y = 2 to 6, and the two of height add
    // (-1.6,0,1.2); mirrored, the width runs from y = 2 down to -2.
    const struct {
        int location;
        bool mirror;
        AcGePoint3d low, high;
    } cases[] = {
        {0, false, {-0.6, 2, 3}, {1, 6, 4.2}},     {1, false, {-0.6, 0, 3}, {1, 4, 4.2}},
        {4, false, {0.2, 0, 2.4}, {1.8, 4, 3.6}},  {8, false, {1, -2, 1.8}, {2.6, 2, 3}},
        {9, false, {-1.4, 3, 3.6}, {0.2, 7, 4.8}}, {0, true, {-0.6, -2, 3}, {1, 2, 4.2}},
    };
    for (const auto& c : cases) {
        auto member = customMember(outline, new AcDbLine({1, 2, 3}, {7, 2, 11}), c.location, c.mirror);
        DbxUtils::TransFormCustomSection(member.get());
        const AcDbExtents box = boxOfSection(*member);
        EXPECT_THAT(box.minPoint(), IsNear(c.low, 1e-9)) << c.location << " " << c.mirror;
        EXPECT_THAT(box.maxPoint(), IsNear(c.high, 1e-9)) << c.location << " " << c.mirror;
        // The rectangle keeps its area of 4 * 2 = 8, so the placement moves and turns the section
        // without stretching it.
        EXPECT_NEAR(areaOf(*member->get_steel_data_for_read()->GetRegionAtField(L"CUSTOM_CONCRETE_REG")), 8, 1e-9);
    }

    // A column's section keeps its drawn hand, and placing it again after its path moved only moves it.
    auto column = customMember(outline, new AcDbLine({10, 10, 0}, {10, 10, 4}), 0);
    DbxUtils::TransFormCustomSection(column.get());
    EXPECT_THAT(boxOfSection(*column).minPoint(), At(10, 10, 0));
    EXPECT_THAT(boxOfSection(*column).maxPoint(), At(14, 12, 0));
    // The stored region now sits at the old start, (10,10,0). The pick point has to be taken from
    // where the region is at present, so the second placement shifts it by (10,20,5) and adds no
    // turn.
    column->setExtrudePath(new AcDbLine({20, 30, 5}, {20, 30, 9}));
    DbxUtils::TransFormCustomSection(column.get());
    EXPECT_THAT(boxOfSection(*column).minPoint(), At(20, 30, 5));
    EXPECT_THAT(boxOfSection(*column).maxPoint(), At(24, 32, 5));

    // Another section type, or a member without path, is left alone.
    auto other = customMember(outline, new AcDbLine({1, 2, 3}, {7, 2, 11}), 0);
    // Changed after the member is built, so the region is still stored and could be moved by
    // mistake.
    other->get_steel_data_for_write()->set_section_type(kFlatBar);
    DbxUtils::TransFormCustomSection(other.get());
    EXPECT_THAT(boxOfSection(*other).minPoint(), At(1, 1, 0));
    auto pathless = customMember(outline, nullptr, 0);
    DbxUtils::TransFormCustomSection(pathless.get());
    EXPECT_THAT(boxOfSection(*pathless).maxPoint(), At(5, 3, 0));
    // No result to compare: the test passes if the call returns.
    DbxUtils::TransFormCustomSection(nullptr);
}

}  // namespace

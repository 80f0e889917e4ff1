/*
 * Covers the zorvUtils helpers that move points, build matrices, and create or change lines,
 * regions and solids. The matrix tests apply the result to unit points, which shows where each
 * axis and the origin go. The solid tests start from a bar with known volume and centroid, run a
 * helper and measure again through the small functions at the top. Objects handed out as raw
 * pointers are owned by the test. The working database and the user coordinate system are global
 * to the host, so the tests that set them also put them back.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbUcs.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

using Points = AcGePoint3dArray;

MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-9;
}

// getMassProp delivers all mass properties together, so the ones not wanted here still need
// somewhere to go.
double volumeOf(const AcDb3dSolid& solid) {
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    return volume;
}

// Measures through the library's own GetCentroid, so an error there would show up in the rotation
// tests as well.
AcGePoint3d centroidOf(AcDb3dSolid& solid) {
    AcGePoint3d centroid;
    AcDbExtents extents;
    zorvUtils::GetCentroid(&solid, centroid, extents);
    return centroid;
}

/// A 10 by 2 by 2 bar along X from the origin.
std::unique_ptr<AcDb3dSolid> bar() {
    auto solid = std::make_unique<AcDb3dSolid>();
    AcDb3dSolid* target = solid.get();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that has a result.
    EXPECT_TRUE(zorvUtils::CreateSolidRectaubgular(target, 10, 2, 2));
    return solid;
}

TEST(UtilityTransforms, PointsMoveAlongAndIntoEndPlanes) {
    AcGePoint3d p(1, 1, 1);
    // A distance of zero counts as nothing to do: false, and the point stays, as the sum 1 + 2 = 3
    // below confirms.
    EXPECT_FALSE(zorvUtils::Move(p, 0.0, {1, 0, 0}));
    ASSERT_TRUE(zorvUtils::Move(p, 2.0, {0, 0, 1}));
    EXPECT_EQ(p, AcGePoint3d(1, 1, 3));
    // The segment form returns a moved copy and does not change its argument.
    const AcGeLineSeg3d moved = zorvUtils::Move(AcGeLineSeg3d({0, 0, 0}, {1, 0, 0}), 3.0, {0, 1, 0});
    EXPECT_EQ(moved.endPoint(), AcGePoint3d(1, 3, 0));

    AcGePoint3d q(3, 2, 3);
    // The point lies nearer the path's start and goes towards it, from x = 3 to 1; r below lies
    // nearer the end and goes from 8 to 9. The other coordinates are kept.
    ASSERT_TRUE(zorvUtils::Move(q, Points({{0, 0, 5}, {10, 0, 5}})));
    EXPECT_THAT(q, IsPoint(AcGePoint3d(1, 2, 3)));
    AcGePoint3d r(8, -1, 0);
    ASSERT_TRUE(zorvUtils::Move(r, AcGeLineSeg3d({0, 0, 5}, {10, 0, 5})));
    EXPECT_THAT(r, IsPoint(AcGePoint3d(9, -1, 0)));
    // A single point makes no path, so there is nothing to move towards.
    EXPECT_FALSE(zorvUtils::Move(r, Points({{0, 0, 0}})));

    Points scaled = {{0, 0, 0}, {2, 0, 0}};
    ASSERT_TRUE(zorvUtils::ScalePointArray(scaled, 2));
    // Scaled about the middle (1, 0, 0), not the origin: the offsets -1 and 1 become -2 and 2.
    EXPECT_EQ(scaled, Points({{-1, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(zorvUtils::ConvertToXYPlane({{1, 2, 3}}), Points({{1, 2, 0}}));
}

TEST(UtilityTransforms, FramesOnAPath) {
    AcGeMatrix3d matrix;
    // The frame starts at the first point, with its y axis along the path. Only the direction
    // counts: the path is 5 long, yet (0, 1, 0) lands one unit along it, at (1, 3, 3).
    zorvUtils::Transform(matrix, {1, 2, 3}, {1, 7, 3});
    // d = Y, x = Z x Y = -X, z = d x x = Z.
    EXPECT_THAT(matrix * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(0, 2, 3)));
    EXPECT_THAT(matrix * AcGePoint3d(0, 1, 0), IsPoint(AcGePoint3d(1, 3, 3)));
    EXPECT_THAT(matrix * AcGePoint3d(0, 0, 1), IsPoint(AcGePoint3d(1, 2, 4)));
    // A vertical path: x = perpVector(Z) = X, z = Z x X = Y.
    zorvUtils::Transform(matrix, {0, 0, 0}, {0, 0, 5});
    // On a vertical path Z x d is zero and would flatten the matrix, hence the separate choice of
    // x.
    EXPECT_FALSE(matrix.isSingular());
    EXPECT_THAT(matrix * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(1, 0, 0)));
    EXPECT_THAT(matrix * AcGePoint3d(0, 0, 1), IsPoint(AcGePoint3d(0, 1, 0)));

    AcGeMatrix3d first = AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis), second;
    // The first matrix receives the lift of 4 as its translation and keeps its rotation. The
    // second is built afresh from the point and the direction, whose length of 2 does not scale
    // it.
    zorvUtils::SetTransformationMatrix(4.0, first, second, {1, 1, 1}, {2, 0, 0});
    EXPECT_EQ(first.translation(), AcGeVector3d(0, 0, 4));
    EXPECT_NEAR(first(0, 0), std::cos(1.0), 1e-12);
    // Axes Z, Z x X = Y, X.
    EXPECT_THAT(second * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(1, 1, 2)));
    EXPECT_THAT(second * AcGePoint3d(0, 1, 0), IsPoint(AcGePoint3d(1, 2, 1)));
    EXPECT_THAT(second * AcGePoint3d(0, 0, 1), IsPoint(AcGePoint3d(2, 1, 1)));
    zorvUtils::SetTransformationMatrix(0.0, first, second, {1, 1, 1}, {0, 0, -3});
    // For a vertical direction, downward included, the second matrix is a plain shift to the
    // point.
    EXPECT_EQ(second, AcGeMatrix3d::translation({1, 1, 1}));

    AcGeMatrix3d aligned = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis);
    zorvUtils::Align(aligned, {1, 1, 1}, {0, 0, 0}, {4, 5, 6}, {9, 9, 9});
    // The shift is the third point minus the first: (4 - 1, 5 - 1, 6 - 1). The rotation already in
    // the matrix is kept.
    EXPECT_EQ(aligned.translation(), AcGeVector3d(3, 4, 5));
    EXPECT_NEAR(aligned(1, 1), std::cos(0.5), 1e-12);
}

TEST(UtilityTransforms, WindowsAndBoltCircles) {
    const Points window = zorvUtils::CreateRecWindow(AcGeLineSeg3d({0, 0, 0}, {10, 0, 0}), 1.0);
    // Two opposite corners: the window reaches 1 beyond each end of the segment and 1 to either
    // side.
    EXPECT_EQ(window, Points({{-1, 1, 0}, {11, -1, 0}}));
    EXPECT_EQ(zorvUtils::CreateRecWindow(AcGeLineSeg3d({0, 0, 0}, {10, 0, 0}), 0.0), Points({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_TRUE(zorvUtils::CreateRecWindow(Points({{0, 0, 0}}), 1.0).isEmpty());
    Points bolts;
    // The radius is the distance from (3, 1) to (1, 1), which is 2. The list holds the start and
    // four quarter turns, so the last entry falls on the start again.
    zorvUtils::CreateBoltFace(4, 0.5, {3, 1, 0}, {1, 1, 0}, {0, 0, 1}, bolts);
    ASSERT_EQ(bolts.length(), 5);
    EXPECT_THAT(bolts[1], IsPoint(AcGePoint3d(1, 3, 0)));
    EXPECT_THAT(bolts[4], IsPoint(AcGePoint3d(3, 1, 0)));
    Points one;
    zorvUtils::CreateBoltFace(0, 0.5, {3, 1, 0}, {1, 1, 0}, {0, 0, 1}, one);
    EXPECT_EQ(one.length(), 1);
}

TEST(UtilityTransforms, LinesGoToModelSpace) {
    AcDbDatabase database;
    // The line helpers add to the working database, so one has to be set before they are called.
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    AcDbObjectId id;
    zorvUtils::CreateLine(id, {0, 0, 0}, {3, 4, 0});
    ASSERT_FALSE(id.isNull());
    {
        // The inner braces end the write access to the line before the next one is added.
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
    }
    AcDbObjectId second;
    zorvUtils::CreateLineSegment(second, {1, 1, 1}, {2, 2, 2});
    EXPECT_FALSE(second.isNull());
    // Also keeps the host from pointing at the local database once the test has ended.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    zorvUtils::CreateLineSegment(second, {1, 1, 1}, {2, 2, 2});
    // The id was valid before this call; failure resets it instead of leaving the old one in
    // place.
    EXPECT_TRUE(second.isNull());
}

TEST(UtilitySolids, RegionsFromOutlinesAndCurves) {
    AcDbRegion* region = nullptr;
    EXPECT_FALSE(zorvUtils::CreateRegion(Points({{0, 0, 0}, {1, 0, 0}}), region));
    // The repeated point makes an edge without length, which is left out.
    ASSERT_TRUE(zorvUtils::CreateRegion(Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}), region));
    // The new region belongs to the caller.
    std::unique_ptr<AcDbRegion> owner(region);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, 12.0, 1e-9);

    // The curves live on the stack and are used in three calls, so the helpers may only read them
    // and must not take them over.
    AcDbLine a({0, 0, 0}, {2, 0, 0}), b({2, 0, 0}, {0, 2, 0}), c({0, 2, 0}, {0, 0, 0});
    AcDbVoidPtrArray curves = {&a, &b, &c}, regions;
    ASSERT_TRUE(zorvUtils::CreateRegion(curves, regions));
    ASSERT_EQ(regions.length(), 1);
    // The array holds untyped pointers; the cast is needed for the right destructor to run.
    delete static_cast<AcDbRegion*>(regions[0]);
    AcDbRegion* single = nullptr;
    ASSERT_TRUE(zorvUtils::CreateRegion(curves, single));
    delete single;
    AcDbLine d({5, 0, 0}, {7, 0, 0}), e({7, 0, 0}, {5, 2, 0}), f({5, 2, 0}, {5, 0, 0});
    AcDbRegion* none = nullptr;
    // Two separate triangles enclose two regions, which the form for a single region refuses,
    // leaving the pointer null.
    EXPECT_FALSE(zorvUtils::CreateRegion(AcDbVoidPtrArray({&a, &b, &c, &d, &e, &f}), none));
    EXPECT_EQ(none, nullptr);
}

TEST(UtilitySolids, BoxesResetsAndSlices) {
    const auto solid = bar();
    EXPECT_NEAR(volumeOf(*solid), 40.0, 1e-6);
    AcDb3dSolid box;
    AcDb3dSolid* target = &box;
    ASSERT_TRUE(zorvUtils::CreateRectaubgularSolid(target, solid.get()));
    // The plan box of the bar, 1.2 times as high.
    EXPECT_NEAR(volumeOf(box), 10 * 2 * 2.4, 1e-6);

    // Just another pointer to the same solid; the unique_ptr stays the owner and the helpers
    // change the solid in place.
    AcDb3dSolid* sliced = solid.get();
    ASSERT_TRUE(zorvUtils::SliceSolid(AcGePlane({4, 0, 0}, AcGeVector3d::kXAxis), sliced));
    // The part in front of the plane, on the side its normal points to, is kept: x from 4 to 10,
    // so 6 * 2 * 2 = 24.
    EXPECT_NEAR(volumeOf(*solid), 24.0, 1e-6);
    // Nothing lies behind the plane: nothing is discarded.
    EXPECT_FALSE(zorvUtils::SliceSolid(AcGePlane({-5, 0, 0}, AcGeVector3d::kXAxis), sliced));
    EXPECT_NEAR(volumeOf(*solid), 24.0, 1e-6);
    ASSERT_TRUE(zorvUtils::ResetSolid(sliced));
    EXPECT_TRUE(solid->isNull());
}

TEST(UtilitySolids, SolidsTurnOntoSegments) {
    // X onto a - b = -Y turns the centroid (5, 1, 1) to (1, -5, 1), off the segment: the reverse X is used.
    const auto solid = bar();
    AcGeMatrix3d matrix;
    // Only the matrix is produced. The bar itself stays where it was, which the centroid (5, 1, 1)
    // further down relies on.
    zorvUtils::GetAlignMatrix(solid.get(), matrix, {0, 0, 0}, {0, 10, 0});
    EXPECT_THAT(matrix * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(0, 1, 0)));
    // From x = -10 the centroid (-5, 1, 1) turns to (1, 5, 1), across the segment: the rotation itself.
    const auto behind = bar();
    behind->transformBy(AcGeMatrix3d::translation({-10, 0, 0}));
    zorvUtils::GetAlignMatrix(behind.get(), matrix, {0, 0, 0}, {0, 10, 0});
    EXPECT_THAT(matrix * AcGePoint3d(1, 0, 0), IsPoint(AcGePoint3d(0, -1, 0)));

    AcGePoint3d centroid;
    AcGeVector3d vector(0, -1, 0);
    AcDb3dSolid* turned = solid.get();
    // In plan the segment runs through the centroid (5, 1), and the vector is left alone. The
    // heights 7 and 0 of its ends make no difference.
    zorvUtils::ReverseVector(centroid, vector, turned, {0, 1, 7}, {10, 1, 0});
    EXPECT_EQ(vector, AcGeVector3d(0, -1, 0));
    EXPECT_THAT(centroid, IsPoint(AcGePoint3d(5, 1, 1)));
    // Now the centroid lies beside the segment, and the vector is reversed. The centroid comes
    // back as (5, 1, 1) after a quarter turn that takes x to -y.
    zorvUtils::ReverseVector(centroid, vector, turned, {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(vector, AcGeVector3d(0, 1, 0));
    EXPECT_THAT(centroid, IsPoint(AcGePoint3d(1, -5, 1)));
}

TEST(UtilitySolids, RotationFollowsThePlanDirectionAndLifts) {
    const auto solid = bar();
    // The path climbs from 3 to 9, but only its plan direction is used, so the bar stays level. It
    // does not reach below z = 0, and the lift of 5 is not applied.
    zorvUtils::Rotate(solid.get(), {0, 0, 3}, {10, 0, 9}, 5.0);
    EXPECT_THAT(centroidOf(*solid), IsPoint(AcGePoint3d(1, -5, 1)));
    const auto low = bar();
    low->transformBy(AcGeMatrix3d::translation({0, 0, -2}));
    // This bar lies between z = -2 and 0 and is raised: the centroid's height goes from -1 to -1 +
    // 5 = 4.
    zorvUtils::Rotate(low.get(), {0, 0, 0}, {10, 0, 0}, 5.0);
    EXPECT_THAT(centroidOf(*low), IsPoint(AcGePoint3d(1, -5, 4)));
}

}  // namespace

TEST(UtilityTransforms, UserCoordinatesBecomeWorldCoordinates) {
    AcGePoint3d point(1, 2, 3);
    // While no user system has been set, user and world coordinates are the same and the point
    // stays.
    zorvUtils::TransformToWCS(point);
    EXPECT_EQ(point, AcGePoint3d(1, 2, 3));

    // A user system turned a quarter about Z and moved to (10, 0, 5): its x axis is world y.
    const AcGeMatrix3d ucs =
        AcGeMatrix3d::translation({10, 0, 5}) * AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    ASSERT_TRUE(host::setCurrentUcs(ucs));
    // The matrix product turns first and shifts second: (1, 2, 3) becomes (-2, 1, 3) and then (8,
    // 1, 8).
    zorvUtils::TransformToWCS(point);
    // The cosine of pi / 2 is not exactly zero in floating point, so a small distance is allowed.
    EXPECT_LT(point.distanceTo({8, 1, 8}), 1e-12);
    // Put back for the tests that follow, since the user system belongs to the host.
    ASSERT_TRUE(host::setCurrentUcs(AcGeMatrix3d::kIdentity));
}

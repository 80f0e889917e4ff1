/*
 * Pins down how the point and vector helpers of DbxUtils behave: projections, betweenness,
 * searches, sorting, thinning, splitting and turning. The tests are independent and pass short
 * literal point lists, many of them chosen so that a tie, a tolerance or an empty list decides the
 * result. Output variables are often given a marker value first, or keep the value of an earlier
 * call, to show whether a helper wrote to them. The order of results and the choice between equal
 * candidates are part of what is checked, so a changed comparison or loop order in a helper can
 * break these tests.
 */
#include <gmock/gmock.h>

#include <numbers>

#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using Points = AcGePoint3dArray;

// Compares by distance, so the error may lie in any direction but must stay below 1e-9 in total.
MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-9;
}
MATCHER_P(IsVector, expected, "") {
    return (arg - expected).length() < 1e-9;
}

Points points(std::initializer_list<AcGePoint3d> list) {
    return Points(list);
}

TEST(PointHelpers, ProjectionsDropPerpendiculars) {
    // The second argument is a point of the plane and the last two are directions within it, not
    // points. Here they span the level plane z = 1, so just the height changes.
    EXPECT_THAT(DbxUtils::ProjectPointToPlane({3, 4, 5}, {0, 0, 1}, {2, 0, 0}, {0, 3, 0}),
                IsPoint(AcGePoint3d(3, 4, 1)));
    // Parallel directions span no plane, and the point comes back unchanged.
    EXPECT_THAT(DbxUtils::ProjectPointToPlane({3, 4, 5}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}),
                IsPoint(AcGePoint3d(3, 4, 5)));
    // The direction need not be a unit vector: (1,5,0) . (1,1,0) = 6, divided by the squared
    // length 2 gives 3, hence (3,3,0).
    EXPECT_THAT(DbxUtils::ProjectPointToVector({1, 5, 0}, {0, 0, 0}, AcGeVector3d(1, 1, 0)),
                IsPoint(AcGePoint3d(3, 3, 0)));

    const AcGeVector3d a(2, 1, 0);
    // The second vector is projected onto the first and the result is scaled to length 1, so the
    // factor 3 disappears and the sign stays.
    EXPECT_THAT(DbxUtils::ProjectVectorToVector(a, a * -3.0), IsVector(-a.normal()));
    EXPECT_LT(DbxUtils::ProjectVectorToVector(a, a.crossProduct(AcGeVector3d::kZAxis)).length(), 1e-9);
    EXPECT_THAT(DbxUtils::ProjectVectorToVector(AcGeVector3d::kXAxis, a), IsVector(AcGeVector3d::kXAxis));

    const AcGePlane tilted({5, 5, 5}, AcGeVector3d(0, 1, 1));
    // The normal part of (0,0,3) is (0,1.5,1.5). Taking it away leaves (0,-1.5,1.5), which is
    // returned at length 1.
    EXPECT_THAT(DbxUtils::projectVectorToPlane({0, 0, 3}, tilted), IsVector(AcGeVector3d(0, -1, 1).normal()));
    // A vector along the normal leaves nothing in the plane, and the result has zero length.
    EXPECT_TRUE(DbxUtils::projectVectorToPlane({0, 2, 2}, tilted).isZeroLength());
}

TEST(PointHelpers, BetweennessHasItsOwnTolerances) {
    // The two betweenness checks differ in strictness: this one refuses a point 0.001 off the
    // line, while PointsIsSameOnLine still accepts one 0.00001 off.
    EXPECT_FALSE(DbxUtils::CheckPoinOnMidTwoPoint({5, 0.001, 0}, {0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(DbxUtils::CheckPoinOnMidTwoPoint({5, 0, 0}, {0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(DbxUtils::PointsIsSameOnLine({0, 0, 0}, {10, 0, 0}, {4, 0.00001, 0}));
    EXPECT_FALSE(DbxUtils::PointsIsSameOnLine({0, 0, 0}, {10, 0, 0}, {4, 0.1, 0}));
    EXPECT_THAT(DbxUtils::MidPt({0, 2, 4}, {2, 4, 6}), IsPoint(AcGePoint3d(1, 3, 5)));
    EXPECT_THAT(DbxUtils::GetMiddlePoint({1, 1, 1}, {1, 1, 1}), IsPoint(AcGePoint3d(1, 1, 1)));

    const Points list = points({{0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {20, 0, 0}});
    EXPECT_TRUE(DbxUtils::ExistsOnePointInMiddleTwoPoint({0, 0, 0}, {10, 0, 0}, list));
    // The point (10,0,0) of the list coincides with an end of the stretch and does not count as
    // lying in its middle.
    EXPECT_FALSE(DbxUtils::ExistsOnePointInMiddleTwoPoint({10, 0, 0}, {15, 0, 0}, list));

    AcGePoint3d start, end;
    int i = -1, j = -1;
    // The pair (0,3) holds p but also point 1, so the pair (1,3) answers.
    ASSERT_TRUE(DbxUtils::GetTwoPointLinearContainOnePoint(list, {12, 0, 0}, start, end, i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    // An empty list reports false and leaves the indices of the previous answer in place.
    EXPECT_FALSE(DbxUtils::GetTwoPointLinearContainOnePoint(Points(), {1, 0, 0}, start, end, i, j));
    EXPECT_EQ(i, 1);

    double p0[3] = {5, 0, 0}, p1[3] = {0, 0, 0}, p2[3] = {10, 0, 0}, beyond[3] = {12, 0, 0};
    int out = -1;
    // The return value is 5100 whether or not the point is on the segment, so the answer has to be
    // read from out. The point at x = 12 is on the same line but past the end, and gives 0.
    EXPECT_EQ(DbxUtils::point_on_line(p0, p1, p2, 0.001, out), 5100);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(DbxUtils::point_on_line(beyond, p1, p2, 0.001, out), 5100);
    EXPECT_EQ(out, 0);
}

TEST(PointHelpers, SearchesBreakTiesTheirOwnWay) {
    const AcGePoint3d p(0, 0, 0);
    EXPECT_THAT(DbxUtils::GetPointNearest(p, Points()), IsPoint(AcGePoint3d::kOrigin));
    // Points 0 and 1 are both 3 away. The nearest search keeps the first of equals, the farthest
    // search below takes the later one.
    EXPECT_THAT(DbxUtils::GetPointNearest(p, points({{3, 0, 0}, {0, 3, 0}, {5, 0, 0}})), IsPoint(AcGePoint3d(3, 0, 0)));
    EXPECT_THAT(DbxUtils::GetPointFarthest(p, points({{3, 0, 0}, {0, 3, 0}, {1, 0, 0}})),
                IsPoint(AcGePoint3d(0, 3, 0)));

    AcGePoint3d out(7, 7, 7);
    const Points line = points({{-1, 0, 0}, {4, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    // Along +X from the origin lie 2 and 4. The point (0,2,0) is square to X and does not count as
    // the same direction, though further down it does count as a different one.
    EXPECT_TRUE(DbxUtils::GetPointNearestAndSameDirection(p, AcGeVector3d::kXAxis, line, out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(DbxUtils::GetPointNearestByVector(p, line, AcGeVector3d::kXAxis, out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(DbxUtils::GetPointFarthestSameDirection(p, line, AcGeVector3d::kXAxis, out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(4, 0, 0)));
    // Two candidates at the same distance: the later one.
    EXPECT_TRUE(DbxUtils::GetPointNearestAndDifferentDirection(p, AcGeVector3d::kXAxis, line, out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(-1, 0, 0)));
    EXPECT_TRUE(
        DbxUtils::GetPointNearestAndDifferentDirection(p, AcGeVector3d::kXAxis, points({{-2, 0, 0}, {0, 2, 0}}), out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(0, 2, 0)));
    out.set(7, 7, 7);
    // No point of the list lies along Z, so the call fails and out keeps its marker.
    EXPECT_FALSE(DbxUtils::GetPointNearestByVector(p, line, AcGeVector3d::kZAxis, out));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(7, 7, 7)));
}

TEST(PointHelpers, ThroughSolidShrinksItsBoundWithSlack) {
    AcGePoint3d out;
    // The distance limit has some slack: 5.009 still passes for a limit of 5.
    EXPECT_TRUE(DbxUtils::GetPointNearestThroughSolid({0, 0, 0}, 5, points({{5.009, 0, 0}}), out, Points()));
    const Points list = points({{0, 0, 0}, {2, 0, 0}, {0, 2.005, 0}, {0, 0, 3}, {1, 0, 0}});
    // The origin is skipped as the starting point itself and (1,0,0) because it is in the last
    // list. (2,0,0) lowers the bound to 2, but 2.005 is within the slack and replaces it, so the
    // result can be slightly farther than the nearest point.
    ASSERT_TRUE(DbxUtils::GetPointNearestThroughSolid({0, 0, 0}, 5, list, out, points({{1, 0, 0}})));
    EXPECT_THAT(out, IsPoint(AcGePoint3d(0, 2.005, 0)));
    EXPECT_FALSE(DbxUtils::GetPointNearestThroughSolid({0, 0, 0}, 1, points({{0, 0, 0}, {0, 0, 3}}), out, Points()));
}

TEST(PointHelpers, ExtremesReportFirstOccurrences) {
    AcGePoint3d a, b;
    int ia = -1, ib = -1;
    // The last point lies on the first within the tolerance but makes the pair (1, 2) the longest.
    DbxUtils::GetMaxMinPointOnline(points({{0, 0, 0}, {10, 0, 0}, {-1e-11, 0, 0}}), a, b, ia, ib);
    EXPECT_THAT(a, IsPoint(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(b.x, -1e-11);
    // The points returned are the real extremes, but the indices are looked up by tolerance. Point
    // 2 equals point 0 within it, so index 0 is reported for b.
    EXPECT_EQ(ia, 1);
    EXPECT_EQ(ib, 0);
    // A single point forms no pair, and the index from the call before stays.
    DbxUtils::GetMaxMinPointOnline(points({{3, 3, 3}}), a, b, ia, ib);
    EXPECT_EQ(ia, 1);

    double low = 0, high = 0, iLow = -1, iHigh = -1;
    // The value 1 occurs at 1 and 2, and the first index is reported. The indices come back as
    // doubles.
    DbxUtils::GetMinMaxOfDis(AcArray<double>{3, 1, 1, 7}, low, high, iLow, iHigh);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(iLow, 1.0);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(iHigh, 3.0);
}

TEST(PointHelpers, SortsFollowTheExchangeOrder) {
    Points list = points({{1, 5, 0}, {1.00005, 2, 0}, {0, 9, 0}});
    // The x values 1 and 1.00005 count as equal, so y decides and 2 comes before 5. The input list
    // itself is not reordered.
    EXPECT_THAT(DbxUtils::SortPoints(list),
                testing::ElementsAre(IsPoint(AcGePoint3d(0, 9, 0)), IsPoint(AcGePoint3d(1.00005, 2, 0)),
                                     IsPoint(AcGePoint3d(1, 5, 0))));
    EXPECT_THAT(list[0], IsPoint(AcGePoint3d(1, 5, 0)));

    Points heights = points({{0, 0, 3}, {1, 0, 1.00005}, {2, 0, 1}});
    // Heights 1.00005 and 1 count as equal too, but here no second key is used and they keep their
    // input order.
    EXPECT_THAT(DbxUtils::SortPointsByElevation(heights),
                testing::ElementsAre(IsPoint(AcGePoint3d(1, 0, 1.00005)), IsPoint(AcGePoint3d(2, 0, 1)),
                                     IsPoint(AcGePoint3d(0, 0, 3))));

    // The result runs against the vector first: the positions along X are -1, 0 and 1.
    EXPECT_THAT(
        DbxUtils::SortPointArcByVector(AcGeVector3d::kXAxis, {0, 0, 0}, points({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}})),
        testing::ElementsAre(IsPoint(AcGePoint3d(-1, 0, 0)), IsPoint(AcGePoint3d(0, 1, 0)),
                             IsPoint(AcGePoint3d(1, 0, 0))));

    AcGeTol tol;
    tol.setEqualPoint(0.01);
    Points repeated = points({{0, 0, 0}, {1, 0, 0}, {0.001, 0, 0}, {2, 0, 0}, {1, 0.002, 0}});
    // Repeats need not be neighbours: points 2 and 4 lie 0.001 and 0.002 from points 0 and 1,
    // under the tolerance of 0.01, and the first of each group stays.
    DbxUtils::eliminateDuplicatePointsFromAcGePoint3dArray(repeated, tol);
    EXPECT_THAT(repeated, testing::ElementsAre(IsPoint(AcGePoint3d(0, 0, 0)), IsPoint(AcGePoint3d(1, 0, 0)),
                                               IsPoint(AcGePoint3d(2, 0, 0))));
}

TEST(PointHelpers, ThinningRemovesPointsInsideStraightRuns) {
    Points square = points({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    AcArray<int> removed;
    DbxUtils::RemovePointOnMiddleTwoPoint(square, removed);
    EXPECT_THAT(square, testing::ElementsAre(IsPoint(AcGePoint3d(0, 0, 0)), IsPoint(AcGePoint3d(10, 0, 0)),
                                             IsPoint(AcGePoint3d(10, 10, 0)), IsPoint(AcGePoint3d(0, 10, 0))));
    EXPECT_THAT(removed, testing::ElementsAre(1));

    // The closing side runs from the last point back to the first.
    Points closing = points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}});
    // Emptied so that the index from the first list cannot show up in the second check.
    removed.removeAll();
    DbxUtils::RemovePointOnMiddleTwoPoint(closing, removed);
    EXPECT_EQ(closing.length(), 4);
    EXPECT_THAT(removed, testing::ElementsAre(4));
}

TEST(PointHelpers, SplitCutsThePieceBetweenTwoPoints) {
    Points first, second;
    // Both split points lie on the first side. The first list ends at x = 2, the second begins at
    // x = 6, and the stretch between them is dropped.
    DbxUtils::SplitPointList(points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), {2, 0, 0}, {6, 0, 0}, first, second);
    EXPECT_THAT(first, testing::ElementsAre(IsPoint(AcGePoint3d(0, 0, 0)), IsPoint(AcGePoint3d(2, 0, 0))));
    EXPECT_THAT(second, testing::ElementsAre(IsPoint(AcGePoint3d(6, 0, 0)), IsPoint(AcGePoint3d(10, 0, 0)),
                                             IsPoint(AcGePoint3d(10, 10, 0))));

    // A closed outline comes back as one open piece from the far split point round to the near one.
    first.removeAll();
    second.removeAll();
    // The outline is closed by repeating its first point, yet (0,0,0) appears once in the result.
    DbxUtils::SplitPointList(points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}), {10, 6, 0},
                             {10, 2, 0}, first, second);
    EXPECT_THAT(first, testing::ElementsAre(IsPoint(AcGePoint3d(10, 6, 0)), IsPoint(AcGePoint3d(10, 10, 0)),
                                            IsPoint(AcGePoint3d(0, 10, 0)), IsPoint(AcGePoint3d(0, 0, 0)),
                                            IsPoint(AcGePoint3d(10, 0, 0)), IsPoint(AcGePoint3d(10, 2, 0))));
    EXPECT_TRUE(second.isEmpty());
}

TEST(PointHelpers, OffsetSideAnglesRunAboutZ) {
    const double pi = std::numbers::pi;
    EXPECT_EQ(DbxUtils::get_offset_side_angle(AcGeVector3d::kXAxis, AcGeVector3d::kIdentity), 0.0);
    EXPECT_NEAR(DbxUtils::get_offset_side_angle(AcGeVector3d::kXAxis, AcGeVector3d(0, 1, 0)), pi / 2, 1e-12);
    // Angles run through a full turn, so -Y gives 3*pi/2 and not -pi/2.
    EXPECT_NEAR(DbxUtils::get_offset_side_angle(AcGeVector3d::kXAxis, AcGeVector3d(0, -1, 0)), pi / 2 + pi, 1e-12);

    // A segment along X: perp(X) = Y, so the frame normal is Z, and t x v = Z for v = Y.
    const Points segment = points({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(DbxUtils::get_offset_side_angle(segment, AcGeVector3d(0, 1, 0)), pi / 2, 1e-12);
    EXPECT_NEAR(DbxUtils::get_offset_side_angle(segment, AcGeVector3d(0, -1, 0)), pi / 2 + pi, 1e-12);
    // The length of the side vector matters: twice Y gives 0, where Y itself gave pi/2.
    EXPECT_EQ(DbxUtils::get_offset_side_angle(segment, AcGeVector3d(0, 2, 0)), 0.0);
}

TEST(PointHelpers, OffsetByAngleTurnsTheEndsAboutTheirCentres) {
    Points line = points({{0, 1, 0}, {10, 1, 0}});
    Points centres = points({{0, 0, 0}, {10, 0, 0}});
    // The ends turn about the line through the centres, here the X axis, so a quarter turn takes
    // +Y to +Z.
    const Points turned = DbxUtils::OffsetPointListByAngle(line, centres, std::numbers::pi / 2);
    EXPECT_THAT(turned, testing::ElementsAre(IsPoint(AcGePoint3d(0, 0, 1)), IsPoint(AcGePoint3d(10, 0, 1))));
    Points tooFew = points({{0, 0, 0}});
    // With fewer centres than points the list comes back unchanged, as it does for an angle of
    // zero.
    EXPECT_THAT(DbxUtils::OffsetPointListByAngle(line, tooFew, 1.0), testing::ElementsAreArray(line));
    EXPECT_THAT(DbxUtils::OffsetPointListByAngle(line, centres, 0.0), testing::ElementsAreArray(line));
}

}  // namespace

/*
 * Pins down the plain number, point and segment helpers of zorvUtils with small hand-worked cases.
 * Each test builds its own literals, passes them to a helper and compares the returned value, or
 * the arguments the helper wrote to, with figures that can be checked on paper. Many cases sit
 * right on a limit: ties, empty lists, a distance equal to the tolerance, points in one line.
 * Where a helper reports failure, out-arguments are often preset to odd values such as 9 or -7, so
 * that an unwanted write shows. The tests share no changing state and can run in any order.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "vantrel/utility/zorvUtils.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Matches within a ball of radius 1e-9, so rounding from square roots and unit vectors passes. The
// expected point must be spelled AcGePoint3d(...), because a bare braced list gives the macro's
// template parameter no type.
MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-9;
}

using Points = AcGePoint3dArray;
using Segments = AcGeLineSeg3dArray;

TEST(UtilityNumbers, AnglesFoldIntoHalfTurns) {
    // The four numbers are two vectors, and the result is the direction of the second minus that
    // of the first: atan2(1, 0) - atan2(0, 1) = pi / 2. Swapping the vectors turns the sign.
    EXPECT_NEAR(zorvUtils::Angle2D(1, 0, 0, 1), kPi / 2, 1e-12);
    EXPECT_NEAR(zorvUtils::Angle2D(0, 1, 1, 0), -kPi / 2, 1e-12);
    // The raw difference atan2(0.1, -1) - atan2(-0.1, -1) is 2 pi - 0.1993; folded back by a whole turn.
    EXPECT_NEAR(zorvUtils::Angle2D(-1, -0.1, -1, 0.1), -2 * std::atan(0.1), 1e-12);
    EXPECT_NEAR(zorvUtils::Degrees(kPi), 180.0, 1e-12);
    EXPECT_NEAR(zorvUtils::Radians(90.0), kPi / 2, 1e-12);
    // The gap 1.5 - 1.0 equals the tolerance and still counts as near, so the limit is inclusive.
    // All three numbers are exact in binary, which keeps rounding from deciding the case.
    double a = 1.0, b = 1.5, tol = 0.5;
    EXPECT_TRUE(zorvUtils::approx(a, b, tol));
    tol = 0.49;
    EXPECT_FALSE(zorvUtils::approx(a, b, tol));
}

TEST(UtilityNumbers, OrderAndNearness) {
    EXPECT_TRUE(zorvUtils::EqualPoints({0, 0, 0}, {0.009, 0, 0}));
    // A gap of exactly 0.01 is already too far, while 0.009 above still passes.
    EXPECT_FALSE(zorvUtils::EqualPoints({0, 0, 0}, {0.01, 0, 0}));
    AcGePoint3d p1(0, 5, 0), p2(0, 1, 0);
    // p1 has the larger y, so both points are replaced, crosswise: the first takes the fourth
    // argument and the second takes the third. They do not simply trade their old values.
    zorvUtils::CheckOrder(p1, p2, {7, 7, 7}, {8, 8, 8});  // compared by y
    EXPECT_THAT(p1, IsPoint(AcGePoint3d(8, 8, 8)));
    EXPECT_THAT(p2, IsPoint(AcGePoint3d(7, 7, 7)));
    AcGePoint3d q1(0, 0, 1), q2(0, 9, 3);  // compared by z: q1 is lower
    // The pair is already in order, so q1 keeps its value and neither replacement is used for it.
    zorvUtils::CheckOrder(q1, q2, {7, 7, 7}, {8, 8, 8});
    EXPECT_THAT(q1, IsPoint(AcGePoint3d(0, 0, 1)));
    // True needs the second point to be strictly nearer to the first than the third is: 1 against
    // 1 fails, 1 against 2 passes.
    EXPECT_FALSE(zorvUtils::ClosestPtToOrigin({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(zorvUtils::ClosestPtToOrigin({0, 0, 0}, {1, 0, 0}, {0, 2, 0}));
}

TEST(UtilityPoints, NearestFarthestAndCentreTakeTheFirstOfTies) {
    // The distances from the origin are 1, 1, 3, 3, so both the nearest and the farthest search
    // meet a tie, and the earlier entry has to win.
    const Points points = {{1, 0, 0}, {0, 1, 0}, {3, 0, 0}, {0, -3, 0}};
    EXPECT_THAT(zorvUtils::ClosestPointTo(points, {0, 0, 0}), IsPoint(AcGePoint3d(1, 0, 0)));
    EXPECT_THAT(zorvUtils::FurthestPointTo(points, {0, 0, 0}), IsPoint(AcGePoint3d(3, 0, 0)));
    // An empty list answers the origin, not the reference point. A caller for whom the origin
    // could be a real answer has to check for emptiness itself.
    EXPECT_THAT(zorvUtils::ClosestPointTo({}, {5, 5, 5}), IsPoint(AcGePoint3d::kOrigin));
    AcGePoint3d centre(9, 9, 9);
    ASSERT_TRUE(zorvUtils::GetCenterPoint(points, centre));
    // The mean of each coordinate: x = (1 + 0 + 3 + 0) / 4 = 1 and y = (0 + 1 + 0 - 3) / 4 = -0.5.
    EXPECT_THAT(centre, IsPoint(AcGePoint3d(1, -0.5, 0)));
    // An empty list has no mean: false, the centre as it was.
    centre.set(9, 9, 9);
    EXPECT_FALSE(zorvUtils::GetCenterPoint({}, centre));
    EXPECT_THAT(centre, IsPoint(AcGePoint3d(9, 9, 9)));
}

TEST(UtilityPoints, ExtentsRectanglesAndPolygons) {
    AcGePoint3d low, high;
    EXPECT_FALSE(zorvUtils::GetExtent(low, high, {}));
    // Each coordinate is bounded on its own, so a corner may mix several points: the low x comes
    // from the second point, the low y from the third. The heights run from -4 to 9, yet both
    // corners are given at z = 0.
    ASSERT_TRUE(zorvUtils::GetExtent(low, high, {{1, 5, 3}, {-2, 7, -4}, {4, -1, 9}}));
    EXPECT_THAT(low, IsPoint(AcGePoint3d(-2, -1, 0)));
    EXPECT_THAT(high, IsPoint(AcGePoint3d(4, 7, 0)));

    Points rectangle;
    // Starts at the given corner and goes round by 3 along x and 2 along y, keeping z. Index 2 is
    // the opposite corner (1 + 3, 1 + 2, 2), and the first corner is not repeated at the end.
    zorvUtils::GetRectanglePoints(rectangle, {1, 1, 2}, 3, 2);
    ASSERT_EQ(rectangle.length(), 4);
    EXPECT_THAT(rectangle[2], IsPoint(AcGePoint3d(4, 3, 2)));
    EXPECT_THAT(rectangle[3], IsPoint(AcGePoint3d(1, 3, 2)));

    Points square;
    // Gives the start point as passed, then one point for each of the four quarter turns about the
    // origin, hence five entries. The turned points lie at z = 0.
    ASSERT_TRUE(zorvUtils::GetVertices(4, {0, 2, 5}, square));
    ASSERT_EQ(square.length(), 5);
    EXPECT_THAT(square[0], IsPoint(AcGePoint3d(0, 2, 5)));
    // The radius counts all three coordinates: sqrt(4 + 25).
    const double r = std::sqrt(29.0);
    EXPECT_THAT(square[1], IsPoint(AcGePoint3d(-r, 0, 0)));
    // The last quarter turn comes back to the start's plan direction but not to the start: (0, r,
    // 0) with r about 5.385, against (0, 2, 5). First and last entry therefore differ.
    EXPECT_THAT(square[4], IsPoint(AcGePoint3d(0, r, 0)));
    Points two;
    EXPECT_FALSE(zorvUtils::GetVertices(1, {1, 0, 0}, two));
}

TEST(UtilityPoints, ShapesCompareTheirOpenEdges) {
    const Points closedA = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    const Points closedB = {{10, 12, 0}, {10, 10, 0}, {14, 10, 0}, {14, 12, 0}, {10, 12, 0}};
    // The edges of the first outline measure 4, 2, 4, 2 and those of the second 2, 4, 2, 4.
    // Neither the offset by (10, 10) nor the other starting corner matters.
    EXPECT_TRUE(zorvUtils::isEqualInShape(closedA, closedB));
    // Open lists from different corners leave out different edges: 4, 2, 4 against 2, 4, 2.
    EXPECT_FALSE(zorvUtils::isEqualInShape({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}},
                                           {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}, {4, 2, 0}}));
    // Lists of different length never match here: five points against one.
    EXPECT_FALSE(zorvUtils::isEqualInShape(closedA, {{0, 0, 0}}));
    // Single points have no edges to compare, so two of them match wherever they lie.
    EXPECT_TRUE(zorvUtils::isEqualInShape({{1, 1, 1}}, {{5, 5, 5}}));
}

TEST(UtilityPoints, ContainmentSeenAlongZ) {
    const Points square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // The same square with its first corner repeated at the end. The loop below demands equal
    // answers for outlines with and without the closing point.
    Points repeated = square;
    repeated.append(square[0]);
    for (const Points& outline : {square, repeated}) {
        EXPECT_TRUE(zorvUtils::PointLiesOnBoundedPlane({5, 5, 0}, outline));
        // This point lies on the edge x = 10, and the border counts as inside.
        EXPECT_TRUE(zorvUtils::PointLiesOnBoundedPlane({10, 4, 0}, outline));
        // Height plays no part: 30 above the plane, the point still falls on (5, 5) when seen
        // along z.
        EXPECT_TRUE(zorvUtils::PointLiesOnBoundedPlane({5, 5, 30}, outline));
        EXPECT_FALSE(zorvUtils::PointLiesOnBoundedPlane({15, 5, 0}, outline));
    }
    // Two points span no plane, so the answer is false even for a point that is one of them.
    EXPECT_FALSE(zorvUtils::PointLiesOnBoundedPlane({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}));
    // The first three points lie on one line; the plane comes from the first triple that spans one.
    const Points collinearStart = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    EXPECT_TRUE(zorvUtils::PointLiesOnBoundedPlane({5, 5, 0}, collinearStart));
    EXPECT_FALSE(zorvUtils::PointLiesOnBoundedPlane({5, 5, 0}, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}));
}

TEST(UtilitySegments, GrowAndShrinkAboutTheMidpoint) {
    AcGePoint3d a(0, 0, 0), b(10, 0, 0);
    zorvUtils::ExpandLine(a, b, 0.0);
    EXPECT_THAT(a, IsPoint(AcGePoint3d(0, 0, 0)));
    // The amount is added at both ends, so the length grows from 10 to 14, not to 12.
    zorvUtils::ExpandLine(a, b, 2.0);
    EXPECT_THAT(a, IsPoint(AcGePoint3d(-2, 0, 0)));
    EXPECT_THAT(b, IsPoint(AcGePoint3d(12, 0, 0)));
    // Shrinking by half the length makes both ends meet at the midpoint (5, 0, 0), which sets up
    // the next call with a segment that has no direction.
    zorvUtils::ExpandLine(a, b, -7.0);  // half of the length 14
    EXPECT_THAT(a, IsPoint(AcGePoint3d(5, 0, 0)));
    EXPECT_THAT(b, IsPoint(AcGePoint3d(5, 0, 0)));
    zorvUtils::ExpandLine(a, b, 3.0);  // no direction left: stays
    EXPECT_THAT(a, IsPoint(AcGePoint3d(5, 0, 0)));

    AcGePoint3d c(0, 0, 0);
    // Only the first point moves, straight away from the second: one unit from (0, 0, 0), opposite
    // to (0, 4, 0).
    zorvUtils::ExpandLineOneDirection(c, {0, 4, 0}, 1.0);
    EXPECT_THAT(c, IsPoint(AcGePoint3d(0, -1, 0)));

    Points box;
    // The result is two opposite corners, not four. The margin of 1 goes on all sides in x and y,
    // so a line without breadth becomes a box 2 broad, and z = 3 is dropped to 0.
    ASSERT_TRUE(zorvUtils::CreateExpandedBoundary({0, 0, 3}, {10, 0, 3}, 1.0, box));
    ASSERT_EQ(box.length(), 2);
    EXPECT_THAT(box[0], IsPoint(AcGePoint3d(-1, -1, 0)));
    EXPECT_THAT(box[1], IsPoint(AcGePoint3d(11, 1, 0)));
}

TEST(UtilitySegments, DivisionStopsAtTheWholeLength) {
    const AcGeLineSeg3d segment({0, 0, 0}, {10.9, 0, 0});
    Points points;
    // Points fall at 0, 2, 4, 6, 8 and 10. The remaining 0.9 is too short for another step, and
    // the end point itself is not added.
    zorvUtils::DivideLine(0, segment, 2.0, points);
    ASSERT_EQ(points.length(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_THAT(points[i], IsPoint(AcGePoint3d(2.0 * i, 0, 0)));
    // A step longer than the segment, a very small one and a negative one all leave the list
    // empty; not even the start point is delivered.
    for (const double step : {20.0, 0.005, -2.0}) {
        Points none;
        zorvUtils::DivideLine(0, segment, step, none);
        EXPECT_TRUE(none.isEmpty()) << step;
    }
}

TEST(UtilitySegments, DistancesAndOverlapsMeasureInTheLevelPlane) {
    const AcGeLineSeg3d sloped({0, 0, 0}, {0, 0, 10});
    const AcGeLineSeg3d level({3, 4, 5}, {5, 4, 5});  // midpoint (4, 4, 5)
    // The upright segment stands at (0, 0) in plan and the midpoint of the other at (4, 4), which
    // gives sqrt(16 + 16). The order of the arguments matters: the same pair swapped answers
    // exactly 0.
    EXPECT_NEAR(zorvUtils::GetDistanceBetweenTwoLines(sloped, level), std::sqrt(32.0), 1e-12);
    EXPECT_EQ(zorvUtils::GetDistanceBetweenTwoLines(level, sloped), 0.0);

    // Both entries are upright. The one at (9, 9) misses the level segment and the one at (4, 4)
    // passes through its midpoint, so the reported index must be 1. The index is written only on a
    // hit, as the -7 below shows.
    const Segments list = {AcGeLineSeg3d({9, 9, 0}, {9, 9, 1}), AcGeLineSeg3d({4, 4, 0}, {4, 4, 9})};
    int index = -7;
    EXPECT_TRUE(zorvUtils::IsLineSegmentOverlap(list, level, index));
    EXPECT_EQ(index, 1);
    index = -7;
    EXPECT_FALSE(zorvUtils::IsLineSegmentOverlap({}, level, index));
    EXPECT_EQ(index, -7);
    EXPECT_TRUE(zorvUtils::IsLineSegmentTooClose(list, level, 0.5));
    // The upright at (9, 9) is sqrt(50), about 7.07, from the midpoint (4, 4), which is beyond the
    // limit of 5.
    EXPECT_FALSE(zorvUtils::IsLineSegmentTooClose({list[0]}, level, 5.0));
}

TEST(UtilitySegments, ContainsMatchesEitherDirectionAndLikeSegments) {
    const AcGeLineSeg3d s({0, 0, 0}, {4, 0, 0});
    EXPECT_FALSE(zorvUtils::LineSegArrayContains(s, {}));
    EXPECT_TRUE(zorvUtils::LineSegArrayContains(s, {AcGeLineSeg3d({4, 0, 0}, {0, 0, 0})}));
    // Same whole length, direction and midpoint.
    EXPECT_TRUE(zorvUtils::LineSegArrayContains(s, {AcGeLineSeg3d({4.2, 0, 0}, {-0.2, 0, 0})}));
    // Length 4 and the direction agree, but the midpoint is (3, 0, 0) instead of (2, 0, 0), and
    // that is enough to tell them apart.
    EXPECT_FALSE(zorvUtils::LineSegArrayContains(s, {AcGeLineSeg3d({1, 0, 0}, {5, 0, 0})}));

    Segments list = {s, AcGeLineSeg3d({1, 1, 1}, {2, 2, 2}), AcGeLineSeg3d({3, 3, 3}, {4, 4, 4})};
    // An index past the end is ignored. A valid one closes the gap, so the former third segment is
    // found at index 1 afterwards.
    zorvUtils::RemoveItemFromLineSegmentArray(list, 5);
    EXPECT_EQ(list.length(), 3);
    zorvUtils::RemoveItemFromLineSegmentArray(list, 1);
    ASSERT_EQ(list.length(), 2);
    EXPECT_THAT(list[1].startPoint(), IsPoint(AcGePoint3d(3, 3, 3)));
}

TEST(UtilitySegments, SingleSegmentSpansTheWholeChain) {
    AcGeLineSeg3d result({7, 7, 7}, {8, 8, 8});
    EXPECT_FALSE(zorvUtils::ConvertToSingleLineSeg(result, {}));
    EXPECT_THAT(result.startPoint(), IsPoint(AcGePoint3d(7, 7, 7)));
    ASSERT_TRUE(zorvUtils::ConvertToSingleLineSeg(
        result, {AcGeLineSeg3d({0, 0, 0}, {1, 0, 0}), AcGeLineSeg3d({1, 0, 0}, {3, 0, 0})}));
    EXPECT_THAT(result.startPoint(), IsPoint(AcGePoint3d(0, 0, 0)));
    EXPECT_THAT(result.endPoint(), IsPoint(AcGePoint3d(3, 0, 0)));
    // The pieces lie on one line but leave a gap from x = 1 to x = 2, so they form no chain. The
    // next case touches but turns a corner, which fails too.
    EXPECT_FALSE(zorvUtils::ConvertToSingleLineSeg(
        result, {AcGeLineSeg3d({0, 0, 0}, {1, 0, 0}), AcGeLineSeg3d({2, 0, 0}, {3, 0, 0})}));
    EXPECT_FALSE(zorvUtils::ConvertToSingleLineSeg(
        result, {AcGeLineSeg3d({0, 0, 0}, {1, 0, 0}), AcGeLineSeg3d({1, 0, 0}, {1, 1, 0})}));
    // A chain along (1, -1, 0): its inner point (0, 0, 0) is nearer the far reference than either end, yet the
    // result runs between the ends, the nearer to (-10000, -10000, -10000) first.
    ASSERT_TRUE(zorvUtils::ConvertToSingleLineSeg(
        result, {AcGeLineSeg3d({-5, 5, 0}, {0, 0, 0}), AcGeLineSeg3d({0, 0, 0}, {6, -6, 0})}));
    // The squared distances to the far reference are 3e8 + 50 for (-5, 5, 0), 3e8 + 72 for (6, -6,
    // 0) and 3e8 for the inner point. The margins are small, so a less precise distance could
    // change the order.
    EXPECT_THAT(result.startPoint(), IsPoint(AcGePoint3d(-5, 5, 0)));
    EXPECT_THAT(result.endPoint(), IsPoint(AcGePoint3d(6, -6, 0)));
}

TEST(UtilitySegments, ChainsCloseTrianglesAndLeaveZigzagsOpen) {
    bool closed = false;
    // The segments are given out of order and in mixed directions, so they have to be joined by
    // shared end points. A closed chain gives one point per segment, without repeating the first.
    const Points triangle = zorvUtils::ConvertLineSegArrayToPointArray(
        {AcGeLineSeg3d({4, 0, 0}, {0, 0, 0}), AcGeLineSeg3d({0, 3, 0}, {4, 0, 0}), AcGeLineSeg3d({0, 0, 0}, {0, 3, 0})},
        closed);
    EXPECT_TRUE(closed);
    ASSERT_EQ(triangle.length(), 3);
    // Checked by membership because the test leaves open at which corner the ring starts and which
    // way it runs.
    for (const AcGePoint3d corner : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 3, 0)}) {
        EXPECT_TRUE(triangle.contains(corner));
    }
    // The flag is still true from the triangle, so reading false afterwards proves that the call
    // writes it. An open chain of three segments gives four points.
    const Points zigzag = zorvUtils::ConvertLineSegArrayToPointArray(
        {AcGeLineSeg3d({1, 1, 0}, {2, 0, 0}), AcGeLineSeg3d({3, 1, 0}, {2, 0, 0}), AcGeLineSeg3d({0, 0, 0}, {1, 1, 0})},
        closed);
    EXPECT_FALSE(closed);
    const Points expected = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    EXPECT_EQ(zigzag, expected);
    // The chain starts at its free end (1, 5, 0), although that point belongs to the second
    // segment of the list.
    const Points two = zorvUtils::ConvertLineSegArrayToPointArray(
        {AcGeLineSeg3d({1, 0, 0}, {2, 0, 0}), AcGeLineSeg3d({1, 5, 0}, {1, 0, 0})}, closed);
    EXPECT_EQ(two, Points({{1, 5, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(zorvUtils::ConvertLineSegArrayToPointArray({}, closed).isEmpty());
}

TEST(UtilitySegments, CleaningDropsInnerPointsOfStraightRuns) {
    Points points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    // (1, 0, 0) lies between its neighbours on one line and goes. (2, 0, 0) stays because the path
    // turns there.
    zorvUtils::CleanPtArray(points, false);
    EXPECT_EQ(points, Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
    // The list is cleaned in place, so it has to be filled again before the other mode is tried.
    points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    zorvUtils::CleanPtArray(points, true);
    EXPECT_EQ(points, Points({{0, 0, 0}, {2, 0, 0}, {0, 0, 0}}));
    // Two points have no inner point, so the list keeps its length in this mode as well.
    Points two = {{0, 0, 0}, {1, 0, 0}};
    zorvUtils::CleanPtArray(two, true);
    EXPECT_EQ(two.length(), 2);
}

TEST(UtilitySegments, SidePointFollowsTheFlag) {
    AcGePoint3d result;
    bool flag = true;
    // o = unit(Z x (a - b)) * |a - b| = (0, 2, 0); b, a, a + o turn anticlockwise.
    zorvUtils::GetInwardOrOutWardPoint({2, 0, 0}, {0, 0, 0}, result, flag);
    EXPECT_THAT(result, IsPoint(AcGePoint3d(2, 2, 0)));
    flag = false;
    // The other side is a - o = (2, -2, 0), at the same distance |a - b| = 2 from a.
    zorvUtils::GetInwardOrOutWardPoint({2, 0, 0}, {0, 0, 0}, result, flag);
    EXPECT_THAT(result, IsPoint(AcGePoint3d(2, -2, 0)));
}

}  // namespace

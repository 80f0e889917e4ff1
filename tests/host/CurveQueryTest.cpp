/*
 * Checks what curves answer about parameters, distances, points, derivatives, closest points,
 * lengths and areas, against values worked out by hand. A test builds its curves in memory, calls
 * a query that returns a status and writes its result through a reference, then compares that
 * result. The tests share small helpers but no state, so they can run in any order. Where a status
 * is asserted first, it is because a failed query leaves its output as it was, and the comparison
 * would then read a stale value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tolerance applies to each coordinate separately, not to the distance between the two points.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// An open polyline (0,0) - (10,0) - (10,10) whose second segment is straight and a closed unit square.
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points, bool closed = false,
                                       std::initializer_list<double> bulges = {}) {
    auto result = std::make_unique<AcDbPolyline>();
    unsigned int index = 0;
    // A bulge belongs to the segment that starts at the vertex of the same index. The list may be
    // shorter than the points: once it runs out, the remaining segments get 0 and are straight.
    auto bulge = bulges.begin();
    for (const AcGePoint2d& point : points) {
        result->addVertexAt(index++, point, bulge != bulges.end() ? *bulge++ : 0.0);
    }
    result->setClosed(closed);
    return result;
}

TEST(CurveParameters, FollowDistanceAngleAndVertexIndex) {
    // The ends differ by (3, 4, 0), so the length and the end parameter are 5. The point (2.5, 4,
    // 3) is the midpoint, hence parameter 2.5.
    const AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
    double param = 0, end = 0, dist = 0;
    ASSERT_EQ(line.getEndParam(end), Acad::eOk);
    EXPECT_DOUBLE_EQ(end, 5);
    ASSERT_EQ(line.getParamAtPoint(AcGePoint3d(2.5, 4, 3), param), Acad::eOk);
    EXPECT_NEAR(param, 2.5, 1e-12);

    // A quarter arc from 90 to 180 degrees: the parameter is the angle, the distance radius times angle.
    const AcDbArc arc(AcGePoint3d(0, 0, 0), 2, kPi / 2, kPi);
    ASSERT_EQ(arc.getStartParam(param), Acad::eOk);
    EXPECT_DOUBLE_EQ(param, kPi / 2);
    // Distance counts from the arc's start, not from angle zero: (3 pi/4 - pi/2) times radius 2 is
    // pi/2.
    ASSERT_EQ(arc.getDistAtParam(3 * kPi / 4, dist), Acad::eOk);
    EXPECT_NEAR(dist, 2 * kPi / 4, 1e-12);
    AcGePoint3d point;
    ASSERT_EQ(arc.getPointAtParam(3 * kPi / 4, point), Acad::eOk);
    expectNear(point, AcGePoint3d(-std::sqrt(2.0), std::sqrt(2.0), 0));

    const auto open = polyline({{0, 0}, {10, 0}, {10, 10}});
    // The whole part of the parameter is the segment's index and the fraction is the share of it
    // covered. (10, 4) lies 4 of 10 units up segment 1, giving 1.4, and the distance there is 10 +
    // 4 = 14.
    ASSERT_EQ(open->getParamAtPoint(AcGePoint3d(10, 4, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 1.4, 1e-12);
    ASSERT_EQ(open->getDistAtParam(1.4, dist), Acad::eOk);
    EXPECT_NEAR(dist, 14, 1e-12);
}

TEST(CurveParameters, ClosedCurveEndsAtItsStartAndIncludesTheClosingSegment) {
    // Four vertices give end parameter 4 rather than 3, since the side from (0,4) back to (0,0)
    // counts as a segment. The length is then 4 x 4 = 16.
    const auto square = polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    double end = 0, dist = -1, length = 0;
    AcGePoint3d start, finish;
    ASSERT_EQ(square->getEndParam(end), Acad::eOk);
    EXPECT_DOUBLE_EQ(end, 4);
    ASSERT_EQ(square->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 16, 1e-12);
    square->getStartPoint(start);
    square->getEndPoint(finish);
    EXPECT_EQ(finish, start);
    // The end point coincides with the start, and the query by point answers with the first of the
    // two distances, 0 rather than 16. Starting dist at -1 proves that the 0 was written by the
    // call.
    ASSERT_EQ(square->getDistAtPoint(finish, dist), Acad::eOk);
    EXPECT_EQ(dist, 0);

    const AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), 3);
    ASSERT_EQ(circle.getEndParam(end), Acad::eOk);
    EXPECT_DOUBLE_EQ(end, 2 * kPi);
    ASSERT_EQ(circle.getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 6 * kPi, 1e-12);
    EXPECT_TRUE(circle.isClosed());
}

TEST(CurveQueries, FailuresLeaveOutputsUntouched) {
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // The outputs start at values that no query here would give, so that any write by a failing
    // call shows up in the checks below.
    AcGePoint3d point(7, 7, 7);
    double value = 42;
    AcGeVector3d deriv(3, 3, 3);
    // The point is 1.1e-6 off the line, just beyond the 1e-6 within which a point counts as on the
    // curve.
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(5, 1.1e-6, 0), value), Acad::eInvalidInput);
    // (11, 0, 0) lies on the line's extension but past its end at 10, so it is not on the curve.
    EXPECT_EQ(line.getDistAtPoint(AcGePoint3d(11, 0, 0), value), Acad::eInvalidInput);
    // An overrun of a thousandth is a real error and is refused at both ends, unlike the rounding
    // overshoot accepted in the next test.
    EXPECT_EQ(line.getPointAtDist(10.001, point), Acad::eInvalidInput);
    EXPECT_EQ(line.getPointAtDist(-0.001, point), Acad::eInvalidInput);
    EXPECT_EQ(line.getPointAtParam(-1, point), Acad::eInvalidInput);
    EXPECT_EQ(line.getFirstDeriv(AcGePoint3d(5, 0, 2e-6), deriv), Acad::eInvalidInput);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(point, AcGePoint3d(7, 7, 7));
    EXPECT_EQ(deriv, AcGeVector3d(3, 3, 3));

    // Within 1e-6 a point is on the curve.
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(5, 0.9e-6, 0), value), Acad::eOk);
    EXPECT_NEAR(value, 5, 1e-12);
}

TEST(CurveQueries, PointAtDistAcceptsRoundingOvershootAndReturnsVerticesExactly) {
    // These decimals have no exact binary form, so interpolating to an end could miss it in the
    // last bit. The checks use exact equality to require the stored vertex itself.
    const auto path = polyline({{0.1, 0.7}, {3.3, 0.7}, {3.3, 5.9}});
    double length = 0;
    path->getDistAtParam(2, length);
    EXPECT_NEAR(length, 3.2 + 5.2, 1e-12);
    AcGePoint3d point;
    // The overshoot is about 8.4e-14 on a length of 8.4, the size of error that summing segment
    // lengths can leave. It must yield the last vertex, not a failure.
    ASSERT_EQ(path->getPointAtDist(length * (1 + 1e-14), point), Acad::eOk);
    EXPECT_EQ(point.x, 3.3);
    EXPECT_EQ(point.y, 5.9);
    ASSERT_EQ(path->getPointAtParam(1, point), Acad::eOk);
    EXPECT_EQ(point.x, 3.3);
    EXPECT_EQ(point.y, 0.7);
    AcGePoint3d start;
    const AcDbLine line(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(0.7, 0.9, 1.1));
    line.getPointAtDist(0, start);
    EXPECT_EQ(start, AcGePoint3d(0.1, 0.2, 0.3));
    // The line spans (0.6, 0.7, 0.8), so its length is the root of 1.49. Worked out here
    // separately, it may differ from the line's own end parameter in the last bit and must still
    // give the exact end.
    line.getPointAtParam(std::sqrt(0.36 + 0.49 + 0.64), point);
    EXPECT_EQ(point.x, 0.7);
    EXPECT_EQ(point.z, 1.1);
}

TEST(CurveQueries, DerivativesAtAVertexAreThoseOfTheNextSegment) {
    // A straight leg along x, then a half circle of radius 5 turning left (bulge 1), seen at vertex 1.
    const auto path = polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0, 1});
    AcGeVector3d first, second;
    ASSERT_EQ(path->getFirstDeriv(1.0, first), Acad::eOk);
    ASSERT_EQ(path->getSecondDeriv(1.0, second), Acad::eOk);
    // The arc about (10,5) leaves (10,0) along +x; per unit parameter it sweeps pi, so the speed is 5 pi and the
    // acceleration 5 pi^2 towards the centre.
    expectNear(first, AcGeVector3d(5 * kPi, 0, 0));
    expectNear(second, AcGeVector3d(0, 5 * kPi * kPi, 0));
    // One unit of parameter covers a whole segment, so the derivative on the straight leg is the
    // full vector (10, 0, 0), not a unit direction.
    ASSERT_EQ(path->getFirstDeriv(0.5, first), Acad::eOk);
    expectNear(first, AcGeVector3d(10, 0, 0));
    // The end has no next segment: the last one's.
    ASSERT_EQ(path->getFirstDeriv(2.0, first), Acad::eOk);
    // After half a turn from +x the path arrives at (10,10) heading along -x, at the same speed of
    // 5 pi.
    expectNear(first, AcGeVector3d(-5 * kPi, 0, 0));
}

TEST(CurveQueries, ClosestPointsWithAndWithoutExtension) {
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcGePoint3d closest;
    line.getClosestPointTo(AcGePoint3d(15, 3, 0), closest);
    expectNear(closest, AcGePoint3d(10, 0, 0));
    line.getClosestPointTo(AcGePoint3d(15, 3, 0), closest, true);
    expectNear(closest, AcGePoint3d(15, 0, 0));

    const AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, kPi / 2);
    // The nearest point of the full circle is off the arc, so an end must win: (0,1) is about 3.2
    // away and (1,0) about 4.0.
    arc.getClosestPointTo(AcGePoint3d(-3, -0.1, 0), closest);
    expectNear(closest, AcGePoint3d(0, 1, 0));
    // Extending the arc means completing its circle, which makes (-1,0) reachable.
    arc.getClosestPointTo(AcGePoint3d(-3, 0, 0), closest, true);
    expectNear(closest, AcGePoint3d(-1, 0, 0));
}

TEST(CurveQueries, LengthsOfEllipsesAndSplitsOfArcs) {
    // A circle drawn as an ellipse of ratio 1, and the quarter of an ellipse with axes 2 and 1, whose length is
    // the complete elliptic integral 2 E(3/4) = 2.4221120551...
    const AcDbEllipse round(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 1);
    double length = 0, end = 0;
    round.getEndParam(end);
    round.getDistAtParam(end, length);
    EXPECT_NEAR(length, 6 * kPi, 1e-9);
    // The ratio 0.5 scales the major axis of 2 to a minor axis of 1.
    const AcDbEllipse quarter(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(2, 0, 0), 0.5, 0, kPi / 2);
    quarter.getEndParam(end);
    quarter.getDistAtParam(end, length);
    EXPECT_NEAR(length, 2.42211205507614, 1e-9);
    AcGePoint3d point;
    // Half the length is not at half the parameter on an ellipse, so the check goes round: from
    // distance to point and back to distance.
    ASSERT_EQ(quarter.getPointAtDist(length / 2, point), Acad::eOk);
    double half = 0;
    quarter.getDistAtPoint(point, half);
    EXPECT_NEAR(half, length / 2, 1e-9);
}

TEST(CurveQueries, AreaOfBulgedOutlines) {
    // A 10 x 10 square whose top side bulges out to a half circle of radius 5.
    const auto shape = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 0, 1, 0});
    double area = 0;
    ASSERT_EQ(shape->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 + kPi * 25 / 2, 1e-9);
    // The normal is tilted and not of unit length; neither may affect the area, which stays pi
    // times 2 squared.
    const AcDbCircle circle(AcGePoint3d(5, 5, 5), AcGeVector3d(1, 1, 1), 2);
    ASSERT_EQ(circle.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4 * kPi, 1e-9);
}

}  // namespace

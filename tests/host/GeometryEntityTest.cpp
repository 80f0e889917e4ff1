/*
 * Checks planes, lines, segments and arcs against results worked out by hand. The groups build on
 * one another: a plane's normal and axes come first, then the meetings of planes and lines, then
 * arcs, which take their zero angle from the same perpendicular vector rule as planes. Outputs are
 * often filled with a marker value before a call, because an intersection that returns false must
 * leave them alone. Most positions are compared within a small tolerance, while the tests of
 * segment ends ask for exact equality.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "host/geometry/AcGe.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kClose = 1e-12;

// It compares x, y and z only, so one matcher serves points and vectors. A NaN fails, since no
// comparison with it is true.
MATCHER_P(IsPoint, expected, "") {
    return std::abs(arg.x - expected.x) <= kClose && std::abs(arg.y - expected.y) <= kClose &&
           std::abs(arg.z - expected.z) <= kClose;
}

}  // namespace

TEST(GeometryPlane, NormalIsUCrossVAndPointNormalPlanesUsePerpVector) {
    // Y cross X is -Z, so swapping the two axes turns the normal round. In the next line the
    // product is (0, 0, 6) and the normal is cut to unit length.
    EXPECT_THAT(AcGePlane({1, 1, 1}, {0, 1, 0}, {1, 0, 0}).normal(), IsPoint(AcGeVector3d(0, 0, -1)));
    EXPECT_THAT(AcGePlane({0, 0, 0}, {2, 0, 0}, {1, 3, 0}).normal(), IsPoint(AcGeVector3d(0, 0, 1)));
    EXPECT_THAT(AcGePlane::kZXPlane.normal(), IsPoint(AcGeVector3d(0, 1, 0)));

    const AcGePlane plane({0, 0, 5}, AcGeVector3d(0, 0, -2));
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // The normal is -Z after scaling to unit length, and Y cross -Z gives u = -X. Then v is the
    // normal cross u, which is Y.
    EXPECT_THAT(u, IsPoint(AcGeVector3d(-1, 0, 0)));
    EXPECT_THAT(v, IsPoint(AcGeVector3d(0, 1, 0)));
    EXPECT_THAT(plane.normal(), IsPoint(AcGeVector3d(0, 0, -1)));
    // The sign follows the normal: z = 2 is 3 below the plane, and the normal points down, so the
    // distance is +3.
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo({7, 7, 2}), 3);
    EXPECT_TRUE(plane.isOn({100, -3, 5}));
    // A gap of 1e-9 is already too much for the default tolerance.
    EXPECT_FALSE(plane.isOn({0, 0, 5 + 1e-9}));
}

TEST(GeometryPlane, DegeneratePlanesLieOnAndMeetNothing) {
    // Axes along one line have a zero cross product, so this plane has no normal, like the next
    // one with its zero vector.
    const AcGePlane flat({0, 0, 0}, {1, 0, 0}, {-3, 0, 0});
    const AcGePlane noNormal({0, 0, 0}, AcGeVector3d(0, 0, 0));
    for (const AcGePlane* plane : {&flat, &noNormal}) {
        EXPECT_THAT(plane->normal(), IsPoint(AcGeVector3d::kIdentity));
        // Even the plane's own origin is not on it. With a zero normal the distance of any finite
        // point comes out as 0, so a plain distance test would accept them all.
        EXPECT_FALSE(plane->isOn({0, 0, 0}));
        AcGeLine3d line({9, 9, 9}, AcGeVector3d(1, 0, 0));
        EXPECT_FALSE(plane->intersectWith(AcGePlane::kXYPlane, line));
        EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(*plane, line));
        EXPECT_THAT(line.pointOnLine(), IsPoint(AcGePoint3d(9, 9, 9)));
        AcGePoint3d hit(1, 2, 3);
        EXPECT_FALSE(plane->intersectWith(AcGeLineSeg3d({0, 0, -1}, {0, 0, 1}), hit));
        EXPECT_THAT(hit, IsPoint(AcGePoint3d(1, 2, 3)));
    }
}

TEST(GeometryPlane, TwoPlanesMeetAlongOwnNormalCrossOthers) {
    const AcGePlane floor({5, 5, 0}, AcGeVector3d(0, 0, 1));
    const AcGePlane wall({2, -7, 40}, AcGeVector3d(1, 0, 0));
    AcGeLine3d line;
    ASSERT_TRUE(floor.intersectWith(wall, line));
    EXPECT_THAT(line.direction(), IsPoint(AcGeVector3d(0, 1, 0)));
    // The point of the line nearest the floor's origin.
    EXPECT_THAT(line.pointOnLine(), IsPoint(AcGePoint3d(2, 5, 0)));
    // Swapping the planes reverses the cross product and with it the line's direction.
    ASSERT_TRUE(wall.intersectWith(floor, line));
    EXPECT_THAT(line.direction(), IsPoint(AcGeVector3d(0, -1, 0)));

    // Oblique planes: x + z = 2 and y = 1 meet along (1, 0, -1) through (1, 1, 1).
    const AcGePlane slope({2, 0, 0}, AcGeVector3d(1, 0, 1));
    ASSERT_TRUE(slope.intersectWith(AcGePlane({0, 1, 0}, AcGeVector3d(0, -1, 0)), line));
    const double s = 1 / std::sqrt(2.0);
    // The normals (1, 0, 1) and (0, -1, 0) have the cross product (1, 0, -1), scaled here to unit
    // length.
    EXPECT_THAT(line.direction(), IsPoint(AcGeVector3d(s, 0, -s)));
    EXPECT_TRUE(line.isOn({1, 1, 1}));
    EXPECT_TRUE(line.isOn({3, 1, -1}));

    AcGeLine3d untouched({9, 9, 9}, AcGeVector3d(0, 0, 1));
    // Opposite normals are still parallel. A plane meets itself everywhere, which is no single
    // line, so that is refused as well.
    EXPECT_FALSE(floor.intersectWith(AcGePlane({0, 0, 3}, AcGeVector3d(0, 0, -1)), untouched));
    EXPECT_FALSE(floor.intersectWith(floor, untouched));
    EXPECT_THAT(untouched.pointOnLine(), IsPoint(AcGePoint3d(9, 9, 9)));
}

TEST(GeometryPlane, LinesCrossPlanesOnlyWithinTheirBounds) {
    const AcGePlane plane({0, 0, 2}, AcGeVector3d(0, 0, 1));
    const struct {
        const char* name;
        AcGePoint3d start, end;
        bool meets;
        AcGePoint3d hit;
    } segments[] = {
        {"crossing", {1, 1, 0}, {1, 1, 4}, true, {1, 1, 2}},
        {"ending on the plane", {3, 0, -2}, {3, 0, 2}, true, {3, 0, 2}},
        {"short of it", {0, 0, 0}, {0, 0, 1.9}, false, {}},
        {"parallel", {0, 0, 1}, {5, 0, 1}, false, {}},
        {"in the plane", {0, 0, 2}, {5, 0, 2}, false, {}},
        {"degenerate", {0, 0, 2}, {0, 0, 2}, false, {}},
    };
    for (const auto& c : segments) {
        SCOPED_TRACE(c.name);
        AcGePoint3d hit(-9, -9, -9);
        EXPECT_EQ(plane.intersectWith(AcGeLineSeg3d(c.start, c.end), hit), c.meets);
        EXPECT_THAT(hit, IsPoint(c.meets ? c.hit : AcGePoint3d(-9, -9, -9)));
    }
    AcGePoint3d hit;
    // A line without ends reaches the plane z = 2 two steps along (1, 1, 1).
    ASSERT_TRUE(AcGeLine3d({0, 0, 0}, AcGeVector3d(1, 1, 1)).intersectWith(plane, hit));
    EXPECT_THAT(hit, IsPoint(AcGePoint3d(2, 2, 2)));
}

TEST(GeometryPlane, RelationsAndMotions) {
    const AcGePlane up({0, 0, 1}, AcGeVector3d(0, 0, 1));
    AcGePlane down({4, 4, 1}, AcGeVector3d(0, 0, -1));
    // The normals are opposite and the origins differ, yet both planes hold the same points at z =
    // 1.
    EXPECT_TRUE(up.isCoplanarTo(down));
    EXPECT_TRUE(up.isParallelTo(AcGePlane::kXYPlane));
    EXPECT_FALSE(up.isCoplanarTo(AcGePlane::kXYPlane));
    EXPECT_TRUE(up.isPerpendicularTo(AcGePlane::kYZPlane));
    EXPECT_TRUE(up.isParallelTo(AcGeLine3d({0, 0, 0}, AcGeVector3d(1, 1, 0))));
    // A line is perpendicular to a plane when it runs along the normal, in either direction.
    EXPECT_TRUE(up.isPerpendicularTo(AcGeLine3d({0, 0, 0}, AcGeVector3d(0, 0, -3))));
    EXPECT_THAT(down.reverseNormal().normal(), IsPoint(AcGeVector3d(0, 0, 1)));

    // A motion carries the origin and both axes; the normal stays u x v of their images.
    AcGePlane side({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    side.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kYZPlane));
    // Both axes lie in the mirror plane and do not change, so the normal stays +X. Mirroring the
    // normal as a vector would have given -X.
    EXPECT_THAT(side.normal(), IsPoint(AcGeVector3d(1, 0, 0)));
    EXPECT_THAT(side.pointOnPlane(), IsPoint(AcGePoint3d(-1, 0, 0)));
    AcGePlane tilted({1, 0, 0}, {1, 0, 0}, {0, 1, 0});
    tilted.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kYZPlane));
    // Here u becomes -X while v stays Y, and their product is -Z.
    EXPECT_THAT(tilted.normal(), IsPoint(AcGeVector3d(0, 0, -1)));
    EXPECT_THAT(tilted.pointOnPlane(), IsPoint(AcGePoint3d(-1, 0, 0)));
    EXPECT_THAT(up.closestPointTo({3, 4, 9}), IsPoint(AcGePoint3d(3, 4, 1)));
    // The point is 10 below the plane, and this distance carries no sign.
    EXPECT_DOUBLE_EQ(up.distanceTo({3, 4, -9}), 10);
}

TEST(GeometryLine, SegmentsIncludeTheirEndsAndNothingBeyond) {
    const AcGeLineSeg3d segment({0.1, 0.2, 0.3}, {0.7, 0.9, 1.1});
    EXPECT_TRUE(segment.isOn({0.1, 0.2, 0.3}));
    EXPECT_TRUE(segment.isOn({0.7, 0.9, 1.1}));
    EXPECT_TRUE(segment.isOn({0.4, 0.55, 0.7}));
    // This lies on the segment's line, one thousandth of its length past the end.
    EXPECT_FALSE(segment.isOn({0.7 + 6e-4, 0.9 + 7e-4, 1.1 + 8e-4}));
    EXPECT_FALSE(segment.isOn({0.4, 0.55, 0.71}));
    // The same two points taken as a line without ends reach twice as far: 0.1 + 2 * 0.6 = 1.3.
    EXPECT_TRUE(AcGeLine3d(segment.startPoint(), segment.endPoint()).isOn({1.3, 1.6, 1.9}));

    // The ends come back exactly, and a point beyond an end is nearest that end.
    EXPECT_EQ(segment.endPoint().x, 0.7);
    EXPECT_EQ(segment.evalPoint(1).y, 0.9);
    EXPECT_EQ(segment.closestPointTo({5, 5, 5}).z, 1.1);
    EXPECT_EQ(segment.paramOf({-5, -5, -5}), 0.0);
    EXPECT_DOUBLE_EQ(segment.length(), std::sqrt(0.36 + 0.49 + 0.64));
    // The parameters are given backwards and the length is still positive.
    EXPECT_DOUBLE_EQ(segment.length(1, 0.5), segment.length() / 2);
    EXPECT_THAT(segment.midPoint(), IsPoint(AcGePoint3d(0.4, 0.55, 0.7)));
    // The height of 100 runs along the line and does not count, leaving 3 and 4 as the sides of a
    // right triangle.
    EXPECT_DOUBLE_EQ(AcGeLine3d({0, 0, 0}, AcGeVector3d(0, 0, 1)).distanceTo({3, 4, 100}), 5);
}

TEST(GeometryLine, IntersectionsAreTrulyThreeDimensional) {
    const AcGeLineSeg3d across({-1, 0, 0}, {1, 0, 0});
    const struct {
        const char* name;
        AcGePoint3d start, end;
        bool meets;
        AcGePoint3d hit;
    } cases[] = {
        {"crossing", {0.5, -1, 0}, {0.5, 1, 0}, true, {0.5, 0, 0}},
        {"crossing in space", {0, -1, -1}, {0, 1, 1}, true, {0, 0, 0}},
        {"touching at an end", {1, 0, 0}, {1, 0, 5}, true, {1, 0, 0}},
        {"skew", {0, -1, 1e-6}, {0, 1, 1e-6}, false, {}},
        {"parallel", {-1, 1, 0}, {1, 1, 0}, false, {}},
        {"collinear overlapping", {0, 0, 0}, {3, 0, 0}, false, {}},
        {"crossing beyond the end", {2, -1, 0}, {2, 1, 0}, false, {}},
        {"stopping short", {0, 1, 0}, {0, 0.001, 0}, false, {}},
        {"degenerate", {0, 0, 0}, {0, 0, 0}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGeLineSeg3d other(c.start, c.end);
        AcGePoint3d hit(-9, -9, -9), reverse(-9, -9, -9);
        EXPECT_EQ(across.intersectWith(other, hit), c.meets);
        // Asking from the other segment has to give the same answer, misses included.
        EXPECT_EQ(other.intersectWith(across, reverse), c.meets);
        EXPECT_THAT(hit, IsPoint(c.meets ? c.hit : AcGePoint3d(-9, -9, -9)));
        EXPECT_THAT(reverse, IsPoint(c.meets ? c.hit : AcGePoint3d(-9, -9, -9)));
    }
    AcGePoint3d hit;
    ASSERT_TRUE(
        AcGeLine3d({5, 0, 0}, AcGeVector3d(0, 0, 1)).intersectWith(AcGeLine3d({0, 0, 7}, AcGeVector3d(1, 0, 0)), hit));
    EXPECT_THAT(hit, IsPoint(AcGePoint3d(5, 0, 7)));
}

// Near 123456 neighbouring doubles are about 1.5e-11 apart, so the computed ends no longer lie
// exactly on lines through the base point. The tests for meeting have to allow for that rounding.
TEST(GeometryLine, HitsFarFromTheOriginAreFoundAtTheDefaultTolerance) {
    const AcGePoint3d base(123456.789, -98765.4321, 4567.891);
    const AcGeVector3d first(300.3, 700.7, 100.1), second(-200.2, 500.9, 900.3);
    const AcGeLineSeg3d one(base - first, base + first * 1.7), two(base - second * 0.3, base + second * 2.9);
    AcGePoint3d hit;
    ASSERT_TRUE(one.intersectWith(two, hit));
    EXPECT_LT(hit.distanceTo(base), 1e-9);
    // The normal is at right angles to the first direction, so the plane contains that direction
    // and the base point, and the second segment crosses it there.
    ASSERT_TRUE(AcGePlane(base, first.crossProduct(AcGeVector3d(0, 0, 1))).intersectWith(two, hit));
    EXPECT_LT(hit.distanceTo(base), 1e-9);
    int count = 0;
    AcGePoint3d other;
    // The centre is one step before the base point and the radius is the length of that step, so
    // the circle passes through the base point. The line starts at the centre, and its second hit
    // along its direction is the base point.
    const AcGeCircArc3d arc(base - first, first.crossProduct(second), first.length());
    ASSERT_TRUE(arc.intersectWith(AcGeLine3d(base - first, first), count, hit, other));
    EXPECT_EQ(count, 2);
    EXPECT_LT(other.distanceTo(base), 1e-9);
}

TEST(GeometryLine, RelationsToLinesAndPlanes) {
    const AcGeLine3d line({0, 0, 1}, AcGeVector3d(2, 2, 0));
    EXPECT_TRUE(line.isOn(AcGePlane({5, 0, 1}, AcGeVector3d(0, 0, 1))));
    EXPECT_FALSE(line.isOn(AcGePlane::kXYPlane));
    // The line touches the plane at one point but passes straight through it, and that is not
    // lying on it.
    EXPECT_FALSE(AcGeLine3d({0, 0, 1}, AcGeVector3d(0, 0, 1)).isOn(AcGePlane({0, 0, 1}, AcGeVector3d(0, 0, 1))));
    // Direction and extent do not matter here, only that both lie on the same endless line.
    EXPECT_TRUE(line.isColinearTo(AcGeLineSeg3d({3, 3, 1}, {-1, -1, 1})));
    EXPECT_FALSE(line.isColinearTo(AcGeLineSeg3d({3, 3, 2}, {-1, -1, 2})));
    EXPECT_FALSE(line.isPerpendicularTo(AcGeLine3d({9, 9, 9}, AcGeVector3d(1, 0, 5))));
    // Perpendicular is judged by direction alone. These two lines stay 8 apart in height and never
    // meet.
    EXPECT_TRUE(line.isPerpendicularTo(AcGeLine3d({9, 9, 9}, AcGeVector3d(1, -1, 0))));

    AcGeLineSeg3d moved({1, 0, 0}, {1, 2, 0});
    moved.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kYZPlane));
    EXPECT_THAT(moved.startPoint(), IsPoint(AcGePoint3d(-1, 0, 0)));
    EXPECT_THAT(moved.endPoint(), IsPoint(AcGePoint3d(-1, 2, 0)));
    // The copy belongs to the caller and is seen through the base class, yet it must still know
    // the segment's end.
    std::unique_ptr<AcGeCurve3d> copy(moved.copy());
    AcGePoint3d end;
    ASSERT_TRUE(copy->hasEndPoint(end));
    EXPECT_THAT(end, IsPoint(AcGePoint3d(-1, 2, 0)));
    // An endless line has no start to report.
    EXPECT_FALSE(AcGeLine3d().hasStartPoint(end));
}

TEST(GeometryArc, ThreePointArcsRunAnticlockwiseAboutTheirNormal) {
    const AcGeCircArc3d upper({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    EXPECT_THAT(upper.center(), IsPoint(AcGePoint3d(0, 0, 0)));
    EXPECT_NEAR(upper.radius(), 1, kClose);
    EXPECT_THAT(upper.normal(), IsPoint(AcGeVector3d(0, 0, 1)));
    // Angles are measured from the reference vector, +X for this normal, so the start is at 0 and
    // the opposite point at pi.
    EXPECT_NEAR(upper.startAng(), 0, kClose);
    EXPECT_NEAR(upper.endAng(), kPi, kClose);

    // The other way round the normal is -Z, whose reference vector is perpVector(-Z) = -X.
    const AcGeCircArc3d reversed({-1, 0, 0}, {0, 1, 0}, {1, 0, 0});
    EXPECT_THAT(reversed.normal(), IsPoint(AcGeVector3d(0, 0, -1)));
    EXPECT_THAT(reversed.refVec(), IsPoint(AcGeVector3d(-1, 0, 0)));
    EXPECT_NEAR(reversed.startAng(), 0, kClose);
    EXPECT_NEAR(reversed.endAng(), kPi, kClose);
    EXPECT_THAT(reversed.evalPoint(kPi / 2), IsPoint(AcGePoint3d(0, 1, 0)));

    // Three points of the circle of radius 5 about (1, 2, 3) in the plane x = 1, more than half of it.
    const AcGeCircArc3d tilted({1, 7, 3}, {1, 2, -2}, {1, 2, 8});
    EXPECT_THAT(tilted.center(), IsPoint(AcGePoint3d(1, 2, 3)));
    EXPECT_NEAR(tilted.radius(), 5, kClose);
    // From +Y to -Z is a quarter turn and on through -Y to +Z a half, so the sweep is 3 pi / 2 and
    // passes (1, -3, 3).
    EXPECT_NEAR(tilted.endAng() - tilted.startAng(), 3 * kPi / 2, kClose);
    EXPECT_THAT(tilted.startPoint(), IsPoint(AcGePoint3d(1, 7, 3)));
    EXPECT_THAT(tilted.endPoint(), IsPoint(AcGePoint3d(1, 2, 8)));
    EXPECT_TRUE(tilted.isOn({1, -3, 3}));

    // No circle passes through three points of one line.
    EXPECT_TRUE(AcGeCircArc3d({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).isDegenerate());
}

TEST(GeometryArc, ArcsIncludeTheirEndsAndNothingOutsideTheSweep) {
    const AcGeCircArc3d quarter({1, 1, 0}, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2, 0, kPi / 2);
    EXPECT_TRUE(quarter.isOn({3, 1, 0}));
    EXPECT_TRUE(quarter.isOn({1, 3, 0}));
    EXPECT_TRUE(quarter.isOn({1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0}));
    // This point and the next are on the full circle, at pi and -pi / 2, but outside the quarter
    // kept.
    EXPECT_FALSE(quarter.isOn({-1, 1, 0}));
    EXPECT_FALSE(quarter.isOn({1, 1 - 2, 0}));
    EXPECT_FALSE(quarter.isOn({3, 1, 1e-6}));
    EXPECT_FALSE(quarter.isOn({3.001, 1, 0}));
    // The point is on the circle just 1e-6 radians before the start, so the sweep must not be
    // widened by as much as that.
    EXPECT_FALSE(quarter.isOn({1 + 2 * std::cos(-1e-6), 1 + 2 * std::sin(-1e-6), 0}));
    // The length is the radius 2 times the sweep pi / 2.
    EXPECT_DOUBLE_EQ(quarter.length(quarter.startAng(), quarter.endAng()), kPi);
    EXPECT_FALSE(quarter.isClosed());

    // A point outside the sweep is nearest the nearer end.
    EXPECT_DOUBLE_EQ(quarter.paramOf({1, -5, 0}), 0);
    // Seen from the centre this lies at about 175 degrees, closer round the circle to the end at
    // 90 than to the start at 0.
    EXPECT_DOUBLE_EQ(quarter.paramOf({-5, 1.5, 0}), kPi / 2);
    EXPECT_THAT(quarter.closestPointTo({1, -5, 0}), IsPoint(AcGePoint3d(3, 1, 0)));
    // The height of 7 is dropped first, and what remains lies at 45 degrees.
    EXPECT_THAT(quarter.closestPointTo({5, 5, 7}), IsPoint(AcGePoint3d(1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0)));

    // The normal needs no unit length, and with no reference vector given the circle starts at
    // perpVector of the normal.
    const AcGeCircArc3d circle({0, 0, 0}, AcGeVector3d(0, 0, 3), 1);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_TRUE(circle.isOn({0, -1, 0}));
    EXPECT_THAT(circle.refVec(), IsPoint(AcGeVector3d(1, 0, 0)));

    // A tilted reference vector is laid into the plane; one along the normal gives way to perpVector(normal).
    const AcGeCircArc3d tilted({0, 0, 0}, AcGeVector3d(0, 0, 1), AcGeVector3d(0, 2, 2), 1, 0, kPi);
    // Dropping the part of (0, 2, 2) along the normal leaves (0, 2, 0), scaled to length 1.
    EXPECT_THAT(tilted.refVec(), IsPoint(AcGeVector3d(0, 1, 0)));
    const AcGeCircArc3d along({0, 0, 0}, AcGeVector3d(0, 0, -1), AcGeVector3d(0, 0, 3), 1, 0, kPi);
    EXPECT_THAT(along.refVec(), IsPoint(AcGeVector3d(-1, 0, 0)));
}

TEST(GeometryArc, AnglesWrapIntoOneTurn) {
    AcGeCircArc3d arc;
    arc.setAngles(3 * kPi / 2, kPi / 2);
    // An end before the start is moved on by one turn: pi / 2 becomes 5 pi / 2. The arc then runs
    // through angle 0, which is why (1, 0, 0) is on it.
    EXPECT_DOUBLE_EQ(arc.endAng(), 5 * kPi / 2);
    EXPECT_TRUE(arc.isOn({1, 0, 0}));
    EXPECT_FALSE(arc.isOn({-1, 0, 0}));
    arc.setAngles(0, 10);
    // The sweep of 10 is more than a turn and is cut to 2 pi, not wrapped to the remainder of
    // about 3.72.
    EXPECT_DOUBLE_EQ(arc.endAng(), 2 * kPi);
}

TEST(GeometryArc, MirrorFlipsTheNormalAndKeepsTheArc) {
    AcGeCircArc3d quarter({0, 0, 0}, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 1, 0, kPi / 2);
    quarter.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kYZPlane));
    // The mirrored arc runs clockwise seen from +Z. Turning the normal to -Z keeps it
    // anticlockwise about its own normal, with start and end in their old roles.
    EXPECT_THAT(quarter.normal(), IsPoint(AcGeVector3d(0, 0, -1)));
    EXPECT_THAT(quarter.startPoint(), IsPoint(AcGePoint3d(-1, 0, 0)));
    EXPECT_THAT(quarter.endPoint(), IsPoint(AcGePoint3d(0, 1, 0)));
    EXPECT_TRUE(quarter.isOn({-std::sqrt(0.5), std::sqrt(0.5), 0}));

    AcGeCircArc3d scaled = quarter;
    scaled.transformBy(AcGeMatrix3d::scaling(3, {0, 0, 1}));
    EXPECT_DOUBLE_EQ(scaled.radius(), 3);
    // The centre is 1 below the fixed point, and three times that is 3 below, at z = -2.
    EXPECT_THAT(scaled.center(), IsPoint(AcGePoint3d(0, 0, -2)));
}

TEST(GeometryArc, LineHitsComeInOrderAlongTheLine) {
    const AcGeCircArc3d upper({0, 0, 0}, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 1, 0, kPi);
    // A chord at y = 0.5 meets the unit circle at x = sqrt(1 - 0.25), which is sqrt(3) / 2.
    const double h = std::sqrt(3.0) / 2;
    const struct {
        const char* name;
        AcGeLineSeg3d line;
        int count;
        AcGePoint3d first, second;
    } cases[] = {
        {"chord", AcGeLineSeg3d({2, 0.5, 0}, {-2, 0.5, 0}), 2, {h, 0.5, 0}, {-h, 0.5, 0}},
        {"chord the other way", AcGeLineSeg3d({-2, 0.5, 0}, {2, 0.5, 0}), 2, {-h, 0.5, 0}, {h, 0.5, 0}},
        {"tangent", AcGeLineSeg3d({-2, 1, 0}, {2, 1, 0}), 1, {0, 1, 0}, {}},
        {"outside the sweep", AcGeLineSeg3d({-2, -0.5, 0}, {2, -0.5, 0}), 0, {}, {}},
        {"ending inside", AcGeLineSeg3d({0, 0.5, 0}, {2, 0.5, 0}), 1, {h, 0.5, 0}, {}},
        {"through the plane", AcGeLineSeg3d({0, 1, -1}, {0, 1, 1}), 1, {0, 1, 0}, {}},
        {"through the plane off the arc", AcGeLineSeg3d({0, 0, -1}, {0, 0, 1}), 0, {}, {}},
        {"parallel plane", AcGeLineSeg3d({-2, 0.5, 1}, {2, 0.5, 1}), 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -1 shows that the count is set to 0 on a miss, while the points keep their
        // old values.
        int count = -1;
        AcGePoint3d first(-9, -9, -9), second(-9, -9, -9);
        EXPECT_EQ(upper.intersectWith(c.line, count, first, second), c.count > 0);
        EXPECT_EQ(count, c.count);
        EXPECT_THAT(first, IsPoint(c.count > 0 ? c.first : AcGePoint3d(-9, -9, -9)));
        // The second point is written only when there are two hits, so a caller must look at the
        // count before using it.
        EXPECT_THAT(second, IsPoint(c.count > 1 ? c.second : AcGePoint3d(-9, -9, -9)));
    }
}

TEST(GeometryArc, PlaneOfTheArcHasItsNormal) {
    const AcGeCircArc3d arc({1, 2, 3}, AcGeVector3d(0, -1, 0), 4);
    const AcGePlane plane = arc.getPlane();
    EXPECT_THAT(plane.normal(), IsPoint(AcGeVector3d(0, -1, 0)));
    EXPECT_TRUE(plane.isOn({1, 2, 3}));
    // perpVector(-Y) = Z x -Y = X.
    EXPECT_THAT(arc.refVec(), IsPoint(AcGeVector3d(1, 0, 0)));
    // The start is the centre moved by the radius along the reference vector: 1 + 4 = 5 in x.
    EXPECT_THAT(arc.startPoint(), IsPoint(AcGePoint3d(5, 2, 3)));
}

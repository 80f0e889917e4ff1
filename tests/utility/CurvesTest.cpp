/*
 * Runs the curve helpers of zorvUtils on shapes small enough to work out by hand: lines, circles,
 * arcs, polylines and splines go in, and sample points, chords, ends, offsets or new entities come
 * out. Most inputs live on the stack, while entities that a helper creates go into a unique_ptr or
 * are deleted in the test. Lists are often filled beforehand, so that a test can tell a replaced
 * result from one left alone on failure. Point counts are checked along with coordinates, because
 * callers of such lists depend on whether shared ends and closing points are repeated.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/system/CommandLine.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Points = AcGePoint3dArray;
using Segments = AcGeLineSeg3dArray;

// The tolerance absorbs rounding in points that come from sines, cosines and square roots.
MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-9;
}

// Bulges pair with vertices by index, and vertices beyond the end of the list get 0, a straight
// segment. With bulges {1} and two vertices, the first segment is a half circle and the second is
// straight.
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> vertices, bool closed,
                                       std::initializer_list<double> bulges = {}) {
    auto result = std::make_unique<AcDbPolyline>();
    unsigned int i = 0;
    for (const AcGePoint2d& v : vertices) {
        const double bulge = i < bulges.size() ? bulges.begin()[i] : 0.0;
        result->addVertexAt(i++, v, bulge);
    }
    result->setClosed(closed);
    return result;
}

TEST(UtilityCurves, OutlinePointsCloseOnTheFirst) {
    const auto square = polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    // The stray point must be gone afterwards: the helper replaces the list and does not append to
    // it.
    Points points = {{9, 9, 9}};
    ASSERT_TRUE(zorvUtils::GetPointsFromCurve(points, square.get()));
    EXPECT_EQ(points, Points({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}));
    AcDbLine line({0, 0, 0}, {30, 0, 0});
    ASSERT_TRUE(zorvUtils::GetPointsFromCurve(points, &line));
    // The line of length 30 is cut into 30 chords, which have 31 ends; the repeated first point
    // makes 32. The square's points are replaced here too.
    EXPECT_EQ(points.length(), 32);
}

TEST(UtilityCurves, PolylinePointsCloseUnlessAskedNotTo) {
    AcDbPolyline* clockwise = polyline({{0, 0}, {0, 4}, {4, 4}}, false).release();
    const std::unique_ptr<AcDbPolyline> owner(clockwise);
    Points open;
    // With -1 the list stays open. The vertices were given clockwise and come back reversed, so
    // the result runs counter-clockwise.
    ASSERT_TRUE(zorvUtils::GetPointsFromPolyLine(open, clockwise, -1));
    EXPECT_EQ(open, Points({{4, 4, 0}, {0, 4, 0}, {0, 0, 0}}));
    Points closed;
    // With 0 the first point is repeated. The expected list is the closed clockwise one, (0,0)
    // (0,4) (4,4) (0,0), read backwards.
    ASSERT_TRUE(zorvUtils::GetPointsFromPolyLine(closed, clockwise, 0));
    EXPECT_EQ(closed, Points({{0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}));
    Points always;
    // A value of 7 closes the list just as 0 does: three vertices and the repeated one.
    ASSERT_TRUE(zorvUtils::GetPointsFromPolyLine(always, clockwise, 7L));
    EXPECT_EQ(always.length(), 4);
    // Two half circles: 20 samples each, the shared ends once.
    AcDbPolyline* circle = polyline({{0, 0}, {2, 0}}, true, {1, 1}).release();
    const std::unique_ptr<AcDbPolyline> circleOwner(circle);
    Points round;
    ASSERT_TRUE(zorvUtils::GetPointsFromPolyLine(round, circle, -1));
    // Two times 20 samples less the two shared ends leaves 38, and -1 adds no closing point.
    EXPECT_EQ(round.length(), 38);
    for (const AcGePoint3d& p : round) EXPECT_NEAR(p.distanceTo({1, 0, 0}), 1.0, 1e-9);
}

TEST(UtilityCurves, ChordsOfLinesCirclesAndArcs) {
    AcDbLine line({0, 0, 0}, {30, 0, 0});
    Segments segments;
    ASSERT_TRUE(zorvUtils::GetCurvePoints(&line, segments));
    ASSERT_EQ(segments.length(), 30);
    for (const AcGeLineSeg3d& s : segments) EXPECT_NEAR(s.length(), 1.0, 1e-9);
    AcDbCircle circle({0, 0, 0}, {0, 0, 1}, 5);
    Segments chords;
    ASSERT_TRUE(zorvUtils::GetCurvePoints(&circle, chords));
    // The circumference is about 31.4, so 29 chords are each a little longer than the unit chords
    // of the line.
    EXPECT_EQ(chords.length(), 29);
    AcDbLine tiny({0, 0, 0}, {1e-12, 0, 0});
    Segments none;
    // A line this short counts as having no length: the call fails and adds no segment.
    EXPECT_FALSE(zorvUtils::GetCurvePoints(&tiny, none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(UtilityCurves, PolylineArcsAreSampledInTheirOwnPlane) {
    // A half circle of radius 5 far from the origin, in a plane turned to face X.
    const auto turned = polyline({{1000, 1000}, {1010, 1000}}, true, {1, 0});
    // Vertices are kept in the polyline's own plane, so turning the normal moves the whole shape.
    // Start and end are therefore read back in world coordinates instead of being written out.
    turned->setNormal({1, 0, 0});
    AcGePoint3d start, end;
    turned->getPointAt(0, start);
    turned->getPointAt(1, end);
    // A bulge of 1 is a half circle, so its centre is the middle of the chord between its ends.
    const AcGePoint3d centre = start + (end - start) * 0.5;
    Segments segments;
    ASSERT_TRUE(zorvUtils::GetPointsFromPolyline(turned.get(), segments));
    ASSERT_EQ(segments.length(), 31);  // 30 chords and the closing line
    EXPECT_EQ(segments[0].startPoint(), start);
    EXPECT_EQ(segments[29].endPoint(), end);
    for (int i = 0; i < 30; ++i) {
        EXPECT_NEAR(segments[i].endPoint().distanceTo(centre), 5.0, 1e-6);
        // The plane faces X, so all its points share one x. Samples taken in the world XY plane
        // would fail here.
        EXPECT_NEAR(segments[i].endPoint().x, start.x, 1e-6);
    }
    Points outline;
    EXPECT_TRUE(zorvUtils::GetPointsFromCurve(outline, turned.get()));
    // The 31 segments joined end to end have 32 points.
    EXPECT_EQ(outline.length(), 32);
    // Clockwise arcs chain too: the chords run from the later vertex back to the earlier one.
    const auto clockwise = polyline({{1000, 1000}, {1010, 1000}}, true, {-1, 0});
    Points back;
    ASSERT_TRUE(zorvUtils::GetPointsFromCurve(back, clockwise.get()));
    EXPECT_EQ(back.length(), 32);
    EXPECT_TRUE(back.contains(AcGePoint3d(1005, 1005, 0)));  // clockwise from the west end: over the top
    AcDbLine notAPolyline({0, 0, 0}, {1, 0, 0});
    // A curve of another type is reported as success, yet the 31 segments from before remain.
    EXPECT_TRUE(zorvUtils::GetPointsFromPolyline(&notAPolyline, segments));
    EXPECT_EQ(segments.length(), 31);
}

TEST(UtilityCurves, CirclePointListsTurnByTheirStep) {
    // The arguments are centre, radius, start angle and direction. Index 5 is a quarter turn on,
    // so the step is pi / 10: index 20 is back at the start and index 21 repeats index 1.
    const Points circle = zorvUtils::GetCurvePoints({1, 2, 3}, 2.0, 0.0, 1);
    ASSERT_EQ(circle.length(), 22);
    EXPECT_THAT(circle[0], IsPoint(AcGePoint3d(3, 2, 3)));
    EXPECT_THAT(circle[5], IsPoint(AcGePoint3d(1, 4, 3)));
    EXPECT_THAT(circle[20], IsPoint(circle[0]));
    EXPECT_THAT(circle[21], IsPoint(circle[1]));
    // Direction 0 turns clockwise, so the quarter turn ends at the bottom.
    EXPECT_THAT(zorvUtils::GetCurvePoints({0, 0, 0}, 1.0, 0.0, 0)[5], IsPoint(AcGePoint3d(0, -1, 0)));

    const Points arc = zorvUtils::curvePtArray(4, {0, 0, 0}, 2.0, kPi, 0.0, 1);
    ASSERT_EQ(arc.length(), 4);
    // A length of pi on radius 2 spans a quarter turn: steps of pi / 8.
    const double r = std::sqrt(2.0);
    // Index 2 lies at 2 * pi / 8 = 45 degrees. The last point, index 3, stops one step short of
    // the arc's end.
    EXPECT_THAT(arc[2], IsPoint(AcGePoint3d(r, r, 0)));
    // Two points over the same quarter turn give steps of pi / 4, and direction -1 takes them
    // below the X axis.
    EXPECT_THAT(zorvUtils::curvePtArray(2, {0, 0, 0}, 2.0, kPi, 0.0, -1)[1], IsPoint(AcGePoint3d(r, -r, 0)));
    EXPECT_TRUE(zorvUtils::curvePtArray(0, {0, 0, 0}, 2.0, kPi, 0.0, 1).isEmpty());
}

TEST(UtilityCurves, ArcsAreSampledEveryStep) {
    AcDbArc arc({0, 0, 4}, 10, 0, 1.0);  // length 10
    Points points;
    ASSERT_TRUE(zorvUtils::GetPointsFromArc(&arc, points));
    ASSERT_EQ(points.length(), 4);
    for (int k = 0; k < 4; ++k) {
        // One step is 2.95432 along the arc at radius 10. Length 10 holds three whole steps, hence
        // four points, and the last one, at 0.886, does not reach the end at 1.0. The arc's z of 4
        // is dropped to 0.
        const double a = 0.295432 * k;
        EXPECT_THAT(points[k], IsPoint(AcGePoint3d(10 * std::cos(a), 10 * std::sin(a), 0)));
    }
    Points even;
    // Given a number of steps, the arc is divided evenly and both ends are included: 4 steps make
    // 5 points.
    ASSERT_TRUE(zorvUtils::GetPointsFromArc(&arc, even, 4));
    ASSERT_EQ(even.length(), 5);
    EXPECT_THAT(even[4], IsPoint(AcGePoint3d(10 * std::cos(1.0), 10 * std::sin(1.0), 0)));
    Points refused = {{1, 1, 1}};
    // Zero steps are refused before the list is touched.
    EXPECT_FALSE(zorvUtils::GetPointsFromArc(&arc, refused, 0));
    EXPECT_EQ(refused.length(), 1);

    // A geometric arc keeps its reference vector: it starts along Y.
    const AcGeCircArc3d quarter({0, 0, 7}, {0, 0, 1}, {0, 1, 0}, 10, 0, kPi / 2);
    Points sampled;
    ASSERT_TRUE(zorvUtils::GetPointsFromArc(quarter, sampled));
    ASSERT_EQ(sampled.length(), 6);  // length 15.7: 15 / 2.95432 gives 5 steps
    EXPECT_THAT(sampled[0], IsPoint(AcGePoint3d(0, 10, 0)));
    EXPECT_THAT(sampled[1], IsPoint(AcGePoint3d(-10 * std::sin(0.295432), 10 * std::cos(0.295432), 0)));
    // Seen from below, the same arc runs the other way.
    const AcGeCircArc3d below({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, 10, 0, kPi / 2);
    Points under;
    ASSERT_TRUE(zorvUtils::GetPointsFromArc(below, under));
    // Counter-clockwise about -Z is clockwise from above, so the second point falls below the X
    // axis.
    EXPECT_LT(under[1].y, 0);
}

TEST(UtilityCurves, EntityArcsFromGeometricOnes) {
    AcDbArc* arc = nullptr;
    // The reference vector along Y becomes part of the angles: 0 to pi / 2 measured from Y is pi /
    // 2 to pi measured from X. The new arc belongs to the caller.
    zorvUtils::ConvertToDBArc(AcGeCircArc3d({1, 2, 3}, {0, 0, 1}, {0, 1, 0}, 4, 0, kPi / 2), arc);
    const std::unique_ptr<AcDbArc> owner(arc);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
    EXPECT_EQ(arc->radius(), 4);
    AcGePoint3d mid;
    // Emptied first, so that the check at the end sees only what the midpoint call printed.
    host::clearCommandLine();
    ASSERT_TRUE(zorvUtils::GetCurveMidPoint(arc, mid));
    EXPECT_THAT(mid, IsPoint(AcGePoint3d(1 - 4 * std::sqrt(0.5), 2 + 4 * std::sqrt(0.5), 3)));
    EXPECT_EQ(host::commandLineOutput(), std::wstring());
}

TEST(UtilityCurves, EndsComeLowerFirst) {
    AcGePoint3d p1, p2;
    AcDbLine down({0, 5, 0}, {0, 1, 0});
    ASSERT_TRUE(zorvUtils::GetCurveEndPoints(&down, p1, p2));
    EXPECT_EQ(p1, AcGePoint3d(0, 1, 0));
    EXPECT_EQ(p2, AcGePoint3d(0, 5, 0));
    AcDbLine raised({0, 0, 3}, {0, 9, 1});
    ASSERT_TRUE(zorvUtils::GetCurveEndPoints(&raised, p1, p2));
    // The lower z goes first even though its y is larger; y decides for the previous line, where z
    // is equal.
    EXPECT_EQ(p1, AcGePoint3d(0, 9, 1));
    AcDbCircle circle({0, 0, 0}, {0, 0, 1}, 1);
    EXPECT_FALSE(zorvUtils::GetCurveEndPoints(&circle, p1, p2));
    // A spline answers its end control points.
    AcDbSpline spline(3, false, false, false, {{0, 9, 0}, {1, 5, 0}, {2, 6, 0}, {3, 2, 0}}, {0, 0, 0, 0, 1, 1, 1, 1},
                      {});
    ASSERT_TRUE(zorvUtils::GetCurveEndPoints(&spline, p1, p2));
    EXPECT_EQ(p1, AcGePoint3d(3, 2, 0));
    EXPECT_EQ(p2, AcGePoint3d(0, 9, 0));
    AcDbSpline empty;
    p1.set(7, 7, 7);
    // A failed call must leave both output points alone, which the preset (7, 7, 7) shows.
    EXPECT_FALSE(zorvUtils::GetCurveEndPoints(&empty, p1, p2));
    EXPECT_EQ(p1, AcGePoint3d(7, 7, 7));
}

TEST(UtilityCurves, EdgesSortByLength) {
    Points longEdges, shortEdges;
    ASSERT_TRUE(
        zorvUtils::GetPolylinePoints({{0, 0, 0}, {3, 0, 0}, {3, 2.9, 0}, {3.005, 2.9, 0}}, longEdges, shortEdges));
    // The edges are 3, 2.9 and 0.005 long. The first counts as long, the second as short, and the
    // last goes to neither list. Each edge adds its start and end point.
    EXPECT_EQ(longEdges, Points({{0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(shortEdges, Points({{3, 0, 0}, {3, 2.9, 0}}));
    Points a, b;
    EXPECT_FALSE(zorvUtils::GetPolylinePoints({{0, 0, 0}}, a, b));
}

TEST(UtilityCurves, PolylinesFromPointsAndSplits) {
    AcDbPolyline* made = nullptr;
    EXPECT_FALSE(zorvUtils::SetCurveFromPolyline(made, {}));
    // The z of the first point becomes the elevation, and the other z values, 9 and 0, are lost.
    ASSERT_TRUE(zorvUtils::SetCurveFromPolyline(made, {{0, 0, 2}, {5, 0, 9}, {5, 5, 0}}));
    std::unique_ptr<AcDbPolyline> owner(made);
    EXPECT_EQ(made->numVerts(), 3u);
    EXPECT_EQ(made->elevation(), 2);
    EXPECT_FALSE(made->isClosed());

    AcArray<AcDbPolyline*> pieces;
    AcArray<AcDbArc*> arcs;
    ASSERT_TRUE(zorvUtils::GetSplittedCurves(made, pieces, arcs));
    // Two segments give two pieces. Only the sum is checked, not which array holds them, and the
    // caller has to delete them all.
    EXPECT_EQ(pieces.length() + arcs.length(), 2);
    for (AcDbPolyline* piece : pieces) delete piece;
    for (AcDbArc* arc : arcs) delete arc;
    AcDbPolyline* none = nullptr;
    EXPECT_FALSE(zorvUtils::GetSplittedCurves(none, pieces, arcs));
}

TEST(UtilityCurves, TrimmedArcsRunBetweenThePoints) {
    AcDbArc original({0, 0, 0}, 10, 0, kPi);
    AcDbArc* arc = &original;
    // The points need not lie on the arc: only their direction from the centre counts, here 45 and
    // 135 degrees. The pointer is redirected to a new arc, so the original on the stack is neither
    // changed nor deleted.
    ASSERT_TRUE(zorvUtils::TrimArc(arc, {10, 10, 5}, {-10, 10, 5}));
    ASSERT_NE(arc, &original);
    const std::unique_ptr<AcDbArc> owner(arc);
    EXPECT_NEAR(arc->startAngle(), kPi / 4, 1e-9);
    EXPECT_NEAR(arc->endAngle(), 3 * kPi / 4, 1e-9);
    EXPECT_NEAR(original.endAngle(), kPi, 1e-12);
}

TEST(UtilityCurves, OffsetsCountOnlyASingleCurve) {
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    AcDbLine* offsetLine = nullptr;
    ASSERT_TRUE(zorvUtils::GetOffsetedPolyline(&line, offsetLine, 2.0));
    const std::unique_ptr<AcDbLine> owner(offsetLine);
    // A positive distance offsets to the right of the line's direction, so a line along +X moves
    // to y = -2.
    EXPECT_EQ(offsetLine->startPoint(), AcGePoint3d(0, -2, 0));
    AcDbCurve* curve = &line;
    AcDbCurve* offset = nullptr;
    ASSERT_TRUE(zorvUtils::OffsetCurve(curve, offset, -1.0));
    delete offset;

    // The open corner offset to its left by 1, closed, at the first point's z.
    Points points = {{0, 0, 3}, {10, 0, 0}, {10, 5, 7}};
    ASSERT_TRUE(zorvUtils::OffsetPoints(points, -1.0, false));
    // The lower edge rises from y = 0 to 1 and the right edge moves from x = 10 to 9, so they now
    // meet at (9, 1).
    EXPECT_EQ(points, Points({{0, 1, 3}, {9, 1, 3}, {9, 5, 3}, {0, 1, 3}}));
    // An offset that fails leaves the list as it was.
    Points collapsed = {{0, 0, 3}, {0, 0, 3}};
    EXPECT_FALSE(zorvUtils::OffsetPoints(collapsed, 1.0, false));
    EXPECT_EQ(collapsed, Points({{0, 0, 3}, {0, 0, 3}}));
}

}  // namespace

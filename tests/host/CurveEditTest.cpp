#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A lightweight polyline through the points, the bulges given in vertex order (0 for the rest).
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points, bool closed = false,
                                       std::initializer_list<double> bulges = {}) {
    auto result = std::make_unique<AcDbPolyline>();
    unsigned int index = 0;
    auto bulge = bulges.begin();
    for (const AcGePoint2d& point : points) {
        result->addVertexAt(index++, point, bulge != bulges.end() ? *bulge++ : 0.0);
    }
    result->setClosed(closed);
    return result;
}

/// Owns the curves that an operation hands out.
struct Handed {
    AcDbVoidPtrArray items;
    ~Handed() {
        for (void* item : items) delete static_cast<AcDbEntity*>(item);
    }
    int count() const { return items.length(); }
    template <class T>
    T* at(int index) const {
        return T::cast(static_cast<AcDbEntity*>(items[index]));
    }
};

AcGePoint2d vertex(const AcDbPolyline& pl, unsigned int index) {
    AcGePoint2d point;
    pl.getPointAt(index, point);
    return point;
}

void expectVertices(const AcDbPolyline& pl, const std::vector<AcGePoint2d>& expected) {
    ASSERT_EQ(pl.numVerts(), expected.size());
    for (unsigned int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertex(pl, i).x, expected[i].x, 1e-9);
        EXPECT_NEAR(vertex(pl, i).y, expected[i].y, 1e-9);
    }
}

TEST(CurveExtend, MovesTheEndBeyondWhichTheParameterLies) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(line.extend(0.0), Acad::eOk);
    EXPECT_EQ(line.extend(10.0), Acad::eOk);
    EXPECT_EQ(line.startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(line.extend(5.0), Acad::eInvalidInput);
    ASSERT_EQ(line.extend(-2.0), Acad::eOk);
    // The parameter is the distance from the new start.
    ASSERT_EQ(line.extend(14.0), Acad::eOk);
    expectNear(line.startPoint(), AcGePoint3d(-2, 0, 0));
    expectNear(line.endPoint(), AcGePoint3d(12, 0, 0));

    AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, kPi / 2);
    ASSERT_EQ(arc.extend(kPi), Acad::eOk);
    EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
    ASSERT_EQ(arc.extend(-kPi / 4), Acad::eOk);
    EXPECT_NEAR(arc.startAngle(), 7 * kPi / 4, 1e-12);
    EXPECT_NEAR(arc.totalAngle(), 5 * kPi / 4, 1e-12);

    // The last segment of a polyline grows along its own line: half a segment of length 10.
    auto path = polyline({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(path->extend(2.5), Acad::eOk);
    expectVertices(*path, {{0, 0}, {10, 0}, {10, 15}});
    ASSERT_EQ(path->extend(-1.0), Acad::eOk);
    expectVertices(*path, {{-10, 0}, {10, 0}, {10, 15}});
    // Towards a point on the line beyond an end.
    ASSERT_EQ(line.extend(false, AcGePoint3d(20, 0, 0)), Acad::eOk);
    expectNear(line.endPoint(), AcGePoint3d(20, 0, 0));
    EXPECT_EQ(line.extend(true, AcGePoint3d(-5, 1, 0)), Acad::eInvalidInput);
    auto square = polyline({{0, 0}, {1, 0}, {1, 1}}, true);
    EXPECT_EQ(square->extend(0.0), Acad::eOk);
    EXPECT_EQ(square->extend(3.5), Acad::eNotApplicable);
}

TEST(CurveReverse, ArcFlipsItsNormalAndKeepsItsPoints) {
    AcDbArc arc(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 2, 0, kPi / 2);
    ASSERT_EQ(arc.reverseCurve(), Acad::eOk);
    EXPECT_EQ(arc.normal(), AcGeVector3d(0, 0, -1));
    AcGePoint3d start, end, middle;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    expectNear(start, AcGePoint3d(1, 4, 0));
    expectNear(end, AcGePoint3d(3, 2, 0));
    double from = 0, to = 0;
    arc.getStartParam(from);
    arc.getEndParam(to);
    arc.getPointAtParam((from + to) / 2, middle);
    expectNear(middle, AcGePoint3d(1 + std::sqrt(2.0), 2 + std::sqrt(2.0), 0));

    // A polyline runs back over the same segments: bulges change sign and move to the other end.
    auto path = polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0.5, 0});
    ASSERT_EQ(path->reverseCurve(), Acad::eOk);
    expectVertices(*path, {{10, 10}, {10, 0}, {0, 0}});
    double bulge = 0;
    path->getBulgeAt(1, bulge);
    EXPECT_DOUBLE_EQ(bulge, -0.5);
    path->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0);
}

TEST(CurveTransform, MirroredPolylineKeepsItsClassAndItsArcs) {
    // A half circle of radius 5 above the x axis from (0,0) to (10,0), bulging to the right of travel (bulge -1).
    auto path = polyline({{0, 0}, {10, 0}}, false, {-1});
    AcGePoint3d before;
    path->getPointAtParam(0.5, before);
    expectNear(before, AcGePoint3d(5, 5, 0));
    // Mirror in the plane x = 20.
    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d(20, 0, 0), AcGeVector3d(1, 0, 0)));
    ASSERT_EQ(path->transformBy(mirror), Acad::eOk);
    EXPECT_EQ(path->normal(), AcGeVector3d(0, 0, 1));
    expectVertices(*path, {{40, 0}, {30, 0}});
    double bulge = 0;
    path->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 1);
    AcGePoint3d after;
    path->getPointAtParam(0.5, after);
    expectNear(after, AcGePoint3d(35, 5, 0));

    // Turned a quarter about x, the plane becomes y = 0 and the elevation follows.
    auto raised = polyline({{0, 0}, {4, 0}, {4, 3}});
    raised->setElevation(2);
    ASSERT_EQ(raised->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(1, 0, 0))), Acad::eOk);
    AcGePoint3d corner;
    raised->getPointAt(2, corner);
    expectNear(corner, AcGePoint3d(4, -2, 3));
    EXPECT_NEAR(raised->normal().y, -1, 1e-12);

    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1);
    AcGeMatrix3d squash;
    squash(0, 0) = 2;
    EXPECT_EQ(circle.transformBy(squash), Acad::eCannotScaleNonUniformly);
    EXPECT_EQ(circle.radius(), 1);
}

TEST(CurveExplode, GivesLinesAndArcsInOrderWithTheClosingSegmentLast) {
    // A closed outline with a repeated vertex (a zero-length segment) and a clockwise arc on its second side.
    auto outline = polyline({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 0, -1, 0, 0});
    Handed pieces;
    ASSERT_EQ(outline->explode(pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.count(), 4);
    const AcDbLine* first = pieces.at<AcDbLine>(0);
    const AcDbArc* arc = pieces.at<AcDbArc>(1);
    const AcDbLine* last = pieces.at<AcDbLine>(3);
    ASSERT_TRUE(first && arc && pieces.at<AcDbLine>(2) && last);
    EXPECT_EQ(first->startPoint(), AcGePoint3d(0, 0, 0));
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    expectNear(start, AcGePoint3d(10, 0, 0));
    expectNear(end, AcGePoint3d(10, 10, 0));
    EXPECT_EQ(arc->normal(), AcGeVector3d(0, 0, -1));
    expectNear(last->startPoint(), AcGePoint3d(0, 10, 0));
    expectNear(last->endPoint(), AcGePoint3d(0, 0, 0));

    Handed nothing;
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_NE(line.explode(nothing.items), Acad::eOk);
    EXPECT_EQ(nothing.count(), 0);
}

TEST(CurveSplit, TakesPointsInAnyOrderAndIgnoresEndsAndRepeats) {
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcGePoint3dArray points;
    for (double x : {7.0, 0.0, 3.0, 7.0, 10.0}) points.append(AcGePoint3d(x, 0, 0));
    Handed pieces;
    ASSERT_EQ(line.getSplitCurves(points, pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.count(), 3);
    const double ends[][2] = {{0, 3}, {3, 7}, {7, 10}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces.at<AcDbLine>(i)->startPoint(), AcGePoint3d(ends[i][0], 0, 0));
        EXPECT_EQ(pieces.at<AcDbLine>(i)->endPoint(), AcGePoint3d(ends[i][1], 0, 0));
    }

    // A polyline splits at a vertex and inside an arc; the arc's halves keep a quarter each.
    auto path = polyline({{0, 0}, {10, 0}, {20, 0}}, false, {0, 1});
    AcGeDoubleArray params;
    params.append(1.5);
    params.append(1.0);
    Handed parts;
    ASSERT_EQ(path->getSplitCurves(params, parts.items), Acad::eOk);
    ASSERT_EQ(parts.count(), 3);
    const AcDbPolyline* middle = parts.at<AcDbPolyline>(1);
    ASSERT_NE(middle, nullptr);
    expectVertices(*middle, {{10, 0}, {15, -5}});
    double bulge = 0;
    middle->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);

    Handed off;
    AcGePoint3dArray away;
    away.append(AcGePoint3d(5, 1, 0));
    EXPECT_EQ(line.getSplitCurves(away, off.items), Acad::eInvalidInput);
    EXPECT_EQ(off.count(), 0);
}

TEST(CurveOffset, PositiveIsRightOfTravelAndOutwardForArcs) {
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    Handed right;
    ASSERT_EQ(line.getOffsetCurves(2, right.items), Acad::eOk);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at<AcDbLine>(0)->startPoint(), AcGePoint3d(0, -2, 0));

    const AcDbArc arc(AcGePoint3d(0, 0, 0), 5, 0, kPi);
    Handed out;
    ASSERT_EQ(arc.getOffsetCurves(1, out.items), Acad::eOk);
    EXPECT_DOUBLE_EQ(out.at<AcDbArc>(0)->radius(), 6);
    Handed collapsed;
    const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 5);
    EXPECT_EQ(circle.getOffsetCurves(-5, collapsed.items), Acad::eDegenerateGeometry);
    EXPECT_EQ(collapsed.count(), 0);
    Handed same;
    ASSERT_EQ(line.getOffsetCurves(0, same.items), Acad::eOk);
    EXPECT_EQ(same.at<AcDbLine>(0)->endPoint(), AcGePoint3d(10, 0, 0));
    const AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(2, 0, 0), 0.5);
    Handed ellipseCopy;
    ASSERT_EQ(ellipse.getOffsetCurves(0, ellipseCopy.items), Acad::eOk);
    ASSERT_NE(ellipseCopy.at<AcDbEllipse>(0), nullptr);
    // Outward by 0.5 the points lie half a unit from the ellipse; inward by the smallest radius of curvature
    // b^2 / a = 0.5 the outline folds.
    Handed wider;
    ASSERT_EQ(ellipse.getOffsetCurves(0.5, wider.items), Acad::eOk);
    const AcDbSpline* spline = wider.at<AcDbSpline>(0);
    ASSERT_NE(spline, nullptr);
    double from = 0, to = 0;
    spline->getStartParam(from);
    spline->getEndParam(to);
    for (int k = 0; k < 50; ++k) {
        AcGePoint3d p, nearest;
        spline->getPointAtParam(from + (to - from) * (k + 0.37) / 50, p);
        ellipse.getClosestPointTo(p, nearest);
        EXPECT_NEAR(p.distanceTo(nearest), 0.5, 1e-6);
        EXPECT_GT(p.x * p.x / 4 + p.y * p.y, 1);
    }
    Handed folded;
    EXPECT_EQ(ellipse.getOffsetCurves(-0.5, folded.items), Acad::eDegenerateGeometry);
    EXPECT_EQ(folded.count(), 0);
}

TEST(CurveOffset, PolylineCornersAreMitredAndVerticesKeepTheirOrder) {
    // An anticlockwise square starting at its lower left: right of travel is outward.
    auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Handed out;
    ASSERT_EQ(square->getOffsetCurves(1, out.items), Acad::eOk);
    const AcDbPolyline* bigger = out.at<AcDbPolyline>(0);
    ASSERT_NE(bigger, nullptr);
    EXPECT_TRUE(bigger->isClosed());
    expectVertices(*bigger, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});

    // A slot: two straight sides and two half-circle ends of radius 5; inward by 2 the ends have radius 3.
    auto slot = polyline({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, true, {0, 1, 0, 1});
    Handed in;
    ASSERT_EQ(slot->getOffsetCurves(-2, in.items), Acad::eOk);
    const AcDbPolyline* inner = in.at<AcDbPolyline>(0);
    expectVertices(*inner, {{0, 2}, {20, 2}, {20, 8}, {0, 8}});
    double bulge = 0;
    inner->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 1, 1e-9);

    // A line then a quarter arc: the mitre of the outer side meets the offset circle.
    auto bend = polyline({{0, 0}, {10, 0}, {20, 10}}, false, {0, std::tan(kPi / 8)});
    Handed moved;
    ASSERT_EQ(bend->getOffsetCurves(-1, moved.items), Acad::eOk);
    // Left of travel, the arc about (10,10) shrinks to radius 9, tangent to the line at (10,1).
    expectVertices(*moved.at<AcDbPolyline>(0), {{0, 1}, {10, 1}, {19, 10}});

    Handed gone;
    EXPECT_EQ(square->getOffsetCurves(-5, gone.items), Acad::eDegenerateGeometry);
    EXPECT_EQ(gone.count(), 0);
}

TEST(CurveIntersect, MeetsInSpaceWithEachExtendMode) {
    // Skew lines that miss, lines that cross in space only when extended, and a line through a circle.
    const AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcDbLine skew(AcGePoint3d(5, -5, 1), AcGePoint3d(5, 5, 1));
    const AcDbLine b(AcGePoint3d(12, 2, 3), AcGePoint3d(12, 6, 9));
    AcGePoint3dArray points;
    EXPECT_EQ(a.intersectWith(&skew, AcDb::kExtendBoth, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    // Seen along Z the skew lines cross; the point lies on this curve.
    AcGePoint3dArray seen;
    ASSERT_EQ(
        a.intersectWith(&skew, AcDb::kOnBothOperands, AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1)), seen),
        Acad::eOk);
    ASSERT_EQ(seen.length(), 1);
    expectNear(seen[0], AcGePoint3d(5, 0, 0), 1e-9);
    AcGePoint3d closest;
    ASSERT_EQ(a.getClosestPointTo(AcGePoint3d(3, 5, 7), AcGeVector3d(0, 1, 1), closest), Acad::eOk);
    expectNear(closest, AcGePoint3d(3, 0, 0), 1e-9);

    // b extended backwards reaches (12,0,0), a extended forwards too.
    const struct {
        AcDb::Intersect mode;
        int hits;
    } cases[] = {{AcDb::kOnBothOperands, 0}, {AcDb::kExtendThis, 0}, {AcDb::kExtendArg, 0}, {AcDb::kExtendBoth, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AcGePoint3dArray hits;
        EXPECT_EQ(a.intersectWith(&b, c.mode, hits), Acad::eOk);
        ASSERT_EQ(hits.length(), c.hits);
        if (c.hits == 1) expectNear(hits[0], AcGePoint3d(12, 0, 0));
    }
    const AcDbLine shortB(AcGePoint3d(5, 2, 3), AcGePoint3d(5, 1, 1.5));
    AcGePoint3dArray argOnly;
    a.intersectWith(&shortB, AcDb::kExtendArg, argOnly);
    ASSERT_EQ(argOnly.length(), 1);
    expectNear(argOnly[0], AcGePoint3d(5, 0, 0));

    // Hits come in order along this curve.
    const AcDbCircle circle(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 1, 0), 2);
    AcGePoint3dArray through;
    ASSERT_EQ(a.intersectWith(&circle, AcDb::kOnBothOperands, through), Acad::eOk);
    ASSERT_EQ(through.length(), 2);
    expectNear(through[0], AcGePoint3d(3, 0, 0));
    expectNear(through[1], AcGePoint3d(7, 0, 0));

    // An ellipse against a line across it.
    const AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5);
    const AcDbLine across(AcGePoint3d(2, -5, 0), AcGePoint3d(2, 5, 0));
    AcGePoint3dArray onEllipse;
    across.intersectWith(&ellipse, AcDb::kOnBothOperands, onEllipse);
    ASSERT_EQ(onEllipse.length(), 2);
    expectNear(onEllipse[0], AcGePoint3d(2, -std::sqrt(3.0), 0), 1e-7);
    expectNear(onEllipse[1], AcGePoint3d(2, std::sqrt(3.0), 0), 1e-7);
}

TEST(CurveProjection, TiltedCircleBecomesAnEllipse) {
    // A circle of radius 2 in a plane tilted 60 degrees from XY projects to an ellipse with axes 2 and 1.
    const AcGeVector3d normal(0, -std::sin(kPi / 3), std::cos(kPi / 3));
    const AcDbCircle circle(AcGePoint3d(1, 1, 5), normal, 2);
    AcDbCurve* projected = nullptr;
    ASSERT_EQ(circle.getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1)), projected),
              Acad::eOk);
    std::unique_ptr<AcDbCurve> owned(projected);
    const AcDbEllipse* ellipse = AcDbEllipse::cast(projected);
    ASSERT_NE(ellipse, nullptr);
    expectNear(ellipse->center(), AcGePoint3d(1, 1, 0));
    EXPECT_NEAR(ellipse->majorAxis().length(), 2, 1e-12);
    EXPECT_NEAR(std::fabs(ellipse->majorAxis().x), 2, 1e-12);
    EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);

    // A line keeps its class.
    const AcDbLine line(AcGePoint3d(0, 0, 3), AcGePoint3d(4, 3, 7));
    AcDbCurve* flat = nullptr;
    ASSERT_EQ(line.getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 0, 1)), flat), Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedLine(flat);
    ASSERT_NE(AcDbLine::cast(flat), nullptr);
    EXPECT_EQ(AcDbLine::cast(flat)->endPoint(), AcGePoint3d(4, 3, 1));
}

TEST(CurveProjection, BulgedPolylineSeenAtASlantBecomesAnExactSpline) {
    // A circle of radius 5 about (5,0) as two half-circle segments, projected along Z onto the plane z = x.
    auto ring = polyline({{0, 0}, {10, 0}}, true, {1, 1});
    AcDbCurve* projected = nullptr;
    const AcGePlane slant(AcGePoint3d(0, 0, 0), AcGeVector3d(-1, 0, 1));
    ASSERT_EQ(ring->getProjectedCurve(slant, AcGeVector3d(0, 0, 1), projected), Acad::eOk);
    std::unique_ptr<AcDbCurve> owned(projected);
    ASSERT_NE(AcDbSpline::cast(projected), nullptr);
    double from = 0, to = 0;
    projected->getStartParam(from);
    projected->getEndParam(to);
    for (int k = 0; k <= 16; ++k) {
        AcGePoint3d p;
        projected->getPointAtParam(from + (to - from) * k / 16, p);
        EXPECT_NEAR(p.z, p.x, 1e-12);
        EXPECT_NEAR((p.x - 5) * (p.x - 5) + p.y * p.y, 25, 1e-9);
    }
    EXPECT_TRUE(projected->isClosed());
}

TEST(CurveExtents, AreTightAndCountBulges) {
    // A half circle of radius 5 bulging below the chord from (0,0) to (10,0).
    auto path = polyline({{0, 0}, {10, 0}}, false, {1});
    AcDbExtents box;
    ASSERT_EQ(path->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), AcGePoint3d(0, -5, 0));
    expectNear(box.maxPoint(), AcGePoint3d(10, 0, 0));

    const AcDbArc arc(AcGePoint3d(0, 0, 0), 2, kPi / 4, 3 * kPi / 4);
    ASSERT_EQ(arc.getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), AcGePoint3d(-std::sqrt(2.0), std::sqrt(2.0), 0));
    expectNear(box.maxPoint(), AcGePoint3d(std::sqrt(2.0), 2, 0));

    const AcDbEllipse ellipse(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 4, 0), 0.5);
    ASSERT_EQ(ellipse.getGeomExtents(box), Acad::eOk);
    // Half-widths sqrt(a^2 cos^2 + b^2 sin^2) with a = 5, b = 2.5 and the major axis at cos 0.6, sin 0.8.
    const double halfX = std::sqrt(25 * 0.36 + 6.25 * 0.64), halfY = std::sqrt(25 * 0.64 + 6.25 * 0.36);
    expectNear(box.minPoint(), AcGePoint3d(1 - halfX, 1 - halfY, 1), 1e-9);
    expectNear(box.maxPoint(), AcGePoint3d(1 + halfX, 1 + halfY, 1), 1e-9);
}

}  // namespace

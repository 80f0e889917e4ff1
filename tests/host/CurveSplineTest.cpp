/*
 * Checks splines against curves whose shape is known exactly: a quarter circle, straight lines, a
 * parabola and a large arc. Splines are made either from control points, knots and weights or by
 * fitting through points, then evaluated, measured, split, reversed, offset, intersected and
 * filed. Refused input must also leave a new spline null. Splitting and offsetting hand back
 * untyped pointers to new entities, which the tests cast and take into unique_ptr so that they are
 * freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbRecordingFiler.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The quarter of the unit circle from (1,0) to (0,1) as a rational quadratic spline.
AcDbSpline quarterCircle() {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 0, 0));
    points.append(AcGePoint3d(1, 1, 0));
    points.append(AcGePoint3d(0, 1, 0));
    // Three points of degree 2 need 3 + 2 + 1 = 6 knots. Repeating both end knots three times
    // makes the curve start and end on its outer control points.
    const AcGeDoubleArray knots{0, 0, 0, 1, 1, 1}, weights{1, std::sqrt(0.5), 1};
    return AcDbSpline(2, true, false, false, points, knots, weights);
}

TEST(CurveSpline, RationalQuarterCircleLiesOnTheCircle) {
    const AcDbSpline spline = quarterCircle();
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        AcGePoint3d point;
        ASSERT_EQ(spline.getPointAtParam(t, point), Acad::eOk);
        EXPECT_NEAR(point.distanceTo(AcGePoint3d(0, 0, 0)), 1, 1e-12);
    }
    double length = 0;
    ASSERT_EQ(spline.getDistAtParam(1, length), Acad::eOk);
    EXPECT_NEAR(length, kPi / 2, 1e-10);
    AcGePoint3d middle;
    // Half the arc length on a unit circle is 45 degrees, so both coordinates are the root of 0.5.
    ASSERT_EQ(spline.getPointAtDist(kPi / 4, middle), Acad::eOk);
    EXPECT_NEAR(middle.x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(middle.y, std::sqrt(0.5), 1e-9);
    AcDbExtents box;
    ASSERT_EQ(spline.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.maxPoint().x, 1, 1e-12);
    EXPECT_NEAR(box.maxPoint().y, 1, 1e-12);
    EXPECT_NEAR(box.minPoint().x, 0, 1e-12);
    // The second derivative of a circle's point has a part towards the centre of speed^2 / radius.
    AcGeVector3d first, second;
    spline.getFirstDeriv(0.5, first);
    spline.getSecondDeriv(0.5, second);
    // By symmetry the point at half the length is also the one at parameter 0.5, where the
    // derivatives were taken. Its negative is a unit vector to the centre. Any change of speed
    // along the tangent is perpendicular to it and drops out of the dot product, leaving speed
    // squared over radius 1.
    const AcGeVector3d inward = -AcGeVector3d(middle.x, middle.y, 0);
    EXPECT_NEAR(second.dotProduct(inward), first.lengthSqrd(), 1e-9);
}

TEST(CurveSpline, SplitAndReverseKeepTheCurve) {
    const AcDbSpline spline = quarterCircle();
    AcDbVoidPtrArray pieces;
    // The cuts are out of order and one is the end parameter itself. Three pieces are expected, 0
    // to 0.25, 0.25 to 0.75 and 0.75 to 1: the cuts get sorted and the one at the end adds no
    // empty piece.
    const AcGeDoubleArray cuts{0.75, 0.25, 1.0};
    ASSERT_EQ(spline.getSplitCurves(cuts, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    double total = 0;
    AcGePoint3d previous(1, 0, 0);
    for (void* item : pieces) {
        // The array holds raw pointers and does not show the type, so the cast checks it and the
        // unique_ptr takes ownership.
        std::unique_ptr<AcDbSpline> piece(AcDbSpline::cast(static_cast<AcDbEntity*>(item)));
        ASSERT_NE(piece, nullptr);
        AcGePoint3d start, end, inside;
        double from = 0, to = 0, length = 0;
        piece->getStartPoint(start);
        piece->getEndPoint(end);
        piece->getStartParam(from);
        piece->getEndParam(to);
        piece->getDistAtParam(to, length);
        piece->getPointAtParam((from + to) / 2, inside);
        // Each piece must start where the one before it ended, which also proves that the pieces
        // come in order along the curve.
        EXPECT_NEAR(start.distanceTo(previous), 0, 1e-12);
        EXPECT_NEAR(inside.distanceTo(AcGePoint3d(0, 0, 0)), 1, 1e-12);
        previous = end;
        total += length;
    }
    EXPECT_NEAR(total, kPi / 2, 1e-10);
    EXPECT_NEAR(previous.distanceTo(AcGePoint3d(0, 1, 0)), 0, 1e-12);

    AcDbSpline reversed = quarterCircle();
    ASSERT_EQ(reversed.reverseCurve(), Acad::eOk);
    AcGePoint3d start;
    reversed.getStartPoint(start);
    EXPECT_NEAR(start.distanceTo(AcGePoint3d(0, 1, 0)), 0, 1e-12);
}

TEST(CurveSpline, FitSplinePassesThroughItsPointsAndFilesThem) {
    AcGePoint3dArray fit;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(7, 1, 2), AcGePoint3d(9, 9, 9)}) {
        fit.append(p);
    }
    const AcDbSpline spline(fit);
    ASSERT_TRUE(spline.hasFitData());
    EXPECT_EQ(spline.degree(), 3);
    for (const AcGePoint3d& p : fit) {
        double param = 0;
        EXPECT_EQ(spline.getParamAtPoint(p, param), Acad::eOk);
    }
    // Evenly spaced points on a line give that line, walked at constant speed.
    AcGePoint3dArray straight;
    for (int i = 0; i <= 4; ++i) straight.append(AcGePoint3d(2.0 * i, 0, 0));
    const AcDbSpline line(straight);
    AcGePoint3d point;
    // The points run from x = 0 to x = 8, so at distance 3 the spline must be at x = 3, which lies
    // between two fit points.
    ASSERT_EQ(line.getPointAtDist(3, point), Acad::eOk);
    EXPECT_NEAR(point.distanceTo(AcGePoint3d(3, 0, 0)), 0, 1e-9);

    AcDbRecordingFiler filer;
    ASSERT_EQ(spline.dwgOutFields(&filer), Acad::eOk);
    AcDbSpline copy;
    // Reading has to begin at the first item written, so the filer goes back to its start first.
    filer.rewind();
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.numFitPoints(), 4);
    AcDbRecordingFiler again;
    copy.dwgOutFields(&again);
    // Writing the copy again and comparing the two records covers every filed value without naming
    // the fields.
    EXPECT_EQ(again.items(), filer.items());

    // One point cannot define a curve. The refusal must leave the spline null, and a query on a
    // null spline must fail without touching its output.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(1, 1, 1));
    AcDbSpline empty;
    EXPECT_EQ(empty.setFitData(one, 3, 0), Acad::eInvalidInput);
    EXPECT_TRUE(empty.isNull());
    AcGePoint3d untouched(5, 5, 5);
    EXPECT_NE(empty.getStartPoint(untouched), Acad::eOk);
    EXPECT_EQ(untouched, AcGePoint3d(5, 5, 5));
}

TEST(CurveSpline, MeetsALine) {
    const AcDbSpline spline = quarterCircle();
    // The line stops at a distance of about 0.707 from the centre, inside the unit circle, so it
    // meets the curve only when extended.
    const AcDbLine diagonal(AcGePoint3d(0, 0, 0), AcGePoint3d(0.5, 0.5, 0));
    AcGePoint3dArray points;
    // Extending the argument lengthens the line, not the spline. Backwards it would meet the full
    // circle at (-0.707, -0.707), but that is not on this quarter, so one point remains.
    ASSERT_EQ(spline.intersectWith(&diagonal, AcDb::kExtendArg, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, std::sqrt(0.5), 1e-9);
    AcGePoint3dArray none;
    ASSERT_EQ(spline.intersectWith(&diagonal, AcDb::kOnBothOperands, none), Acad::eOk);
    EXPECT_EQ(none.length(), 0);
}

TEST(CurveSpline, OffsetInItsPlaneFollowsTheCurve) {
    // The quarter circle runs anticlockwise about +Z: outward is to the right of travel.
    const AcDbSpline spline = quarterCircle();
    AcDbVoidPtrArray offsets;
    ASSERT_EQ(spline.getOffsetCurves(0.5, offsets), Acad::eOk);
    ASSERT_EQ(offsets.length(), 1);
    std::unique_ptr<AcDbSpline> wider(AcDbSpline::cast(static_cast<AcDbEntity*>(offsets[0])));
    ASSERT_NE(wider, nullptr);
    double from = 0, to = 0;
    wider->getStartParam(from);
    wider->getEndParam(to);
    // The offset must keep a distance of 1 + 0.5 from the centre along its whole run, not just at
    // its ends, hence 21 samples.
    for (int k = 0; k <= 20; ++k) {
        AcGePoint3d p;
        wider->getPointAtParam(from + (to - from) * k / 20.0, p);
        EXPECT_NEAR(p.distanceTo(AcGePoint3d(0, 0, 0)), 1.5, 1e-6);
    }
    AcDbVoidPtrArray folded;
    // An inward offset by the full radius shrinks the curve to the centre. It is refused and
    // nothing is added to the array.
    EXPECT_EQ(spline.getOffsetCurves(-1, folded), Acad::eDegenerateGeometry);
    EXPECT_EQ(folded.length(), 0);
}

}  // namespace

TEST(CurveSpline, AFitWhosePointsLieBeyondMeasureIsRefused) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Chords of 1e200 and more have squares beyond the largest double.
    const std::vector<AcGePoint3d> cases[] = {
        {{0, 0, 0}, {1e200, 0, 0}, {2e200, 0, 0}, {3e200, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2e160, 1, 0}, {3, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {infinity, 0, 0}, {2, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {std::nan(""), 0, 0}, {2, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, -infinity}},
    };
    // The rows cover squares that overflow, as 1e200 squared would be 1e400, and coordinates that
    // are infinite or not a number. NaN makes every ordered comparison false, so a test for too
    // large a length would not catch it by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c[2].x));
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : c) points.append(p);
        for (int degree : {1, 2, 3}) {
            // A new spline for each degree ensures that isNull speaks of this call and not of an
            // earlier one.
            AcDbSpline spline;
            EXPECT_EQ(spline.setFitData(points, degree, 0), Acad::eInvalidInput) << "degree " << degree;
            EXPECT_TRUE(spline.isNull());
        }
    }
}

namespace {

/// Points A + s D at the given distances s along the line, the spline's parameter running with the distance.
AcGePoint3d onLine(double s) {
    return AcGePoint3d(1, 2, 3) + AcGeVector3d(2, -1, 2) * (s / 3);
}

/// Points (k, k^2, z) spaced one chord apart along their polyline, so that chord-length parameters are k / (n - 1):
/// x runs linearly with the parameter and y as its square.
AcGePoint3dArray parabolaPoints(int count, double chord) {
    AcGePoint3dArray points;
    double z = 0;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            const double rise = 2.0 * k - 1;
            z += std::sqrt(chord * chord - 1 - rise * rise);
        }
        points.append(AcGePoint3d(k, static_cast<double>(k) * k, z));
    }
    return points;
}

}  // namespace

TEST(CurveSpline, AFitThroughPointsOnALineOrAParabolaReproducesIt) {
    // The gaps are uneven on purpose, from 0.1 to 4. As the last distance is 12, chord-length
    // parameter t must land at distance 12 t whatever the spacing.
    const double distances[] = {0, 0.5, 0.7, 2, 2.25, 5, 9, 9.1, 12};
    AcGePoint3dArray straight;
    for (double s : distances) straight.append(onLine(s));
    for (int degree : {1, 2, 3, 5}) {
        SCOPED_TRACE(degree);
        AcDbSpline line;
        ASSERT_EQ(line.setFitData(straight, degree, 0), Acad::eOk);
        // The step 1/64 is exact in binary, so the sum gathers no error and the loop does reach t
        // = 1.
        for (double t = 0; t <= 1; t += 1.0 / 64) {
            AcGePoint3d point;
            ASSERT_EQ(line.getPointAtParam(t, point), Acad::eOk);
            EXPECT_NEAR(point.distanceTo(onLine(12 * t)), 0, 1e-12);
        }
    }
    const AcGePoint3dArray parabola = parabolaPoints(8, 20);
    // Degree 1 is left out because it cannot follow a parabola. With 8 points k = 7 t, so x is 7 t
    // and y is 49 t^2. The z values come from square roots and are no such polynomial, so they are
    // not compared.
    for (int degree : {2, 3, 4}) {
        SCOPED_TRACE(degree);
        AcDbSpline spline;
        ASSERT_EQ(spline.setFitData(parabola, degree, 0), Acad::eOk);
        for (double t = 0; t <= 1; t += 1.0 / 64) {
            AcGePoint3d point;
            ASSERT_EQ(spline.getPointAtParam(t, point), Acad::eOk);
            EXPECT_NEAR(point.x, 7 * t, 1e-12);
            EXPECT_NEAR(point.y, 49 * t * t, 1e-11);
        }
    }
}

TEST(CurveSpline, AFitThroughAHundredThousandPointsKeepsToThem) {
    constexpr int kCount = 100000;
    // The steepest step has a rise of 199997, so a chord of 200001 is just long enough to keep the
    // root in parabolaPoints real.
    const AcGePoint3dArray points = parabolaPoints(kCount, 2.0 * kCount + 1);
    AcDbSpline spline;
    ASSERT_EQ(spline.setFitData(points, 3, 0), Acad::eOk);
    EXPECT_EQ(spline.numControlPoints(), kCount);
    constexpr double kLast = kCount - 1;
    // A span is 1/99999 wide, slightly more than 1e-5, so the second and the second-last values
    // fall inside the first and the last span.
    for (double t : {0.0, 1e-5, 0.25, 0.5, 0.7071, 1 - 1e-5, 1.0}) {
        AcGePoint3d point;
        ASSERT_EQ(spline.getPointAtParam(t, point), Acad::eOk);
        EXPECT_NEAR(point.x, kLast * t, 1e-6);
        // y reaches about 1e10, so its tolerance is scaled to about 0.1, which is still one part
        // in 1e11.
        EXPECT_NEAR(point.y, kLast * kLast * t * t, 1e-6 * kLast);
    }
}

TEST(CurveSpline, AFitWithARepeatedPointIsRefused) {
    const AcGePoint3d a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    // A repeated point adds a chord of zero length, so two fit points share one parameter and give
    // the same equation twice: a, a, b would sit at 0, 0 and 1. The rows put the repeat at the
    // start, in the middle and at the end, and include degree 1.
    const struct {
        std::vector<AcGePoint3d> points;
        int degree;
    } cases[] = {
        {{a, a, b}, 1}, {{a, b, b}, 1}, {{a, b, b, c}, 1}, {{a, a, b, c}, 3}, {{a, b, b, c}, 3}, {{a, b, c, c}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << ", " << c.points.size() << " points");
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : c.points) points.append(p);
        AcDbSpline spline;
        EXPECT_EQ(spline.setFitData(points, c.degree, 0), Acad::eInvalidInput);
        EXPECT_TRUE(spline.isNull());
    }
}

TEST(CurveSpline, ADegreeAboveTheHighestIsRefused) {
    constexpr int kMost = AcDbSpline::kMaxDegree;
    ASSERT_EQ(kMost, 25);
    // Clamped knots on [0, 1] for the degree and count of control points, and points along x.
    const auto nurbs = [](int degree, int count, AcDbSpline& spline) {
        AcGePoint3dArray points;
        for (int i = 0; i < count; ++i) points.append(AcGePoint3d(i, (i % 2) * 0.5, 0));
        AcGeDoubleArray knots;
        for (int i = 0; i < count + degree + 1; ++i) {
            const int inner = i - degree;
            // The first degree + 1 knots are 0, the last degree + 1 are 1, and those between are
            // evenly spaced. Degree 2 with 4 points gives 0, 0, 0, 0.5, 1, 1, 1.
            knots.append(inner <= 0 ? 0.0 : inner >= count - degree ? 1.0 : double(inner) / (count - degree));
        }
        return spline.setNurbsData(degree, false, false, false, points, knots, AcGeDoubleArray());
    };
    AcGePoint3dArray fit;
    // Degree 26 needs 27 points, so with 40 at hand its refusal comes from the limit and not from
    // a lack of points.
    for (int i = 0; i < 40; ++i) fit.append(AcGePoint3d(i, (i % 3) * 0.25, 0));
    // The degrees step across the limit, accepting 24 and 25 and refusing 26, with 1000 far beyond
    // it.
    for (const int degree : {kMost - 1, kMost, kMost + 1, 1000}) {
        SCOPED_TRACE(degree);
        const Acad::ErrorStatus expected = degree <= kMost ? Acad::eOk : Acad::eInvalidInput;
        AcDbSpline fitted, given;
        EXPECT_EQ(fitted.setFitData(fit, degree, 0), expected);
        EXPECT_EQ(nurbs(degree, degree + 2, given), expected);
        if (expected == Acad::eOk) {
            EXPECT_EQ(fitted.degree(), degree);
            AcGePoint3d point;
            ASSERT_EQ(given.getPointAtParam(0, point), Acad::eOk);
            // Clamped knots make the curve start on its first control point, so exact equality can
            // be asked for.
            EXPECT_EQ(point, AcGePoint3d(0, 0, 0));
        }
    }

    // A record of degree 26: the degree is its first 32-bit integer, then the count of control points, and the count
    // of knots follows the points and weights; one more knot at the start keeps the knots clamped.
    AcDbSpline source;
    // Setting degree 26 directly is refused, so a valid record of degree 25 is written and then
    // altered. It has 27 control points and 27 + 25 + 1 = 53 knots, which is 2 x 25 + 3.
    ASSERT_EQ(nurbs(kMost, kMost + 2, source), Acad::eOk);
    AcDbRecordingFiler written;
    ASSERT_EQ(source.dwgOutFields(&written), Acad::eOk);
    std::vector<AcDbFilerItem> items = written.items();
    const auto degreeAt = std::find(items.begin(), items.end(), AcDbFilerItem::int32(kMost));
    ASSERT_NE(degreeAt, items.end());
    *degreeAt = AcDbFilerItem::int32(kMost + 1);
    // The search begins after the degree, so it cannot match anything filed before it.
    const auto knotsAt = std::find(degreeAt + 1, items.end(), AcDbFilerItem::int32(2 * kMost + 3));
    ASSERT_NE(knotsAt, items.end());
    *knotsAt = AcDbFilerItem::int32(2 * kMost + 4);
    // Degree 26 with 27 points needs 54 knots, so the new count agrees with the items and a
    // mismatch cannot be what refuses the record. The insertion comes last because it invalidates
    // both iterators.
    items.insert(knotsAt + 1, AcDbFilerItem::real(0));
    AcDbRecordingFiler forged;
    for (const AcDbFilerItem& item : items) forged.append(item);
    AcDbSpline read;
    // Reading a record is another way in for a degree, so it must apply the same limit as the
    // setters and leave the spline null.
    EXPECT_EQ(read.dwgInFields(&forged), Acad::eInvalidInput);
    EXPECT_TRUE(read.isNull());
}

// A spline through points of an arc of radius 1000, some 0.05 rad apart, run on 8 points past either end: at an
// inner fit point it runs along the arc, (-sin, cos) at its angle. Split there, each piece ends in that direction,
// though the cut lands a rounding error beside a knot.
TEST(CurveSpline, PiecesSplitAtFitPointsEndAlongTheSpline) {
    const struct {
        double sweep;
        int points;
    } cases[] = {{1.0, 30}, {4.0, 87}, {4.0, 120}, {5.2, 87}, {5.2, 120}};
    for (const auto& c : cases) {
        const double sweep = c.sweep;
        const int points = c.points;
        SCOPED_TRACE(testing::Message() << "sweep " << sweep << ", " << points << " fit points");
        // Index 8 is at angle 0 and index points + 8 at the full sweep; the 8 points on either
        // side carry on at the same spacing. Even the widest case, 103 steps of 5.2 / 87, spans
        // 6.16 rad. That is less than a full turn, so the curve does not overlap itself and each
        // fit point has one parameter.
        const auto angleOf = [&](int i) { return sweep * (i - 8) / points; };
        AcGePoint3dArray fit;
        for (int i = 0; i <= points + 16; ++i)
            fit.append(AcGePoint3d(1000 * std::cos(angleOf(i)), 1000 * std::sin(angleOf(i)), 0));
        const AcDbSpline spline(fit);
        // The points added at both ends are not tested: the spline's direction strays from the arc
        // near its ends, and they keep that away from the cuts.
        for (int at = 8; at <= points + 8; ++at) {
            SCOPED_TRACE(at);
            double cut = 0;
            // The parameter is found from the point, so it can differ from the knot in its last
            // digits. A careless split would leave a sliver of a span there, with an end
            // derivative made of rounding noise.
            ASSERT_EQ(spline.getParamAtPoint(fit[at], cut), Acad::eOk);
            AcDbVoidPtrArray pieces;
            ASSERT_EQ(spline.getSplitCurves(AcGeDoubleArray{cut}, pieces), Acad::eOk);
            ASSERT_EQ(pieces.length(), 2);
            const std::unique_ptr<AcDbSpline> before(AcDbSpline::cast(static_cast<AcDbEntity*>(pieces[0])));
            const std::unique_ptr<AcDbSpline> after(AcDbSpline::cast(static_cast<AcDbEntity*>(pieces[1])));
            ASSERT_NE(before, nullptr);
            ASSERT_NE(after, nullptr);
            double end = 0, start = 0;
            // The pieces are asked for their own parameter range, so the test does not depend on
            // how a split numbers it.
            before->getEndParam(end);
            after->getStartParam(start);
            AcGeVector3d into, outOf;
            ASSERT_EQ(before->getFirstDeriv(end, into), Acad::eOk);
            ASSERT_EQ(after->getFirstDeriv(start, outOf), Acad::eOk);
            const AcGeVector3d along(-std::sin(angleOf(at)), std::cos(angleOf(at)), 0);
            // The angle ignores the speed and compares direction alone, to within 1e-8 rad on both
            // sides of the cut.
            EXPECT_LT(into.angleTo(along), 1e-8);
            EXPECT_LT(outOf.angleTo(along), 1e-8);
        }
    }
}

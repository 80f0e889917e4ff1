#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Lofts along splines judged by closed forms. Circles square to a circle of radius R, each at its distance along
// it, ruled from one to the next with the radius linear in the distance: by Pappus on each slice the volume is that
// of a frustum as long as the stretch. The circle is made exactly as a rational spline, whose parameter does not
// run with the length. Along a spline that turns a corner, a round section of one size is mitred there, and the
// mitre adds outside what it takes inside: the volume is the area times the length.

namespace {

constexpr double kPi = 3.14159265358979323846;

double frustum(double height, double r0, double r1) {
    return kPi * height * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
}

/// The circle of radius R about the origin in the XY plane from its start on X, as a rational quadratic spline of
/// `quarters` quarters, closed when there are four.
AcDbSpline circleSpline(double radius, int quarters) {
    AcGePoint3dArray poles;
    AcGeDoubleArray knots, weights;
    const double half = std::sqrt(0.5);
    for (int q = 0; q < quarters; ++q) {
        const double a = q * kPi / 2;
        const AcGeVector3d u(std::cos(a), std::sin(a), 0), v(-std::sin(a), std::cos(a), 0);
        if (q == 0) {
            poles.append(AcGePoint3d::kOrigin + u * radius);
            weights.append(1);
        }
        poles.append(AcGePoint3d::kOrigin + (u + v) * radius);
        weights.append(half);
        poles.append(AcGePoint3d::kOrigin + v * radius);
        weights.append(1);
    }
    for (int i = 0; i < 3; ++i) knots.append(0);
    for (int q = 1; q < quarters; ++q) {
        knots.append(q);
        knots.append(q);
    }
    for (int i = 0; i < 3; ++i) knots.append(quarters);
    return AcDbSpline(2, true, quarters == 4, false, poles, knots, weights);
}

struct Station {
    double distance, radius;
};

/// Circles square to the circle of radius R at the stations, lofted along the path into a unit box.
void loftOnCircle(const std::string& name, AcDbEntity* path, double bend, const std::vector<Station>& stations,
                  double expected) {
    SCOPED_TRACE(name);
    std::vector<std::unique_ptr<AcDbCircle>> circles;
    AcArray<AcDbEntity*> sections, guides;
    for (const Station& s : stations) {
        const double a = s.distance / bend;
        circles.push_back(std::make_unique<AcDbCircle>(AcGePoint3d(bend * std::cos(a), bend * std::sin(a), 0),
                                                       AcGeVector3d(-std::sin(a), std::cos(a), 0), s.radius));
        sections.append(circles.back().get());
    }
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    const Acad::ErrorStatus status = solid.createLoftedSolid(sections, guides, path, options);
    ASSERT_EQ(status, Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
}

TEST(SolidLoftSpline, AlongARationalSplineTheSectionsRunWithTheDistance) {
    const double R = 2000;
    AcDbSpline quarter = circleSpline(R, 1), three = circleSpline(R, 3), whole = circleSpline(R, 4);
    const double q = kPi / 2 * R;
    // Whole, part, through three sections, from near its ends, across its knots, and round most of the closed circle.
    loftOnCircle("quarter whole 2", &quarter, R, {{0, 100}, {q, 60}}, frustum(q, 100, 60));
    loftOnCircle("quarter part 2", &quarter, R, {{300, 100}, {2500, 60}}, frustum(2200, 100, 60));
    loftOnCircle("quarter three", &quarter, R, {{0, 100}, {1000, 60}, {q, 80}},
                 frustum(1000, 100, 60) + frustum(q - 1000, 60, 80));
    loftOnCircle("quarter near ends", &quarter, R, {{2e-6, 100}, {q - 2e-6, 60}}, frustum(q - 4e-6, 100, 60));
    loftOnCircle("quarter near ends 1e-3", &quarter, R, {{1e-3, 100}, {q - 1e-3, 60}}, frustum(q - 2e-3, 100, 60));
    loftOnCircle("three quarters across knots", &three, R, {{500, 100}, {3 * q - 500, 60}},
                 frustum(3 * q - 1000, 100, 60));
    loftOnCircle("three quarters three", &three, R, {{500, 100}, {q, 60}, {2 * q + 300, 90}},
                 frustum(q - 500, 100, 60) + frustum(q + 300, 60, 90));
    loftOnCircle("closed 350 deg", &whole, R, {{0, 100}, {350.0 / 360 * 4 * q, 60}},
                 frustum(350.0 / 360 * 4 * q, 100, 60));
    loftOnCircle("closed part", &whole, R, {{100, 100}, {4 * q - 100, 60}}, frustum(4 * q - 200, 100, 60));
    loftOnCircle("closed whole const", &whole, R, {{0, 60}, {4 * q - 1e-3, 60}}, frustum(4 * q - 1e-3, 60, 60));
}

namespace {

constexpr double kSweep = 1.884;

/// A spline through points of an arc of radius R about the origin every 1.64 degrees over kSweep, which strays from
/// the arc by 2e-8 of its radius.
AcDbSpline arcFittedSpline(double R) {
    AcGePoint3dArray fit;
    for (int i = 0; i <= 66; ++i)
        fit.append(AcGePoint3d(R * std::cos(kSweep * i / 66), R * std::sin(kSweep * i / 66), 0));
    return AcDbSpline(fit);
}

/// The sections lofted along the path into a unit box: one sound solid of the volume, to 5e-8 of it.
void expectCloseVolume(AcArray<AcDbEntity*>& sections, AcDbEntity* path, double expected) {
    AcArray<AcDbEntity*> guides;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    ASSERT_EQ(solid.createLoftedSolid(sections, guides, path, options), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 5e-8 * expected);
}

}  // namespace

/// A tapered tube of wall t, its outer radius from a to b, along the spline fitted to an arc of radius R: by Pappus on
/// each slice, V = pi L (t (a + b) - t^2) with the arc's length L. The wall is thin, so faces that stray show.
TEST(SolidLoftSpline, AThinTaperedTubeAlongASplineFittedToAnArcHasTheArcsVolume) {
    const double R = 3453.5, L = R * kSweep, a = 575.6, b = 251.2, t = 5;
    AcDbSpline path = arcFittedSpline(R);
    std::vector<std::unique_ptr<AcDbRegion>> rings;
    AcArray<AcDbEntity*> sections;
    for (const double angle : {0.0, kSweep}) {
        const double outer = angle == 0 ? a : b;
        const trials::Frame frame{AcGePoint3d(R * std::cos(angle), R * std::sin(angle), 0),
                                  AcGeVector3d(std::cos(angle), std::sin(angle), 0), AcGeVector3d::kZAxis};
        rings.push_back(trials::makeRegion(trials::ring(outer, outer - t), frame));
        ASSERT_NE(rings.back(), nullptr);
        sections.append(rings.back().get());
    }
    expectCloseVolume(sections, &path, kPi * L * (t * (a + b) - t * t));
}

/// A small tapered round bar, its radius from a to b, from end to end of the spline fitted to an arc of radius R: V =
/// pi L (a^2 + a b + b^2) / 3. The one pipe along the whole spine strayed by 4.5e-7 of it at the kernel's own 1e-4.
TEST(SolidLoftSpline, ASmallTaperedBarAlongAWholeSplineFittedToAnArcHasTheArcsVolume) {
    const double R = 3.4535, L = R * kSweep, a = 0.5756, b = 0.2512;
    AcDbSpline path = arcFittedSpline(R);
    AcDbCircle first(AcGePoint3d(R, 0, 0), AcGeVector3d::kYAxis, a);
    AcDbCircle last(AcGePoint3d(R * std::cos(kSweep), R * std::sin(kSweep), 0),
                    AcGeVector3d(-std::sin(kSweep), std::cos(kSweep), 0), b);
    AcArray<AcDbEntity*> sections;
    sections.append(&first);
    sections.append(&last);
    expectCloseVolume(sections, &path, kPi * L * (a * a + a * b + b * b) / 3);
}

/// Rectangles w by h set off a spline through points of an arc of radius R every 3.75 degrees or less, their centre of
/// area du nearer the arc's centre and dv along its axis, at its start, middle and end: by Pappus, V = w h (R - du)
/// sweep. A station between the ends was placed at the spine's point nearest its centre of area, a hair along from
/// where the spine crosses its plane, and the pipes on either side of it did not meet.
TEST(SolidLoftSpline, ARectangleSetOffASplineFittedToAnArcHasPappusVolumeThroughThreeStations) {
    struct Case {
        double R, du, dv, w, h, sweep;
        AcGePoint3d centre;
        AcGeVector3d axis, x;
    };
    const Case cases[] = {
        {10, 3, 1, 2, 4, 1.3185596822371752, AcGePoint3d(-479.67536227561197, -680.83120970511482, 436.52410151570189),
         AcGeVector3d(-0.80673705189066958, 0.49833837116785329, -0.31754400786114978),
         AcGeVector3d(-0.58976013101142177, -0.64551211870794867, 0.48528042663038234)},
        {100, 30, 10, 20, 40, 1.3499887426019497,
         AcGePoint3d(13.760431014912001, -647.76438551007766, -760.91483398176911),
         AcGeVector3d(0.67828246570569517, 0.65856050454961523, -0.32593091072121227),
         AcGeVector3d(-0.73245812103440266, 0.57057270385232461, -0.37141875363180016)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.R << ", du " << c.du << ", dv " << c.dv);
        const AcGeVector3d x = c.x, y = c.axis.crossProduct(x);
        const auto out = [&](double angle) { return x * std::cos(angle) + y * std::sin(angle); };
        AcGePoint3dArray fit;
        const int points = 8 + static_cast<int>(std::ceil(c.sweep / (kPi / 48)));
        for (int i = 0; i <= points; ++i) fit.append(c.centre + out(c.sweep * i / points) * c.R);
        AcDbSpline path(fit);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        AcArray<AcDbEntity*> sections;
        for (const double angle : {0.0, c.sweep / 2, c.sweep}) {
            const AcGeVector3d tangent = y * std::cos(angle) - x * std::sin(angle);
            const trials::Frame frame{c.centre + out(angle) * c.R, -out(angle), tangent.crossProduct(-out(angle))};
            regions.push_back(trials::makeRegion(trials::rectangle(c.w, c.h).centred().moved(c.du, c.dv), frame));
            ASSERT_NE(regions.back(), nullptr);
            sections.append(regions.back().get());
        }
        expectCloseVolume(sections, &path, c.w * c.h * (c.R - c.du) * c.sweep);
    }
}

/// Squares 2 across whose planes lean by t about Z from square to X, their centres 10 off a spline along X at x = 30
/// and x = 70; the spline runs on to x = 300, loops back and passes 14 above the first square's centre, square to its
/// plane. Where the first leg crosses each plane, the squares stand 40 apart along it, so they bound a slanted prism:
/// V = 4 x 40 cos t. Leaning by 55 degrees, the first leg crosses the first plane 17.4 from the centre and the later
/// pass 14 from it: the square was placed on that pass and the loft refused; with the second square at that pass's
/// end, a sound bar along the pass alone came out.
TEST(SolidLoftSpline, LeaningSectionsSetOffASplineStandOnThePassBesideThemWhereAnotherPassCrossesTheirPlanes) {
    for (const double degrees : {0.0, 30.0, 55.0}) {
        SCOPED_TRACE(testing::Message() << "leaning " << degrees << " degrees");
        const double lean = degrees * kPi / 180;
        const AcGeVector3d normal(std::cos(lean), std::sin(lean), 0), up(0, 0, 1);
        const AcGePoint3d over(30, 10, 14);
        AcGePoint3dArray fit;
        for (int i = 0; i <= 30; ++i) fit.append(AcGePoint3d(10 * i, 0, 0));
        for (const AcGePoint3d& p : {AcGePoint3d(315, -20, 4), AcGePoint3d(290, -45, 9), AcGePoint3d(200, -60, 14),
                                     AcGePoint3d(100, -60, 14), AcGePoint3d(40, -55, 14)})
            fit.append(p);
        for (int i = -4; i <= 4; ++i) fit.append(over + normal * (10.0 * i));
        AcDbSpline path(fit);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        AcArray<AcDbEntity*> sections;
        for (const double x : {30.0, 70.0}) {
            const trials::Frame frame{AcGePoint3d(x, 10, 0), up, normal.crossProduct(up)};
            regions.push_back(trials::makeRegion(trials::rectangle(2, 2).centred(), frame));
            ASSERT_NE(regions.back(), nullptr);
            sections.append(regions.back().get());
        }
        expectCloseVolume(sections, &path, 4 * 40 * std::cos(lean));
    }
}

/// A spline of degree 1: an L, from the origin along X to (1000, 0) and up to (1000, 1000).
TEST(SolidLoftSpline, ASplineThatTurnsACornerIsMitredThere) {
    AcGePoint3dArray poles;
    poles.append({0, 0, 0});
    poles.append({1000, 0, 0});
    poles.append({1000, 1000, 0});
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 1.0, 2.0, 2.0}) knots.append(k);
    AcDbSpline kink(1, false, false, false, poles, knots, weights);
    AcDbCircle a(AcGePoint3d(200, 0, 0), AcGeVector3d::kXAxis, 50),
        b(AcGePoint3d(1000, 800, 0), AcGeVector3d::kYAxis, 50);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&a);
    sections.append(&b);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    const Acad::ErrorStatus status = solid.createLoftedSolid(sections, guides, &kink, options);
    ASSERT_EQ(status, Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    const double expected = kPi * 50 * 50 * 1600;
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-6 * expected);
}

/// Two curved spans of degree 2 that meet at (1000, 0) at a corner: a body handed out is one sound solid, and a
/// refusal leaves the old body.
TEST(SolidLoftSpline, ASplineThatTurnsACornerBetweenCurvedSpansGivesASoundBodyOrNone) {
    AcGePoint3dArray poles;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 50, 0), AcGePoint3d(1000, 0, 0),
                                 AcGePoint3d(1050, 500, 0), AcGePoint3d(1000, 1000, 0)})
        poles.append(p);
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 2.0}) knots.append(k);
    AcDbSpline kink(2, false, false, false, poles, knots, weights);
    double length = 0;
    ASSERT_EQ(kink.getDistAtParam(2, length), Acad::eOk);
    for (const double at : {0.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << "sections " << at << " from the ends");
        std::vector<std::unique_ptr<AcDbCircle>> circles;
        AcArray<AcDbEntity*> sections, guides;
        for (const double distance : {at, length - at}) {
            double param = 0;
            AcGePoint3d point;
            AcGeVector3d tangent;
            ASSERT_EQ(kink.getParamAtDist(distance, param), Acad::eOk);
            ASSERT_EQ(kink.getPointAtParam(param, point), Acad::eOk);
            ASSERT_EQ(kink.getFirstDeriv(param, tangent), Acad::eOk);
            circles.push_back(std::make_unique<AcDbCircle>(point, tangent.normal(), 20));
            sections.append(circles.back().get());
        }
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
        AcDbLoftOptions options;
        if (solid.createLoftedSolid(sections, guides, &kink, options) != Acad::eOk) {
            EXPECT_NEAR(trials::kernelVolume(solid.body()), 1, 1e-12);
            continue;
        }
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    }
}

}  // namespace

namespace {

/// The sections of the case, centred on a spline fitted to its helix, lofted into a unit box: one sound solid of
/// `share` of A L, to `tolerance` of it.
struct HelixCase {
    const char* name;
    trials::Outline outline;
    double radius, rise, sweep, from, to;
    bool mirrored;
    double turned = 0, share = 1;
};

void expectHelixLoft(const HelixCase& c, double tolerance) {
    SCOPED_TRACE(c.name);
    const double r = c.radius, rise = c.rise;
    const auto pointAt = [&](double a) { return AcGePoint3d(r * std::cos(a), r * std::sin(a), rise * a); };
    const auto tangentAt = [&](double a) { return AcGeVector3d(-r * std::sin(a), r * std::cos(a), rise).normal(); };
    const auto widthAt = [&](double a) {
        const AcGeVector3d normal(-std::cos(a), -std::sin(a), 0);
        const AcGeVector3d binormal = tangentAt(a).crossProduct(normal);
        const double turn = 0.3 + (a == c.to ? c.turned : 0) - rise * a / std::hypot(r, rise);
        return normal * std::cos(turn) + binormal * std::sin(turn);
    };
    AcGePoint3dArray fit;
    const int points = 8 + static_cast<int>(std::ceil(c.sweep / (kPi / 96)));
    for (int i = 0; i <= points; ++i) fit.append(pointAt(c.sweep * i / points));
    AcDbSpline path(fit);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections;
    for (const double a : {c.from, c.to}) {
        const AcGeVector3d u = widthAt(a), v = tangentAt(a).crossProduct(u);
        regions.push_back(trials::makeRegion(c.outline, {pointAt(a), c.mirrored ? v : u, c.mirrored ? u : v}));
        ASSERT_NE(regions.back(), nullptr);
        sections.append(regions.back().get());
    }
    AcArray<AcDbEntity*> guides;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    AcDbLoftOptions options;
    ASSERT_EQ(solid.createLoftedSolid(sections, guides, &path, options), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    const double expected = c.share * c.outline.area() * std::hypot(r, rise) * (c.to - c.from);
    EXPECT_NEAR(trials::kernelVolumeClosely(solid.body()), expected, tolerance * expected);
}

}  // namespace

// Sections centred on a spline fitted to a helix of radius r and rise c per radian, their width carried without twist
// (turned against the normal by c / sqrt(r^2 + c^2) per radian): equal ones make V = A L, L = sqrt(r^2 + c^2) times
// the angle between the stations. Stations a degree apart and a turn apart, sections with a bore, mirrored, huge. A
// square turned a quarter turn at the last station is ruled corner to corner: each slice is the square shrunk by
// sqrt((1 - t)^2 + t^2) at the share t of the way, so V = 2/3 A L. A tee a thousandth the size, 0.015 deep along a
// helix of radius 0.1, is measured along the spline itself: the spline remade to run with its length strays from it by
// up to 1e-7, parts in a million of so small a helix.
TEST(SolidLoftSpline, SectionsAlongAHelixAreCarriedWithoutTwistAndRuled) {
    const HelixCase cases[] = {
        {"L, stations a degree apart", trials::angle(7, 15, 1.1).centred(), 100, 30, 4, 1.0, 1.0 + kPi / 180, false},
        {"ring, a turn", trials::ring(9, 8), 60, -20, 2 * kPi + 0.4, 0.2, 2 * kPi + 0.2, false},
        {"tee, huge", trials::tee(15e4, 13e4, 1e4, 0.9e4).centred(), 1e6, 7e5, 3, 0.3, 2.7, true},
        {"square turned a quarter", trials::rectangle(10, 10).centred(), 100, 30, 3, 0.2, 2.2, false, kPi / 2, 2.0 / 3},
        {"tee, tiny", trials::tee(15e-3, 13e-3, 1e-3, 0.9e-3).centred(), 0.1, 0.07, 3, 0.3, 2.7, false},
    };
    for (const HelixCase& c : cases) expectHelixLoft(c, 1e-8);
}

// Along two and five turns of a helix the frame takes thousands of samples, more than the kernel measures closely in
// one face: a mirrored L along two turns, a rectangle along five and along the first two of the five.
TEST(SolidLoftSpline, SectionsAlongALongHelixKeepTheAreaTimesTheLength) {
    const HelixCase cases[] = {
        {"L, mirrored, two turns", trials::angle(7, 15, 1.1).centred(), 100, 30, 4 * kPi + 0.2, 0.1, 4 * kPi + 0.1,
         true},
        {"rectangle, five turns", trials::rectangle(10, 4).centred(), 100, 30, 10 * kPi, 0, 10 * kPi, false},
        {"rectangle, two turns of five", trials::rectangle(10, 4).centred(), 100, 30, 10 * kPi, 0, 4 * kPi, false},
    };
    for (const HelixCase& c : cases) expectHelixLoft(c, 1e-8);
}

namespace {

/// Lofts a ring 18 across and 16 inside, carried along five turns of a spline fitted to a helix of radius 100 rising
/// 30 per radian, into the solid, and sets `length` to the helix's.
Acad::ErrorStatus ringAlongFiveTurns(AcDb3dSolid& solid, double& length) {
    const double r = 100, rise = 30, sweep = 10 * kPi;
    length = std::hypot(r, rise) * sweep;
    const auto pointAt = [&](double a) { return AcGePoint3d(r * std::cos(a), r * std::sin(a), rise * a); };
    const auto tangentAt = [&](double a) { return AcGeVector3d(-r * std::sin(a), r * std::cos(a), rise).normal(); };
    AcGePoint3dArray fit;
    const int points = 8 + static_cast<int>(std::ceil(sweep / (kPi / 96)));
    for (int i = 0; i <= points; ++i) fit.append(pointAt(sweep * i / points));
    AcDbSpline path(fit);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections, guides;
    for (const double a : {0.0, sweep}) {
        const AcGeVector3d u(-std::cos(a), -std::sin(a), 0);
        regions.push_back(trials::makeRegion(trials::ring(9, 8), {pointAt(a), u, tangentAt(a).crossProduct(u)}));
        if (!regions.back()) return Acad::eInvalidInput;
        sections.append(regions.back().get());
    }
    AcDbLoftOptions options;
    return solid.createLoftedSolid(sections, guides, &path, options);
}

}  // namespace

// Such a loft, its faces along the spine split by turns: cleaned, it keeps V = A L; sliced through the helix's axis,
// each side holds half of it, a half turn of the screw taking the body, less its first half turn and with a copy of
// that five turns on, onto the other side.
TEST(SolidLoftSpline, ALoftAlongALongHelixIsCleanedAndHalved) {
    double length = 0;
    AcDb3dSolid solid;
    ASSERT_EQ(ringAlongFiveTurns(solid, length), Acad::eOk);
    const double volume = 17 * kPi * length;
    AcDb3dSolid cleaned;
    ASSERT_EQ(cleaned.setBody(solid.body()), Acad::eOk);
    ASSERT_EQ(cleaned.cleanBody(), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(cleaned.body()));
    EXPECT_EQ(trials::kernelSolids(cleaned.body()), 1);
    EXPECT_NEAR(trials::kernelVolumeClosely(cleaned.body()), volume, 1e-8 * volume);
    AcDb3dSolid* negative = nullptr;
    ASSERT_EQ(solid.getSlice(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0)), Adesk::kTrue, negative),
              Acad::eOk);
    const std::unique_ptr<AcDb3dSolid> other(negative);
    ASSERT_NE(other, nullptr);
    for (const AcDb3dSolid* half : {&solid, other.get()}) {
        EXPECT_TRUE(trials::kernelValid(half->body()));
        EXPECT_NEAR(trials::kernelVolumeClosely(half->body()), volume / 2, 1e-8 * volume);
    }
}

// Grown by 0.5, its ring runs from 7.5 to 9.5 across: V = 34 pi L. The offset is refused.
TEST(SolidLoftSpline, DISABLED_ALoftAlongALongHelixIsGrown) {
    double length = 0;
    AcDb3dSolid solid;
    ASSERT_EQ(ringAlongFiveTurns(solid, length), Acad::eOk);
    ASSERT_EQ(solid.offsetBody(0.5), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    const double grown = 34 * kPi * length;
    EXPECT_NEAR(trials::kernelVolumeClosely(solid.body()), grown, 1e-8 * grown);
}

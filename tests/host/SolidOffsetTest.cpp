#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Sharp offsets that were refused although right: a step between a convex and a concave corner shorter than twice
// the distance, L and U outlines and ring ends at distances past a fourteenth of their size, round bars on arcs.

namespace {

constexpr double kPi = std::numbers::pi;

const trials::Frame kTilted{{120, -40, 75}, AcGeVector3d(2, 1, 0).normal(), AcGeVector3d(-1, 2, 5).normal()};

/// A 10 x 5.5 block with a step 0.5 high along the top: a convex corner at (6, 5.5), a concave one at (6, 5).
trials::Outline stepped() {
    trials::Outline outline;
    outline.name = "step";
    outline.outer.corners = {{0, 0}, {10, 0}, {10, 5}, {6, 5}, {6, 5.5}, {0, 5.5}};
    return outline;
}

/// The I section of the drawn-in case below, its foot bent down at the middle by a hair, well within the point
/// tolerance of straight.
trials::Outline iWithBentFoot(double bend) {
    trials::Outline outline = trials::iSection(20.5, 5.8, 4.8, 2.7);
    outline.outer.corners.insert(outline.outer.corners.begin() + 1, {0, -bend});
    return outline;
}

/// The area that a foot 2 b wide bent down by e at its middle adds to the I section drawn in by d: each half of the
/// foot, of slope s = e / b, moves in by d along its normal, to y = d sqrt(1 + s^2) - e + s |x|, and the flanges'
/// sides to |x| = b - d; against the straight foot moved to y = d, the strip below adds
/// 2 (b - d) (e - s (b - d) / 2 - d (sqrt(1 + s^2) - 1)).
double bentFootArea(double b, double e, double d) {
    const double s = e / b, w = b - d;
    return 2 * w * (e - s * w / 2 - d * (std::sqrt(1 + s * s) - 1));
}

TEST(SolidOffset, PrismsGrowToTheirSharplyOffsetOutline) {
    // Each edge moves out by the distance and the corners stay sharp; the length grows by twice the distance.
    const struct {
        const char* name;
        trials::Outline outline;
        double distance, area;
    } cases[] = {
        // x from -0.3 to 10.3, y from -0.3 to 5.8, less the notch 4 x 0.5 above y = 5.3 right of x = 6.3.
        {"step out", stepped(), 0.3, 10.6 * 6.1 - 4 * 0.5},
        // x from 0.3 to 9.7, y from 0.3 to 5.2, less the notch 4 x 0.5 above y = 4.7 right of x = 5.7.
        {"step in", stepped(), -0.3, 9.4 * 4.9 - 4 * 0.5},
        // Legs 10 long and 1 thick: 11.6 x 2.6 along u and 2.6 x 9 above it.
        {"L out", trials::angle(10, 10, 1), 0.8, 11.6 * 2.6 + 2.6 * 9},
        // Legs 0.2 thick: 9.2 x 0.2 and 0.2 x 9.
        {"L in", trials::angle(10, 10, 1), -0.4, 9.2 * 0.2 + 0.2 * 9},
        // 5.6 x 11.6 less the slot between the flanges, 3 x 6.4.
        {"U out", trials::channel(10, 4, 1, 1), 0.8, 5.6 * 11.6 - 3 * 6.4},
        // Flanges 4.8 thick standing out 1.55, which the kernel's outline offset gives up on drawn in: 4 x 18.7
        // less the two slots 1.55 x 12.7 beside the web, now 0.9 thick.
        {"I in", trials::iSection(20.5, 5.8, 4.8, 2.7), -0.9, 4 * 18.7 - 2 * 1.55 * 12.7},
        // The same, its foot bent by 5e-7, well within the point tolerance: the sliver below the straight foot is part
        // of the section and moves in with it.
        {"I in, foot bent", iWithBentFoot(5e-7), -0.9, 4 * 18.7 - 2 * 1.55 * 12.7 + bentFootArea(2.9, 5e-7, 0.9)},
        {"ring out", trials::ring(2, 1), 0.3, kPi * (2.3 * 2.3 - 0.7 * 0.7)},
        {"ring in", trials::ring(2, 1), -0.3, kPi * (1.7 * 1.7 - 1.3 * 1.3)},
    };
    const double length = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = trials::makeRegion(c.outline, kTilted);
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrude(region.get(), length), Acad::eOk);
        const Acad::ErrorStatus status = solid.offsetBody(c.distance);
        EXPECT_EQ(status, Acad::eOk);
        if (status != Acad::eOk) continue;
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), c.area * (length + 2 * c.distance), 1e-9 * c.area * length);
    }
}

// A round bar on an arc in a tilted plane. Its round face grows to radius r = radius + d; each end moves along the
// path by d and the round face runs on (or stops short) to meet it, which at distance rho from the bend's axis takes
// an angle asin(|d| / rho). Each end so adds (or takes) the integral of rho asin(|d| / rho) over the disc of radius
// r about rho = R, the bend: by the series of asin and the integrals of rho^-2 and rho^-4 over the disc,
// |d| pi r^2 + |d|^3 pi / 3 (R / sqrt(R^2 - r^2) - 1) + 3 |d|^5 / 40 pi R r^2 / (R^2 - r^2)^(5/2), with less than
// 1e-10 of the volume left out. Trials found such bars refused: on three quarters of a turn (seeds
// 0x205604ecff551d08 and 0x205604ecff551d09), and drawn in on a short arc whose ends stop short by
// asin(11.8 / 353.8) = 0.033 each, 0.086 long (seed 0xe3e2a636e44041b6).
TEST(SolidOffset, RoundBarsOnArcsGrowByTheDistance) {
    const AcGePoint3d centre(30, -20, 15);
    const AcGeVector3d normal = AcGeVector3d(1, 2, 2).normal();
    const struct {
        double bend, radius, turn, distance;
    } cases[] = {{10, 1, 1.5 * kPi, 0.5}, {10, 1, 1.5 * kPi, -0.5}, {408, 66, 0.086, -11.8}};
    for (const auto& [bend, radius, turn, distance] : cases) {
        SCOPED_TRACE(std::to_string(turn) + ", " + std::to_string(distance));
        const AcDbArc path(centre, normal, bend, 0, turn);
        AcGePoint3d start;
        AcGeVector3d tangent;
        double param = 0;
        ASSERT_EQ(path.getStartParam(param), Acad::eOk);
        ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(path.getFirstDeriv(param, tangent), Acad::eOk);
        const AcGeVector3d x = (start - centre).normal();
        const auto region = trials::makeRegion(trials::circle(radius), {start, x, tangent.normal().crossProduct(x)});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
        const Acad::ErrorStatus status = solid.offsetBody(distance);
        EXPECT_EQ(status, Acad::eOk);
        if (status != Acad::eOk) continue;
        const double r = radius + distance, e = std::abs(distance), inner = bend * bend - r * r;
        const double end = e * kPi * r * r + e * e * e * kPi / 3 * (bend / std::sqrt(inner) - 1) +
                           3 * std::pow(e, 5) / 40 * kPi * bend * r * r / std::pow(inner, 2.5);
        const double expected = kPi * r * r * bend * turn + std::copysign(2 * end, distance);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-7 * expected);
    }
}

// A section centred on a polyline, swept with mitred corners: every face of a leg moves out by the distance and
// meets the next leg's on the same mitre plane, so the body is the sharply offset section swept along the same
// corners, its ends moved out by the distance: area times (length + 2d). These were refused: the kernel's join
// answered with no body.
TEST(SolidOffset, PolylineSweepsGrowToTheirSharplyOffsetSection) {
    const AcGePoint3d start(10, 20, 30);
    const struct {
        const char* name;
        trials::Outline outline;
        AcGeVector3d second;  // the second leg; the first runs 1500 along y
        double distance, area;
    } cases[] = {
        // 106 x 56.
        {"rectangle, a 45 degree turn", trials::rectangle(100, 50), {-1500, 1500, 0}, 3, 106 * 56},
        // 96 x 46.
        {"rectangle drawn in", trials::rectangle(100, 50), {-1500, 1500, 0}, -2, 96 * 46},
        // Turned back by 165 degrees: the outer faces meet at 15 degrees, their mitre 7.7 distances out.
        {"rectangle, a turn of 165 degrees", trials::rectangle(100, 50),
         AcGeVector3d(-std::sin(165 * kPi / 180), std::cos(165 * kPi / 180), 0) * 1500, 3, 106 * 56},
        // Flanges 156 x 16, the web 12 thick between them: 2 * 156 * 16 + (306 - 32) * 12.
        {"I, a turn out of the plane", trials::iSection(300, 150, 10, 6), {0, 1500, 500}, 3, 2 * 156 * 16 + 274 * 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGePoint3d corner = start + AcGeVector3d(0, 1500, 0);
        AcGePoint3dArray points;
        points.append(start);
        points.append(corner);
        points.append(corner + c.second);
        const AcDb3dPolyline path(AcDb::k3dSimplePoly, points, false);
        const auto region =
            trials::makeRegion(c.outline.centred(), {start, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
        ASSERT_EQ(solid.offsetBody(c.distance), Acad::eOk);
        const double length = 1500 + c.second.length() + 2 * c.distance;
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), c.area * length, 1e-9 * c.area * length);
    }
}

/// The area of a polygon's mitred offset by d while no edge vanishes: A + P d + d^2 sum tan(phi / 2), over the
/// exterior angles phi, negative at concave corners.
double mitredArea(const std::vector<trials::Point2>& corners, double d) {
    const size_t n = corners.size();
    double area = 0, perimeter = 0, turns = 0;
    for (size_t i = 0; i < n; ++i) {
        const trials::Point2 &before = corners[(i + n - 1) % n], &at = corners[i], &after = corners[(i + 1) % n];
        area += at.u * after.v - after.u * at.v;
        perimeter += std::hypot(after.u - at.u, after.v - at.v);
        const double phi = std::remainder(
            std::atan2(after.v - at.v, after.u - at.u) - std::atan2(at.v - before.v, at.u - before.u), 2 * kPi);
        turns += std::tan(phi / 2);
    }
    return area / 2 + perimeter * d + d * d * turns;
}

// A rectangle 90 by 300, turned 16 degrees from the bend's plane, centred on a path in a tilted plane that runs
// 3000 straight and on, tangent, into an arc of radius 3000 through half a radian, or the other way round. Its
// outline grows to p x q = (90 + 2d) x (300 + 2d) and is carried along the path again: A (3000 + d) along the run
// and A 3000 / 2 along the arc by Pappus, with A = p q. The run's free end moves by d; the arc's turns on (or stops
// short) at distance rho from the axis by asin(|d| / rho), which adds (or takes) the integral of
// rho asin(|d| / rho) over the outline. Across the bend the turned rectangle spreads its area over a trapezoid:
// flat within |c1 - c2| of the path and down to nothing at c1 + c2, c1 = p/2 cos 16 and c2 = q/2 sin 16; the
// integral is taken over it by Simpson's rule. These were refused: the kernel's join gave no body for faces turned
// about an axis along none of the world's.
TEST(SolidOffset, ARunAndAnArcInATiltedPlaneGrowToTheirOffsetOutline) {
    const AcGeVector3d normal = AcGeVector3d(0.26905, -0.06247, 0.96110).normal();
    const double radius = 3000, turn = 0.5, run = 3000, width = 90, height = 300, tilt = 16 * kPi / 180;
    const AcGePoint2d arcEnd(radius * std::sin(turn), radius * (1 - std::cos(turn)));
    for (const bool arcFirst : {false, true}) {
        for (const double distance : {5.0, -5.0}) {
            SCOPED_TRACE(std::string(arcFirst ? "arc first" : "run first") + ", " + std::to_string(distance));
            AcDbPolyline path;
            path.setNormal(normal);
            if (arcFirst) {
                path.addVertexAt(0, AcGePoint2d(0, 0), std::tan(turn / 4));
                path.addVertexAt(1, arcEnd);
                path.addVertexAt(2, AcGePoint2d(arcEnd.x + run * std::cos(turn), arcEnd.y + run * std::sin(turn)));
            } else {
                path.addVertexAt(0, AcGePoint2d(-run, 0));
                path.addVertexAt(1, AcGePoint2d(0, 0), std::tan(turn / 4));
                path.addVertexAt(2, arcEnd);
            }
            AcGePoint3d start;
            AcGeVector3d tangent;
            ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
            ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
            const AcGeVector3d across = normal.crossProduct(tangent).normal();
            const AcGeVector3d x = across * std::cos(tilt) + normal * std::sin(tilt);
            const AcGeVector3d y = normal * std::cos(tilt) - across * std::sin(tilt);
            const auto region = trials::makeRegion(trials::rectangle(width, height).centred(), {start, x, y});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
            const Acad::ErrorStatus status = solid.offsetBody(distance);
            EXPECT_EQ(status, Acad::eOk);
            if (status != Acad::eOk) continue;
            const double e = std::abs(distance), p = width + 2 * distance, q = height + 2 * distance;
            const double c1 = p / 2 * std::cos(tilt), c2 = q / 2 * std::sin(tilt);
            const double flat = std::abs(c1 - c2), reach = c1 + c2, level = p * q / (2 * std::max(c1, c2));
            const auto spread = [&](double s) {
                return std::abs(s) <= flat ? level : level * (reach - std::abs(s)) / (reach - flat);
            };
            const auto integrand = [&](double s) {
                const double rho = radius + s;
                return rho * std::asin(e / rho) * spread(s);
            };
            // Simpson's rule on each piece where the spread is linear.
            double ends = 0;
            const double knots[] = {-reach, -flat, flat, reach};
            for (int k = 0; k < 3; ++k) {
                const int steps = 2000;
                const double h = (knots[k + 1] - knots[k]) / steps;
                double sum = integrand(knots[k]) + integrand(knots[k + 1]);
                for (int i = 1; i < steps; ++i) sum += integrand(knots[k] + i * h) * (i % 2 == 1 ? 4 : 2);
                ends += sum * h / 3;
            }
            const double area = p * q;
            const double expected = area * (run + distance) + area * radius * turn + std::copysign(ends, distance);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-7 * expected);
        }
    }
}

// A channel 90 by 300, flanges 15 thick and a web 8 thick, centred on a path that runs 3000 straight and on, tangent,
// into an arc of radius 3000 through half a radian, drawn in by 5: the web vanishes and each flange shrinks to a plate
// 80 by 5 about the path's plane, so the body parts into two. Along the run the plates hold 2 * 400 (3000 - 5); along
// the arc 2 * 400 * 3000 / 2 by Pappus, less at the arc's free end the integral of rho asin(5 / rho) over both plates,
// each 5 thick from rho = 2960 to 3040, whose antiderivative is rho^2 / 2 asin(5 / rho) + 5 / 2 sqrt(rho^2 - 25).
TEST(SolidOffset, AChannelOnARunAndAnArcDrawnInPastItsWebPartsIntoItsFlanges) {
    const double radius = 3000, turn = 0.5, run = 3000, e = 5;
    const auto antiderivative = [e](double rho) {
        return rho * rho / 2 * std::asin(e / rho) + e / 2 * std::sqrt(rho * rho - e * e);
    };
    const double plates = 2 * 80 * 5;
    const double expected = plates * (run - e) + plates * radius * turn -
                            2 * 5 * (antiderivative(radius + 40) - antiderivative(radius - 40));
    for (const AcGeVector3d& normal : {AcGeVector3d(0, 0, 1), AcGeVector3d(0.26905, -0.06247, 0.96110).normal()}) {
        SCOPED_TRACE(normal.z);
        AcDbPolyline path;
        path.setNormal(normal);
        path.addVertexAt(0, AcGePoint2d(-run, 0));
        path.addVertexAt(1, AcGePoint2d(0, 0), std::tan(turn / 4));
        path.addVertexAt(2, AcGePoint2d(radius * std::sin(turn), radius * (1 - std::cos(turn))));
        AcGePoint3d start;
        AcGeVector3d tangent;
        ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
        const AcGeVector3d across = normal.crossProduct(tangent).normal();
        const auto region =
            trials::makeRegion(trials::channel(300, 90, 15, 8).moved(-45, -150), {start, across, normal});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
        ASSERT_EQ(solid.offsetBody(-e), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 2);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-8 * expected);
    }
}

// A rectangle 90 by 300 and a round bar 80 across, centred on a closed path of two runs of 1000 and two half turns of
// radius 500, level and in a tilted plane, grown and shrunk by 5: each end of a half turn lies in the plane of its
// other end, on the other side of the axis. The section grows to A' and is carried along the whole path: A' times
// 2000 along the runs and A' times 2 pi 500 about the bends by Pappus, with no free end.
TEST(SolidOffset, AClosedPathOfRunsAndHalfTurnsGrowsToItsOffsetSection) {
    const double radius = 500, run = 1000;
    for (const AcGeVector3d& normal : {AcGeVector3d(0, 0, 1), AcGeVector3d(0.26905, -0.06247, 0.96110).normal()}) {
        for (const bool round : {false, true}) {
            for (const double distance : {5.0, -5.0}) {
                SCOPED_TRACE(std::string(round ? "round" : "rectangle") + " " + std::to_string(distance));
                AcDbPolyline path;
                path.setNormal(normal);
                path.addVertexAt(0, AcGePoint2d(0, 0));
                path.addVertexAt(1, AcGePoint2d(run, 0), 1);
                path.addVertexAt(2, AcGePoint2d(run, 2 * radius));
                path.addVertexAt(3, AcGePoint2d(0, 2 * radius), 1);
                path.setClosed(true);
                AcGePoint3d start;
                AcGeVector3d tangent;
                ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
                ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
                const AcGeVector3d across = normal.crossProduct(tangent).normal();
                const trials::Outline outline = round ? trials::circle(40) : trials::rectangle(90, 300).centred();
                const auto region = trials::makeRegion(outline, {start, across, normal});
                ASSERT_NE(region, nullptr);
                AcDb3dSolid solid;
                ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
                ASSERT_EQ(solid.offsetBody(distance), Acad::eOk);
                const double area =
                    round ? kPi * (40 + distance) * (40 + distance) : (90 + 2 * distance) * (300 + 2 * distance);
                const double expected = area * (2 * run + 2 * kPi * radius);
                EXPECT_TRUE(trials::kernelValid(solid.body()));
                EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
                EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
            }
        }
    }
}

// A rectangle 40 by 20, turned 2 degrees off square to the bend, centred on a path that runs 200 straight, through a
// quarter turn of radius 100 and 200 straight again, level and in a tilted plane, grown and shrunk by 6. Its sides 40
// long turn about the bend into cones nearly flat, whose other halves, past their apexes on the axis, pass within
// 2 rho tan 2 = 8.4 of them at rho = 120 from it; each side moved by 6 lies nearer to that half than to its own. The
// section grows to (40 + 2d) (20 + 2d), centred still, and is carried along the path again: times 400 + 2d along the
// runs, whose free ends move by d, and times 100 pi / 2 about the bend by Pappus. These were refused.
TEST(SolidOffset, ASectionTurnedTwoDegreesOffSquareToItsBendGrowsAndShrinks) {
    const double radius = 100, run = 200, tilt = 2 * kPi / 180;
    for (const AcGeVector3d& normal : {AcGeVector3d(0, 0, 1), AcGeVector3d(0.26905, -0.06247, 0.96110).normal()}) {
        for (const double distance : {6.0, -6.0}) {
            SCOPED_TRACE(std::to_string(normal.z) + " " + std::to_string(distance));
            AcDbPolyline path;
            path.setNormal(normal);
            path.addVertexAt(0, AcGePoint2d(-run, 0));
            path.addVertexAt(1, AcGePoint2d(0, 0), std::tan(kPi / 8));
            path.addVertexAt(2, AcGePoint2d(radius, radius));
            path.addVertexAt(3, AcGePoint2d(radius, radius + run));
            AcGePoint3d start;
            AcGeVector3d tangent;
            ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
            ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
            const AcGeVector3d across = normal.crossProduct(tangent).normal();
            const AcGeVector3d x = across * std::cos(tilt) + normal * std::sin(tilt);
            const AcGeVector3d y = normal * std::cos(tilt) - across * std::sin(tilt);
            const auto region = trials::makeRegion(trials::rectangle(40, 20).centred(), {start, x, y});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
            ASSERT_EQ(solid.offsetBody(distance), Acad::eOk);
            const double area = (40 + 2 * distance) * (20 + 2 * distance);
            const double expected = area * (2 * run + 2 * distance) + area * radius * kPi / 2;
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
        }
    }
}

// The same rectangle, centred on bends of radius 21 to 40 and turned either way by 2 to 30 degrees, its inner side
// ending 0.66 from the bend's axis at radius 21: the apexes of the cones its sides turn into lie on the axis just past
// them. The section grows or shrinks to (40 + 2d) (20 + 2d), centred, clear of the axis, and the volume is as above.
TEST(SolidOffset, ASectionTurnedOffSquareToABendNearItsAxisGrowsAndShrinks) {
    const double run = 200;
    const struct {
        double radius, degrees, distance;
    } cases[] = {{21, 2, -0.5}, {21, 2, 0.3}, {21, -2, 0.3}, {40, 30, 5}, {40, -30, -5}, {30, 60, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.degrees) + " " + std::to_string(c.distance));
        const double tilt = c.degrees * kPi / 180;
        const AcGeVector3d normal = AcGeVector3d(0.26905, -0.06247, 0.96110).normal();
        AcDbPolyline path;
        path.setNormal(normal);
        path.addVertexAt(0, AcGePoint2d(-run, 0));
        path.addVertexAt(1, AcGePoint2d(0, 0), std::tan(kPi / 8));
        path.addVertexAt(2, AcGePoint2d(c.radius, c.radius));
        path.addVertexAt(3, AcGePoint2d(c.radius, c.radius + run));
        AcGePoint3d start;
        AcGeVector3d tangent;
        ASSERT_EQ(path.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(path.getFirstDeriv(0.0, tangent), Acad::eOk);
        const AcGeVector3d across = normal.crossProduct(tangent).normal();
        const AcGeVector3d x = across * std::cos(tilt) + normal * std::sin(tilt);
        const AcGeVector3d y = normal * std::cos(tilt) - across * std::sin(tilt);
        const auto region = trials::makeRegion(trials::rectangle(40, 20).centred(), {start, x, y});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
        ASSERT_EQ(solid.offsetBody(c.distance), Acad::eOk);
        const double area = (40 + 2 * c.distance) * (20 + 2 * c.distance);
        const double expected = area * (2 * run + 2 * c.distance) + area * c.radius * kPi / 2;
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
    }
}

// Points of 20 and 36 degrees, whose mitres reach 5.8 and 3.2 distances past them, and a notch of 20 degrees: each
// moved face is kept and none is refused, near the origin or far from it, a thousandth or a thousand times the size.
TEST(SolidOffset, OutlinesWithSharpCornersGrowAndShrinkByTheirMitres) {
    const double tan10 = std::tan(kPi / 18);
    std::vector<trials::Point2> star;  // points of 36 degrees, notches of 108 degrees open outward
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 4 : 10, a = kPi / 2 + i * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const struct {
        const char* name;
        std::vector<trials::Point2> corners;
    } shapes[] = {
        {"star", star},
        {"wedge of 20 degrees", {{0, 0}, {10, -10 * tan10}, {10, 10 * tan10}}},
        {"block with a notch of 20 degrees",
         {{0, 0}, {10, 0}, {10, 10}, {5 + 8 * tan10, 10}, {5, 2}, {5 - 8 * tan10, 10}, {0, 10}}},
    };
    for (const auto& shape : shapes) {
        for (const double scale : {1e-3, 1.0, 1e3}) {
            for (const double distance : {0.2, -0.2}) {
                for (const AcGePoint3d& at : {AcGePoint3d(1, 2, 3), AcGePoint3d(4e5, -3e5, 2e5)}) {
                    SCOPED_TRACE(testing::Message()
                                 << shape.name << ", scale " << scale << ", by " << distance << " at " << at.x);
                    trials::Outline outline;
                    outline.name = shape.name;
                    for (const trials::Point2& corner : shape.corners)
                        outline.outer.corners.push_back({corner.u * scale, corner.v * scale});
                    const auto region = trials::makeRegion(outline, {at, kTilted.x, kTilted.y});
                    ASSERT_NE(region, nullptr);
                    AcDb3dSolid solid;
                    ASSERT_EQ(solid.extrude(region.get(), 7 * scale), Acad::eOk);
                    ASSERT_EQ(solid.offsetBody(distance * scale), Acad::eOk);
                    const double volume = mitredArea(shape.corners, distance) * (7 + 2 * distance) * std::pow(scale, 3);
                    // Far out, a corner of a small outline is placed only to the last digit of where it lies.
                    const double placed = std::numeric_limits<double>::epsilon() * at.asVector().length() / scale;
                    EXPECT_NEAR(trials::kernelVolume(solid.body()), volume, (1e-8 + placed) * volume);
                }
            }
        }
    }
}

// A U whose left arm holds a spike 6.8 long, pointing at the right arm across a gap of 1.2. Grown by d, the spike's
// mitre reaches d / sin(a / 2) past its point for a spike of a degrees, into the right arm's face moved to 9 - d: the
// tip beyond, `into` long, lies in both and is counted once, a triangle of into^2 tan(a / 2). The middle of the right
// arm's moved face lies inside that tip, further from the spike's point than three distances (0.9 for 20 degrees
// grown by 0.3), and must not be taken for a face that the offset lost. The sharpest spike is 6 degrees.
TEST(SolidOffset, AMitreReachingIntoAnotherMovedFaceIsKept) {
    const struct { double degrees, distance; } cases[] = {{20, 0.3}, {6, 0.12}, {40, 0.4}};
    for (const auto& c : cases) {
        const double half = c.degrees * kPi / 360, slope = std::tan(half);
        const double into = 1 + 6.8 + c.distance / std::sin(half) - (9 - c.distance);
        trials::Outline u;
        u.name = "U with a spike";
        u.outer.corners = {
            {0, 0},  {10, 0}, {10, 10}, {9, 10}, {9, 2}, {1, 2}, {1, 6 - 6.8 * slope}, {7.8, 6}, {1, 6 + 6.8 * slope},
            {1, 10}, {0, 10}};
        for (const AcGePoint3d& at : {AcGePoint3d(1, 2, 3), AcGePoint3d(4e5, -3e5, 2e5)}) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << at.x);
            const auto region = trials::makeRegion(u, {at, kTilted.x, kTilted.y});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrude(region.get(), 7), Acad::eOk);
            ASSERT_EQ(solid.offsetBody(c.distance), Acad::eOk);
            const double volume =
                (mitredArea(u.outer.corners, c.distance) - into * into * slope) * (7 + 2 * c.distance);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), volume, 1e-8 * volume);
        }
    }
}

// A frustum or cone h high from radius R at its foot to r at its top, grown by d with sharp corners: its ends move out
// by d and its side by d along its normal, d / cos of the half-angle = d s / h out from the axis, s being the slant
// height: the radius at height z is R + (r - R) z / h + d s / h. A frustum runs from z = -d to h + d; a cone's moved
// side closes on the axis at z = h + d s / R. Nearly flat, 3 high from radius 60 to 10, the side's half-angle is
// atan(50 / 3) = 86.6 degrees and its top grows by only 0.03 d: the kernel's join answered a valid body whose top
// kept radius 10, the edge round it widened over the gap to the moved side, and the kernel's outline offset of its
// section lost the foot. A slender cone, 100 high on a base of radius 1, grown by 2 closes on an apex 200 beyond its
// own: the stretch of its side past the old apex was once taken to lie off the moved cone. Flatter still, 0.004 high
// from radius 50 to 10, the section's corner at the foot turns back but for 1e-4 radian, and grown by 0.1 the foot
// reaches out to radius 1,000: its mitre, taken with the edges' normals as of unit length, came out 4.6e-8 of the
// volume light.
TEST(SolidOffset, FrustumsAndConesGrowToTheirMovedCones) {
    const struct {
        double height, bottom, top, distance;
    } cases[] = {
        {3, 60, 10, 2},    {3, 60, 10, 5},       {3, 60, 10, 30},      {3, 60, 10, 0.2},       {3, 60, 10, -0.2},
        {3, 60, 10, -1},   {0.5, 50, 10, 0.2},   {0.5, 50, 10, -0.2},  {100, 1, 0, 2},         {100, 1, 0, 5},
        {100, 1, 0, -0.5}, {0.004, 50, 10, 0.1}, {0.006, 50, 10, 0.1}, {0.0035, 45, 10, 0.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " high from " << c.bottom << " to " << c.top << " by "
                                        << c.distance);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.createFrustum(c.height, c.bottom, c.bottom, c.top), Acad::eOk);
        const double d = c.distance, slant = std::hypot(c.height, c.bottom - c.top);
        const auto radius = [&](double z) {
            return c.bottom + (c.top - c.bottom) * z / c.height + d * slant / c.height;
        };
        const double a = radius(-d);
        double expected = 0;
        if (c.top > 0) {
            const double b = radius(c.height + d);
            expected = kPi / 3 * (c.height + 2 * d) * (a * a + a * b + b * b);
        } else {
            expected = kPi / 3 * a * a * (c.height + d + d * slant / c.bottom);
        }
        ASSERT_EQ(solid.offsetBody(d), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-8 * expected);
    }
}

// A round bar of radius R, h high, with a blind conical pocket in its top, of radius rt there, its apex on the axis
// at height z. Drawn in by d < 0 the pocket's cone moves into the steel along its normal: its apex drops by |d| / sin
// b, tan b = rt / (h - z), and its radius at height t is (t - z + |d| / sin b) tan b. These pockets then reach through
// the foot, raised to -d, so the bar becomes a ring: pi (R + d)^2 (h + 2 d) less the frustum of the pocket between
// -d and h + d. The modeler answered a bar whose cone ran on as a needle through a foot left whole, 5e-6 to 3e-2
// light; the offset is either the ring or refused.
TEST(SolidOffset, APocketDrawnInThroughTheFootBecomesARingOrIsRefused) {
    const struct {
        double radius, height, top, apex, distance;
        bool made;
    } cases[] = {
        {10, 20, 2, 4, -1, false},
        {15, 14.5, 2, 6.4, -2.5, true},
        {2, 50, 0.5, 5, -0.44, false},
        // Its needle ends 0.48 below the raised foot, within the bar's old bounds.
        {4.2175030553720179, 12.027494304220891, 1.1631376221118854, 3.7573819829999682, -0.51809135516061811, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pocket in a bar " << c.radius << " by " << c.height << ", by "
                                        << c.distance);
        trials::Outline section;
        section.outer.corners = {{0, 0}, {c.radius, 0}, {c.radius, c.height}, {c.top, c.height}, {0, c.apex}};
        const auto region = trials::makeRegion(section, {{0, 0, 0}, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid bar;
        ASSERT_EQ(bar.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi), Acad::eOk);
        const double before = trials::kernelVolume(bar.body());
        const double d = c.distance, slope = c.top / (c.height - c.apex), sine = slope / std::hypot(1, slope);
        const auto pocket = [&](double t) { return (t - c.apex - d / sine) * slope; };
        const double foot = pocket(-d), top = pocket(c.height + d), high = c.height + 2 * d;
        ASSERT_GT(foot, 0);
        const double expected =
            kPi * (c.radius + d) * (c.radius + d) * high - kPi / 3 * high * (foot * foot + foot * top + top * top);
        const Acad::ErrorStatus made = bar.offsetBody(d);
        EXPECT_EQ(made == Acad::eOk, c.made);
        if (made == Acad::eOk) {
            EXPECT_TRUE(trials::kernelValid(bar.body()));
            EXPECT_NEAR(trials::kernelVolume(bar.body()), expected, 1e-8 * expected);
        } else {
            EXPECT_NEAR(trials::kernelVolume(bar.body()), before, 1e-9 * before);
        }
    }
}

TEST(SolidOffset, AnOffsetThatWouldUseUpTheBodyIsRefusedAndKeepsIt) {
    // 2 thick: drawn in by 1.2 from both sides nothing is left.
    const auto region = trials::makeRegion(trials::rectangle(2, 3), kTilted);
    ASSERT_NE(region, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(region.get(), 4), Acad::eOk);
    EXPECT_NE(solid.offsetBody(-1.2), Acad::eOk);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), 24, 1e-9);
    // A frustum 3 high from radius 60 to 10, drawn in by 1.6 from both ends: pi h (R^2 + R r + r^2) / 3 stays.
    AcDb3dSolid frustum;
    ASSERT_EQ(frustum.createFrustum(3, 60, 60, 10), Acad::eOk);
    EXPECT_NE(frustum.offsetBody(-1.6), Acad::eOk);
    EXPECT_NEAR(trials::kernelVolume(frustum.body()), kPi * 4300, 1e-9 * kPi * 4300);
}

// A spike 6 high, of 5 to 40 degrees, standing on a plate beside a step 0.3 high, 0.74 from its foot, and a notch
// of the same angles cut beside such a step: grown and shrunk by distances whose mitres reach past the step but cross
// no other face, each comes out its hand-mitred outline times its grown length, its faces near the sharp edge kept.
TEST(SolidOffset, SharpSpikesAndNotchesBesideAShortStepKeepEveryFace) {
    for (const double degrees : {5.0, 10.0, 20.0, 40.0}) {
        const double half = std::tan(degrees * kPi / 360) * 6;  // half the width of a spike or notch 6 deep
        const double step = 5.5 + half + 0.74;
        const std::vector<trials::Point2> spike = {{0, 0},      {14, 0},           {14, 4},
                                                   {step, 4},   {step, 4.3},       {5.5 + half, 4.3},
                                                   {5.5, 10.3}, {5.5 - half, 4.3}, {0, 4.3}};
        const std::vector<trials::Point2> notch = {
            {0, 0},   {14, 0}, {14, 10}, {step, 10}, {step, 10.3}, {5.5 + half, 10.3}, {5.5, 4.3}, {5.5 - half, 10.3},
            {0, 10.3}};
        for (const auto& corners : {spike, notch}) {
            for (const double distance : {0.05, -0.05}) {
                for (const AcGePoint3d& at : {AcGePoint3d(1, 2, 3), AcGePoint3d(4e5, -3e5, 2e5)}) {
                    SCOPED_TRACE(testing::Message() << degrees << " degrees, " << corners.size() << " corners, by "
                                                    << distance << " at " << at.x);
                    trials::Outline outline;
                    outline.name = "spike or notch";
                    outline.outer.corners = corners;
                    const auto region = trials::makeRegion(outline, {at, kTilted.x, kTilted.y});
                    ASSERT_NE(region, nullptr);
                    AcDb3dSolid solid;
                    ASSERT_EQ(solid.extrude(region.get(), 7), Acad::eOk);
                    ASSERT_EQ(solid.offsetBody(distance), Acad::eOk);
                    const double volume = mitredArea(corners, distance) * (7 + 2 * distance);
                    EXPECT_NEAR(trials::kernelVolume(solid.body()), volume, 1e-8 * volume);
                }
            }
        }
    }
}

/// A loft along the arc of radius 3000 about z from `from` to `to`, of rectangles on its radial planes 600 wide about
/// its circle, from -100 to 210 in z, to 210 + `rise` at `to`: without a rise its top is a flat face in the plane
/// z = 210.
std::unique_ptr<AcDb3dSolid> loftedCut(double from, double to, double rise = 0) {
    const double radius = 3000;
    const auto rectangle = [&](double angle, double top) {
        const AcGeVector3d out(std::cos(angle), std::sin(angle), 0);
        AcGePoint3dArray corners;
        for (const auto& [across, z] : {std::pair{-300.0, -100.0}, {300.0, -100.0}, {300.0, top}, {-300.0, top}})
            corners.append(AcGePoint3d(0, 0, z) + out * (radius + across));
        return corners;
    };
    AcDbArc arc(AcGePoint3d::kOrigin, radius, from, to);
    AcDb3dPolyline first(AcDb::k3dSimplePoly, rectangle(from, 210), true),
        last(AcDb::k3dSimplePoly, rectangle(to, 210 + rise), true);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&first);
    sections.append(&last);
    AcDbLoftOptions options;
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createLoftedSolid(sections, guides, &arc, options), Acad::eOk);
    return solid;
}

// A block 80 x 150 standing from z = 100 to 400 on the circle of radius 3000 about z, 0.1 rad round it, cut back to
// 210 by two lofts along that circle that meet under it, from 0 to 0.1 and from 0.1 to 0.2: its foot is the lofts'
// two flat faces side by side in one plane. Grown by 10 it is a block 100 x 170 from 200 to 410, drawn in by 10 one
// 60 x 130 from 220 to 390. Both were refused: the kernel's join answered nothing.
TEST(SolidOffset, ABlockCutBackByTwoLoftsSideBySideGrowsAndShrinks) {
    const AcGePoint3d middle(3000 * std::cos(0.1), 3000 * std::sin(0.1), 250);
    const struct { double distance, volume; } cases[] = {{10, 100.0 * 170 * 210}, {-10, 60.0 * 130 * 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        AcDb3dSolid block;
        ASSERT_EQ(block.createBox(80, 150, 300), Acad::eOk);
        ASSERT_EQ(block.transformBy(AcGeMatrix3d::translation(middle.asVector())), Acad::eOk);
        for (const auto& [from, to] : {std::pair{0.0, 0.1}, {0.1, 0.2}}) {
            const auto cut = loftedCut(from, to);
            ASSERT_EQ(block.booleanOper(AcDb::kBoolSubtract, cut.get()), Acad::eOk);
        }
        // Four sides, the top and the two faces of the foot.
        ASSERT_EQ(trials::kernelFaces(block.body()), 7);
        ASSERT_NEAR(trials::kernelVolume(block.body()), 80.0 * 150 * 190, 1e-9 * 80 * 150 * 190);
        ASSERT_EQ(block.offsetBody(c.distance), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(block.body()));
        EXPECT_EQ(trials::kernelSolids(block.body()), 1);
        EXPECT_NEAR(trials::kernelVolume(block.body()), c.volume, 1e-8 * c.volume);
    }
}

// The same block, but the second loft's top rises by 1e-6 at its far end: the two faces of the foot no longer lie in
// one plane, and neither cleaning nor an offset may take them for one. Where the offset is made, the foot stays two
// faces; where it is refused, the block is kept.
TEST(SolidOffset, AFootWhoseFacesPartByAHairIsNotGrownAsOneFace) {
    const AcGePoint3d middle(3000 * std::cos(0.1), 3000 * std::sin(0.1), 250);
    AcDb3dSolid block;
    ASSERT_EQ(block.createBox(80, 150, 300), Acad::eOk);
    ASSERT_EQ(block.transformBy(AcGeMatrix3d::translation(middle.asVector())), Acad::eOk);
    for (const auto& [from, to, rise] : {std::tuple{0.0, 0.1, 0.0}, {0.1, 0.2, 1e-6}}) {
        const auto cut = loftedCut(from, to, rise);
        ASSERT_EQ(block.booleanOper(AcDb::kBoolSubtract, cut.get()), Acad::eOk);
    }
    ASSERT_EQ(trials::kernelFaces(block.body()), 7);
    const double volume = 80.0 * 150 * 190;
    AcDb3dSolid cleaned(block);
    ASSERT_EQ(cleaned.cleanBody(), Acad::eOk);
    EXPECT_EQ(trials::kernelFaces(cleaned.body()), 7);
    for (const double distance : {10.0, -10.0}) {
        SCOPED_TRACE(distance);
        AcDb3dSolid grown(block);
        const bool made = grown.offsetBody(distance) == Acad::eOk;
        EXPECT_EQ(trials::kernelFaces(grown.body()), 7);
        if (!made) {
            EXPECT_NEAR(trials::kernelVolume(grown.body()), volume, 1e-8 * volume);
        }
    }
}

}  // namespace

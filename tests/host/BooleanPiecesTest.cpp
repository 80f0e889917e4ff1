#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"

// Booleans where the kernel finds the crossing of two bodies and sorts some of the pieces to the wrong side.

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDbRegion> regionOf(const std::vector<AcDbEntity*>& curves) {
    AcDbVoidPtrArray pieces, made;
    for (AcDbEntity* curve : curves) pieces.append(curve);
    if (AcDbRegion::createFromCurves(pieces, made) != Acad::eOk) return nullptr;
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    if (regions.size() != 1) return nullptr;
    return std::move(regions.front());
}

/// A pipe 403.48 across with a wall 19.43 thick, from `kFrom` to `kTo`: it runs a hair off square to the
/// prisms below, its end at kFrom.
const AcGePoint3d kFrom(-1556.4792705512327, -432.23935398007814, -891.20363947399494);
const AcGePoint3d kTo(-3070.2134199351358, 3286.4713320446913, -890.45077123229828);
constexpr double kOuter = 403.48008620893376 / 2, kInner = kOuter - 19.431665394249482;

bool makePipe(AcDb3dSolid& pipe) {
    const AcGeVector3d along = kTo - kFrom;
    AcDbCircle outside(kFrom, along.normal(), kOuter), inside(kFrom, along.normal(), kInner);
    auto ring = regionOf({&outside});
    auto bore = regionOf({&inside});
    if (!ring || !bore || ring->booleanOper(AcDb::kBoolSubtract, bore.get()) != Acad::eOk) return false;
    AcDbSweepOptions options;
    return pipe.createExtrudedSolid(ring.get(), along, options) == Acad::eOk;
}

/// Corners of a girder's cross-section grown by a gap of 4.4849, and the girder's run. In a frame square to the
/// run, x across the flange's toe face: the pipe's end is at x = 0, its axis through y = 0, and the pipe runs back
/// along -x, 0.024 degrees off. The girder lies on the side x > -4.4849 of its toe face, so the pipe's end stands
/// 4.4849 inside it, and on the side y > 100.7763 of its flange's inner face.
const AcGePoint3d kWebCorner(411.66293305742869, 197.35491585366441, 43.20806727114573);      // x 159.67, y -314.41
const AcGePoint3d kFlangeCorner(205.72318318646273, 113.43502878363742, 393.81815154566578);  // x 159.67, y 100.78
const AcGePoint3d kToeCorner(143.77623613341675, 265.45309299681844, 393.81815154566578);     // x -4.48, y 100.78
const AcGePoint3d kToeEnd(-476.16807193465928, 12.827476255143111, 1449.2662922443149);       // x -4.48, y 1350.62
const AcGeVector3d kRun(-2804.3456371443499, -1142.7632077922403, -1920.72854893607);

bool makePrism(AcDb3dSolid& prism, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    AcDbLine ab(a, b), bc(b, c), ca(c, a);
    auto triangle = regionOf({&ab, &bc, &ca});
    AcDbSweepOptions options;
    return triangle && prism.createExtrudedSolid(triangle.get(), kRun, options) == Acad::eOk;
}

double prismVolume(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    return std::abs((b - a).crossProduct(c - a).dotProduct(kRun)) / 2;
}

}  // namespace

// The pipe's wall beyond the flange's inner face, y > c, between the toe face and the pipe's end: the chord widths
// w(y) = 2 sqrt(R^2 - y^2) - 2 sqrt(r^2 - y^2) (the bore's term only below r) over a depth of 4.4849 less the end's
// lean of 4.3e-5 y along y (its lean along z cancels across each chord), integrated in closed form: 7,598.55 x 4.4849
// - 4.3e-5 x 2/3 ((R^2 - c^2)^1.5 - (r^2 - c^2)^1.5) = 34,026.04. The kernel split both bodies there and kept every
// piece of the pipe: the cut took nothing, the intersection was empty and the union held both bodies whole.
TEST(BooleanPieces, APipeEndingJustInsideAFlangeIsCutUnitedAndIntersectedThere) {
    const double R = kOuter, r = kInner, c = 100.776331, depth = 4.484887, lean = 4.3063202e-5;
    const auto segment = [c](double radius) {
        return radius * radius * std::acos(c / radius) - c * std::sqrt(radius * radius - c * c);
    };
    const auto moment = [c](double radius) { return 2.0 / 3 * std::pow(radius * radius - c * c, 1.5); };
    const double shared = (segment(R) - segment(r)) * depth - lean * (moment(R) - moment(r));
    const double pipeVolume = kPi * (R * R - r * r) * kTo.distanceTo(kFrom);
    const double prism = prismVolume(kFlangeCorner, kToeCorner, kToeEnd);
    const struct {
        AcDb::BoolOperType operation;
        double volume;
    } cases[] = {{AcDb::kBoolSubtract, pipeVolume - shared},
                 {AcDb::kBoolIntersect, shared},
                 {AcDb::kBoolUnite, pipeVolume + prism - shared}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.operation));
        AcDb3dSolid pipe, flange;
        ASSERT_TRUE(makePipe(pipe));
        ASSERT_TRUE(makePrism(flange, kFlangeCorner, kToeCorner, kToeEnd));
        ASSERT_NEAR(volumeOf(pipe), pipeVolume, 1e-9 * pipeVolume);
        ASSERT_NEAR(volumeOf(flange), prism, 1e-9 * prism);
        ASSERT_EQ(pipe.booleanOper(test.operation, &flange), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(pipe.body()));
        EXPECT_EQ(trials::kernelSolids(pipe.body()), 1);
        // The closed form leaves out the pipe's lean of 0.024 degrees across the depth: 1e-6 of the shared part.
        EXPECT_NEAR(volumeOf(pipe), test.volume, 0.1);
    }
}

// The same pipe against a wedge under the flange: the web's corner and the flange's two corners, so that the wedge
// reaches below the flange's face from the toe's corner, along a side that climbs 164.155 in x over 415.188 in y.
// Its depth into the pipe, 4.4849 - (c - y) 164.155 / 415.188 - 4.3e-5 y - 4.18e-4 z with the end's lean along both
// axes, runs out near y = 89.44; integrated over the chords of the wall, as a parabola in z on each chord where it
// runs out, it gives 1,144.61. The kernel cut one side of the pipe's wall and missed the other, taking 590.
TEST(BooleanPieces, APipeEndingJustInsideAWedgeLosesBothSidesOfItsWall) {
    AcDb3dSolid pipe, wedge;
    ASSERT_TRUE(makePipe(pipe));
    ASSERT_TRUE(makePrism(wedge, kWebCorner, kFlangeCorner, kToeCorner));
    const double before = volumeOf(pipe);
    ASSERT_EQ(pipe.booleanOper(AcDb::kBoolSubtract, &wedge), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(pipe.body()));
    EXPECT_EQ(trials::kernelSolids(pipe.body()), 1);
    EXPECT_NEAR(before - volumeOf(pipe), 1144.61, 0.05);
}

namespace {

/// A point of a section square to an arc: `out` from the arc, `up` along the arc's axis.
struct SectionPoint {
    double out, up;
};

/// The integrals over a disc of radius r about the section's middle, z up, y across, of a length L(z) that runs
/// straight between the given heights: of L, and of L y^2. On a stretch where L = a + b z, they take
/// F(z) = (z sqrt(r^2 - z^2) + r^2 asin(z / r)) / 2 and G(z) = (r^3 - (r^2 - z^2)^1.5) / 3, the integrals of the
/// chord's half sqrt(r^2 - z^2) and of z times it, and H(z) = z (5 r^2 - 2 z^2) sqrt(r^2 - z^2) / 8 + 3 r^4
/// asin(z / r) / 8 and K(z) = (r^5 - (r^2 - z^2)^2.5) / 5, those of (r^2 - z^2)^1.5.
struct OverDisc {
    double plain = 0, bent = 0;
};

OverDisc overDisc(std::vector<SectionPoint> lengths, double r) {
    const auto clamp = [r](double z) { return std::clamp(z, -r, r); };
    const auto F = [r](double z) { return (z * std::sqrt(r * r - z * z) + r * r * std::asin(z / r)) / 2; };
    const auto G = [r](double z) { return (r * r * r - std::pow(r * r - z * z, 1.5)) / 3; };
    const auto H = [r](double z) {
        return z * (5 * r * r - 2 * z * z) * std::sqrt(r * r - z * z) / 8 + 3 * std::pow(r, 4) * std::asin(z / r) / 8;
    };
    const auto K = [r](double z) { return (std::pow(r, 5) - std::pow(r * r - z * z, 2.5)) / 5; };
    OverDisc sum;
    for (size_t i = 0; i + 1 < lengths.size(); ++i) {
        const SectionPoint& low = lengths[i];
        const SectionPoint& high = lengths[i + 1];
        const double slope = (high.out - low.out) / (high.up - low.up), at = low.out - slope * low.up;
        const double from = clamp(low.up), to = clamp(high.up);
        sum.plain += 2 * (at * (F(to) - F(from)) + slope * (G(to) - G(from)));
        sum.bent += 2.0 / 3 * (at * (H(to) - H(from)) + slope * (K(to) - K(from)));
    }
    return sum;
}

/// The section's outline swept round the arc about `centre` from the angle `from` to `to`, the section standing at
/// the arc's start.
bool sweepRound(AcDb3dSolid& ring, const std::vector<SectionPoint>& outline, const AcGePoint3d& centre, double radius,
                double from, double to) {
    const AcGeVector3d out(std::cos(from), std::sin(from), 0), up = AcGeVector3d::kZAxis;
    const AcGePoint3d middle = centre + out * radius;
    std::vector<std::unique_ptr<AcDbLine>> sides;
    std::vector<AcDbEntity*> curves;
    for (size_t i = 0; i < outline.size(); ++i) {
        const SectionPoint& p = outline[i];
        const SectionPoint& q = outline[(i + 1) % outline.size()];
        sides.push_back(std::make_unique<AcDbLine>(middle + out * p.out + up * p.up, middle + out * q.out + up * q.up));
        curves.push_back(sides.back().get());
    }
    auto section = regionOf(curves);
    const AcDbArc path(centre, up, radius, from, to);
    return section && ring.extrudeAlongPath(section.get(), &path) == Acad::eOk;
}

/// A square of half side 45 turned 30 degrees: 90 / cos 30 wide up to 45 sqrt 2 cos 75 off its middle, narrowing
/// straight to its corners 45 sqrt 2 sin 75 up and down.
struct TurnedSquare {
    std::vector<SectionPoint> outline, widths;
    TurnedSquare() {
        const double corner = 45 * std::sqrt(2.0), turn = kPi / 6;
        for (int k = 0; k < 4; ++k) {
            const double angle = turn + kPi / 4 + k * kPi / 2;
            outline.push_back({corner * std::cos(angle), corner * std::sin(angle)});
        }
        const double band = corner * std::cos(turn + kPi / 4), top = corner * std::sin(turn + kPi / 4);
        const double width = 90 / std::cos(turn);
        widths = {{0, -top}, {width, -band}, {width, band}, {0, top}};
    }
};

/// Half a 30-gon about a bar 90 across, its sides touching the bar, as a cope takes it: corners 45 / cos 6 out at
/// every 12 degrees from the top round the far side to the bottom, closed back across the bar 180 behind it.
/// Where it reaches out past the bar's middle is its corners' reach out.
struct HalfPolygon {
    std::vector<SectionPoint> outline, reaches;
    HalfPolygon() {
        const double corner = 45 / std::cos(kPi / 30);
        outline.push_back({-180, corner + 120});
        outline.push_back({0, corner + 120});
        for (int k = 0; k <= 15; ++k) {
            const double angle = k * kPi / 15;
            outline.push_back({corner * std::sin(angle), corner * std::cos(angle)});
            reaches.insert(reaches.begin(), outline.back());
        }
        outline.push_back({0, -corner - 120});
        outline.push_back({-180, -corner - 120});
    }
};

}  // namespace

// A round bar 60 across along a radius of an arc, through a ring swept round the arc: the bar's chord through the
// ring at a height z and a distance y off its axis is sqrt(rho^2 - y^2) - sqrt(rho'^2 - y^2) across the ring's
// section from rho' to rho out from the arc's axis, w(z) (1 + y^2 / 2 R^2) for the section's width w(z) to within
// parts in a million of the second term; for a bar from the arc out, whose end is flat, it is the section's reach out
// less y^2 / 2 R. The bar's crossing of a square turned 30 degrees on an arc of radius 2620 came out as 423,683 for
// 281,636 500 m above the origin, and empty 1 km beside it, with the cuts as wrong: far from the origin the kernel
// lost digits in crossing the ring's cones with the bar. On an arc of radius 1 km, the cut of a bar by half a polygon
// was refused: the kernel lost the crossing in the equations of cones of radius a million, and sorted a piece of a cone
// inside the bar out of the cut, with a fuzzy value or without.
TEST(BooleanPieces, ABarThroughARingSweptRoundAnArcIsCutAsNearTheOriginWhereverTheArcLies) {
    const double r = 30, length = 200;
    const TurnedSquare square;
    const HalfPolygon half;
    const OverDisc acrossSquare = overDisc(square.widths, r), outToPolygon = overDisc(half.reaches, r);
    const struct {
        const char* where;
        AcGePoint3d centre;
        double radius, from, to;
        bool coped;
    } cases[] = {{"near the origin", AcGePoint3d::kOrigin, 2620, 0.4, 1.9, false},
                 {"500 m above it", AcGePoint3d(0, 0, 5.0e5), 2620, 0.4, 1.9, false},
                 {"1 km beside it", AcGePoint3d(1.0e6, 0, 0), 2620, 0.4, 1.9, false},
                 {"on an arc of radius 1 km", AcGePoint3d::kOrigin, 1.0e6, 0, 0.01, false},
                 {"coped on an arc of radius 1 km", AcGePoint3d::kOrigin, 1.0e6, 0, 0.01, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const double crossing = c.coped ? outToPolygon.plain - kPi * std::pow(r, 4) / (8 * c.radius)
                                        : acrossSquare.plain + acrossSquare.bent / (2 * c.radius * c.radius);
        const double at = c.coped ? 0.007 : (c.from + c.to) / 2;
        const AcGeVector3d out(std::cos(at), std::sin(at), 0);
        const AcGePoint3d start = c.centre + out * (c.coped ? c.radius : c.radius - 100);
        AcDbCircle disc(start, out, r);
        auto face = regionOf({&disc});
        ASSERT_NE(face, nullptr);
        const double barVolume = kPi * r * r * length;
        const struct {
            AcDb::BoolOperType operation;
            double volume;
            int solids;
        } operations[] = {{AcDb::kBoolIntersect, crossing, 1},
                          {AcDb::kBoolSubtract, barVolume - crossing, c.coped ? 1 : 2}};
        for (const auto& operation : operations) {
            SCOPED_TRACE(static_cast<int>(operation.operation));
            AcDb3dSolid bar, ring;
            AcDbSweepOptions options;
            ASSERT_EQ(bar.createExtrudedSolid(face.get(), out * length, options), Acad::eOk);
            ASSERT_NEAR(volumeOf(bar), barVolume, 1e-9 * barVolume);
            ASSERT_TRUE(sweepRound(ring, c.coped ? half.outline : square.outline, c.centre, c.radius, c.from, c.to));
            ASSERT_EQ(bar.booleanOper(operation.operation, &ring), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(bar.body()));
            EXPECT_EQ(trials::kernelSolids(bar.body()), operation.solids);
            EXPECT_NEAR(volumeOf(bar), operation.volume, 0.02);
        }
    }
}

namespace {

// A round bar 60 across through a round bar 90 across on an arc of the given radius, along a radius of the arc: their
// crossing is 4 r^2 cos^2 t sqrt(h^2 - r^2 sin^2 t) integrated over t from -pi/2 to pi/2, z = r sin t up the bar's
// disc, 239,409.370 by Simpson's rule (the arc's bend adds parts in ten billion). On an arc of radius 1 km the kernel
// split no face of either and answered the cut with the bar whole and the intersection empty, with success. It cannot
// cross them there, but it must not answer so.
void expectABarThroughARoundBarOnAnArcRightOrRefused(double radius) {
    const double r = 30, h = 45, length = 200, at = 0.005;
    const int steps = 2000;
    const auto chord = [&](double t) {
        return 4 * r * r * std::pow(std::cos(t), 2) * std::sqrt(h * h - std::pow(r * std::sin(t), 2));
    };
    double crossing = chord(-kPi / 2) + chord(kPi / 2);
    for (int i = 1; i < steps; ++i) crossing += (i % 2 == 1 ? 4 : 2) * chord(-kPi / 2 + kPi * i / steps);
    crossing *= kPi / steps / 3;
    const AcGeVector3d out(std::cos(at), std::sin(at), 0);
    AcDbCircle disc(AcGePoint3d::kOrigin + out * (radius - 100), out, r),
        section({radius, 0, 0}, AcGeVector3d::kYAxis, h);
    auto face = regionOf({&disc});
    auto round = regionOf({&section});
    ASSERT_TRUE(face && round);
    const double barVolume = kPi * r * r * length;
    const struct {
        AcDb::BoolOperType operation;
        double volume;
    } cases[] = {{AcDb::kBoolIntersect, crossing}, {AcDb::kBoolSubtract, barVolume - crossing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        AcDb3dSolid bar, ring;
        AcDbSweepOptions options;
        ASSERT_EQ(bar.createExtrudedSolid(face.get(), out * length, options), Acad::eOk);
        const AcDbArc path(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius, 0, 0.01);
        ASSERT_EQ(ring.extrudeAlongPath(round.get(), &path), Acad::eOk);
        if (bar.booleanOper(c.operation, &ring) != Acad::eOk) {
            EXPECT_NEAR(volumeOf(bar), barVolume, 1e-9 * barVolume);
            continue;
        }
        EXPECT_TRUE(trials::kernelValid(bar.body()));
        EXPECT_NEAR(volumeOf(bar), c.volume, 0.02);
    }
}

}  // namespace

TEST(BooleanPieces, ABarThroughARoundBarOnAnArcOfRadius1KmIsNotLeftWhole) {
    expectABarThroughARoundBarOnAnArcRightOrRefused(1.0e6);
}

// On an arc of radius 3 km the kernel again splits no face of either body, and the cut came back with the bar whole
// and the intersection empty, with success: the one point of each face that was asked lay outside the other body,
// the bar's side 75 out from the arc, past the round bar's 45. Each face is now asked at its vertices, along its edges
// and on a grid over its parameters.
TEST(BooleanPieces, ABarThroughARoundBarOnAnArcOfRadius3KmIsNotLeftWhole) {
    expectABarThroughARoundBarOnAnArcRightOrRefused(3.0e6);
}

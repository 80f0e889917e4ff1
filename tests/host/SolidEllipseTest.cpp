#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"

// Bodies on elliptic sections of radii a and b = ratio a, built square to z about the origin and then turned (or
// not) as a whole. Every expected figure is a closed form; all must hold to 1e-8 of themselves.

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMajor = 2;
constexpr double kClose = 1e-8;

struct Placement {
    const char* name;
    AcGeMatrix3d motion;
};

const Placement kPlacements[] = {
    {"in place", AcGeMatrix3d()},
    {"turned", AcGeMatrix3d::translation({3, -2, 1}) * AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 2).normal())},
};

const double kRatios[] = {0.5, 0.9};

/// The ellipse's perimeter, 4a E(e): the trapezoid rule over a whole period of a smooth periodic integrand converges
/// faster than any power of the step, so 4000 steps give it to rounding.
double perimeter(double a, double b) {
    const int steps = 4000;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * kPi * i / steps;
        sum += std::hypot(a * std::sin(t), b * std::cos(t));
    }
    return sum * 2 * kPi / steps;
}

std::unique_ptr<AcDbRegion> regionOf(AcDbEllipse& ellipse) {
    AcDbVoidPtrArray curves, regions;
    curves.append(&ellipse);
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(regions[0]));
}

/// The ellipse about the origin in the xy plane, major axis along x, moved by the placement.
std::unique_ptr<AcDbRegion> ellipseRegion(double ratio, const AcGeMatrix3d& motion) {
    AcDbEllipse ellipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, {kMajor, 0, 0}, ratio);
    auto region = regionOf(ellipse);
    if (region && region->transformBy(motion) != Acad::eOk) return nullptr;
    return region;
}

AcGePlane movedPlane(const AcGePoint3d& at, const AcGeVector3d& normal, const AcGeMatrix3d& motion) {
    return AcGePlane(AcGePoint3d(at).transformBy(motion), AcGeVector3d(normal).transformBy(motion).normal());
}

/// The prism 0 <= z <= height on the ellipse, moved by the placement.
bool ellipticPrism(double ratio, const AcGeMatrix3d& motion, double height, AcDb3dSolid& prism) {
    auto region = ellipseRegion(ratio, motion);
    return region && prism.extrude(region.get(), height) == Acad::eOk;
}

constexpr double kHeight = 5;

}  // namespace

// A plane square to the axis cuts πab from the prism; one tilted θ about either radius cuts πab / cos θ. The kernel
// cuts the side face in a B-spline fitted to the ellipse to 5e-6, which made the area up to 4.4e-6 of itself off.
TEST(SolidEllipse, APlaneAcrossAnEllipticPrismCutsTheEllipsesArea) {
    const struct {
        const char* name;
        AcGeVector3d normal;
        double stretch;
    } planes[] = {
        {"square", AcGeVector3d::kZAxis, 1},
        {"tilted about the major radius", AcGeVector3d(0, std::sin(0.4), std::cos(0.4)), 1 / std::cos(0.4)},
        {"tilted about the minor radius", AcGeVector3d(std::sin(0.3), 0, std::cos(0.3)), 1 / std::cos(0.3)},
    };
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            AcDb3dSolid prism;
            ASSERT_TRUE(ellipticPrism(ratio, placement.motion, kHeight, prism));
            for (const auto& plane : planes) {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", " << plane.name);
                AcDbRegion* cut = nullptr;
                ASSERT_EQ(prism.getSection(movedPlane({0, 0, kHeight / 2}, plane.normal, placement.motion), cut),
                          Acad::eOk);
                std::unique_ptr<AcDbRegion> owned(cut);
                ASSERT_NE(cut, nullptr);
                EXPECT_TRUE(trials::kernelValid(cut->body()));
                double area = 0;
                ASSERT_EQ(cut->getArea(area), Acad::eOk);
                const double expected = kPi * kMajor * kMajor * ratio * plane.stretch;
                EXPECT_NEAR(area, expected, kClose * expected);
            }
        }
    }
}

// A plane square to the axis at height c keeps πab (h - c) above it; any plane through the prism's centre halves it,
// the prism being symmetric through its centre. Each side closes up: measured about a point far off, its volume is
// the same. Where the cut face was bounded by the kernel's B-spline fit to the ellipse (5e-6), which the side face
// did not follow, that volume came out up to 2.7e-6 of itself off. The kernel's adaptive integration about that
// point is good only to about 2e-8 of the volume, even over the whole prism, so the far volume is held to 1e-7.
TEST(SolidEllipse, SlicingAnEllipticPrismKeepsTheClosedFormVolumeOnEachSide) {
    const struct {
        const char* name;
        AcGePoint3d at;
        AcGeVector3d normal;
        double keptShare;
    } planes[] = {
        {"square, at 0.3 of the height", {0, 0, 0.3 * kHeight}, AcGeVector3d::kZAxis, 0.7},
        {"tilted through the centre", {0, 0, kHeight / 2}, AcGeVector3d(0.3, -0.2, 1).normal(), 0.5},
    };
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            for (const auto& plane : planes) {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", " << plane.name);
                AcDb3dSolid kept;
                ASSERT_TRUE(ellipticPrism(ratio, placement.motion, kHeight, kept));
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(kept.getSlice(movedPlane(plane.at, plane.normal, placement.motion), true, other), Acad::eOk);
                std::unique_ptr<AcDb3dSolid> rest(other);
                ASSERT_NE(rest, nullptr);
                const double whole = kPi * kMajor * kMajor * ratio * kHeight;
                const struct {
                    const AcDb3dSolid& side;
                    double volume;
                } sides[] = {{kept, whole * plane.keptShare}, {*rest, whole * (1 - plane.keptShare)}};
                for (const auto& side : sides) {
                    EXPECT_TRUE(trials::kernelValid(side.side.body()));
                    EXPECT_NEAR(volumeOf(side.side), side.volume, kClose * side.volume);
                    EXPECT_NEAR(trials::kernelVolumeAbout(side.side.body(), 600, -480, 640), side.volume,
                                1e-7 * side.volume);
                }
            }
        }
    }
}

// A plane through the prism's centre that leans off its axis by ε halves it whatever ε; measured about a point far
// off, each side closes up. The cut is an ellipse stretched to about a / ε, whose points lose digits as it grows:
// taken as the cut's edges at ε of 1e-7 it left the sides up to 4.8e-7 of themselves apart about that point.
TEST(SolidEllipse, APlaneNearlyAlongTheAxisHalvesTheEllipticPrism) {
    const double leans[] = {1e-4, 1e-6, 1e-7, 1e-8};
    const double turns[] = {0.4, 2.5};
    for (const double ratio : {0.3, 0.6}) {
        for (const double lean : leans) {
            for (const double turn : turns) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", lean " << lean << ", turn " << turn);
                AcDb3dSolid kept;
                ASSERT_TRUE(ellipticPrism(ratio, AcGeMatrix3d(), kHeight, kept));
                const AcGeVector3d normal = AcGeVector3d(std::cos(turn), std::sin(turn), lean).normal();
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(kept.getSlice(AcGePlane(AcGePoint3d(0, 0, kHeight / 2), normal), true, other), Acad::eOk);
                std::unique_ptr<AcDb3dSolid> rest(other);
                ASSERT_NE(rest, nullptr);
                const double half = kPi * kMajor * kMajor * ratio * kHeight / 2;
                for (const AcDb3dSolid* side : {&kept, rest.get()}) {
                    EXPECT_TRUE(trials::kernelValid(side->body()));
                    EXPECT_NEAR(volumeOf(*side), half, kClose * half);
                    EXPECT_NEAR(trials::kernelVolumeAbout(side->body(), 600, -480, 640), half, kClose * half);
                }
            }
        }
    }
}

// Drawn in by d(z) = z tan t, the convex outline keeps A - P d + π d², so V = A h - P tan t h² / 2 + π tan² t h³ / 3,
// with P the ellipse's perimeter; the hole of a ring widens by d and keeps A + P d + π d². The draw stays below the
// least radius of curvature b² / a. The kernel's ruled loft
// between the ellipse and its drawn-in outline fitted the side to 3.6e-5, and the volume came out up to 2.7e-6 of
// itself off (3.1e-5 too large for radii 2 and 1, taper 0.05 rad, height 2).
TEST(SolidEllipse, ATaperedExtrusionOfAnEllipseHasTheVolumeOfItsParallelOutlines) {
    const double height = 2;
    // The drawn-in volume of an ellipse of radii a, b; a hole widens as the outline narrows, by -d.
    const auto drawnIn = [&](double a, double b, double slope) {
        return kPi * a * b * height - perimeter(a, b) * slope * height * height / 2 +
               kPi * slope * slope * height * height * height / 3;
    };
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            for (const double taper : {0.05, 0.1}) {
                for (const bool ring : {false, true}) {
                    SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", taper " << taper
                                                    << (ring ? ", ring" : ""));
                    const double b = kMajor * ratio, slope = std::tan(taper);
                    ASSERT_LT(height * slope, b * b / kMajor);
                    auto region = ellipseRegion(ratio, AcGeMatrix3d());
                    ASSERT_NE(region, nullptr);
                    // A ring about an ellipse of half the radii.
                    AcDbEllipse hole(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, {kMajor / 2, 0, 0}, ratio);
                    if (ring) {
                        auto inner = regionOf(hole);
                        ASSERT_NE(inner, nullptr);
                        ASSERT_EQ(region->booleanOper(AcDb::kBoolSubtract, inner.get()), Acad::eOk);
                    }
                    ASSERT_EQ(region->transformBy(placement.motion), Acad::eOk);
                    AcDb3dSolid solid;
                    ASSERT_EQ(solid.extrude(region.get(), height, taper), Acad::eOk);
                    const double expected = drawnIn(kMajor, b, slope) - (ring ? drawnIn(kMajor / 2, b / 2, -slope) : 0);
                    EXPECT_TRUE(trials::kernelValid(solid.body()));
                    EXPECT_NEAR(volumeOf(solid), expected, kClose * expected);
                    EXPECT_NEAR(trials::kernelVolumeAbout(solid.body(), 600, -480, 640), expected, 1e-7 * expected);
                }
            }
        }
    }
}

// A ring of radii (2, 1) about (1, 0.5) is 0.5 wide across its minor axis; drawn in by 0.4 at the top, the outline
// and the widening hole would run through each other there. The extrusion is refused and the solid keeps its body.
TEST(SolidEllipse, ATaperedRingWhoseHoleWidensIntoItsOutlineIsRefused) {
    auto region = ellipseRegion(0.5, AcGeMatrix3d());
    AcDbEllipse hole(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, {1, 0, 0}, 0.5);
    auto inner = regionOf(hole);
    ASSERT_TRUE(region && inner);
    ASSERT_EQ(region->booleanOper(AcDb::kBoolSubtract, inner.get()), Acad::eOk);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 2, 3), Acad::eOk);
    EXPECT_NE(solid.extrude(region.get(), 2, std::atan(0.2)), Acad::eOk);
    EXPECT_NEAR(volumeOf(solid), 6, 1e-12);
}

// Swept along two legs of length L at a right angle, mitred at the corner, the section's centre on the path: each
// leg cut at the bisector plane holds πab times its length, V = 2 πab L.
TEST(SolidEllipse, AnEllipseSweptRoundARightAngleHoldsItsAreaTimesThePath) {
    const double leg = 10;
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio);
            // The section square to the first leg, which runs along x.
            AcDbEllipse ellipse(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, {0, kMajor, 0}, ratio);
            auto region = regionOf(ellipse);
            ASSERT_NE(region, nullptr);
            AcDbPolyline path;
            path.addVertexAt(0, {0, 0});
            path.addVertexAt(1, {leg, 0});
            path.addVertexAt(2, {leg, leg});
            ASSERT_EQ(region->transformBy(placement.motion), Acad::eOk);
            ASSERT_EQ(path.transformBy(placement.motion), Acad::eOk);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
            const double expected = kPi * kMajor * kMajor * ratio * 2 * leg;
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_NEAR(volumeOf(solid), expected, kClose * expected);
        }
    }
}

namespace {

/// How many of the body's flat faces are bounded by elliptic arcs alone.
int endEllipses(const AcDb3dSolid& solid) {
    AcDbVoidPtrArray pieces;
    if (solid.explode(pieces) != Acad::eOk) return -1;
    int found = 0;
    for (void* piece : pieces) {
        const std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
        AcDbRegion* region = AcDbRegion::cast(entity.get());
        AcDbVoidPtrArray curves;
        if (region == nullptr || region->explode(curves) != Acad::eOk) continue;
        bool elliptic = !curves.isEmpty();
        for (void* curve : curves) {
            const std::unique_ptr<AcDbEntity> edge(static_cast<AcDbEntity*>(curve));
            elliptic = elliptic && AcDbEllipse::cast(edge.get()) != nullptr;
        }
        found += elliptic;
    }
    return found;
}

}  // namespace

// Ellipses square to a path at its ends, lofted along it. Along a quarter arc of radius R every slice stands square
// to the arc with its centre on it, and the radii run linearly from (a, b) to k (a, b): by Pappus on each slice
// V = πab R π/2 (1 + k + k²) / 3. Along two legs of length L at a right angle, equal ellipses mitred at the corner
// hold V = 2 πab L, each leg cut at the bisector plane.
TEST(SolidEllipse, ALoftOfEllipsesAlongAnArcOrRoundACornerHasTheTurnedVolume) {
    const double radius = 20, leg = 10;
    const struct {
        const char* name;
        bool corner;
        double scale;  // of the last section
    } paths[] = {{"arc, equal", false, 1}, {"arc, halved", false, 0.5}, {"corner, equal", true, 1}};
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            for (const auto& path : paths) {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", " << path.name);
                AcDbArc arc(AcGePoint3d::kOrigin, radius, 0, kPi / 2);
                AcDbPolyline legs;
                legs.addVertexAt(0, {0, 0});
                legs.addVertexAt(1, {leg, 0});
                legs.addVertexAt(2, {leg, leg});
                AcDbCurve* spine = path.corner ? static_cast<AcDbCurve*>(&legs) : static_cast<AcDbCurve*>(&arc);
                const double last = kMajor * path.scale;
                AcDbEllipse first = path.corner
                                        ? AcDbEllipse(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, {0, 0, kMajor}, ratio)
                                        : AcDbEllipse({radius, 0, 0}, AcGeVector3d::kYAxis, {kMajor, 0, 0}, ratio);
                AcDbEllipse end = path.corner ? AcDbEllipse({leg, leg, 0}, AcGeVector3d::kYAxis, {0, 0, last}, ratio)
                                              : AcDbEllipse({0, radius, 0}, -AcGeVector3d::kXAxis, {0, last, 0}, ratio);
                for (AcDbEntity* entity : {static_cast<AcDbEntity*>(spine), static_cast<AcDbEntity*>(&first),
                                           static_cast<AcDbEntity*>(&end)})
                    ASSERT_EQ(entity->transformBy(placement.motion), Acad::eOk);
                AcArray<AcDbEntity*> sections, guides;
                sections.append(&first);
                sections.append(&end);
                AcDbLoftOptions options;
                AcDb3dSolid solid;
                ASSERT_EQ(solid.createLoftedSolid(sections, guides, spine, options), Acad::eOk);
                const double area = kPi * kMajor * kMajor * ratio, k = path.scale;
                const double expected = path.corner ? area * 2 * leg : area * radius * kPi / 2 * (1 + k + k * k) / 3;
                EXPECT_TRUE(trials::kernelValid(solid.body()));
                EXPECT_NEAR(volumeOf(solid), expected, kClose * expected);
                EXPECT_NEAR(trials::kernelVolumeAbout(solid.body(), 600, -480, 640), expected, kClose * expected);
                // Its flat ends are bounded by the sections' own ellipses.
                EXPECT_EQ(endEllipses(solid), 2);
            }
        }
    }
}

// Along a quarter arc of radius R, from an ellipse of radii (a, b) to one scaled by k and turned θ in its plane, the
// loft's slice at fraction f is the ellipse (1 - f) e0(t) + f e1(t), of area πab ((1 - f)² + 2 f (1 - f) k cos θ +
// k² f²), standing square to the arc with its centre on it: by Pappus V = πab R π/2 (1 + k cos θ + k²) / 3. An
// ellipse drawn the other way round is the same section: the first one is given either way.
// Given the other way round, the first ellipse was ruled against the last one parameter by parameter, and the loft
// came out folded flat, as a valid body of nearly no volume.
TEST(SolidEllipse, ALoftOfEllipsesAlongAnArcBlendsTheirRadiiAndTurns) {
    const double radius = 20;
    const struct { double scale, turn; } ends[] = {{0.1, 0.3}, {5, 2}};
    const double ratio = 0.5;
    for (const Placement& placement : kPlacements) {
        for (const auto& end : ends) {
            for (const bool otherWay : {false, true}) {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", scale " << end.scale
                                                << ", turn " << end.turn << (otherWay ? ", the other way" : ""));
                AcDbArc arc(AcGePoint3d::kOrigin, radius, 0, kPi / 2);
                AcDbEllipse first({radius, 0, 0}, otherWay ? -AcGeVector3d::kYAxis : AcGeVector3d::kYAxis,
                                  {kMajor, 0, 0}, ratio);
                // At the arc's end the radial direction is y, the other axis of the section z.
                AcDbEllipse last({0, radius, 0}, -AcGeVector3d::kXAxis,
                                 AcGeVector3d(0, std::cos(end.turn), std::sin(end.turn)) * (kMajor * end.scale), ratio);
                for (AcDbEntity* entity : {static_cast<AcDbEntity*>(&arc), static_cast<AcDbEntity*>(&first),
                                           static_cast<AcDbEntity*>(&last)})
                    ASSERT_EQ(entity->transformBy(placement.motion), Acad::eOk);
                AcArray<AcDbEntity*> sections, guides;
                sections.append(&first);
                sections.append(&last);
                AcDbLoftOptions options;
                AcDb3dSolid solid;
                ASSERT_EQ(solid.createLoftedSolid(sections, guides, &arc, options), Acad::eOk);
                const double k = end.scale;
                const double expected =
                    kPi * kMajor * kMajor * ratio * radius * kPi / 2 * (1 + k * std::cos(end.turn) + k * k) / 3;
                EXPECT_TRUE(trials::kernelValid(solid.body()));
                EXPECT_NEAR(volumeOf(solid), expected, kClose * expected);
                EXPECT_NEAR(trials::kernelVolumeAbout(solid.body(), 600, -480, 640), expected, kClose * expected);
            }
        }
    }
}

namespace {

/// b (x √(1 - x²/a²) + a asin(x/a)): the area of the ellipse of radii a, b between its minor axis and x.
double halfWidthIntegral(double a, double b, double x) {
    return b * (x * std::sqrt(1 - x * x / (a * a)) + a * std::asin(x / a));
}

}  // namespace

// A plane x = c + z tan φ holds the y axis' way; it cuts the prism 0 <= z <= h where the ellipse's strip
// max(-a, c) <= x <= min(a, c + h tan φ) lies, and the cut's area is that strip's area over sin φ. Nearly along the
// axis the cut runs through both end caps and is no ellipse; steeper, it runs through one cap and part of the side.
TEST(SolidEllipse, APlaneThroughTheEndCapsCutsTheStripOfTheEllipse) {
    const struct {
        const char* name;
        double c, slope;
    } planes[] = {
        {"nearly along the axis", 0.5, std::tan(0.02)},
        {"through the lower cap and the side", -1, 1},
        {"through both caps, steep", -0.3, 0.1},
    };
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            AcDb3dSolid prism;
            ASSERT_TRUE(ellipticPrism(ratio, placement.motion, kHeight, prism));
            const double b = kMajor * ratio;
            for (const auto& plane : planes) {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", " << plane.name);
                const double phi = std::atan(plane.slope);
                const AcGeVector3d normal(std::cos(phi), 0, -std::sin(phi));
                AcDbRegion* cut = nullptr;
                ASSERT_EQ(prism.getSection(movedPlane({plane.c, 0, 0}, normal, placement.motion), cut), Acad::eOk);
                std::unique_ptr<AcDbRegion> owned(cut);
                ASSERT_NE(cut, nullptr);
                EXPECT_TRUE(trials::kernelValid(cut->body()));
                const double x0 = std::max(-kMajor, plane.c), x1 = std::min(kMajor, plane.c + kHeight * plane.slope);
                const double expected =
                    (halfWidthIntegral(kMajor, b, x1) - halfWidthIntegral(kMajor, b, x0)) / std::sin(phi);
                double area = 0;
                ASSERT_EQ(cut->getArea(area), Acad::eOk);
                EXPECT_NEAR(area, expected, kClose * expected);
            }
        }
    }
}

// A half ellipse (y >= 0) and an elliptic ring (radii a, b about radii a/2, b/2), extruded and cut by a plane tilted
// θ about the major radius: πab/2 / cos θ and 3πab/4 / cos θ.
TEST(SolidEllipse, APlaneAcrossAHalfEllipseOrARingCutsItsAreaOverTheTilt) {
    const double tilt = 0.4;
    const AcGeVector3d normal(0, std::sin(tilt), std::cos(tilt));
    for (const Placement& placement : kPlacements) {
        for (const double ratio : kRatios) {
            const double b = kMajor * ratio, whole = kPi * kMajor * b;
            {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", half ellipse");
                AcDbEllipse arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, {kMajor, 0, 0}, ratio, 0, kPi);
                AcDbLine chord(AcGePoint3d(-kMajor, 0, 0), AcGePoint3d(kMajor, 0, 0));
                AcDbVoidPtrArray curves, regions;
                curves.append(&arc);
                curves.append(&chord);
                ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
                ASSERT_EQ(regions.length(), 1);
                std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(regions[0]));
                ASSERT_EQ(region->transformBy(placement.motion), Acad::eOk);
                AcDb3dSolid prism;
                ASSERT_EQ(prism.extrude(region.get(), kHeight), Acad::eOk);
                AcDbRegion* cut = nullptr;
                ASSERT_EQ(prism.getSection(movedPlane({0, 0, kHeight / 2}, normal, placement.motion), cut), Acad::eOk);
                std::unique_ptr<AcDbRegion> owned(cut);
                ASSERT_NE(cut, nullptr);
                EXPECT_TRUE(trials::kernelValid(cut->body()));
                double area = 0;
                ASSERT_EQ(cut->getArea(area), Acad::eOk);
                const double expected = whole / 2 / std::cos(tilt);
                EXPECT_NEAR(area, expected, kClose * expected);
            }
            {
                SCOPED_TRACE(testing::Message() << placement.name << ", ratio " << ratio << ", ring");
                auto outer = ellipseRegion(ratio, AcGeMatrix3d());
                AcDbEllipse hole(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, {kMajor / 2, 0, 0}, ratio);
                auto inner = regionOf(hole);
                ASSERT_TRUE(outer && inner);
                ASSERT_EQ(outer->booleanOper(AcDb::kBoolSubtract, inner.get()), Acad::eOk);
                ASSERT_EQ(outer->transformBy(placement.motion), Acad::eOk);
                AcDb3dSolid prism;
                ASSERT_EQ(prism.extrude(outer.get(), kHeight), Acad::eOk);
                AcDbRegion* cut = nullptr;
                ASSERT_EQ(prism.getSection(movedPlane({0, 0, kHeight / 2}, normal, placement.motion), cut), Acad::eOk);
                std::unique_ptr<AcDbRegion> owned(cut);
                ASSERT_NE(cut, nullptr);
                EXPECT_TRUE(trials::kernelValid(cut->body()));
                double area = 0;
                ASSERT_EQ(cut->getArea(area), Acad::eOk);
                const double expected = whole * 3 / 4 / std::cos(tilt);
                EXPECT_NEAR(area, expected, kClose * expected);
            }
        }
    }
}

// A prism mirrored and scaled by s as a whole, cut by the plane carried with it: s² πab / cos θ.
TEST(SolidEllipse, AMirroredScaledPrismCutsItsScaledArea) {
    const double scale = 1.5, tilt = 0.3;
    const AcGeMatrix3d motion =
        AcGeMatrix3d::translation({-4, 1, 2}) * AcGeMatrix3d::scaling(scale) *
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, 1, 0).normal()));
    for (const double ratio : kRatios) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        AcDb3dSolid prism;
        ASSERT_TRUE(ellipticPrism(ratio, AcGeMatrix3d(), kHeight, prism));
        ASSERT_EQ(prism.transformBy(motion), Acad::eOk);
        AcDbRegion* cut = nullptr;
        ASSERT_EQ(prism.getSection(
                      movedPlane({0, 0, kHeight / 2}, AcGeVector3d(std::sin(tilt), 0, std::cos(tilt)), motion), cut),
                  Acad::eOk);
        std::unique_ptr<AcDbRegion> owned(cut);
        ASSERT_NE(cut, nullptr);
        EXPECT_TRUE(trials::kernelValid(cut->body()));
        double area = 0;
        ASSERT_EQ(cut->getArea(area), Acad::eOk);
        const double expected = scale * scale * kPi * kMajor * kMajor * ratio / std::cos(tilt);
        EXPECT_NEAR(area, expected, kClose * expected);
    }
}

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbEllipse.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbBody.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "trials/KernelCheck.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDb3dSolid> box(double x, double y, double z, const AcGeVector3d& at = {0, 0, 0}) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createBox(x, y, z), Acad::eOk);
    solid->transformBy(AcGeMatrix3d().setToTranslation(at));
    return solid;
}

void expectRelative(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected));
}

}  // namespace

TEST(Solid, PrimitivesHaveTheirClosedFormVolumes) {
    const struct {
        const char* name;
        Acad::ErrorStatus (*make)(AcDb3dSolid&);
        double volume;
    } cases[] = {
        {"box", [](AcDb3dSolid& s) { return s.createBox(2, 3, 4); }, 24},
        {"sphere", [](AcDb3dSolid& s) { return s.createSphere(2); }, 32 * kPi / 3},
        {"cylinder", [](AcDb3dSolid& s) { return s.createFrustum(5, 1, 1, 1); }, 5 * kPi},
        {"frustum", [](AcDb3dSolid& s) { return s.createFrustum(3, 2, 2, 1); }, 7 * kPi},
        {"cone", [](AcDb3dSolid& s) { return s.createFrustum(3, 2, 2, 0); }, 4 * kPi},
        // Base ellipse 2 x 1, top ellipse 1 x 0.5: h/3 (A + a + sqrt(A a)).
        {"elliptic frustum", [](AcDb3dSolid& s) { return s.createFrustum(2, 2, 1, 1); }, 7 * kPi / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dSolid solid;
        ASSERT_EQ(c.make(solid), Acad::eOk);
        expectRelative(volumeOf(solid), c.volume);
    }
}

TEST(Solid, DegenerateInputGivesAStatusAndKeepsTheBody) {
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(1, 1, 1), Acad::eOk);
    EXPECT_NE(solid.createBox(0, 1, 1), Acad::eOk);
    EXPECT_NE(solid.createSphere(-1), Acad::eOk);
    EXPECT_NE(solid.createSphere(std::nan("")), Acad::eOk);
    EXPECT_NE(solid.createFrustum(1, 0, 1, 1), Acad::eOk);
    EXPECT_NE(solid.offsetBody(INFINITY), Acad::eOk);
    EXPECT_NE(solid.extrude(nullptr, 1), Acad::eOk);
    AcDbRegion empty;
    EXPECT_NE(solid.extrude(&empty, 1), Acad::eOk);
    EXPECT_NE(solid.revolve(&empty, {0, 0, 0}, {0, 0, 1}, kPi), Acad::eOk);
    expectRelative(volumeOf(solid), 1);
}

TEST(Solid, CylinderLessACrossingCylinderThroughItsBaseCentre) {
    // Radius 1, length 20, base centred on the origin; the cutter's axis is the x axis.
    AcDb3dSolid upright, across;
    ASSERT_EQ(upright.createFrustum(20, 1, 1, 1), Acad::eOk);
    upright.transformBy(AcGeMatrix3d().setToTranslation({0, 0, 10}));
    ASSERT_EQ(across.createFrustum(20, 1, 1, 1), Acad::eOk);
    across.transformBy(AcGeMatrix3d().setToRotation(kPi / 2, {0, 1, 0}));
    ASSERT_EQ(upright.booleanOper(AcDb::kBoolSubtract, &across), Acad::eOk);
    // Half of the two-cylinder intersection, 16/3, is removed.
    expectRelative(volumeOf(upright), 20 * kPi - 8.0 / 3);
    EXPECT_TRUE(across.isNull());
}

TEST(Solid, BooleansWithEmptyAndDisjointOperands) {
    AcDb3dSolid empty;
    auto cube = box(1, 1, 1);
    ASSERT_EQ(empty.booleanOper(AcDb::kBoolUnite, cube.get()), Acad::eOk);
    expectRelative(volumeOf(empty), 1);
    EXPECT_TRUE(cube->isNull());

    // Two lumps 0.0001 apart stay two lumps of one solid.
    auto near = box(1, 1, 1, {1.0001, 0, 0});
    ASSERT_EQ(empty.booleanOper(AcDb::kBoolUnite, near.get()), Acad::eOk);
    expectRelative(volumeOf(empty), 2);
    auto gapFinder = box(0.00005, 0.5, 0.5, {0.50005, 0, 0});
    ASSERT_EQ(empty.booleanOper(AcDb::kBoolIntersect, gapFinder.get()), Acad::eOk);
    EXPECT_TRUE(empty.isNull());

    AcDb3dSolid solid;
    EXPECT_EQ(solid.booleanOper(AcDb::kBoolUnite, nullptr), Acad::eNullEntityPointer);
}

TEST(Solid, SliceKeepsTheSideTheNormalPointsTo) {
    auto cube = box(2, 2, 2);
    AcDb3dSolid* below = nullptr;
    ASSERT_EQ(cube->getSlice(AcGePlane({0, 0, 0.5}, {0, 0, 1}), true, below), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(below);
    expectRelative(volumeOf(*cube), 2);
    ASSERT_NE(below, nullptr);
    expectRelative(volumeOf(*below), 6);
    EXPECT_GT(centroidOf(*cube).z, 0.5);

    // A plane that misses, or only touches the body, changes nothing, on either side.
    for (double height : {-5.0, -0.5, 1.5, 5.0}) {
        SCOPED_TRACE(height);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(cube->getSlice(AcGePlane({0, 0, height}, {0, 0, 1}), true, other), Acad::eOk);
        EXPECT_EQ(other, nullptr);
        expectRelative(volumeOf(*cube), 2);
    }
    // The whole cube turned an eighth of a turn about z reaches 1 along (1, 1, 0), the corners of its box square to
    // the world's axes sqrt 2: a plane 1.2 out along it misses the cube, facing either way.
    for (const double facing : {1.0, -1.0}) {
        for (const bool wantOther : {true, false}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << (wantOther ? ", the other side wanted" : ""));
            auto turned = box(2, 2, 2);
            ASSERT_EQ(turned->transformBy(AcGeMatrix3d::rotation(kPi / 4, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
                      Acad::eOk);
            const double out = 1.2 / std::sqrt(2.0);
            AcDb3dSolid* other = nullptr;
            ASSERT_EQ(turned->getSlice(AcGePlane({out, out, 0}, {facing, facing, 0}), wantOther, other), Acad::eOk);
            std::unique_ptr<AcDb3dSolid> ownedOther(other);
            EXPECT_EQ(other, nullptr);
            ASSERT_FALSE(turned->isNull());
            expectRelative(volumeOf(*turned), 8);
        }
    }
}

TEST(Solid, SliceByABoundedSurfaceCutsOneLegOfAU) {
    // Legs 1 x 1 x 4 at x 0..1 and 3..4, joined by a base 1 high: volume 4 + 4 + 2.
    auto u = box(1, 1, 4, {0.5, 0.5, 2});
    auto right = box(1, 1, 4, {3.5, 0.5, 2});
    auto base = box(2, 1, 1, {2, 0.5, 0.5});
    ASSERT_EQ(u->booleanOper(AcDb::kBoolUnite, right.get()), Acad::eOk);
    ASSERT_EQ(u->booleanOper(AcDb::kBoolUnite, base.get()), Acad::eOk);

    // The top face of a block over the left leg only, at z = 3, its normal up.
    auto block = box(2, 2, 1, {0.5, 0.5, 2.5});
    AcDbVoidPtrArray faces;
    ASSERT_EQ(block->explode(faces), Acad::eOk);
    std::unique_ptr<AcDbSurface> cutter;
    for (void* item : faces) {
        std::unique_ptr<AcDbEntity> face(static_cast<AcDbEntity*>(item));
        AcGePlane plane;
        auto* region = AcDbRegion::cast(face.get());
        if (region != nullptr && region->getPlane(plane) == Acad::eOk && plane.normal().z > 0.5) {
            AcDbSurface* made = nullptr;
            ASSERT_EQ(AcDbSurface::createFrom(region, made), Acad::eOk);
            cutter.reset(made);
        }
    }
    ASSERT_NE(cutter, nullptr);
    AcDb3dSolid* rest = nullptr;
    ASSERT_EQ(u->getSlice(cutter.get(), true, rest), Acad::eOk);
    std::unique_ptr<AcDb3dSolid> owned(rest);
    expectRelative(volumeOf(*u), 1);
    ASSERT_NE(rest, nullptr);
    expectRelative(volumeOf(*rest), 9);
}

TEST(Solid, SectionInTheFacePlaneAndAcrossAdjoiningLumpsIsOneFace) {
    auto cube = box(2, 2, 2);
    AcDbRegion* top = nullptr;
    ASSERT_EQ(cube->getSection(AcGePlane({0, 0, 1}, {0, 0, 1}), top), Acad::eOk);
    std::unique_ptr<AcDbRegion> ownedTop(top);
    double area = 0;
    ASSERT_EQ(top->getArea(area), Acad::eOk);
    expectRelative(area, 4);
    EXPECT_EQ(faceCount(*top), 1);

    auto neighbour = box(2, 2, 2, {2, 0, 0});
    ASSERT_EQ(cube->booleanOper(AcDb::kBoolUnite, neighbour.get()), Acad::eOk);
    AcDbRegion* across = nullptr;
    ASSERT_EQ(cube->getSection(AcGePlane({0, 0, 0}, {0, 0, 1}), across), Acad::eOk);
    std::unique_ptr<AcDbRegion> ownedAcross(across);
    ASSERT_EQ(across->getArea(area), Acad::eOk);
    expectRelative(area, 8);
    EXPECT_EQ(faceCount(*across), 1);
    AcGeVector3d normal;
    ASSERT_EQ(across->getNormal(normal), Acad::eOk);
    EXPECT_NEAR(normal.z, 1, 1e-12);

    AcDbRegion* missed = nullptr;
    ASSERT_EQ(cube->getSection(AcGePlane({0, 0, 9}, {0, 0, 1}), missed), Acad::eOk);
    std::unique_ptr<AcDbRegion> ownedMissed(missed);
    EXPECT_TRUE(missed->isNull());
}

TEST(Solid, OffsetMovesEveryFaceAndZeroSucceeds) {
    const struct { double distance, volume; } cases[] = {{0, 24}, {0.5, 3 * 4 * 5}, {-0.5, 1 * 2 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        auto solid = box(2, 3, 4);
        ASSERT_EQ(solid->offsetBody(c.distance), Acad::eOk);
        expectRelative(volumeOf(*solid), c.volume);
    }
    // A 2 x 2 x 2 box with a round shaft of radius 0.5 through it, grown by 0.1: the shaft narrows to 0.4.
    auto holed = box(2, 2, 2);
    AcDb3dSolid shaft;
    ASSERT_EQ(shaft.createFrustum(4, 0.5, 0.5, 0.5), Acad::eOk);
    ASSERT_EQ(holed->booleanOper(AcDb::kBoolSubtract, &shaft), Acad::eOk);
    ASSERT_EQ(holed->offsetBody(0.1), Acad::eOk);
    expectRelative(volumeOf(*holed), 2.2 * 2.2 * 2.2 - kPi * 0.4 * 0.4 * 2.2);
}

TEST(Solid, CleanMergesCoplanarFacesAndKeepsTheBody) {
    auto solid = box(1, 1, 1);
    auto beside = box(1, 1, 1, {1, 0, 0});
    ASSERT_EQ(solid->booleanOper(AcDb::kBoolUnite, beside.get()), Acad::eOk);
    ASSERT_EQ(solid->cleanBody(), Acad::eOk);
    EXPECT_EQ(faceCount(*solid), 6);
    expectRelative(volumeOf(*solid), 2);
    AcDb3dSolid empty;
    EXPECT_EQ(empty.cleanBody(), Acad::eOk);
}

TEST(Solid, MotionsKeepTheVolumePositiveAndNonUniformScalingFails) {
    auto solid = box(1, 2, 3, {5, 0, 0});
    ASSERT_EQ(solid->transformBy(AcGeMatrix3d().setToMirroring(AcGePlane({0, 0, 0}, {1, 0, 0}))), Acad::eOk);
    expectRelative(volumeOf(*solid), 6);
    EXPECT_NEAR(centroidOf(*solid).x, -5, 1e-9);
    ASSERT_EQ(solid->transformBy(AcGeMatrix3d().setToRotation(kPi / 2, {0, 0, 1})), Acad::eOk);
    EXPECT_NEAR(centroidOf(*solid).y, -5, 1e-9);
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2;
    EXPECT_EQ(solid->transformBy(stretch), Acad::eCannotScaleNonUniformly);
    expectRelative(volumeOf(*solid), 6);
}

// A round bar 1.6 across and 10 long, cut through its middle 5e-4 rad off square, so that the cut face is bounded
// by an ellipse whose radii part by 1e-7, then halved: the kernel's scaled copy bounded that face in its plane by
// a circle, so that the half came out 2.1e-8 of itself large, and 1.1e-5 large worked out about a point a thousand
// off. Scaled, each volume is an eighth of the unscaled body's about the point halved, and the half is the bar's
// area times 5, an eighth of it.
TEST(Solid, ScalingKeepsTheEllipseThatBoundsAFlatFace) {
    AcDb3dSolid bar;
    ASSERT_EQ(bar.createFrustum(10, 0.8, 0.8, 0.8), Acad::eOk);
    const double tilt = 5e-4;
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(bar.getSlice(AcGePlane({0, 0, 0}, {std::sin(tilt), 0, std::cos(tilt)}), false, other), Acad::eOk);
    const double near = trials::kernelVolumeAbout(bar.body(), 0, 0, 2.5);
    const double far = trials::kernelVolumeAbout(bar.body(), 1200, -960, 1280);
    ASSERT_EQ(bar.transformBy(AcGeMatrix3d::scaling(0.5, {0, 0, 0})), Acad::eOk);
    const double expected = kPi * 0.8 * 0.8 * 5 / 8;
    EXPECT_NEAR(trials::kernelVolumeAbout(bar.body(), 0, 0, 1.25), expected, 1e-9 * expected);
    EXPECT_NEAR(trials::kernelVolumeAbout(bar.body(), 0, 0, 1.25), near / 8, 1e-10 * expected);
    EXPECT_NEAR(trials::kernelVolumeAbout(bar.body(), 600, -480, 640), far / 8, 1e-10 * expected);
    EXPECT_TRUE(trials::kernelValid(bar.body()));
}

namespace {

std::unique_ptr<AcDbRegion> ellipseRegion(const AcGePoint3d& centre, const AcGeVector3d& normal,
                                          const AcGeVector3d& major, double ratio) {
    AcDbEllipse ellipse(centre, normal, major, ratio);
    AcDbVoidPtrArray curves, regions;
    curves.append(&ellipse);
    EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    return std::unique_ptr<AcDbRegion>(regions.isEmpty() ? nullptr : static_cast<AcDbRegion*>(regions[0]));
}

/// A ruled loft from an ellipse of radii 0.8 and 0.8 ratio to the same ellipse halved, 3 above it: a frustum.
Acad::ErrorStatus loftOfEllipses(double ratio, AcDb3dSolid& solid) {
    AcDbEllipse bottom({0, 0, 0}, {0, 0, 1}, {0.8, 0, 0}, ratio), top({0, 0, 3}, {0, 0, 1}, {0.4, 0, 0}, ratio);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&bottom);
    sections.append(&top);
    AcDbLoftOptions options;
    return solid.createLoftedSolid(sections, guides, nullptr, options);
}

struct Motion {
    const char* name;
    AcGeMatrix3d matrix;
    double scale;
};

const Motion kMotions[] = {{"moved", AcGeMatrix3d::rotation(0.7, {1, 1, 1}, {3, 0, 0}), 1},
                           {"halved", AcGeMatrix3d::scaling(0.5, {1200, -960, 1280}), 0.5},
                           {"a thousandth", AcGeMatrix3d::scaling(1e-3), 1e-3},
                           {"mirrored", AcGeMatrix3d::mirroring(AcGePlane({0.3, 0, 0}, {1, 2, 0.5})), 1},
                           {"halved through a point", AcGeMatrix3d::scaling(-0.5, {1, 1, 1}), 0.5}};

}  // namespace

// Bodies whose flat faces are bounded by an ellipse of radii 0.8 and 0.8 (1 - 5e-8): moved, scaled, mirrored or
// both, each keeps its closed-form volume times the cube of the scale. The extrusion and the turned body came out
// 2.2e-8 and 1.3e-8 of themselves large, their faces bounded by circles of the major radius, and only a scale or a
// mirror put them right.
TEST(Solid, BodiesBoundedByAnEllipseOfNearlyEqualRadiiKeepTheirVolumeScaledAndMirrored) {
    const double ratio = 1 - 5e-8, area = kPi * 0.8 * 0.8 * ratio;
    AcDb3dSolid extruded, revolved;
    const auto tilted =
        ellipseRegion({1, 2, 3}, AcGeVector3d(1, 2, 2).normal(), AcGeVector3d(2, -1, 0).normal() * 0.8, ratio);
    ASSERT_EQ(extruded.extrude(tilted.get(), 5), Acad::eOk);
    // A quarter turn of the ellipse about an axis 4 from its centre: Pappus.
    const auto upright = ellipseRegion({4, 0, 0}, {0, 1, 0}, {0.8, 0, 0}, ratio);
    ASSERT_EQ(revolved.revolve(upright.get(), {0, 0, 0}, {0, 0, 1}, kPi / 2), Acad::eOk);
    const struct {
        const char* name;
        AcDb3dSolid& solid;
        double volume, tolerance;
    } bodies[] = {{"extruded", extruded, area * 5, 1e-8}, {"revolved", revolved, area * 4 * kPi / 2, 1e-9}};
    for (const auto& body : bodies) {
        for (const Motion& motion : kMotions) {
            SCOPED_TRACE(testing::Message() << body.name << " " << motion.name);
            AcDb3dSolid copy(body.solid);
            ASSERT_EQ(copy.transformBy(motion.matrix), Acad::eOk);
            const double expected = body.volume * std::pow(motion.scale, 3);
            EXPECT_NEAR(trials::kernelVolume(copy.body()), expected, body.tolerance * expected);
            EXPECT_TRUE(trials::kernelValid(copy.body()));
        }
    }
}

// The same ruled loft between two such ellipses, h/3 (A + a + sqrt(A a)), as built, moved, scaled and mirrored. Its
// flat ends were bounded by circles of the major radius, and it came out 1.6e-8 of itself large unless scaled or
// mirrored.
TEST(Solid, ALoftBetweenEllipsesOfNearlyEqualRadiiKeepsItsVolume) {
    const double ratio = 1 - 5e-8, area = kPi * 0.8 * 0.8 * ratio;
    AcDb3dSolid lofted;
    ASSERT_EQ(loftOfEllipses(ratio, lofted), Acad::eOk);
    for (const Motion& motion : kMotions) {
        SCOPED_TRACE(motion.name);
        AcDb3dSolid copy(lofted);
        ASSERT_EQ(copy.transformBy(motion.matrix), Acad::eOk);
        const double expected = (area + area / 4 + area / 2) * std::pow(motion.scale, 3);
        EXPECT_NEAR(trials::kernelVolume(copy.body()), expected, 1e-8 * expected);
    }
}

namespace {

/// The areas of the body's flat faces, smallest first.
std::vector<double> flatFaceAreas(const AcDb3dSolid& solid) {
    AcDbVoidPtrArray pieces;
    EXPECT_EQ(solid.explode(pieces), Acad::eOk);
    std::vector<double> areas;
    for (void* piece : pieces) {
        const std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
        double area = 0;
        if (const AcDbRegion* region = AcDbRegion::cast(entity.get()); region && region->getArea(area) == Acad::eOk)
            areas.push_back(area);
    }
    std::sort(areas.begin(), areas.end());
    return areas;
}

}  // namespace

// The flat ends of bodies on an ellipse of radii 0.8 and 0.8 (1 - 5e-8) are bounded by their ellipses, not by circles
// of the major radius, which are 5e-8 of themselves larger: a tapered extrusion's foot, and its top drawn in by d,
// A - P d + pi d^2 (Steiner, P by Ramanujan), a loft's and a frustum's ends, A and A / 4.
TEST(Solid, FlatEndsOnAnEllipseOfNearlyEqualRadiiAreBoundedByIt) {
    const double ratio = 1 - 5e-8, major = 0.8, minor = major * ratio, area = kPi * major * minor;
    const double spread = std::pow((major - minor) / (major + minor), 2);
    const double perimeter = kPi * (major + minor) * (1 + 3 * spread / (10 + std::sqrt(4 - 3 * spread)));
    const double taper = 0.1, drawnIn = 2 * std::tan(taper);
    const auto region = ellipseRegion({0, 0, 0}, {0, 0, 1}, {major, 0, 0}, ratio);
    AcDb3dSolid tapered, lofted, frustum;
    ASSERT_EQ(tapered.extrude(region.get(), 2, taper), Acad::eOk);
    ASSERT_EQ(loftOfEllipses(ratio, lofted), Acad::eOk);
    ASSERT_EQ(frustum.createFrustum(3, major, minor, major / 2), Acad::eOk);
    const struct {
        const char* name;
        const AcDb3dSolid& solid;
        std::vector<double> areas;
    } bodies[] = {{"tapered", tapered, {area - perimeter * drawnIn + kPi * drawnIn * drawnIn, area}},
                  {"lofted", lofted, {area / 4, area}},
                  {"frustum", frustum, {area / 4, area}}};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.name);
        const std::vector<double> areas = flatFaceAreas(body.solid);
        ASSERT_EQ(areas.size(), body.areas.size());
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], body.areas[i], 1e-9 * body.areas[i]);
    }
}

// Frustums on a base ellipse whose radii part by a millionth down to nothing, either radius the larger, as built,
// moved, turned, scaled and mirrored: each has h/3 (A + a + sqrt(A a)), A = pi x y. A base of radii 1 and 1 less
// 1.5e-7 was made round, of radius 1, and came out that much too large; a top a hair narrower or wider than a round
// base made a cylinder.
TEST(Solid, AFrustumOnAnEllipseOfNearlyEqualRadiiKeepsItsVolume) {
    const double ratios[] = {1 - 1e-6, 1 - 1.5e-7, 1 - 5e-8, 1 - 1e-9, 1};
    const struct {
        const char* name;
        double top;  // the top's share of the base's radii
    } shapes[] = {{"cylinder", 1},
                  {"cone", 0},
                  {"frustum", 0.5},
                  {"top 5e-7 narrower", 1 - 5e-7},
                  {"top 1e-9 narrower", 1 - 1e-9},
                  {"top 5e-8 wider", 1 + 5e-8},
                  {"top 1e-9 wider", 1 + 1e-9}};
    const Motion motions[] = {{"as built", AcGeMatrix3d(), 1},
                              {"moved", AcGeMatrix3d::translation({120, -35, 7.5}), 1},
                              {"turned", AcGeMatrix3d::rotation(0.9, AcGeVector3d(1, -2, 3).normal(), {4, 5, 6}), 1},
                              {"scaled", AcGeMatrix3d::scaling(2.5, {-3, 1, 2}), 2.5},
                              {"mirrored", AcGeMatrix3d::mirroring(AcGePlane({1, 0, 0}, {2, 1, -1})), 1}};
    const double height = 3;
    for (const double ratio : ratios) {
        for (const bool wide : {true, false}) {
            const double x = wide ? 1 : ratio, y = wide ? ratio : 1, base = kPi * x * y;
            for (const auto& shape : shapes) {
                AcDb3dSolid made;
                ASSERT_EQ(made.createFrustum(height, x, y, shape.top * x), Acad::eOk);
                const double top = base * shape.top * shape.top;
                const double volume = height / 3 * (base + top + std::sqrt(base * top));
                for (const Motion& motion : motions) {
                    SCOPED_TRACE(testing::Message() << shape.name << " " << x << " x " << y << " " << motion.name);
                    AcDb3dSolid copy(made);
                    ASSERT_EQ(copy.transformBy(motion.matrix), Acad::eOk);
                    const double expected = volume * std::pow(motion.scale, 3);
                    EXPECT_NEAR(trials::kernelVolume(copy.body()), expected, 1e-8 * expected);
                    EXPECT_NEAR(volumeOf(copy), expected, 1e-8 * expected);
                    EXPECT_TRUE(trials::kernelValid(copy.body()));
                }
            }
        }
    }
}

TEST(Solid, BodySurvivesFilingAndADamagedBodyIsRefused) {
    AcDb3dSolid original;
    ASSERT_EQ(original.createSphere(1.5), Acad::eOk);
    AcDbRecordingFiler filer;
    ASSERT_EQ(original.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    AcDb3dSolid copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectRelative(volumeOf(copy), 4.5 * kPi);

    // Every byte item of the body zeroed: the reader refuses it and keeps what it had.
    AcDbRecordingFiler damaged;
    for (AcDbFilerItem item : filer.items()) {
        if (item.kind == AcDbFilerItem::kBytes) {
            auto& bytes = std::get<std::vector<Adesk::UInt8>>(item.value);
            std::fill(bytes.begin(), bytes.end(), Adesk::UInt8{0});
        }
        damaged.append(item);
    }
    AcDb3dSolid target;
    ASSERT_EQ(target.createBox(1, 1, 1), Acad::eOk);
    EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk);
    expectRelative(volumeOf(target), 1);
}

TEST(Solid, LineHitsComeInOrderAndASharedEdgeOnce) {
    auto cube = box(2, 2, 2);
    AcBrBrep brep;
    ASSERT_EQ(brep.set(*cube), AcBr::eOk);
    const struct {
        AcGePoint3d from;
        AcGeVector3d along;
        std::vector<double> xs;
    } cases[] = {
        {{5, 0, 0}, {-1, 0, 0}, {1, -1}},
        // Through two opposite edges of the cube: each edge once.
        {{-3, -3, 1}, {1, 1, 0}, {-1, 1}},
        {{5, 5, 5}, {1, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        AcBrHit* hits = nullptr;
        Adesk::UInt32 found = 99;
        ASSERT_EQ(brep.getLineContainment(AcGeLine3d(c.from, c.along), 0, found, hits), AcBr::eOk);
        std::unique_ptr<AcBrHit[]> owned(hits);
        ASSERT_EQ(found, c.xs.size());
        for (Adesk::UInt32 i = 0; i < found; ++i) {
            AcGePoint3d point;
            hits[i].getPoint(point);
            EXPECT_NEAR(point.x, c.xs[i], 1e-7);
        }
    }
    // A segment that stops inside the cube meets one face.
    AcBrHit* hits = nullptr;
    Adesk::UInt32 found = 0;
    ASSERT_EQ(brep.getLineContainment(AcGeLineSeg3d({5, 0, 0}, {0, 0, 0}), 0, found, hits), AcBr::eOk);
    std::unique_ptr<AcBrHit[]> owned(hits);
    EXPECT_EQ(found, 1u);
}

TEST(Solid, FaceSurfaceIsTrimmedToTheFace) {
    auto cube = box(2, 2, 2);
    AcBrBrep brep;
    ASSERT_EQ(brep.set(*cube), AcBr::eOk);
    AcBrBrepFaceTraverser faces;
    ASSERT_EQ(faces.setBrep(brep), AcBr::eOk);
    int topFaces = 0;
    for (; !faces.done(); faces.next()) {
        AcBrFace face;
        ASSERT_EQ(faces.getFace(face), AcBr::eOk);
        AcGeSurface* raw = nullptr;
        ASSERT_EQ(face.getSurface(raw), AcBr::eOk);
        std::unique_ptr<AcGeSurface> surface(raw);
        if (!surface->isOn({0.5, 0.5, 1})) continue;
        ++topFaces;
        EXPECT_FALSE(surface->isOn({5, 0, 1}));
        const AcGePoint3d nearest = surface->closestPointTo({5, 0, 1});
        EXPECT_NEAR(nearest.x, 1, 1e-9);
        EXPECT_NEAR(static_cast<AcGeFaceSurface&>(*surface).normalAt({0, 0, 1}).z, 1, 1e-9);
    }
    EXPECT_EQ(topFaces, 1);
}

TEST(Solid, SurfaceOfASolidExplodesIntoFacesAndFacesUniteAgain) {
    auto cube = box(2, 2, 2);
    AcDbSurface* raw = nullptr;
    ASSERT_EQ(AcDbSurface::createFrom(cube.get(), raw), Acad::eOk);
    std::unique_ptr<AcDbSurface> whole(raw);
    double area = 0;
    ASSERT_EQ(whole->getArea(area), Acad::eOk);
    expectRelative(area, 24);

    AcDbVoidPtrArray pieces;
    ASSERT_EQ(whole->explode(pieces), Acad::eOk);
    std::vector<std::unique_ptr<AcDbEntity>> faces;
    for (void* piece : pieces) faces.emplace_back(static_cast<AcDbEntity*>(piece));
    ASSERT_EQ(faces.size(), 6u);
    std::vector<std::unique_ptr<AcDbSurface>> sheets;
    for (const auto& face : faces) {
        ASSERT_NE(AcDbRegion::cast(face.get()), nullptr);
        AcDbSurface* sheet = nullptr;
        ASSERT_EQ(AcDbSurface::createFrom(face.get(), sheet), Acad::eOk);
        sheets.emplace_back(sheet);
    }
    // One face explodes into its four edges.
    AcDbVoidPtrArray edges;
    ASSERT_EQ(sheets[0]->explode(edges), Acad::eOk);
    EXPECT_EQ(edges.length(), 4);
    for (void* edge : edges) delete static_cast<AcDbEntity*>(edge);

    AcDbSurface* united = nullptr;
    ASSERT_EQ(sheets[0]->booleanUnion(sheets[1].get(), united), Acad::eOk);
    std::unique_ptr<AcDbSurface> pair(united);
    ASSERT_EQ(pair->getArea(area), Acad::eOk);
    expectRelative(area, 8);
    EXPECT_EQ(faceCount(*pair), 2);
    EXPECT_FALSE(sheets[1]->isNull());
}

TEST(Solid, CloneCarriesTheBodyAndProperties) {
    auto cube = box(1, 2, 3);
    cube->setColorIndex(3);
    std::unique_ptr<AcRxObject> copy(cube->clone());
    auto* solid = AcDb3dSolid::cast(copy.get());
    ASSERT_NE(solid, nullptr);
    expectRelative(volumeOf(*solid), 6);
    EXPECT_EQ(solid->colorIndex(), 3);
}

TEST(Solid, InterferenceNeedsSharedVolume) {
    auto cube = box(2, 2, 2);
    const struct {
        AcGeVector3d at;
        bool interferes;
        double shared;
    } cases[] = {{{1, 0, 0}, true, 4}, {{2, 0, 0}, false, 0}, {{5, 0, 0}, false, 0}};
    for (const auto& c : cases) {
        auto other = box(2, 2, 2, c.at);
        Adesk::Boolean interferes = !c.interferes;
        AcDb3dSolid* common = nullptr;
        ASSERT_EQ(cube->checkInterference(other.get(), true, interferes, common), Acad::eOk);
        std::unique_ptr<AcDb3dSolid> owned(common);
        EXPECT_EQ(interferes, c.interferes);
        EXPECT_EQ(common != nullptr, c.interferes);
        if (common != nullptr) expectRelative(volumeOf(*common), c.shared);
    }
    expectRelative(volumeOf(*cube), 8);
}

TEST(Solid, SeparatingABodyHandsOutEachLumpButTheFirst) {
    // A 2 x 2 x 2 cube and a 1 x 1 x 1 one 5 apart, less a slab 2 wide through the big cube's middle: three lumps.
    auto body = box(2, 2, 2);
    auto small = box(1, 1, 1, {5, 0, 0});
    ASSERT_EQ(body->booleanOper(AcDb::kBoolUnite, small.get()), Acad::eOk);
    auto slab = box(0.5, 4, 4);
    ASSERT_EQ(body->booleanOper(AcDb::kBoolSubtract, slab.get()), Acad::eOk);
    AcArray<AcDb3dSolid*> made;
    ASSERT_EQ(body->separateBody(made), Acad::eOk);
    std::vector<std::unique_ptr<AcDb3dSolid>> apart(made.begin(), made.end());
    ASSERT_EQ(apart.size(), 2u);
    double total = volumeOf(*body);
    for (const auto& lump : apart) {
        AcArray<AcDb3dSolid*> none;
        EXPECT_EQ(lump->separateBody(none), Acad::eOk);
        EXPECT_TRUE(none.isEmpty());
        total += volumeOf(*lump);
    }
    expectRelative(total, 2 * 0.75 * 2 * 2 + 1);
    // One lump and an empty body stay as they are.
    auto cube = box(2, 2, 2);
    AcDb3dSolid empty;
    AcArray<AcDb3dSolid*> none;
    EXPECT_EQ(cube->separateBody(none), Acad::eOk);
    EXPECT_EQ(empty.separateBody(none), Acad::eOk);
    EXPECT_TRUE(none.isEmpty());
    expectRelative(volumeOf(*cube), 8);
    EXPECT_TRUE(empty.isNull());
}

TEST(Solid, ABodyEntityHandsItsFacesToTheTraversal) {
    auto cube = box(2, 2, 2);
    AcDbBody body;
    body.setBody(cube->body());
    EXPECT_EQ(faceCount(body), 6);
    AcDbBody empty;
    AcBrBrep brep;
    EXPECT_EQ(brep.set(empty), AcBr::eInvalidInput);
}

TEST(Solid, BodySurvivesSavingAndOpeningADrawing) {
    const std::string path = testing::TempDir() + "solid-drawing.vdr";
    const std::wstring file(path.begin(), path.end());
    AcDbHandle handle;
    {
        AcDbDatabase drawing;
        auto solid = box(2, 3, 4);
        auto hole = box(1, 1, 10);
        ASSERT_EQ(solid->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(drawing.addAcDbObject(id, solid.get()), Acad::eOk);
        handle = solid->handle();
        solid.release()->close();
        ASSERT_EQ(drawing.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbDatabase opened(false);
    ASSERT_EQ(opened.readDwgFile(file.c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(opened.getAcDbObjectId(id, false, handle), Acad::eOk);
    AcDbObjectPointer<AcDb3dSolid> solid(id);
    ASSERT_EQ(solid.openStatus(), Acad::eOk);
    // 2 x 3 x 4 less a 1 x 1 shaft through it.
    expectRelative(volumeOf(*solid), 24 - 4);
    std::remove(path.c_str());
}

TEST(Solid, SnapsToCornersEdgeMiddlesAndCentres) {
    auto cube = box(2, 2, 2);
    AcDb3dSolid cylinder;
    ASSERT_EQ(cylinder.createFrustum(2, 1, 1, 1), Acad::eOk);
    const struct {
        const AcDb3dSolid* solid;
        AcDb::OsnapMode mode;
        int count;
    } cases[] = {
        {cube.get(), AcDb::kOsModeEnd, 8}, {cube.get(), AcDb::kOsModeMid, 12}, {cube.get(), AcDb::kOsModeCen, 0},
        {&cylinder, AcDb::kOsModeCen, 2},  {cube.get(), AcDb::kOsModeNear, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AcArray<AcGePoint3d> points;
        AcDbIntArray ids;
        ASSERT_EQ(c.solid->getOsnapPoints(c.mode, {}, {0, 0, 0}, {0, 0, 0}, AcGeMatrix3d(), points, ids), Acad::eOk);
        EXPECT_EQ(points.length(), c.count);
        for (const AcGePoint3d& point : points) EXPECT_LE(std::abs(point.z), 1 + 1e-9);
    }
}

TEST(Solid, DrawsTheEdgesOfItsBody) {
    auto cube = box(2, 2, 2);
    AcGiRecordingWorldDraw draw;
    EXPECT_TRUE(draw.display(cube.get()));
    ASSERT_EQ(draw.primitives().size(), 12u);
    for (const AcGiPrimitive& edge : draw.primitives()) {
        EXPECT_EQ(edge.kind, AcGiPrimitive::kPolyline);
        ASSERT_EQ(edge.points.size(), 2u);
        EXPECT_NEAR(edge.points[0].distanceTo(edge.points[1]), 2, 1e-12);
    }
    // A circle of radius 1 drawn as a polyline stays within a thousandth of it.
    AcDb3dSolid cylinder;
    ASSERT_EQ(cylinder.createFrustum(2, 1, 1, 1), Acad::eOk);
    draw.clear();
    draw.display(&cylinder);
    bool round = false;
    for (const AcGiPrimitive& edge : draw.primitives()) {
        if (edge.points.size() <= 2) continue;
        round = true;
        for (const AcGePoint3d& point : edge.points) EXPECT_NEAR(std::hypot(point.x, point.y), 1, 1e-3);
    }
    EXPECT_TRUE(round);
}

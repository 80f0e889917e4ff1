#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"

namespace {

constexpr double kPi = std::numbers::pi;
/// Depth 12.2, width 6.49, flange 0.38, web 0.23: 2 * 6.49 * 0.38 + (12.2 - 0.76) * 0.23.
constexpr double kProfileArea = 7.5636;

/// Regions of the closed outline through the points, made from its lines.
std::vector<std::unique_ptr<AcDbRegion>> regionsOf(const std::vector<AcGePoint3d>& points) {
    std::vector<std::unique_ptr<AcDbEntity>> lines;
    AcDbVoidPtrArray curves;
    for (size_t i = 0; i < points.size(); ++i) {
        lines.push_back(std::make_unique<AcDbLine>(points[i], points[(i + 1) % points.size()]));
        curves.append(lines.back().get());
    }
    AcDbVoidPtrArray made;
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk) return regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    return regions;
}

/// The I profile centred on a point, in the plane spanned by the two unit axes.
std::unique_ptr<AcDbRegion> iProfile(const AcGePoint3d& centre, const AcGeVector3d& across, const AcGeVector3d& up) {
    const double d = 12.2 / 2, w = 6.49 / 2, f = 0.38, t = 0.23 / 2;
    const double corners[12][2] = {{-w, -d}, {w, -d}, {w, -d + f}, {t, -d + f}, {t, d - f},   {w, d - f},
                                   {w, d},   {-w, d}, {-w, d - f}, {-t, d - f}, {-t, -d + f}, {-w, -d + f}};
    std::vector<AcGePoint3d> points;
    for (const auto& corner : corners) points.push_back(centre + across * corner[0] + up * corner[1]);
    auto regions = regionsOf(points);
    return regions.size() == 1 ? std::move(regions.front()) : nullptr;
}

void expectRelative(double actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected));
}

}  // namespace

TEST(SolidSweep, ProfileRegionHasItsArea) {
    auto profile = iProfile({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_NE(profile, nullptr);
    double area = 0;
    ASSERT_EQ(profile->getArea(area), Acad::eOk);
    expectRelative(area, kProfileArea);
}

TEST(SolidSweep, AlongALineWhereverTheProfileLies) {
    const AcDbLine path({0, 0, 0}, {240, 0, 0});
    for (double at : {0.0, 120.0, 240.0}) {
        SCOPED_TRACE(at);
        auto profile = iProfile({at, 0, 0}, {0, 1, 0}, {0, 0, 1});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), &path), Acad::eOk);
        expectRelative(volumeOf(solid), kProfileArea * 240);
    }
}

TEST(SolidSweep, AlongAQuarterCircle) {
    // Radius 100 about the z axis from (100, 0, 0); the profile stands square to the arc there.
    const AcDbArc path({0, 0, 0}, {0, 0, 1}, 100, 0, kPi / 2);
    auto profile = iProfile({100, 0, 0}, {1, 0, 0}, {0, 0, 1});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(profile.get(), &path), Acad::eOk);
    expectRelative(volumeOf(solid), 1188.08751);

    // Round an arc of radius 3 the profile's flanges reach across the arc's axis: no body rather than a wrong one.
    const AcDbArc tight({0, 0, 0}, {0, 0, 1}, 3, 0, kPi / 2);
    auto wide = iProfile({3, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_NE(solid.extrudeAlongPath(wide.get(), &tight), Acad::eOk);
    expectRelative(volumeOf(solid), 1188.08751);
}

TEST(SolidSweep, LoftBetweenCirclesWithDifferentSeamsIsTheFrustum) {
    // Radius 2 at z = 0 and radius 1 at z = 3, the second turned about another normal so its seam differs.
    AcDbCircle bottom({0, 0, 0}, {0, 0, 1}, 2), top({0, 0, 3}, {0, 0, -1}, 1);
    AcArray<AcDbEntity*> sections{&bottom, &top}, guides;
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createLoftedSolid(sections, guides, nullptr, options), Acad::eOk);
    expectRelative(volumeOf(solid), 7 * kPi);

    AcDbCircle same({0, 0, 0}, {0, 0, 1}, 1);
    AcArray<AcDbEntity*> coplanar{&bottom, &same};
    EXPECT_NE(solid.createLoftedSolid(coplanar, guides, nullptr, options), Acad::eOk);
    expectRelative(volumeOf(solid), 7 * kPi);
}

TEST(SolidSweep, RegionsRefuseBowTiesAndKeepNormals) {
    EXPECT_TRUE(regionsOf({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}).empty());
    EXPECT_TRUE(regionsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).empty());
    // Clockwise seen from +z: the region's normal is still +z.
    auto regions = regionsOf({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_EQ(regions.size(), 1u);
    AcGeVector3d normal;
    ASSERT_EQ(regions.front()->getNormal(normal), Acad::eOk);
    EXPECT_NEAR(normal.z, 1, 1e-12);
    // A circle keeps its own normal.
    AcDbCircle circle({0, 0, 0}, {0, 0, -1}, 1);
    AcDbVoidPtrArray curves, made;
    curves.append(&circle);
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, made), Acad::eOk);
    ASSERT_EQ(made.length(), 1);
    std::unique_ptr<AcDbRegion> disc(static_cast<AcDbRegion*>(made[0]));
    ASSERT_EQ(disc->getNormal(normal), Acad::eOk);
    EXPECT_NEAR(normal.z, -1, 1e-12);
}

TEST(SolidSweep, AlongA3dPolylineWithMitredCorners) {
    AcGePoint3dArray vertices{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 80, 100}};
    AcDb3dPolyline path(AcDb::k3dSimplePoly, vertices, false);
    for (const AcGePoint3d& at : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 50)}) {
        auto profile = iProfile(at, {1, 0, 0}, {0, 1, 0});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), &path), Acad::eOk);
        expectRelative(volumeOf(solid), kProfileArea * 280);
    }
}

namespace {

/// A 4 x 4 square with a 2 x 2 hole, area 12, centred on the point in the plane of the two axes.
std::unique_ptr<AcDbRegion> hollowSquare(const AcGePoint3d& centre, const AcGeVector3d& across,
                                         const AcGeVector3d& up) {
    const auto square = [&](double half) {
        return regionsOf({centre - across * half - up * half, centre + across * half - up * half,
                          centre + across * half + up * half, centre - across * half + up * half});
    };
    auto outer = square(2), inner = square(1);
    if (outer.size() != 1 || inner.size() != 1) return nullptr;
    if (outer[0]->booleanOper(AcDb::kBoolSubtract, inner[0].get()) != Acad::eOk) return nullptr;
    return std::move(outer[0]);
}

double sectionArea(const AcDb3dSolid& solid, const AcGePlane& plane) {
    AcDbRegion* section = nullptr;
    if (solid.getSection(plane, section) != Acad::eOk) return -1;
    std::unique_ptr<AcDbRegion> owned(section);
    double area = -1;
    section->getArea(area);
    return area;
}

}  // namespace

TEST(SolidSweep, AHollowProfileKeepsItsHoleAlongOpenAndClosedPolylines) {
    const struct {
        const char* name;
        AcGePoint3dArray vertices;
        bool closed;
        double length;
        int legsAcross;
    } cases[] = {
        {"open", {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}}, false, 100, 1},
        {"closed", {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, true, 400, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dPolyline path(AcDb::k3dSimplePoly, c.vertices, c.closed);
        auto profile = hollowSquare({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        ASSERT_NE(profile, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.get(), &path), Acad::eOk);
        expectRelative(volumeOf(solid), 12 * c.length);
        // Square across the upright legs a quarter of the way up: each still has its hole.
        expectRelative(sectionArea(solid, AcGePlane({0, 0, 25}, {0, 0, 1})), 12 * c.legsAcross);
    }
}

TEST(SolidSweep, ProfileKeepsItsTiltAndSidewaysOffset) {
    const AcDbLine path({0, 0, 0}, {100, 0, 0});
    // A 2 x 2 square tilted 45 degrees from square to the path: volume 4 * 100 * cos 45.
    const AcGeVector3d tilt = AcGeVector3d(1, 0, 1).normal();
    auto tilted =
        regionsOf({{49, -1, 0}, {49, 1, 0}, AcGePoint3d(50, 1, 0) + tilt * 2, AcGePoint3d(50, -1, 0) + tilt * 2});
    ASSERT_EQ(tilted.size(), 1u);
    tilted[0]->transformBy(AcGeMatrix3d().setToTranslation({1, 0, 0}));
    AcDb3dSolid leaning;
    ASSERT_EQ(leaning.extrudeAlongPath(tilted[0].get(), &path), Acad::eOk);
    expectRelative(volumeOf(leaning), 4 * 100 / std::sqrt(2.0));

    // A square 10 to the side of the path, standing at x = 30: the body runs the whole path there.
    auto aside = regionsOf({{30, 9, -1}, {30, 11, -1}, {30, 11, 1}, {30, 9, 1}});
    ASSERT_EQ(aside.size(), 1u);
    AcDb3dSolid offset;
    ASSERT_EQ(offset.extrudeAlongPath(aside[0].get(), &path), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(offset.getGeomExtents(extents), Acad::eOk);
    EXPECT_NEAR(extents.minPoint().x, 0, 1e-7);
    EXPECT_NEAR(extents.maxPoint().x, 100, 1e-7);
    EXPECT_NEAR(extents.minPoint().y, 9, 1e-7);
    expectRelative(volumeOf(offset), 400);
}

TEST(SolidSweep, SweptSolidPlacesTheProfileAsTheOptionsSay) {
    // The path starts 50 away from the profile; moving the path to the profile keeps the profile where it is.
    AcDbLine path({0, 0, 50}, {0, 0, 150});
    auto profile = hollowSquare({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_NE(profile, nullptr);
    AcDbSweepOptions options;
    options.setAlign(AcDbSweepOptions::kTranslatePathToSweepEntity);
    options.setBank(false);
    options.setBasePoint({0, 0, 0});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createSweptSolid(profile.get(), &path, options), Acad::eOk);
    expectRelative(volumeOf(solid), 1200);
    AcDbExtents extents;
    ASSERT_EQ(solid.getGeomExtents(extents), Acad::eOk);
    EXPECT_NEAR(extents.minPoint().z, 0, 1e-7);
    EXPECT_NEAR(extents.maxPoint().z, 100, 1e-7);

    // Turned square to the path and moved to its start; or only moved there.
    const struct {
        AcDbSweepOptions::AlignOption align;
        AcGePoint3d low, high;
    } placements[] = {
        {AcDbSweepOptions::kAlignSweepEntityToPath, {50, -2, -2}, {150, 2, 2}},
        {AcDbSweepOptions::kTranslateSweepEntityToPath, {48, -2, 0}, {52, 2, 100}},
    };
    AcDbLine along({50, 0, 0}, {150, 0, 0});
    AcDbLine up({50, 0, 0}, {50, 0, 100});
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.align);
        auto lying = hollowSquare({7, 8, 9}, {1, 0, 0}, {0, 1, 0});
        AcDbSweepOptions placed;
        placed.setAlign(placement.align);
        AcDb3dSolid swept;
        AcDbLine* line = placement.align == AcDbSweepOptions::kAlignSweepEntityToPath ? &along : &up;
        ASSERT_EQ(swept.createSweptSolid(lying.get(), line, placed), Acad::eOk);
        expectRelative(volumeOf(swept), 1200);
        AcDbExtents box;
        ASSERT_EQ(swept.getGeomExtents(box), Acad::eOk);
        EXPECT_TRUE(box.minPoint().isEqualTo(placement.low, AcGeTol()));
        EXPECT_TRUE(box.maxPoint().isEqualTo(placement.high, AcGeTol()));
    }

    AcDbLine degenerate({1, 1, 1}, {1, 1, 1});
    EXPECT_NE(solid.createSweptSolid(profile.get(), &degenerate, options), Acad::eOk);
    expectRelative(volumeOf(solid), 1200);
}

TEST(SolidSweep, OffsetWhereAFaceVanishes) {
    // A 4 x 4 square with a 0.1 chamfer, 10 long. Shrunk by 0.2 the chamfer is gone: 3.6 x 3.6 x 9.6.
    auto outline = regionsOf({{0, 0, 0}, {4, 0, 0}, {4, 3.9, 0}, {3.9, 4, 0}, {0, 4, 0}});
    ASSERT_EQ(outline.size(), 1u);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(outline[0].get(), 10), Acad::eOk);
    AcDb3dSolid sliced;
    sliced.setBody(solid.body());
    ASSERT_EQ(solid.offsetBody(-0.2), Acad::eOk);
    expectRelative(volumeOf(solid), 3.6 * 3.6 * 9.6);

    // Cut on a slant, below z = 8 + 0.3 x, it is no longer a prism. Shrunk by 0.2 it is the square from 0.2 to 3.8
    // under the slant moved down by 0.2 along its normal, 0.2 sqrt(1.09) in z, and above z = 0.2:
    // 3.6 (3.6 (8 - 0.2 sqrt(1.09) - 0.2) + 0.3 (3.8^2 - 0.2^2) / 2).
    AcDb3dSolid* rest = nullptr;
    ASSERT_EQ(sliced.getSlice(AcGePlane({0, 0, 8}, AcGeVector3d(0.3, 0, -1)), false, rest), Acad::eOk);
    ASSERT_EQ(sliced.offsetBody(-0.2), Acad::eOk);
    expectRelative(volumeOf(sliced), 3.6 * (3.6 * (7.8 - 0.2 * std::sqrt(1.09)) + 0.3 * (3.8 * 3.8 - 0.2 * 0.2) / 2));
}

TEST(SolidSweep, DegenerateInputToABuilderGivesAStatusAndKeepsTheBody) {
    auto profile = iProfile({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_NE(profile, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createSphere(1), Acad::eOk);
    AcDbLine point({1, 2, 3}, {1, 2, 3});
    AcDbLine far({0, 0, std::nan("")}, {0, 0, 1});
    AcDbCircle circle({0, 0, 5}, {0, 0, 1}, 2);
    AcDbSweepOptions options;
    AcDbLoftOptions loftOptions;
    AcArray<AcDbEntity*> none, one{&circle}, guides;
    const struct {
        const char* name;
        std::function<Acad::ErrorStatus()> build;
    } cases[] = {
        {"zero-length path", [&] { return solid.extrudeAlongPath(profile.get(), &point); }},
        {"path with no number", [&] { return solid.extrudeAlongPath(profile.get(), &far); }},
        {"null path", [&] { return solid.extrudeAlongPath(profile.get(), nullptr); }},
        {"zero height", [&] { return solid.extrude(profile.get(), 0); }},
        {"zero turn",
         [&] {
             return solid.revolve(profile.get(), {20, 0, 0}, {0, 1, 0}, 0);
         }},
        {"zero axis",
         [&] {
             return solid.revolve(profile.get(), {20, 0, 0}, {0, 0, 0}, kPi);
         }},
        {"open curve as profile", [&] { return solid.createSweptSolid(&point, &circle, options); }},
        {"zero extrusion",
         [&] {
             return solid.createExtrudedSolid(&circle, {0, 0, 0}, options);
         }},
        {"no sections", [&] { return solid.createLoftedSolid(none, guides, nullptr, loftOptions); }},
        {"one section", [&] { return solid.createLoftedSolid(one, guides, nullptr, loftOptions); }},
        {"open section",
         [&] {
             AcArray<AcDbEntity*> sections{&circle, &point};
             return solid.createLoftedSolid(sections, guides, nullptr, loftOptions);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.build(), Acad::eOk);
        expectRelative(volumeOf(solid), 4 * kPi / 3);
    }
}

TEST(SolidSweep, LoftAlongAPathFollowsIt) {
    AcArray<AcDbEntity*> guides;
    AcDbLoftOptions options;
    // Along a straight path the loft is the ruled one: squares of side 2 and 1, 3 apart, make a frustum.
    AcDb3dPolyline bottom(AcDb::k3dSimplePoly, {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}, true);
    AcDb3dPolyline small(AcDb::k3dSimplePoly, {{0.5, 0.5, 3}, {-0.5, 0.5, 3}, {-0.5, -0.5, 3}, {0.5, -0.5, 3}}, true);
    AcDbLine axis({0, 0, 0}, {0, 0, 3});
    AcArray<AcDbEntity*> frustum{&bottom, &small};
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createLoftedSolid(frustum, guides, &axis, options), Acad::eOk);
    expectRelative(volumeOf(solid), 3.0 / 3 * (4 + 1 + 2));

    // Along a quarter of a circle of radius 100 a square of side 10 standing square to the path at both ends
    // makes a quarter ring: by Pappus the area times the length of the path through its centre.
    AcDbArc arc({0, 0, 0}, 100, 0, kPi / 2);
    AcDb3dPolyline start(AcDb::k3dSimplePoly, {{95, 0, -5}, {105, 0, -5}, {105, 0, 5}, {95, 0, 5}}, true);
    AcDb3dPolyline end(AcDb::k3dSimplePoly, {{0, 95, -5}, {0, 105, -5}, {0, 105, 5}, {0, 95, 5}}, true);
    AcArray<AcDbEntity*> ends{&start, &end};
    AcDb3dSolid ring;
    ASSERT_EQ(ring.createLoftedSolid(ends, guides, &arc, options), Acad::eOk);
    EXPECT_NEAR(volumeOf(ring), 100 * 100 * kPi / 2, 1e-3 * 100 * 100 * kPi / 2);
    AcDbExtents box;
    ASSERT_EQ(ring.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.maxPoint().x, 105, 1e-3);
    EXPECT_NEAR(box.maxPoint().z, 5, 1e-3);

    // Guides are still refused, and a failed loft leaves the body.
    AcArray<AcDbEntity*> withGuide{&axis};
    EXPECT_EQ(ring.createLoftedSolid(ends, withGuide, &arc, options), Acad::eNotApplicable);
    EXPECT_NEAR(volumeOf(ring), 100 * 100 * kPi / 2, 1e-3 * 100 * 100 * kPi / 2);
}

TEST(SolidSweep, LoftBetweenPolylinesRulesVertexToVertex) {
    // A square of side 2 at z = 0 and the same square turned 45 degrees at z = 3. The sides are ruled, so the
    // prismatoid rule holds: V = h / 6 (A0 + A1 + 4 Amid), with the middle section a square of area 2 + sqrt 2.
    const double r = std::sqrt(2.0);
    AcDb3dPolyline bottom(AcDb::k3dSimplePoly, {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}, true);
    AcDb3dPolyline top(AcDb::k3dSimplePoly, {{0, r, 3}, {-r, 0, 3}, {0, -r, 3}, {r, 0, 3}}, true);
    AcArray<AcDbEntity*> sections{&bottom, &top}, guides;
    AcDbLoftOptions options;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createLoftedSolid(sections, guides, nullptr, options), Acad::eOk);
    expectRelative(volumeOf(solid), 3.0 / 6 * (4 + 4 + 4 * (2 + r)));

    // Square sides stay flat: a loft between two squares of one orientation is a frustum of a pyramid.
    AcDb3dPolyline small(AcDb::k3dSimplePoly, {{0.5, 0.5, 3}, {-0.5, 0.5, 3}, {-0.5, -0.5, 3}, {0.5, -0.5, 3}}, true);
    AcArray<AcDbEntity*> frustum{&bottom, &small};
    ASSERT_EQ(solid.createLoftedSolid(frustum, guides, nullptr, options), Acad::eOk);
    expectRelative(volumeOf(solid), 3.0 / 3 * (4 + 1 + 2));
    AcDbVoidPtrArray faces;
    ASSERT_EQ(solid.explode(faces), Acad::eOk);
    int flat = 0;
    for (void* face : faces) {
        std::unique_ptr<AcDbEntity> owned(static_cast<AcDbEntity*>(face));
        flat += AcDbRegion::cast(owned.get()) != nullptr;
    }
    EXPECT_EQ(faces.length(), 6);
    EXPECT_EQ(flat, 6);

    // Grown by 0.1 with sharp corners the sides move out by 0.1 along their normals (1, 0, 1/6): the half-width
    // becomes h(z) = 1 + 0.1 sqrt(37/36) - z / 6 over z in [-0.1, 3.1], and the volume 4 * integral of h^2.
    ASSERT_EQ(solid.offsetBody(0.1), Acad::eOk);
    const double low = 1 + 0.1 * std::sqrt(37.0 / 36) + 0.1 / 6, high = low - 3.2 / 6;
    expectRelative(volumeOf(solid), 8 * (low * low * low - high * high * high));
}

TEST(SolidSweep, TaperDrawsTheOutlineIn) {
    // A 2 x 2 square raised by 1 with its sides leaning in by atan(1/2): a pyramid frustum with a 1 x 1 top.
    auto square = regionsOf({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    ASSERT_EQ(square.size(), 1u);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrude(square[0].get(), 1, std::atan(0.5)), Acad::eOk);
    expectRelative(volumeOf(solid), (4 + 1 + 2) / 3.0);
    const AcDbLine path({0, 0, 5}, {0, 0, 6});
    ASSERT_EQ(solid.extrudeAlongPath(square[0].get(), &path, std::atan(0.5)), Acad::eOk);
    expectRelative(volumeOf(solid), (4 + 1 + 2) / 3.0);
    const AcDbArc bend({0, 0, 0}, {0, 1, 0}, 5, 0, 1);
    EXPECT_EQ(solid.extrudeAlongPath(square[0].get(), &bend, 0.1), Acad::eNotApplicable);
}

TEST(SolidSweep, BankingChangesNothingInAPlaneAndIsRefusedOutOfIt) {
    AcDb3dPolyline planar(AcDb::k3dSimplePoly, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}}, false);
    AcDb3dPolyline twisted(AcDb::k3dSimplePoly, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 80, 100}}, false);
    auto profile = iProfile({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_NE(profile, nullptr);
    AcDbSweepOptions options;
    options.setBank(true);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createSweptSolid(profile.get(), &planar, options), Acad::eOk);
    expectRelative(volumeOf(solid), kProfileArea * 200);
    EXPECT_EQ(solid.createSweptSolid(profile.get(), &twisted, options), Acad::eNotApplicable);
    expectRelative(volumeOf(solid), kProfileArea * 200);
    options.setBank(false);
    ASSERT_EQ(solid.createSweptSolid(profile.get(), &twisted, options), Acad::eOk);
    expectRelative(volumeOf(solid), kProfileArea * 280);
}

// Round an arc of radius 77.43 about z through 4.22 rad, a bar 0.2 by 4 stands at the start with its short sides
// turned off the axis by the angle: each edge turns on a cone of its own, and Pappus gives the volume as the area
// times the arc's length. Rounding-sized turns are included with those of parts in ten thousand.
TEST(SolidSweep, AnEdgeAHairOffTheAxisTurnsOnItsOwnCone) {
    const double radius = 77.43, sweep = 4.22;
    for (const double angle : {1e-12, 1e-6, 6.6e-4, 1e-2}) {
        SCOPED_TRACE(angle);
        const AcGeVector3d across(std::sin(angle), 0, std::cos(angle)), radial(std::cos(angle), 0, -std::sin(angle));
        const AcGePoint3d start(radius, 0, 0);
        auto profile = regionsOf({start - across * 0.1 - radial * 2, start + across * 0.1 - radial * 2,
                                  start + across * 0.1 + radial * 2, start - across * 0.1 + radial * 2});
        ASSERT_EQ(profile.size(), 1u);
        AcDbArc path(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), radius, 0, sweep);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(profile.front().get(), &path), Acad::eOk);
        EXPECT_NEAR(volumeOf(solid), 0.8 * radius * sweep, 1e-9 * 0.8 * radius * sweep);
    }
}

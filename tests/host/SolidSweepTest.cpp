#include <gmock/gmock.h>

// Sweeps and regions need the curve classes.
#if __has_include("host/curves/AcDbLine.h")

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"

namespace {

constexpr double kPi = std::numbers::pi;
/// Depth 12.2, width 6.49, flange 0.38, web 0.23: 2 * 6.49 * 0.38 + (12.2 - 0.76) * 0.23.
constexpr double kProfileArea = 7.5636;

double volumeOf(const AcDb3dSolid& solid) {
    double volume = -1;
    AcGePoint3d centroid;
    double moments[3], products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != Acad::eOk) return -1;
    return volume;
}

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

#if __has_include("host/curves/AcDb3dPolyline.h")
#include "host/curves/AcDb3dPolyline.h"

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
#endif

#endif

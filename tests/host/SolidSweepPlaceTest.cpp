#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/Sections.h"

namespace {

std::unique_ptr<AcDbRegion> regionOf(const std::vector<AcGePoint3d>& points) {
    std::vector<std::unique_ptr<AcDbLine>> lines;
    AcDbVoidPtrArray curves, made;
    for (size_t i = 0; i < points.size(); ++i) {
        lines.push_back(std::make_unique<AcDbLine>(points[i], points[(i + 1) % points.size()]));
        curves.append(lines.back().get());
    }
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made.first()));
}

}  // namespace

// A region that the path never reaches is swept from the end of the path nearest the centre of its area. The
// outline is a 2 x 2 square with a thin tail, whose many corners lie far out to one side: the centre of the area
// stays near the square, at x = (4 * 0 + 0.16 * -5) / 4.16, while the mean of the corners lies out on the tail.
TEST(SolidSweepPlace, ARegionOffThePathIsSweptFromTheEndNearestItsCentre) {
    constexpr double z = 20;
    std::vector<AcGePoint3d> outline{{1, -1, z}, {1, 1, z}, {-1, 1, z}, {-1, 0.01, z}, {-9, 0.01, z}, {-9, -0.01, z}};
    for (int i = 1; i < 20; ++i) outline.push_back({-9 + 0.4 * i, -0.01, z});
    outline.push_back({-1, -0.01, z});
    outline.push_back({-1, -1, z});
    const auto region = regionOf(outline);
    ASSERT_NE(region, nullptr);
    // From (0, 0, 0) to (10, 0, 5): a point at x = c in the region's plane is nearer the end when
    // 10 c + 5 * 20 > 125 / 2, so for every c > -3.75. The mean of the corners is below -4.
    const AcDbLine path({0, 0, 0}, {10, 0, 5});
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(solid.getGeomExtents(extents), Acad::eOk);
    // Taken back along the whole path, the region sweeps from z = 15 up to where it lies.
    EXPECT_NEAR(extents.minPoint().z, z - 5, 1e-6);
    EXPECT_NEAR(extents.maxPoint().z, z, 1e-6);
}

namespace {

/// A disc of radius 2, or a square of side 4, centred on the point square to the unit normal. A disc keeps
/// that normal; a square's region takes its own.
std::unique_ptr<AcDbRegion> sectionAt(const AcGePoint3d& centre, const AcGeVector3d& normal, bool square) {
    const AcGeVector3d x = normal.perpVector().normal();
    const trials::Outline outline = square ? trials::rectangle(4, 4).centred() : trials::circle(2);
    return trials::makeRegion(outline, {centre, x, normal.crossProduct(x)});
}

}  // namespace

// A section whose plane passes through the path's start, exactly or within rounding, is swept from the start,
// though the path crosses that plane again farther on; a section at a corner stands on the leg it is square to.
TEST(SolidSweepPlace, ASectionAtTheStartOrAtACornerIsSweptFromThere) {
    const double pi = std::acos(-1.0);
    const AcGeVector3d n = AcGeVector3d(1, 2, 3).normal(), w = n.perpVector().normal();
    const AcGePoint3d p0(0.1, 0.7, 0.3);
    const struct {
        const char* name;
        std::function<std::unique_ptr<AcDbCurve>()> path;
        AcGePoint3d centre;
        AcGeVector3d normal;
        double length;
        double lowY;
        bool square = false;
    } cases[] = {
        {"quarter arc, plane through its start",
         [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 100, 0, std::acos(-1.0) / 2); },
         {100, 0, 0},
         AcGeVector3d::kYAxis,
         50 * pi,
         0},
        {"quarter arc, plane through its start facing back",
         [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 100, 0, std::acos(-1.0) / 2); },
         {100, 0, 0},
         -AcGeVector3d::kYAxis,
         50 * pi,
         0},
        {"3-D polyline leaving to the normal's side",
         [&] {
             const AcGePoint3d p1 = p0 + n * 100, p2 = p1 - n * 150 + w * 100;
             return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, AcGePoint3dArray{p0, p1, p2, p2 + w * 50});
         },
         p0, n, 150 + std::hypot(150.0, 100.0), NAN, true},
        {"3-D polyline leaving to the other side",
         [&] {
             const AcGePoint3d p1 = p0 - n * 100, p2 = p1 + n * 150 + w * 100;
             return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, AcGePoint3dArray{p0, p1, p2, p2 + w * 50});
         },
         p0, n, 150 + std::hypot(150.0, 100.0), NAN, true},
        {"at a corner, square to the leg after it",
         [] {
             return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly,
                                                     AcGePoint3dArray{{0, -50, 0}, {100, 0, 0}, {100, 100, 0}});
         },
         {100, 0, 0},
         AcGeVector3d::kYAxis,
         100 + std::hypot(100.0, 50.0),
         NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.path();
        const auto region = sectionAt(c.centre, c.normal, c.square);
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), path.get()), Acad::eOk);
        double volume = 0;
        AcGePoint3d centroid;
        double moments[3], products[3], principal[3], radii[3];
        AcGeVector3d axes[3];
        AcDbExtents extents;
        ASSERT_EQ(solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), Acad::eOk);
        const double area = c.square ? 16 : 4 * pi;
        EXPECT_NEAR(volume, area * c.length, area * c.length * 1e-9);
        if (!std::isnan(c.lowY)) {
            EXPECT_NEAR(extents.minPoint().y, c.lowY, 1e-7);
        }
    }
}

// A ring square to the first leg of a 150-degree bend, its centre 0.5 off the path toward the inside of the turn
// and 1 before the corner: the second leg passes through its bore too, 0.077 from its centre against the first
// leg's 0.5, but 30 degrees off square. The ring stands on the leg it is square to. Each leg's prism runs from its
// end to the bisector plane, which meets the centre of area, 0.5 inside the turn, 0.5 tan 75 from the corner.
TEST(SolidSweepPlace, ASectionThatBothLegsOfASharpBendPassThroughStandsOnTheLegItIsSquareTo) {
    const double pi = std::acos(-1.0), turn = 150 * pi / 180;
    const AcGePoint3d corner(10, 0, 0);
    const AcDb3dPolyline path(
        AcDb::k3dSimplePoly,
        AcGePoint3dArray{{0, 0, 0}, corner, corner + AcGeVector3d(std::cos(turn), std::sin(turn), 0) * 10});
    const auto region =
        trials::makeRegion(trials::ring(1, 0.8).moved(0.5, 0), {{9, 0, 0}, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis});
    ASSERT_NE(region, nullptr);
    AcDb3dSolid solid;
    ASSERT_EQ(solid.extrudeAlongPath(region.get(), &path), Acad::eOk);
    const double area = pi * (1 - 0.64), expected = 2 * area * (10 - 0.5 * std::tan(turn / 2));
    EXPECT_NEAR(volumeOf(solid), expected, expected * 1e-7);
}

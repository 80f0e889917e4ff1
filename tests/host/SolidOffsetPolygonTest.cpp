#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

namespace {

constexpr double kStep = 0.20943951023931953;  // 12 degrees

double volumeOf(const AcDb3dSolid& solid) {
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    return volume;
}

/// The cutting prism that a cope makes of a round bar of radius r along X: the half of the circle's
/// circumscribed 16-gon on the +Y side in 12-degree steps, reaching `reach` above and below the circle, closed
/// `across` toward -Y, swept from x = -300 to 1300.
std::unique_ptr<AcDb3dSolid> halfPolygonPrism(double r, double reach, double across) {
    const double outer = r / std::cos(kStep / 2);
    AcGePoint3dArray points;
    points.append({0, -across, outer + reach});
    points.append({0, 0, outer + reach});
    for (int k = 0; k < 16; ++k) points.append({0, outer * std::sin(k * kStep), outer * std::cos(k * kStep)});
    points.append({0, 0, -outer - reach});
    points.append({0, -across, -outer - reach});
    AcDb3dPolyline outline(AcDb::k3dSimplePoly, points, true);
    AcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.length() != 1) return nullptr;
    const std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(regions[0]));
    const AcDbLine path({-300, 0, 0}, {1300, 0, 0});
    auto prism = std::make_unique<AcDb3dSolid>();
    if (prism->extrudeAlongPath(region.get(), &path, 0.0) != Acad::eOk) return nullptr;
    return prism;
}

// A prism on a many-sided outline grows by the distance: its volume grows by at least its side area times the
// distance, and it holds the prism it was grown from.
TEST(SolidOffsetPolygon, APrismOnAHalfPolygonGrows) {
    const struct {
        double radius, reach, across, distance;
    } cases[] = {{26.19, 538.8, 538.8, 6.3}, {19.45, 300, 300, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        auto prism = halfPolygonPrism(c.radius, c.reach, c.across);
        ASSERT_TRUE(prism);
        AcDb3dSolid grown(*prism);
        ASSERT_EQ(grown.offsetBody(c.distance), Acad::eOk);
        double sides = 0;
        ASSERT_EQ(prism->getArea(sides), Acad::eOk);
        EXPECT_GT(volumeOf(grown) - volumeOf(*prism), sides * c.distance * 0.99);
    }
}

}  // namespace

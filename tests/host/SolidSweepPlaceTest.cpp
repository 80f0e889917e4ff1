#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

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

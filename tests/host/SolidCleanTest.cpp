#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// The region of the closed outline through the points in the XZ plane, one line to a side.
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

// Bodies swept along one line or arc are mostly clean already; those whose outline has a point in the middle of
// a side still have the two faces and the two edges there merged, whichever surface the side sweeps.
TEST(SolidClean, SweptBodiesLoseOnlyTheSplitsOfTheirSides) {
    const AcDbLine line({0, 0, 0}, {0, 5, 0});
    // A quarter turn about Z through x = 2; the outline lies in the XZ plane, r = x from the axis.
    const AcDbArc arc({0, 0, 0}, {0, 0, 1}, 2, 0, kPi / 2);
    const std::vector<AcGePoint3d> rectangle{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    const std::vector<AcGePoint3d> ring{{1, 0, 0}, {3, 0, 0}, {3, 0, 2}, {1, 0, 2}};
    const struct {
        const char* name;
        std::vector<AcGePoint3d> outline;
        const AcDbCurve* path;
        int before, after;
        double volume;
    } cases[] = {
        {"prism", rectangle, &line, 6, 6, 2 * 1 * 5},
        {"prism split along a side", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, &line, 7, 6, 10},
        // A quarter of the ring 1 < r < 3, 2 high: pi / 4 * (9 - 1) * 2.
        {"revolution", ring, &arc, 6, 6, 4 * kPi},
        {"revolution split along the axis",
         {{1, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {1, 0, 2}},
         &arc,
         7,
         6,
         4 * kPi},
        {"revolution split square to the axis",
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 2}, {1, 0, 2}},
         &arc,
         7,
         6,
         4 * kPi},
        // Area 3 with its centroid at r = (2 * 1.5 + 1 * 7 / 3) / 3 = 16 / 9, turned a quarter: pi / 2 * 16 / 3.
        {"revolution split along a slant",
         {{1, 0, 0}, {3, 0, 0}, {2.5, 0, 1}, {2, 0, 2}, {1, 0, 2}},
         &arc,
         7,
         6,
         8 * kPi / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = regionOf(c.outline);
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        ASSERT_EQ(solid.extrudeAlongPath(region.get(), c.path), Acad::eOk);
        EXPECT_EQ(faceCount(solid), c.before);
        ASSERT_EQ(solid.cleanBody(), Acad::eOk);
        EXPECT_EQ(faceCount(solid), c.after);
        EXPECT_NEAR(volumeOf(solid), c.volume, 1e-9 * c.volume);
    }
}

// A revolution that reaches across its axis is refused, and one that only comes near it is built.
TEST(SolidClean, RevolutionsNearTheAxisAreBuiltOnlyWhenClearOfIt) {
    const AcDbArc arc({0, 0, 0}, {0, 0, 1}, 2, 0, kPi / 2);
    const struct {
        const char* name;
        double inner;
        bool built;
    } cases[] = {
        {"clear of the axis", 0.01, true},
        {"across the axis", -0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = regionOf({{c.inner, 0, 0}, {3, 0, 0}, {3, 0, 1}, {c.inner, 0, 1}});
        ASSERT_NE(region, nullptr);
        AcDb3dSolid solid;
        EXPECT_EQ(solid.extrudeAlongPath(region.get(), &arc) == Acad::eOk, c.built);
        // A quarter of the ring inner < r < 3, 1 high.
        if (c.built) {
            EXPECT_NEAR(volumeOf(solid), kPi / 4 * (9 - c.inner * c.inner), 1e-9);
        }
    }
}

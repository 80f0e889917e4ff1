/*
 * Checks the outlines and regions that pier, pile cap, footing slab and grout data derive from
 * their shape type and sizes. Each test builds its data with flatData, sets the shape type,
 * dimensions and any input points, and then reads the result as corner points from GetArrayPoint,
 * as regions from createRegions, or both. Regions are measured by area, which shows the size of a
 * shape without depending on where its outline starts. Data that cannot form a shape must give an
 * empty outline and make createRegions return false. Nothing is shared between tests but
 * constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SectionFixture.h"
#include "vantrel/sections/GroutComponentData.h"
#include "vantrel/sections/PierDataComponent.h"
#include "vantrel/sections/PileCapComponentData.h"
#include "vantrel/sections/SlabComponentData.h"

namespace {

const double kRoot2 = std::sqrt(2.0);

// Corner i of n lies at the angle (i + 1) * 360 / n, so a square begins at 90 degrees on +Y and
// ends at 360 on +X. The exact order is compared, because a changed start would shift every index
// even though the shape stayed the same.
TEST(FoundationSection, PolygonsStartOneStepFromTheDirectionAndEndOnIt) {
    auto pier = flatData<PierDataComponent>(kPier);
    pier->setPierShapeType(2);
    int edges = 4;
    double radius = 1;
    bool inscribed = false;
    pier->setPierNumberOfEdges(edges);
    pier->setPierRadius(radius);
    pier->setPierInscribed(inscribed);
    // Circumscribed about the radius: the sides' middles lie at 1, the corners at sqrt 2.
    expectPoints(pier->GetArrayPoint(), {{0, kRoot2, 0}, {-kRoot2, 0, 0}, {0, -kRoot2, 0}, {kRoot2, 0, 0}}, 1e-12);
    inscribed = true;
    pier->setPierInscribed(inscribed);
    expectPoints(pier->GetArrayPoint(), {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}, 1e-12);
    // With no edges there is nothing to divide the circle by: the outline must come back empty and
    // createRegions must report failure.
    edges = 0;
    pier->setPierNumberOfEdges(edges);
    EXPECT_TRUE(pier->GetArrayPoint().isEmpty());
    RegionList regions;
    EXPECT_FALSE(pier->createRegions(&regions.items));

    auto cap = flatData<PileCapComponentData>(kPileCap);
    cap->setPileCapShapeType(2);
    cap->setPileCapRadius(1);
    // No edge count is set on the cap, yet type 2 gives eight corners. The radius again reaches
    // the middles of the sides, so the corners lie at 1 / cos(22.5 degrees), about 1.082.
    const AcGePoint3dArray octagon = cap->GetArrayPoint();
    ASSERT_EQ(octagon.length(), 8);
    const double corner = 1 / std::cos(kPi / 8);
    expectNear(octagon[0], {corner * std::cos(kPi / 4), corner * std::sin(kPi / 4), 0}, 1e-12);
    expectNear(octagon[7], {corner, 0, 0}, 1e-12);
    // The steel sizes are measured across the flats, 2 * 1 = 2, and not across the corners, which
    // would give about 2.165.
    EXPECT_DOUBLE_EQ(cap->getDepthSteel(), 2);
    EXPECT_DOUBLE_EQ(cap->getWidthSteel(), 2);
}

// The sizes are set on purpose: width and length alone must not be taken for a rectangle. A shape
// type that was never set reads -1, which is distinct from 0, the rectangle.
TEST(FoundationSection, WithoutAShapeTypeThereIsNoOutline) {
    auto pier = flatData<PierDataComponent>(kPier);
    auto cap = flatData<PileCapComponentData>(kPileCap);
    auto footing = flatData<SlabComponentData>(kFootingSlab);
    pier->setPierWidth(1);
    pier->setPierLength(1);
    cap->setPileCapWidth(1);
    cap->setPileCapLength(1);
    footing->setSlabWidth(1);
    footing->setSlabLength(1);
    EXPECT_EQ(pier->getPierShapeType(), -1);
    EXPECT_TRUE(pier->GetArrayPoint().isEmpty());
    EXPECT_TRUE(cap->GetArrayPoint().isEmpty());
    EXPECT_TRUE(footing->GetArrayPoint().isEmpty());
    RegionList regions;
    EXPECT_FALSE(footing->createRegions(&regions.items));
}

// A circle has no corners to list, so callers that need its shape must go through createRegions.
// With radius 2 the area is 4 * pi.
TEST(FoundationSection, CircleShapesHaveNoOutlineButARegion) {
    auto pier = flatData<PierDataComponent>(kPier);
    pier->setPierShapeType(1);
    double radius = 2;
    pier->setPierRadius(radius);
    auto cap = flatData<PileCapComponentData>(kPileCap);
    cap->setPileCapShapeType(1);
    cap->setPileCapRadius(2);
    // The casts give the braced list one element type, the common base, so both classes run
    // through the same virtual interface.
    for (SteelComponentData* data :
         {static_cast<SteelComponentData*>(pier.get()), static_cast<SteelComponentData*>(cap.get())}) {
        AcGePoint3dArray points;
        EXPECT_EQ(data->getCollectionMeshAt(0, points), -1);
        RegionList regions;
        ASSERT_TRUE(data->createRegions(&regions.items));
        EXPECT_NEAR(regions.area(0), kPi * 4, 1e-9);
        // An arbitrary point off the origin shows that the result does not depend on the argument.
        AcGePoint3d anywhere(5, 6, 7);
        EXPECT_EQ(data->getInsertPointFromBaseDrawPoint(anywhere), AcGePoint3d::kOrigin);
    }
}

TEST(FoundationSection, FootingSlabRectangleCombinedAndOpenRoute) {
    auto offset = flatData<SlabComponentData>(kFootingSlab);
    offset->setSlabShapeType(0);
    offset->setSlabWidth(4);
    offset->setSlabLength(2);
    offset->setOffsetX(1);
    // Width runs along X and length along Y: x goes from -2 + 1 to 2 + 1, y from -1 to 1.
    expectPoints(offset->GetArrayPoint(), {{-1, 1, 0}, {3, 1, 0}, {3, -1, 0}, {-1, -1, 0}});

    auto combined = flatData<SlabComponentData>(kFootingSlab);
    combined->setSlabShapeType(0);
    combined->setSlabWidth(1);
    combined->setSlabLength(1);
    combined->setOffsetX(100);  // not applied under several points
    combined->setCombined(true);
    // The outline is the box around all input points, grown by half the width and length: x from 0
    // - 0.5 to 10 + 0.5, y from 0 - 0.5 to 4 + 0.5.
    combined->setInputPoints({{0, 0, 0}, {10, 4, 0}});
    expectPoints(combined->GetArrayPoint(), {{-0.5, 4.5, 0}, {10.5, 4.5, 0}, {10.5, -0.5, 0}, {-0.5, -0.5, 0}});

    auto route = flatData<SlabComponentData>(kFootingSlab);
    route->setSlabShapeType(1);  // a route is never a circle
    route->setRoute(true);
    route->setSlabWidth(2);
    route->setSlabLength(4);
    // One point gives a route no direction, so there is no strip to build.
    route->setInputPoints({{0, 0, 0}});
    EXPECT_TRUE(route->GetArrayPoint().isEmpty());
    RegionList none;
    EXPECT_FALSE(route->createRegions(&none.items));
    // The ends move out by half the diagonal, sqrt(4 + 16) / 2; not along Y, so the strip is "S_LEN" wide.
    route->setInputPoints({{0, 0, 0}, {10, 0, 0}});
    const double reach = std::sqrt(20.0) / 2;
    const AcGePoint3dArray strip = route->GetArrayPoint();
    ASSERT_EQ(strip.length(), 4);
    RegionList regions;
    ASSERT_TRUE(route->createRegions(&regions.items));
    EXPECT_NEAR(regions.area(0), (10 + 2 * reach) * 4, 1e-9);
    // Absolute distances from the strip's centre at (5, 0) are compared, so the corners may come
    // in any order.
    for (const AcGePoint3d& corner : strip) {
        EXPECT_NEAR(std::abs(corner.y), 2, 1e-9);
        EXPECT_NEAR(std::abs(corner.x - 5), 5 + reach, 1e-9);
    }
}

// The width is centred on the route: a square of side 10 with width 2 gets offsets of 1 to either
// side, giving squares of 12 and 8. If the side of an offset were chosen without regard to
// direction, the reversed route would swap outer and inner.
TEST(FoundationSection, AClosedRouteIsARingWhicheverWayItRuns) {
    const AcGePoint3dArray anticlockwise = {{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 10, 3}, {0, 0, 3}};
    AcGePoint3dArray clockwise = anticlockwise;
    clockwise.reverse();
    for (const AcGePoint3dArray& points : {anticlockwise, clockwise}) {
        auto route = flatData<SlabComponentData>(kFootingSlab);
        route->setRoute(true);
        route->setSlabWidth(2);
        route->setInputPoints(points);
        RegionList regions;
        ASSERT_TRUE(route->createRegions(&regions.items));
        // The inner square must be cut out of the outer one, not returned as a second region.
        ASSERT_EQ(regions.items.length(), 1);
        // Between the squares of 12 and 8.
        EXPECT_NEAR(regions.area(0), 144 - 64, 1e-9);
        AcDbExtents box;
        static_cast<AcDbRegion*>(regions.items[0])->getGeomExtents(box);
        EXPECT_NEAR(box.minPoint().z, 3, 1e-12);
    }
    // Without a width both offsets are the route itself and leave no ring.
    auto route = flatData<SlabComponentData>(kFootingSlab);
    route->setRoute(true);
    route->setSlabWidth(0);
    route->setInputPoints(anticlockwise);
    RegionList none;
    EXPECT_FALSE(route->createRegions(&none.items));
    EXPECT_TRUE(none.items.isEmpty());
}

// The order matters to code that pairs a region with its level: index 0 is the big rectangle, 4 *
// 4 = 16, and index 1 the small one, 2 * 2 = 4, raised to the grout height of 3.
TEST(FoundationSection, GroutStationsListBottomThenTop) {
    auto grout = flatData<GroutComponentData>(kGrout);
    grout->setGroutShapeType(0);
    grout->setGroutBigWidth(4);
    grout->setGroutBigLength(4);
    grout->setGroutWidth(2);
    grout->setGroutLength(2);
    grout->setGroutHeight(3);
    RegionList regions;
    ASSERT_TRUE(grout->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 2);
    EXPECT_NEAR(regions.area(0), 16, 1e-9);
    EXPECT_NEAR(regions.area(1), 4, 1e-9);
    AcDbExtents top;
    static_cast<AcDbRegion*>(regions.items[1])->getGeomExtents(top);
    EXPECT_NEAR(top.minPoint().z, 3, 1e-12);
    AcGePoint3dArray points;
    EXPECT_EQ(grout->getCollectionMeshAt(0, points), -1);

    grout->setGroutShapeType(3);
    // A fresh list, so that finding it empty proves this failed call added nothing.
    RegionList none;
    EXPECT_FALSE(grout->createRegions(&none.items));
    EXPECT_TRUE(none.items.isEmpty());
}

}  // namespace

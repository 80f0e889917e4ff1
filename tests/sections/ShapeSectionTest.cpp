/*
 * Exercises sections whose outline comes either from a region stored in the data or from a few
 * dimensions. Each test makes fresh section data, sets its fields and then asks for regions,
 * sizes, mesh points or insertion points. Data without a usable outline must answer false and add
 * nothing to the caller's list. The custom section hands out its stored region itself, while the
 * user shape hands out a placed one and leaves the stored one unmoved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SectionFixture.h"
#include "ShapeRegions.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/sections/CUserShapeSection.h"
#include "vantrel/sections/CustomSectionData.h"
#include "vantrel/sections/PanSection.h"
#include "vantrel/sections/SphereSection.h"

namespace {

TEST(ShapeSection, WithoutARegionAShapeHasNoSizeAndNoRegion) {
    auto custom = flatData<CustomSectionData>(kCustomSection);
    auto user = flatData<CUserShapeSection>(kUserShape);
    user->SetDoubleValueAtField(shapekey::kUserShapeRegion, 5);  // another type under the key
    for (SteelComponentData* data :
         {static_cast<SteelComponentData*>(custom.get()), static_cast<SteelComponentData*>(user.get())}) {
        RegionList regions;
        EXPECT_FALSE(data->createRegions(&regions.items));
        EXPECT_TRUE(regions.items.isEmpty());
        EXPECT_EQ(data->getDepthSteel(), 0);
        EXPECT_EQ(data->getWidthSteel(), 0);
        EXPECT_EQ(data->getXbarSteel(), 0);
        EXPECT_EQ(data->getYbarSteel(), 0);
        AcGePoint3dArray points;
        EXPECT_EQ(data->getCollectionMeshAt(0, points), 1);
        EXPECT_TRUE(points.isEmpty());
        EXPECT_EQ(data->getCollectionMeshAt(1, points), -1);
        // The rows follow 2 - pick / 3 for picks 0 to 8: 0 gives 2, 4 gives 1, 8 gives 0. Picks
        // outside that range, 9 and -1, fall to the middle row 1, yet the pick itself reads back
        // unchanged.
        const struct { int pick, row; } rows[] = {{0, 2}, {4, 1}, {8, 0}, {9, 1}, {-1, 1}};
        for (const auto& r : rows) {
            data->set_pick_location(r.pick);
            EXPECT_EQ(data->get_pick_location(), r.pick);
            EXPECT_EQ(data->get_center_line_pos(), r.row);
        }
    }
}

TEST(ShapeSection, ACustomSectionLendsItsStoredRegion) {
    auto custom = flatData<CustomSectionData>(kCustomSection);
    custom->setRegionSection(nullptr);
    custom->setRegionSection(rectangleRegion(0, 0, 3, 1).release());
    EXPECT_DOUBLE_EQ(custom->getDepthSteel(), 1);
    EXPECT_DOUBLE_EQ(custom->getWidthSteel(), 3);
    EXPECT_DOUBLE_EQ(custom->getYbarSteel(), 0.5);
    EXPECT_DOUBLE_EQ(custom->getXbarSteel(), 1.5);
    // A bare array, because its entries still belong to the section and must not be deleted here.
    // The second call appends rather than replaces, so the same region stands in it twice.
    AcArray<void*> lent;
    ASSERT_TRUE(custom->createRegions(&lent));
    ASSERT_TRUE(custom->createRegions(&lent));
    ASSERT_EQ(lent.length(), 2);
    EXPECT_EQ(lent[0], custom->getRegionSection());
    EXPECT_EQ(lent[1], custom->getRegionSection());
}

TEST(ShapeSection, ACustomSectionPreviewsItsRegionAtThePathStart) {
    auto custom = flatData<CustomSectionData>(kCustomSection);
    custom->set_path_extrude(new AcDbLine({5, 5, 0}, {5, 5, 10}));
    AcGiRecordingWorldDraw without;
    // The result is false with or without a region, so only the recorded primitives show whether a
    // preview was drawn.
    EXPECT_FALSE(custom->drawWhenJigging(&without));
    EXPECT_TRUE(without.primitives().empty());

    custom->setRegionSection(rectangleRegion(0, 0, 3, 1).release());
    custom->set_start_when_jig({0, 0, 0});
    AcGiRecordingWorldDraw draw;
    EXPECT_FALSE(custom->drawWhenJigging(&draw));
    ASSERT_EQ(draw.primitives().size(), 1U);
    const AcGiPrimitive& mesh = draw.primitives()[0];
    EXPECT_EQ(mesh.rows, 2U);
    ASSERT_EQ(mesh.columns, 5U);
    // Along +Z the section frame is the region's own: the rectangle only moves from the jig start to (5, 5, 0).
    for (unsigned i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(mesh.points[i].x, 5 - 1e-9);
        EXPECT_LE(mesh.points[i].x, 8 + 1e-9);
        EXPECT_GE(mesh.points[i].y, 5 - 1e-9);
        EXPECT_LE(mesh.points[i].y, 6 + 1e-9);
        EXPECT_NEAR(mesh.points[i].z, 0, 1e-9);
        // The points run row by row, so i + 5 is the same column in the second row, at the path's
        // end 10 higher.
        EXPECT_NEAR(mesh.points[i + 5].z, 10, 1e-9);
    }
}

TEST(ShapeSection, AUserShapeArrivesAxisForAxisInTheMemberFrame) {
    auto user = flatData<CUserShapeSection>(kUserShape);
    user->set_insertion_point({10, 0, 0});
    // The region's own X is -perp(+Z) = -X, its Y is (-X) x Z = +Y: the square left of the origin lands on +d.
    user->setRegionSection(rectangleRegion(-2, 0, 0, 1).release());
    RegionList regions;
    ASSERT_TRUE(user->createRegions(&regions.items));
    ASSERT_EQ(regions.items.length(), 1);
    AcDbExtents placed, stored;
    static_cast<AcDbRegion*>(regions.items[0])->getGeomExtents(placed);
    // The region's x from -2 to 0 is mirrored to 0 to 2 and then moved by the insertion point to
    // 10 to 12; y keeps its 0 to 1.
    expectNear(placed.minPoint(), {10, 0, 0}, 1e-12);
    expectNear(placed.maxPoint(), {12, 1, 0}, 1e-12);
    user->getRegionSection()->getGeomExtents(stored);
    expectNear(stored.minPoint(), {-2, 0, 0}, 1e-12);
    EXPECT_NE(regions.items[0], user->getRegionSection());
}

TEST(ShapeSection, PanTreadOutline) {
    auto pan = flatData<PanSection>(kPanTread);
    pan->setDepth(10);
    pan->setWidth(20);
    pan->setThickness(1);
    pan->setAngle(kPi / 4);
    pan->setNosing(2);
    const double slant = std::sqrt(2.0);  // 1 / sin 45
    // The inner slope drops 10 - 1 = 9 and at 45 degrees runs as far, to (-9, -9). The outer slope
    // lies slant = 1.414 further left, and the bottom reaches 20 from its outer corner: -9 - slant
    // + 20 = 11 - slant. The nosing goes 2 beyond -slant.
    const std::vector<AcGePoint3d> outline = {
        {0, 0, 0},       {-9, -9, 0},         {11 - slant, -9, 0}, {11 - slant, -10, 0}, {-9 - slant, -10, 0},
        {-slant, -1, 0}, {-2 - slant, -1, 0}, {-2 - slant, 0, 0}};
    expectPoints(pan->GetArrayPoint(), outline, 1e-12);
    RegionList regions;
    ASSERT_TRUE(pan->createRegions(&regions.items));
    EXPECT_NEAR(regions.area(0), shoelace(outline), 1e-9);
    pan->set_pick_location(0);
    EXPECT_EQ(pan->get_center_line_pos(), 1);
    AcGePoint3d anywhere(3, 4, 5);
    EXPECT_EQ(pan->getInsertPointFromBaseDrawPoint(anywhere), AcGePoint3d::kOrigin);

    // At a right angle the slope has no run and its slant is 1 / sin 90 = 1, so the nosing ends at
    // -2 - 1 = -3.
    pan->setAngle(kPi / 2);
    const AcGePoint3dArray square = pan->GetArrayPoint();
    ASSERT_EQ(square.length(), 8);
    expectNear(square[1], {0, -9, 0}, 1e-12);
    expectNear(square[7], {-3, 0, 0}, 1e-12);  // the slant is the sheet itself
}

TEST(ShapeSection, APanWithoutItsAngleHasNoOutline) {
    auto pan = flatData<PanSection>(kPanTread);
    pan->setDepth(10);
    pan->setWidth(20);
    pan->setThickness(1);
    EXPECT_TRUE(pan->GetArrayPoint().isEmpty());
    RegionList regions;
    EXPECT_FALSE(pan->createRegions(&regions.items));
    // With the angle now present, only the NaN nosing can empty the outline.
    pan->setAngle(kPi / 4);
    pan->setNosing(std::nan(""));
    EXPECT_TRUE(pan->GetArrayPoint().isEmpty());
}

TEST(ShapeSection, ASphereHasOnlyItsLevelCircle) {
    auto sphere = flatData<SphereSection>(kSphere);
    sphere->setDiameter(4);
    sphere->set_insertion_point({1, 2, 3});
    RegionList regions;
    ASSERT_TRUE(sphere->createRegions(&regions.items));
    // Diameter 4 is radius 2, so the circle holds pi x 2 x 2.
    EXPECT_NEAR(regions.area(0), kPi * 4, 1e-9);
    AcGePoint3dArray points;
    EXPECT_EQ(sphere->getCollectionMeshAt(7, points), 1);
    EXPECT_TRUE(points.isEmpty());
    AcGePoint3d base(5, 5, 5);
    EXPECT_EQ(sphere->getInsertPointFromBaseDrawPoint(base), base);
    sphere->setDiameter(0);
    RegionList none;
    EXPECT_FALSE(sphere->createRegions(&none.items));
    EXPECT_TRUE(none.items.isEmpty());
}

}  // namespace

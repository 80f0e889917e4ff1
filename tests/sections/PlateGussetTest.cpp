#include <gtest/gtest.h>

#include <memory>

#include "PlateFixture.h"

namespace {

/// A gusset 400 long along d = -X and 300 wide along v = +Y, 12 thick, centred on the origin, with chamfers of
/// 50 along the length and 30 along the width: each cuts 750.
class Gusset : public MemberTest {
protected:
    Gusset() : member(plateMember(kGussetPlate, 12)), gusset(sectionOf<GussetPlateSection>(*member)) {
        gusset.setL1(400);
        gusset.setW1(300);
        gusset.SetDoubleValueAtField(platekey::kThickness, 12);
        gusset.setDistanceChamfer1(50);
        gusset.setDistanceChamfer2(30);
    }
    std::unique_ptr<VantrelSteelComponent> member;
    GussetPlateSection& gusset;
};

TEST_F(Gusset, ChamfersFollowTheOriginPoint) {
    const struct {
        const char* where;
        AcGePoint3d origin;
        double chamfer2;
        double area;
    } cases[] = {
        {"on the insertion point: four", {0, 0, 0}, 30, 120000 - 4 * 750},
        {"middle of the -d edge: the two +d corners", {200, 0, 0}, 30, 120000 - 2 * 750},
        {"middle of the +d edge: the same two", {-200, 0, 0}, 30, 120000 - 2 * 750},
        {"middle of the -v edge: the two +v corners", {0, -150, 0}, 30, 120000 - 2 * 750},
        {"the -d -v corner: one", {200, -150, 0}, 30, 120000 - 750},
        {"no second distance: none", {0, 0, 0}, 0, 120000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        gusset.SetOriginPointGusset(c.origin);
        gusset.setDistanceChamfer2(c.chamfer2);
        EXPECT_NEAR(volumeOf(*member), c.area * 12, 1e-3);
    }
}

TEST_F(Gusset, TheSingleChamferIsCutAtThePlusDPlusVCorner) {
    gusset.SetOriginPointGusset({200, -150, 0});
    ASSERT_TRUE(member->updateSolid());
    // The rectangle about the origin less the triangle (-200, 150), (-150, 150), (-200, 120).
    const double area = 120000 - 750;
    const AcGePoint3d triangle((-200 - 150 - 200) / 3.0, (150 + 150 + 120) / 3.0, 0);
    const Mass mass = massOf(*member);
    EXPECT_NEAR(mass.volume, area * 12, 1e-3);
    expectNear(mass.centroid, AcGePoint3d(-triangle.x * 750 / area, -triangle.y * 750 / area, 6), 1e-6);
}

TEST_F(Gusset, SizesAndCornersComeFromTheKeys) {
    EXPECT_DOUBLE_EQ(gusset.getDepthSteel(), 400);
    EXPECT_DOUBLE_EQ(gusset.getWidthSteel(), 300);
    EXPECT_DOUBLE_EQ(gusset.getXbarSteel(), 150);
    EXPECT_DOUBLE_EQ(gusset.getYbarSteel(), 200);
    EXPECT_EQ(gusset.GetTypeChamferGusset(), -1);
    EXPECT_EQ(gusset.GetPlateProfilePoints(),
              (AcGePoint3dArray{{200, -150, 0}, {-200, -150, 0}, {-200, 150, 0}, {200, 150, 0}}));
    const AcDbObjectId none;
    gusset.SetListIdBracingObject(none);
    gusset.SetListIdBracingObject(none);
    EXPECT_EQ(gusset.GetListIdBracingObject().length(), 2);
    AcArray<AcGePoint3d> points;
    member->getStretchPoints(points);
    EXPECT_EQ(points, (AcArray<AcGePoint3d>{{200, -150, 0}, {-200, -150, 0}, {-200, 150, 0}, {200, 150, 0}}));
}

TEST_F(Gusset, DraggingAnEndEdgeKeepsTheOppositeEdge) {
    gusset.setDistanceChamfer2(0);
    gusset.SetTypeChamferGusset(kGussetOriginAtCorner);
    gusset.SetOriginPointGusset({200, -150, 0});
    gusset.SetDoubleValueAtField(platekey::kDensity, 7850);
    gusset.set_data_unit(2);
    // Corners 1 and 2 are the +d end (x = -200); dragging them 10 further out along -X, and then obliquely.
    ASSERT_EQ(gusset.moveStretchPointsAt(member.get(), {1, 2}, {-10, 0, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(gusset.getL1(), 410);
    expectNear(gusset.get_insertion_point(), {-5, 0, 0}, 1e-12);
    expectNear(gusset.GetOriginPointGusset(), {200, -150, 0}, 1e-12);
    EXPECT_NEAR(massOf(*member).extents.minPoint().x, -210, 1e-9);
    EXPECT_NEAR(massOf(*member).extents.maxPoint().x, 200, 1e-9);
    // 0.41 x 0.3 x 0.012 m at 7850; the one chamfer of chamfer type 1 has no second leg.
    EXPECT_NEAR(gusset.GetDoubleValueAtField(platekey::kGussetWeight), 7850 * 0.41 * 0.3 * 0.012, 1e-9);

    ASSERT_EQ(gusset.moveStretchPointsAt(member.get(), {1, 2}, {-6, 8, 0}), Acad::eOk);
    EXPECT_DOUBLE_EQ(gusset.getL1(), 420);
}

TEST_F(Gusset, ARefusedOrOddStretchChangesNothing) {
    // Inward below the thickness, corners that are not neighbours, an index outside the four.
    const struct {
        AcArray<int> indices;
        AcGeVector3d drag;
    } cases[] = {{{0, 3}, {-395, 0, 0}}, {{0, 2}, {-10, 0, 0}}, {{1, 7}, {-10, 0, 0}}, {{0}, {-10, 0, 0}}};
    for (const auto& c : cases) {
        ASSERT_EQ(gusset.moveStretchPointsAt(member.get(), c.indices, c.drag), Acad::eOk);
        EXPECT_DOUBLE_EQ(gusset.getL1(), 400);
        EXPECT_DOUBLE_EQ(gusset.getW1(), 300);
        EXPECT_EQ(gusset.get_insertion_point(), AcGePoint3d::kOrigin);
    }
}

// Chamfers 200 along and 300 across at all four corners leave a diamond on the middles of the long edges, 200
// across: a quarter of 400 x 300. Dragging the +d end 300 inward leaves 100 x 300, which the chamfers cover.
TEST_F(Gusset, AStretchThatLeavesTheChamfersNothingIsNotMade) {
    gusset.SetOriginPointGusset(AcGePoint3d::kOrigin);
    gusset.setDistanceChamfer1(200);
    gusset.setDistanceChamfer2(300);
    ASSERT_TRUE(member->updateSolid());
    const Mass before = massOf(*member);
    ASSERT_NEAR(before.volume, 400 * 300 / 4 * 12, 1e-6);
    const CString stamp = member->getModified();
    EXPECT_EQ(gusset.moveStretchPointsAt(member.get(), {1, 2}, {300, 0, 0}), Acad::eGeneralModelingFailure);
    EXPECT_EQ(gusset.getL1(), 400);
    EXPECT_EQ(gusset.getW1(), 300);
    EXPECT_EQ(gusset.get_insertion_point(), AcGePoint3d::kOrigin);
    EXPECT_EQ(gusset.GetOriginPointGusset(), AcGePoint3d::kOrigin);
    EXPECT_EQ(member->getModified(), stamp);
    const Mass after = massOf(*member);
    EXPECT_EQ(after.volume, before.volume);
    expectNear(after.extents.minPoint(), before.extents.minPoint(), 0);
    expectNear(after.extents.maxPoint(), before.extents.maxPoint(), 0);

    // Such a gusset is not moved by its four corners either.
    gusset.setL1(100);
    EXPECT_EQ(gusset.moveStretchPointsAt(member.get(), {0, 1, 2, 3}, {1, 2, 3}), Acad::eGeneralModelingFailure);
    EXPECT_EQ(gusset.get_insertion_point(), AcGePoint3d::kOrigin);
    EXPECT_EQ(massOf(*member).volume, before.volume);
}

TEST_F(Gusset, ANoughtSizedGussetMakesNoRegion) {
    gusset.setL1(0);
    AcArray<void*> regions;
    EXPECT_FALSE(gusset.createRegions(&regions));
    EXPECT_TRUE(regions.isEmpty());
    EXPECT_FALSE(member->updateSolid());
}

TEST_F(Gusset, PickingAllFourCornersMovesIt) {
    ASSERT_EQ(gusset.moveStretchPointsAt(member.get(), {0, 1, 2, 3}, {1, 2, 3}), Acad::eOk);
    EXPECT_EQ(gusset.get_insertion_point(), AcGePoint3d(1, 2, 3));
    EXPECT_NEAR(massOf(*member).centroid.z, 9, 1e-9);
}

}  // namespace

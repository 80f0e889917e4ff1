/*
 * Checks where slab and decking areas place their grips, what a drag of a grip hands on, and the
 * paths and values derived from the same data. Each fixture puts an area into an entity held open
 * for write, and its grips() collects the points into a static array shared by the areas and reads
 * them back as code, point and element index. Drags pick their record from that array by position,
 * so they must follow a grips() call. Slab heights follow from the thickness 200, its direction
 * and the rib of a deck template; decking uses half the rib alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "FloorFixture.h"
#include "vantrel/assemblies/ConcreteSlabComponnent.h"
#include "vantrel/assemblies/SteelDeckingComponnent.h"
#include "vantrel/sections/ShapeKeys.h"

namespace {

using namespace floortest;

// Field names under which the slab looks up its values; a different spelling would count as an
// absent key.
const CString kThickness(L"SLAB_THICKNESS");
const CString kDirection(L"SLAB_THICK_DIRECTION");
const CString kMetalDeck(L"SLAB_IS_META_DECKING");

/// A deck section of the rib height, as a member template.
SteelComponentData* deckOfRib(const SteelAssemblyComponentData& owner, double rib) {
    // The caller decides the slot: the slab tests store the deck at index 1, the decking tests at
    // index 0.
    SteelComponentData* deck = owner.initElementByType(kDeck);
    deck->SetDoubleValueAtField(shapekey::kDeckHeight, rib);
    return deck;
}

// Starts each test with a skewed plan and a thickness of 200 but without a direction, a deck or
// openings. The slab only borrows the plan, which the fixture owns.
class SlabGrips : public FloorTest {
protected:
    SlabGrips() {
        makeEntity(kAssemblyConcreteSlab);
        plan_ = outline({{0, 0}, {100, 0}, {130, 50}, {30, 50}});
        ConcreteSlabComponnent& slab = data<ConcreteSlabComponnent>();
        slab.setConcreteSlabPath(plan_.get());
        slab.SetDoubleValueAtField(kThickness, 200);
    }

    ConcreteSlabComponnent& slab() { return data<ConcreteSlabComponnent>(); }

    std::vector<Grip> grips() {
        // The array is static and outlives a call, so it is emptied first; otherwise grips of an
        // earlier call could be counted again.
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
        EXPECT_EQ(slab().getGripPoints(entity_, grips_, 1, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
        return recorded();
    }

    std::unique_ptr<AcDbPolyline> plan_;
};

// Edges of the skewed plan: (50,0), (115,25), (80,50), (15,25); the middle of their box is (65,25).
TEST_F(SlabGrips, EdgesTopAndUndersideStandWhereTheThicknessDirectionPutsThem) {
    // With thickness 200, direction 0 puts the slab above the plan, 1 below it and 2 half to each
    // side; an absent or unknown value acts like 2. The metal deck flag adds the rib of 50 in full
    // for direction 0 (200 + 50 = 250), not at all for 1, and by half for 2 (100 + 25 = 125, -100
    // + 25 = -75).
    const struct {
        int direction;  // -1: the key is absent
        bool metalDeck;
        double top, underside;
    } cases[] = {{0, false, 200, 0},    {0, true, 250, 50},  {1, false, 0, -200},    {1, true, 0, -200},
                 {2, false, 100, -100}, {2, true, 125, -75}, {-1, false, 100, -100}, {7, false, 100, -100}};
    // The deck is present in all cases, so the flag alone decides whether the rib moves these two
    // grips.
    slab().SetMemberDataAt(deckOfRib(slab(), 50), 1);
    for (const auto& c : cases) {
        // Removing the key first keeps the value of the previous case from reaching the one that
        // tests its absence.
        slab().RemoveFieldItem(kDirection);
        if (c.direction != -1) slab().SetIntegerValueAtField(kDirection, c.direction);
        slab().SetBoolValueAtField(kMetalDeck, c.metalDeck);
        const std::vector<Grip> found = grips();
        ASSERT_EQ(found.size(), 6u) << c.direction;
        // The edge grips stay at the height of the plan whatever the direction; only the top and
        // underside grips move.
        const AcGePoint3d edges[] = {{50, 0, 0}, {115, 25, 0}, {80, 50, 0}, {15, 25, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(found[i].code, 302);
            EXPECT_EQ(found[i].element, -1);
            expectPointNear(found[i].point, edges[i]);
        }
        EXPECT_EQ(found[4].code, 303);
        expectPointNear(found[4].point, {65, 25, c.top});
        EXPECT_EQ(found[5].code, 304);
        expectPointNear(found[5].point, {65, 25, c.underside});
    }
}

TEST_F(SlabGrips, OpeningsWithoutSolidGetAGripOnTheFaceThatTheirPositionNames) {
    slab().SetIntegerValueAtField(kDirection, 0);
    AcDbCircle low(AcGePoint3d(60, 25, 0), AcGeVector3d::kZAxis, 5.0);
    auto square = outline({{20, 20}, {30, 20}, {30, 30}, {20, 30}});
    AcDbCircle solid(AcGePoint3d(90, 30, 0), AcGeVector3d::kZAxis, 4.0);
    slab().AddOpeningSlab(&low);
    slab().AddOpeningSlab(square.get());
    slab().AddOpeningSlab(&solid);
    // One position for three openings: the first gets 1, the underside at z = 0, while the second
    // has none and falls back to the top at 200.
    slab().setListPositionOpen({1});
    // Ids match openings by index. The third has a solid and gets no grip, which leaves 4 edges, 2
    // faces and 2 openings, 8 in all.
    slab().setOpenSolidIds({AcDbObjectId(), AcDbObjectId(), someObject()});
    std::vector<Grip> found = grips();
    ASSERT_EQ(found.size(), 8u);
    EXPECT_EQ(found[6].code, 300);
    EXPECT_EQ(found[6].element, 0);
    expectPointNear(found[6].point, {60, 25, 0});
    EXPECT_EQ(found[7].code, 300);
    EXPECT_EQ(found[7].element, 1);
    expectPointNear(found[7].point, {25, 25, 200});
    EXPECT_TRUE(slab().getListDepthOpen().isEmpty());

    // The hand-off names the grip as the mode, and an opening's index as the last integer.
    COMP_GRIP_INFOR info;
    // Index 7 is the second opening's grip, hence the 1 in the tail.
    EXPECT_EQ(drag(slab(), 7, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 300);
    EXPECT_EQ(info.subMode, 4);
    EXPECT_EQ(info.tail, 1);
    EXPECT_EQ(info.firstId, entityId_);
    EXPECT_EQ(drag(slab(), 4, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 303);
    EXPECT_EQ(info.subMode, 1000);

    // A position list longer than the openings suppresses every opening grip.
    slab().setListPositionOpen({1, 1, 1, 1});
    EXPECT_EQ(grips().size(), 6u);
}

TEST_F(SlabGrips, ATiltedSlabHasItsGripsInItsTruePlaneAndNoBoundaryGivesNone) {
    slab().SetIntegerValueAtField(kDirection, 0);
    // The normal is set before the transform so that it turns together with the plan; the grip
    // heights are measured along it.
    slab().set_v_normal(AcGeVector3d::kZAxis);
    const AcGeMatrix3d m = tilt(std::numbers::pi / 6, 0);
    ASSERT_EQ(slab().transformBy(m), Acad::eOk);
    const std::vector<Grip> found = grips();
    ASSERT_EQ(found.size(), 6u);
    AcGeVector3d n = AcGeVector3d::kZAxis;
    n.transformBy(m);
    AcGePoint3d edge(50, 0, 0), top(65, 25, 0);
    expectPointNear(found[0].point, edge.transformBy(m));
    // The plan point is turned first and then moved 200 along the turned normal. For 30 degrees
    // about X, (65, 25, 0) becomes about (65, 21.65, 12.5) and ends near (65, -78.35, 185.71).
    expectPointNear(found[4].point, top.transformBy(m) + n * 200);

    slab().setConcreteSlabPath(nullptr);
    // Without a boundary the call still answers eOk, but even the top and underside grips are left
    // out.
    EXPECT_TRUE(grips().empty());
    EXPECT_EQ(slab().GetBounaryOffsetPath(), nullptr);
    EXPECT_EQ(slab().GetBounaryOffsetPathAtTop(), nullptr);
}

TEST_F(SlabGrips, OffsetAndTopPathsStayFlatAndCountTheRibWheneverThereIsADeck) {
    slab().set_v_normal(AcGeVector3d::kZAxis);
    // The path is a new curve that the caller must delete, not the slab's own boundary.
    std::unique_ptr<AcDbCurve> copy(slab().GetBounaryOffsetPath());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), plan_.get());
    expectPointsNear(verticesOf(copy.get()), verticesOf(plan_.get()));

    slab().SetMemberDataAt(deckOfRib(slab(), 50), 1);
    // The metal deck flag is not set in this test, yet the rib counts: 200 + 50 = 250 for
    // direction 0 and 100 + 25 = 125 for 2. An absent key gives 0 here, whereas the top grip would
    // stand at 100.
    const struct {
        int direction;
        double z;
    } cases[] = {{0, 250}, {1, 0}, {2, 125}, {-1, 0}};
    for (const auto& c : cases) {
        slab().RemoveFieldItem(kDirection);
        if (c.direction != -1) slab().SetIntegerValueAtField(kDirection, c.direction);
        std::unique_ptr<AcDbCurve> top(slab().GetBounaryOffsetPathAtTop());
        ASSERT_NE(top, nullptr);
        for (const AcGePoint3d& p : verticesOf(top.get())) EXPECT_NEAR(p.z, c.z, 1e-9) << c.direction;
    }
    // The last case removed the key, and the getter reports that as -1.
    EXPECT_EQ(slab().GetDirectionSlab(), -1);
    EXPECT_DOUBLE_EQ(slab().GetHeightDecking(), 50);
    EXPECT_TRUE(slab().GetNormalVectorFromPath(plan_.get()).isEqualTo(AcGeVector3d::kZAxis));
}

TEST_F(SlabGrips, TemplateGettersReadTheTemplatesOrAnswerNeutralValues) {
    // Neither template has been stored yet, so the getters answer 0, a null id and an empty
    // string. Below, the concrete goes to slot 0 and the deck to slot 1.
    EXPECT_DOUBLE_EQ(slab().GetDensitySlab(), 0.0);
    EXPECT_DOUBLE_EQ(slab().GetStepLargeDeck(), 0.0);
    EXPECT_TRUE(slab().GetSlabMaterialId().isNull());
    EXPECT_EQ(slab().DeckingMaterial(), CString());
    SteelComponentData* concrete = slab().initElementByType(kSlab);
    concrete->SetDoubleValueAtField(shapekey::kSlabDensity, 2400);
    const AcDbObjectId material = someObject();
    concrete->SetObjectIdAtField(L"SLAB_MATERIAL_ID", material);
    slab().SetMemberDataAt(concrete, 0);
    SteelComponentData* deck = deckOfRib(slab(), 50);
    deck->SetDoubleValueAtField(shapekey::kDeckStep, 300);
    deck->SetDoubleValueAtField(shapekey::kThickness, 0.9);
    slab().SetMemberDataAt(deck, 1);
    EXPECT_DOUBLE_EQ(slab().GetDensitySlab(), 2400);
    EXPECT_EQ(slab().GetSlabMaterialId(), material);
    EXPECT_DOUBLE_EQ(slab().GetStepLargeDeck(), 300);
    EXPECT_DOUBLE_EQ(slab().GetThicknessDecking(), 0.9);
}

// Starts without a boundary and without a deck, so each test adds what it needs.
class DeckingGrips : public FloorTest {
protected:
    DeckingGrips() { makeEntity(kAssemblyDecking); }
    SteelDeckingComponnent& decking() { return data<SteelDeckingComponnent>(); }
    std::vector<Grip> grips() {
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
        EXPECT_EQ(decking().getGripPoints(entity_, grips_, 1, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
        return recorded();
    }
};

TEST_F(DeckingGrips, EdgeGripsStandHalfARibAboveTheEdgesAndShortPiecesGetNone) {
    EXPECT_TRUE(grips().empty());
    // The last edge, from (0, 0.005) back to the start, is too short for a grip.
    auto plan = outline({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0.005}});
    decking().setDeckingBoundaryPath(plan.get());
    std::vector<Grip> found = grips();
    // Five edges give four grips, because the closing one is only 0.005 long. With no deck stored
    // there is no rib, and the grips lie at z = 0.
    ASSERT_EQ(found.size(), 4u);
    expectPointNear(found[1].point, {200, 50, 0});

    decking().SetMemberDataAt(deckOfRib(decking(), 50), 0);
    found = grips();
    ASSERT_EQ(found.size(), 4u);
    // Half of the rib 50 lifts each grip to 25. The fourth edge runs from y = 100 to 0.005, so its
    // middle is at 50.0025.
    const AcGePoint3d expected[] = {{100, 0, 25}, {200, 50, 25}, {100, 100, 25}, {0, 50.0025, 25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].code, 700);
        EXPECT_EQ(found[i].element, -1);
        expectPointNear(found[i].point, expected[i]);
    }
    COMP_GRIP_INFOR info;
    EXPECT_EQ(drag(decking(), 2, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 700);
    EXPECT_EQ(info.subMode, 7000);
    EXPECT_DOUBLE_EQ(decking().getDeckingHeight(), 50);
    EXPECT_EQ(decking().GetDrawMode(), -1);
}

TEST_F(DeckingGrips, ACircularBoundaryGivesOneGripNotLifted) {
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10.0);
    decking().setDeckingBoundaryPath(&circle);
    // The deck is stored to show that its rib of 50 has no effect here; on a polyline it would
    // raise the grips by 25.
    decking().SetMemberDataAt(deckOfRib(decking(), 50), 0);
    const std::vector<Grip> found = grips();
    ASSERT_EQ(found.size(), 1u);
    // The middle that a circle reports is its start point.
    expectPointNear(found[0].point, {10, 0, 0});
}

}  // namespace

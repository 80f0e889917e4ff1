/*
 * Checks what a ladder answers about its length, frame, member placement, platform rules, record
 * and stretch points. The inputs come from plain setters, from values stored under ladderkey
 * names, and from section templates put into numbered slots. From a template the getters work out
 * the mirror, turn and pick location of a side bar, hoop, cage bar or rung, so an answer depends
 * on the section type as well as on the template's own settings. Several tests change one ladder
 * step by step and ask it again, so the order of their statements matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "StairFixture.h"
#include "vantrel/assemblies/SteelLadderComponnent.h"
#include "vantrel/datamodel/SectionType.h"

namespace {

using namespace records;

constexpr double kHalfPi = 1.5707963267948966;

class Ladder : public AssemblyTest {
protected:
    /// Gives the ladder a template of the section type in the slot; the ladder owns it.
    static SteelComponentData* place(SteelLadderComponnent& ladder, int slot, int type, bool mirror = false,
                                     double angle = 0.0, int pick = 4) {
        // The returned pointer is still the object in the slot: the clearance test changes the
        // hoop through it and the ladder's answers follow. Placing into the same slot again puts a
        // new template there, so a pointer from the earlier call should no longer be used.
        SteelComponentData* section = ladder.initElementByType(type);
        section->set_is_mirror(mirror);
        section->set_rotate_angle(angle);
        section->set_pick_location(pick);
        ladder.SetMemberDataAt(section, slot);
        return section;
    }
};

TEST_F(Ladder, ANewLadderAnswersItsDefaults) {
    // No template has been placed, so the member getters at the end must answer false or 0 without
    // a section to ask.
    const SteelLadderComponnent ladder;
    EXPECT_EQ(ladder.get_assembly_type(), kAssemblyLadder);
    EXPECT_EQ(ladder.getAboveFlatform(), 0.0);
    EXPECT_EQ(ladder.getOpenMode(), 0);
    EXPECT_EQ(ladder.getRailTopWidth(), 0.0);
    EXPECT_EQ(ladder.getNumCageInArcOfInterHoop(), 0);
    EXPECT_EQ(ladder.getNumCageInArcOfTopHoop(), 0);
    EXPECT_EQ(ladder.getNumCageInArcOfBottomHoop(), 0);
    EXPECT_TRUE(ladder.isCalculatedFollowRungSpacing());
    EXPECT_FALSE(ladder.getMirrorForLadderBar(0));
    EXPECT_EQ(ladder.getRotateAngleForLadderHoop(0), 0.0);
    EXPECT_EQ(ladder.getPickLocationForLadderBar(0), 0);
}

TEST_F(Ladder, MeasuresItsLengthOnASkewedRun) {
    SteelLadderComponnent ladder;
    ladder.set_start_point(kSkewStart);
    ladder.SetDoubleValueAtField(ladderkey::kAbovePlatform, 500);
    ladder.SetDoubleValueAtField(ladderkey::kTopFloorElevation, 200);
    ladder.set_end_point(kSkewEnd);
    // Without an above platform the 500 counts nowhere.
    EXPECT_DOUBLE_EQ(static_cast<SteelAssemblyComponentData&>(ladder).GetLadderLength(), kSkewLength);
    // Called on the ladder type, GetLadderLength adds the top floor's 200; through a base
    // reference the same object leaves it out. The static type at the call therefore decides: the
    // run (30, 40, 120) is 130 long, which gives 130 or 330.
    EXPECT_DOUBLE_EQ(ladder.GetLadderLength(), kSkewLength + 200);

    // With the flag on, the above-platform length counts in both versions, and 1100 has replaced
    // the 500: 130 + 1100 = 1230 through the base, 1430 with the floor. The end point is set again
    // after both changes, before the lengths are asked.
    ladder.SetBoolValueAtField(ladderkey::kHasAbovePlatform, true);
    ladder.setAboveFlatform(1100);
    ladder.set_end_point(kSkewEnd);
    EXPECT_DOUBLE_EQ(static_cast<SteelAssemblyComponentData&>(ladder).GetLadderLength(), kSkewLength + 1100);
    EXPECT_DOUBLE_EQ(ladder.GetLadderLength(), kSkewLength + 1100 + 200);

    // (30, 40, 120) / 130 times 65.
    ladder.SetDoubleValueAtField(ladderkey::kBottomFloorThickness, 65);
    // The point lies 65 along the run from the start (10, 20, 30). That is half of 130, so half of
    // (30, 40, 120) is added.
    expectNear(ladder.GetPointsBottomFloorThickness(), {25, 40, 90}, 1e-9);
}

TEST_F(Ladder, ATurnSetsItsFrameAboutTheLadder) {
    SteelLadderComponnent ladder;
    ladder.set_end_point({0, 0, 10});
    ladder.set_rotate_angle(kHalfPi);
    EXPECT_EQ(ladder.get_rotate_angle(), kHalfPi);
    // The normal follows the run, here straight up, and the side is normal x direct: Z x Y = -X.
    // The comparison needs the tolerance of isEqualTo, because the cosine of kHalfPi is not
    // exactly 0.
    EXPECT_TRUE(ladder.get_v_normal().isEqualTo({0, 0, 1}));
    EXPECT_TRUE(ladder.get_v_direct().isEqualTo({0, 1, 0}));
    EXPECT_TRUE(ladder.get_v_side().isEqualTo({-1, 0, 0}));

    // Along (0.6, 0.8, 0), perp is (-0.8, 0.6, 0); a quarter turn about the run lifts it to Z.
    ladder.set_end_point({3, 4, 0});
    // The angle is given again after the new end point, and the frame is read after that. The side
    // is again normal x direct: (0.6, 0.8, 0) x Z = (0.8, -0.6, 0).
    ladder.set_rotate_angle(kHalfPi);
    EXPECT_TRUE(ladder.get_v_normal().isEqualTo({0.6, 0.8, 0}));
    EXPECT_TRUE(ladder.get_v_direct().isEqualTo({0, 0, 1}));
    EXPECT_TRUE(ladder.get_v_side().isEqualTo({0.8, -0.6, 0}));
}

TEST_F(Ladder, MirrorsAndTurnsEachMemberBySection) {
    SteelLadderComponnent ladder;
    place(ladder, SteelLadderComponnent::kBarSlot, kAngle);
    // The angle's own mirror flag is off, yet the bar on side 0 is mirrored and the one on side 1
    // is not, so the pair faces opposite ways.
    EXPECT_TRUE(ladder.getMirrorForLadderBar(0));
    EXPECT_FALSE(ladder.getMirrorForLadderBar(1));
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderBar(), kHalfPi);
    // For a wide flange the template's flag decides, and its own angle is added to the quarter
    // turn that the section gets anyway: kHalfPi + 0.25. The Z shape further down turns the other
    // way.
    place(ladder, SteelLadderComponnent::kBarSlot, kWideFlange, false, 0.25);
    EXPECT_FALSE(ladder.getMirrorForLadderBar(0));
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderBar(), kHalfPi + 0.25);
    place(ladder, SteelLadderComponnent::kBarSlot, kWideFlange, true);
    EXPECT_TRUE(ladder.getMirrorForLadderBar(0));
    EXPECT_TRUE(ladder.getMirrorForLadderBar(1));
    place(ladder, SteelLadderComponnent::kBarSlot, kZShape);
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderBar(), -kHalfPi);

    // Hoop index 0 is slot 5, index 1 slot 4, the others slot 1.
    place(ladder, SteelLadderComponnent::kFirstHoopSlot, kStructuralTubing, false, 0.5);
    place(ladder, SteelLadderComponnent::kSecondHoopSlot, kChannel);
    place(ladder, SteelLadderComponnent::kHoopSlot, kFlatBar, true);
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderHoop(0), kHalfPi + 0.5);
    EXPECT_FALSE(ladder.getMirrorForLadderHoop(0));
    // The channel gets no turn but is mirrored although its flag is off, whereas the tubing keeps
    // its flag and gets the quarter turn plus its own 0.5.
    EXPECT_EQ(ladder.getRotateAngleForLadderHoop(1), 0.0);
    EXPECT_TRUE(ladder.getMirrorForLadderHoop(1));
    EXPECT_TRUE(ladder.getMirrorForLadderHoop(2));
    EXPECT_TRUE(ladder.getMirrorForLadderHoop(9));

    place(ladder, SteelLadderComponnent::kCageBarSlot, kFlatBar, true);
    // As a cage bar the flat bar turns by minus a quarter and the pipe, below, by plus a quarter;
    // the mirror is the flat bar's own flag.
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderCage(), -kHalfPi);
    EXPECT_TRUE(ladder.getMirrorForLadderCage());
    place(ladder, SteelLadderComponnent::kCageBarSlot, kStructuralPipe);
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderCage(), kHalfPi);
    place(ladder, SteelLadderComponnent::kRungSlot, kStructuralTubing, false, 0.5);
    EXPECT_DOUBLE_EQ(ladder.getRotateAngleForLadderRung(), kHalfPi + 0.5);
    EXPECT_FALSE(ladder.getMirrorForLadderRung());
}

TEST_F(Ladder, PlacesSideBarsAcrossTheSectionForSideZero) {
    // Counting locations in rows of three from 0, side 0 swaps the outer columns for the wide
    // flange and flat bar (0 to 2, 5 to 3, 6 to 8) and leaves the middle 4 alone. Pipe, round bar
    // and tubing swap the outer rows, a step of 6: 0 to 6, 7 to 1, 2 to 8. The tee has its own
    // mapping, the channel and Z shape keep their pick, and so does side 1.
    const struct {
        int type, pick, side, expected;
    } cases[] = {
        {kWideFlange, 0, 0, 2},
        {kWideFlange, 5, 0, 3},
        {kWideFlange, 8, 0, 6},
        {kWideFlange, 4, 0, 4},
        {kFlatBar, 6, 0, 8},
        {kTee, 2, 0, 3},
        {kTee, 6, 0, 4},
        {kTee, 0, 0, 0},
        {kStructuralPipe, 0, 0, 6},
        {kRoundBar, 7, 0, 1},
        {kStructuralTubing, 2, 0, 8},
        {kChannel, 0, 0, 0},
        {kZShape, 0, 0, 0},
        {kWideFlange, 0, 1, 0},
        {kStructuralPipe, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " pick " << c.pick << " side " << c.side);
        SteelLadderComponnent ladder;
        place(ladder, SteelLadderComponnent::kBarSlot, c.type, false, 0.0, c.pick);
        EXPECT_EQ(ladder.getPickLocationForLadderBar(c.side), c.expected);
    }
    const SteelLadderComponnent ladder;
    // The default location depends on the type passed in, so a ladder without templates can
    // answer. The type 142 gives -1, which a caller must not use as a location.
    EXPECT_EQ(ladder.getDefaulInsertLocation(kWideFlange), 6);
    EXPECT_EQ(ladder.getDefaulInsertLocation(kStructuralTubing), 4);
    EXPECT_EQ(ladder.getDefaulInsertLocation(kAngleLip), 0);
    EXPECT_EQ(ladder.getDefaulInsertLocation(kTee), 5);
    EXPECT_EQ(ladder.getDefaulInsertLocation(kStructuralPipe), 1);
    EXPECT_EQ(ladder.getDefaulInsertLocation(142), -1);
}

TEST_F(Ladder, AnswersHoopsAndRailsByItsPlatform) {
    SteelLadderComponnent ladder;
    ladder.setBottomHoopClearance(2100);
    // Without a hoop template there is no depth to add, so the clearance is the value set.
    EXPECT_EQ(ladder.getRealBottomHoopClearance(), 2100);
    SteelComponentData* hoop = place(ladder, SteelLadderComponnent::kHoopSlot, kFlatBar, false, 0.0, 7);
    hoop->SetDoubleValueAtField(L"DEPTH", 60);
    // The depth is read back from the section, so the sums below follow what getDepthSteel
    // reports, whatever it makes of the 60.
    const double depth = hoop->getDepthSteel();
    // What is added depends on the row of the pick location: 7, in the last row, adds the whole
    // depth, 3, in the middle row, half of it, and 2, in the first row, nothing.
    EXPECT_DOUBLE_EQ(ladder.getRealBottomHoopClearance(), 2100 + depth);
    hoop->set_pick_location(3);
    EXPECT_DOUBLE_EQ(ladder.getRealBottomHoopClearance(), 2100 + depth / 2);
    hoop->set_pick_location(2);
    EXPECT_DOUBLE_EQ(ladder.getRealBottomHoopClearance(), 2100);

    ladder.SetDoubleValueAtField(ladderkey::kTopHoopRadius, 400);
    ladder.SetDoubleValueAtField(ladderkey::kIntermediateHoopRadius, 350);
    ladder.SetDoubleValueAtField(ladderkey::kRungWidth, 450);
    ladder.SetDoubleValueAtField(ladderkey::kRungTopWidth, 600);
    ladder.setOpenMode(0);
    // Without a platform the values stored for the top are passed over: the hoop takes the
    // intermediate radius 350 and the rail the rung width 450.
    EXPECT_EQ(ladder.getTopHoopRadius(), 350);
    EXPECT_EQ(ladder.getRailTopWidth(), 450);
    ladder.SetBoolValueAtField(ladderkey::kHasAbovePlatform, true);
    EXPECT_EQ(ladder.getTopHoopRadius(), 400);
    EXPECT_EQ(ladder.getRailTopWidth(), 600);
    ladder.setOpenMode(1);
    EXPECT_EQ(ladder.getOpenMode(), 1);
    // Open mode 1 brings the rail back to 450 although the platform is still there, so the top
    // width of 600 needs both the platform and mode 0.
    EXPECT_EQ(ladder.getRailTopWidth(), 450);
}

TEST_F(Ladder, FilesOnlyItsPointAfterTheAssemblyRecord) {
    AcDbRecordingFiler filer;
    fill(filer, emptyAssemblyRecord() + Items{point(1, 2, 3)});
    SteelLadderComponnent read;
    // Set before the read: dwgIn leaves the count alone, as the 5 in the copy shows.
    read.setNumCageInArcOfTopHoop(5);
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());

    // The counts live in memory only; a copy keeps them, the record does not.
    read.setNumberHoop(7);
    read.setSpacingRealForHoop(900);
    const SteelLadderComponnent copy(read);
    EXPECT_EQ(copy.getNumberHoop(), 7);
    EXPECT_EQ(copy.getNumCageInArcOfTopHoop(), 5);
    AcDbRecordingFiler again;
    ASSERT_EQ(copy.dwgOut(&again), Acad::eOk);
    // The point was never set here, so finding it again shows that it passed through dwgIn, the
    // copy constructor and dwgOut.
    EXPECT_THAT(again.items(), testing::ElementsAreArray(emptyAssemblyRecord() + Items{point(1, 2, 3)}));

    // A failure in the base record is passed on as eFilerError. A complete base record with no
    // point behind it fails too: the point is required, not an optional tail.
    fill(filer, Items{int32(0), point(1, 2, 3)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
    fill(filer, emptyAssemblyRecord());
    EXPECT_NE(read.dwgIn(&filer), Acad::eOk);
}

TEST_F(Ladder, StretchesBothEndsAndOffersNoGrips) {
    ProxyAssemblyComponent entity(kAssemblyLadder);
    // The data object comes from the entity, so it is used while the entity lives and is not
    // deleted here.
    auto* ladder = dynamic_cast<SteelLadderComponnent*>(entity.get_steel_data_for_write(false));
    ASSERT_NE(ladder, nullptr);
    ladder->set_start_point(kSkewStart);
    ladder->set_end_point(kSkewEnd);
    EXPECT_TRUE(gripsOf(*ladder, &entity).empty());
    AcGePoint3dArray points;
    ladder->GetStretchPoints(points);
    EXPECT_THAT(points, testing::ElementsAre(kSkewStart, kSkewEnd));
    // Naming index 0 alone moves both ends by (1, 1, 1), so the ladder shifts as a whole and keeps
    // its length and direction.
    ladder->MoveStretchPointsAt(AcArray<int>{0}, {1, 1, 1});
    EXPECT_EQ(ladder->get_start_point(), AcGePoint3d(11, 21, 31));
    EXPECT_EQ(ladder->get_end_point(), AcGePoint3d(41, 61, 151));
    EXPECT_FALSE(ladder->CreateElements(&entity));
}

}  // namespace

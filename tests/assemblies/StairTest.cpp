/*
 * Checks the steel stair: its layout line, handrail lines and grips, the riser and tread
 * arithmetic, the sweep of a cylinder stair, section placement, landing bits, filing and copying.
 * The layout line carries the other geometry: handrail lines are offset from it and grips stand at
 * its ends. straight() builds a stair on a skewed plan for such cases, while the calculations set
 * just the fields they need on a bare object. Cases that need grips or a database id put the data
 * into a ProxyAssemblyComponent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "StairFixture.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/datamodel/SectionType.h"

namespace {

using namespace records;

constexpr double kPi = 3.14159265358979323846;

// A plan skewed to the axes: the stair runs along (0.6, 0.8) and rises 1800; perp of its direction is (-0.8, 0.6).
const AcGePoint3d kStart(100, 200, 0), kEnd(1900, 2600, 1800);
// From (100, 200) to (1900, 2600) the plan run is 1800 by 2400, a length of 3000, and this is its
// unit vector.
const AcGeVector3d kAlong(0.6, 0.8, 0);

class Stair : public AssemblyTest {
protected:
    /// A straight stair 1000 wide on the skewed plan.
    static std::unique_ptr<SteelStairComponnent> straight(int position) {
        // The direction has to be set along with the two points: the stair does not derive it from
        // them, and without it a straight stair has no layout.
        auto stair = std::make_unique<SteelStairComponnent>();
        stair->set_start_point(kStart);
        stair->set_end_point(kEnd);
        stair->set_v_direct(kAlong);
        stair->SetDoubleValueAtField(stairkey::kWidth, 1000);
        stair->SetIntegerValueAtField(stairkey::kPosition, position);
        return stair;
    }
};

TEST_F(Stair, LaysOutAStraightStairToTheSideItsPositionNames) {
    const AcGeVector3d half(-400, 300, 0);  // half the width along perp(0.6, 0.8)
    const struct {
        int position;
        // Position -1 counts as centred, like 1. For position 0 the line starts at (100 - 400, 200
        // + 300) = (-300, 500). The sense is opposite to the landing's, whose position 0 shifts
        // the frame against perp.
        AcGeVector3d shift;
    } cases[] = {{0, half}, {2, -half}, {1, AcGeVector3d(0, 0, 0)}, {-1, AcGeVector3d(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const auto stair = straight(c.position);
        const AcGePoint3dArray layout = stair->getListPointByLayout();
        ASSERT_EQ(layout.length(), 2);
        expectNear(layout[0], kStart + c.shift, 1e-9);
        expectNear(layout[1], kEnd + c.shift, 1e-9);

        // The handrail lines run half the width to either side of the layout line, across its level plan.
        const AcArray<AcGePoint3dArray> rails = stair->GetListPointForHandrail();
        ASSERT_EQ(rails.length(), 2);
        // For position 0 the rails start at (-700, 800) and (100, 200). The second is the stair's
        // own start point, which therefore lies on the edge of the stair.
        expectNear(rails[0][0], layout[0] + half, 1e-9);
        expectNear(rails[0][1], layout[1] + half, 1e-9);
        expectNear(rails[1][0], layout[0] - half, 1e-9);
        expectNear(rails[1][1], layout[1] - half, 1e-9);
    }
}

TEST_F(Stair, OtherStairTypesLayOutTheirAxisOrTheirEnds) {
    SteelStairComponnent stair;
    stair.set_start_point(kStart);
    stair.set_end_point({500, 700, 3000});
    stair.set_v_normal({0, 0, 1});
    stair.set_stair_type(kStairCylinder);
    // The line of a cylinder stair is its axis. It stands at the end point, and its foot takes
    // only the level, z = 0, from the start point, whose x and y play no part.
    EXPECT_THAT(stair.getListPointByLayout(),
                testing::ElementsAre(AcGePoint3d(500, 700, 0), AcGePoint3d(500, 700, 3000)));
    EXPECT_TRUE(stair.GetListPointForHandrail().isEmpty());

    stair.set_stair_type(kStairByPoints);
    EXPECT_THAT(stair.getListPointByLayout(), testing::ElementsAre(kStart, AcGePoint3d(500, 700, 3000)));
    EXPECT_TRUE(stair.GetListPointForHandrail().isEmpty());

    // A type outside the known kinds gives an empty list and does not fall back to the straight
    // layout.
    stair.set_stair_type(7);
    EXPECT_TRUE(stair.getListPointByLayout().isEmpty());

    // A straight stair without a direction has no layout, no handrail lines and no grips.
    stair.set_stair_type(kStairStraight);
    EXPECT_TRUE(stair.getListPointByLayout().isEmpty());
    EXPECT_TRUE(stair.GetListPointForHandrail().isEmpty());
    // The entity gets a heap copy, because the stair under test lives on the stack and cannot be
    // handed over.
    ProxyAssemblyComponent entity(new SteelStairComponnent(stair));
    EXPECT_TRUE(gripsOf(*entity.get_steel_data_for_write(false), &entity).empty());
}

TEST_F(Stair, GripsStandAtTheEndsOfTheLayoutAndGoToTheGripCommand) {
    ProxyAssemblyComponent entity(straight(0).release());
    auto& stair = static_cast<SteelStairComponnent&>(*entity.get_steel_data_for_write(false));
    // Codes 2001 and 2002 mark the first and last layout point. Both carry the shift of the
    // position: the last one is (1900 - 400, 2600 + 300) at the level of the end point.
    expectGrips(gripsOf(stair, &entity), {{2001, {-300, 500, 0}}, {2002, {1500, 2900, 1800}}});

    stair.set_stair_type(kStairCylinder);
    stair.set_v_normal({0, 0, 1});
    expectGrips(gripsOf(stair, &entity), {{2001, {1900, 2600, 0}}, {2002, kEnd}});

    stair.set_stair_type(kStairByPoints);
    // A stair by points has a layout line but still offers no grips.
    EXPECT_TRUE(gripsOf(stair, &entity).empty());

    // The last grip, made hot, is handed to the application's grip command with its code as the mode.
    stair.set_stair_type(kStairStraight);
    AcArray<AcDbGripData*> grips;
    // This is called directly because gripsOf clears the grip records, and they must still be
    // there when a grip is made hot and moved.
    stair.getGripPoints(&entity, grips, 1.0, 5, AcGeVector3d::kZAxis, 0);
    ASSERT_EQ(grips.length(), 2);
    // This has to come before moveGripPointsAt, which gets an empty grip list and so depends on
    // the mark made here to know which grip is meant.
    SteelAssemblyComponentData::AsmHotGripfunc(grips[1], entity.objectId(), 0);
    COMP_GRIP_INFOR info;
    EXPECT_EQ(stair.moveGripPointsAt(&entity, AcArray<void*>(), {1, 0, 0}, 0, info), kGripMoveByCommand);
    EXPECT_EQ(info.mode, 2002);
    EXPECT_EQ(info.subMode, 500);
    // The point handed to the command is where the grip stands, without the offset of (1, 0, 0).
    EXPECT_EQ(info.point, AcGePoint3d(1500, 2900, 1800));
    for (AcDbGripData* grip : grips) delete grip;
    // The grip records are static, so without this they would outlive the test and the grips just
    // deleted.
    SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
}

TEST_F(Stair, StretchingMovesBothEndsWhateverIsPicked) {
    auto stair = straight(1);
    AcGePoint3dArray points;
    EXPECT_EQ(stair->GetStretchPoints(points), Acad::eOk);
    EXPECT_THAT(points, testing::ElementsAre(kStart, kEnd));
    // Only the index of the end point is passed, yet the start point moves by (5, 6, 7) as well,
    // so the stair keeps its shape.
    EXPECT_EQ(stair->MoveStretchPointsAt(AcArray<int>{1}, {5, 6, 7}), Acad::eOk);
    EXPECT_EQ(stair->get_start_point(), AcGePoint3d(105, 206, 7));
    EXPECT_EQ(stair->get_end_point(), AcGePoint3d(1905, 2606, 1807));
}

TEST_F(Stair, CountsRisersByTruncationAndRunsByTheRise) {
    // 100 / 7 = 14.28 counts 14, and -100 / 7 counts -14, since truncation goes toward zero where
    // rounding down would give -15. A rise of 0, a quotient beyond the int range (3e10) and one
    // that overflows to infinity (1e300 / 1e-300) give 0, because converting such values to int is
    // undefined.
    const struct {
        double total, rise;
        int risers;
    } risers[] = {
        {100, 7, 14}, {21, 7, 3}, {-100, 7, -14}, {100, 0, 0}, {3e10, 1, 0}, {1e300, 1e-300, 0},
    };
    for (const auto& c : risers) {
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.rise);
        SteelStairComponnent stair;
        stair.SetTotalRise(c.total);
        stair.SetRiseTread(c.rise);
        EXPECT_EQ(stair.getRiserCount(), c.risers);
    }

    SteelStairComponnent stair;
    stair.SetTotalRise(100);
    stair.SetDoubleValueAtField(stairkey::kTopFloorThickness, 5);
    stair.SetRunTread(250);
    stair.SetRiseTread(175);
    // The top floor thickness counts toward the climb: (100 + 5) * 250 / 175 = 150.
    EXPECT_DOUBLE_EQ(stair.getTotalRun(), 105.0 * 250 / 175);
    // A rise of 0.0001 is still treated as zero, while 0.00011 already divides. The limit keeps a
    // missing rise from producing an enormous run.
    stair.SetRiseTread(0.0001);
    EXPECT_EQ(stair.getTotalRun(), 0.0);
    stair.SetRiseTread(0.00011);
    EXPECT_DOUBLE_EQ(stair.getTotalRun(), 105.0 * 250 / 0.00011);
    EXPECT_EQ(SteelStairComponnent().getRiserCount(), 0);
}

TEST_F(Stair, MeasuresTheTreadArcAtTheOutsideRadius) {
    // r = 1000 + 200 / 2 = 1100.
    const auto stair = [](double run, bool tapered, double sweep) {
        auto made = std::make_unique<SteelStairComponnent>();
        made->SetDoubleValueAtField(stairkey::kWidth, 1000);
        made->SetDoubleValueAtField(stairkey::kCenterPostDiameter, 200);
        made->SetRunTread(run);
        made->SetBoolValueAtField(stairkey::kTreadTapered, tapered);
        made->SetDoubleValueAtField(stairkey::kOutsideSweepAngle, sweep);
        return made;
    };
    // A run of 300 is a chord at radius 1100 and spans 2 * asin(300 / 2200), about 0.274 radians,
    // which makes an arc of about 301. The sweep of a tapered tread is limited to twice that
    // angle, about 0.547.
    const double cap = 4 * std::asin(300.0 / 2200);
    EXPECT_DOUBLE_EQ(stair(300, false, 0)->GetLengthArcOfTread(), 2 * std::asin(300.0 / 2200) * 1100);
    // A run longer than the diameter has no arc.
    EXPECT_EQ(stair(2300, false, 0)->GetLengthArcOfTread(), 0.0);
    // The stored sweep holds while it stays under the cap: 0.1 gives 0.1 * 1100 = 110. A sweep of
    // 1.0 is cut to the cap and gives an arc of about 602.
    EXPECT_DOUBLE_EQ(stair(300, true, 0.1)->getOutsideSeepAngle(), 0.1);
    EXPECT_DOUBLE_EQ(stair(300, true, 0.1)->GetLengthArcOfTread(), 110);
    EXPECT_DOUBLE_EQ(stair(300, true, 1.0)->getOutsideSeepAngle(), cap);
    EXPECT_DOUBLE_EQ(stair(300, true, 1.0)->GetLengthArcOfTread(), cap * 1100);
    // A run of 2300 exceeds the diameter of 2200, so there is no angle to derive a cap from and
    // the stored sweep comes back unchanged.
    EXPECT_DOUBLE_EQ(stair(2300, true, 1.0)->getOutsideSeepAngle(), 1.0);

    // With neither width nor post the radius is 0, and both answers are 0 instead of the result of
    // dividing by it.
    SteelStairComponnent none;
    none.SetRunTread(300);
    EXPECT_EQ(none.GetLengthArcOfTread(), 0.0);
    EXPECT_EQ(none.getOutsideSeepAngle(), 0.0);

    // A centre post of its own replaces the stored diameter by its depth.
    auto posted = stair(300, false, 0);
    // The flag alone drops the stored 200: until a post template is in its slot the diameter is 0.
    posted->SetBoolValueAtField(stairkey::kCenterPost, true);
    EXPECT_EQ(posted->getCenterPostDiameter(), 0.0);
    SteelComponentData* post = posted->initElementByType(kStructuralPipe);
    post->SetDoubleValueAtField(L"DEPTH", 400);
    posted->SetMemberDataAt(post, SteelStairComponnent::kCenterPostSlot);
    EXPECT_EQ(posted->getCenterPostDiameter(), post->getDepthSteel());
}

TEST_F(Stair, SweepsACylinderStairInTheSenseOfItsDirection) {
    const struct {
        // Without an exit point there is no sweep: the angle is 0 and the axis is bottom x
        // direction, not normalised, so (1, 0, 0) and (0, 2, 0) give (0, 0, 2). A direction
        // parallel to the bottom vector has no usable cross product, and the axis is then +Z.
        bool exit;
        AcGeVector3d bottom, top, direction;
        // With an exit point the angle runs from bottom to top about the axis. From X to Y it is a
        // quarter turn when the direction is +Y, but three quarters when it is -Y, because the
        // axis then points to -Z. Equal bottom and top vectors mean a full turn, not 0.
        double angle;
        AcGeVector3d axis;
    } cases[] = {
        {false, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}, 0.0, {0, 0, 2}},
        {false, {1, 0, 0}, {0, 1, 0}, {3, 0, 0}, 0.0, {0, 0, 1}},
        {true, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, kPi / 2, {0, 0, 1}},
        {true, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, 3 * kPi / 2, {0, 0, -1}},
        {true, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2 * kPi, {0, 0, 1}},
        {true, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, kPi / 2, {0, 0, 1}},
        {true, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, kPi, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top.x << "," << c.top.y << " dir " << c.direction.x << ","
                                        << c.direction.y);
        SteelStairComponnent stair;
        stair.SetBoolValueAtField(stairkey::kExitPoint, c.exit);
        AcGeVector3d bottom = c.bottom, top = c.top;
        stair.SetCylinderBottomVector(bottom);
        stair.SetCylinderTopVector(top);
        stair.SetVector3dAtField(stairkey::kCylinderDirection, c.direction);
        AcGeVector3d axis;
        EXPECT_NEAR(stair.GetAngleStartEndCylinderStair(axis), c.angle, 1e-12);
        EXPECT_TRUE(axis.isEqualTo(c.axis)) << axis.x << " " << axis.y << " " << axis.z;
    }
}

TEST_F(Stair, KeepsItsLandingBitsAndTellsTheExtensions) {
    SteelStairComponnent stair;
    stair.AddPosLanding(1);
    // Removal takes effect only when the whole mask is set. Just bit 1 is set here, so removing 3
    // changes nothing.
    stair.RemovePosLanding(3);
    EXPECT_TRUE(stair.FindPosLanding(1));
    EXPECT_FALSE(stair.FindPosLanding(3));
    EXPECT_TRUE(stair.HasTopExtend());
    EXPECT_FALSE(stair.HasBottomExtend());
    // Only the rear landing changes, from its initial 29, and the top extension goes with it, so
    // the landing bits alone do not decide the answer.
    stair.set_rear_landing(2);
    EXPECT_FALSE(stair.HasTopExtend());
    EXPECT_FALSE(stair.HasBottomExtend());
    // The bits become 1 | 6 = 7. The removal of 3 further down therefore finds both its bits and
    // leaves 4.
    stair.AddPosLanding(6);
    stair.set_rear_landing(4);
    EXPECT_TRUE(stair.HasBottomExtend());
    stair.RemovePosLanding(3);
    EXPECT_TRUE(stair.FindPosLanding(4));
    EXPECT_FALSE(stair.FindPosLanding(1));
    EXPECT_FALSE(stair.FindPosLanding(2));

    // A negative offset reads as 0, a positive one as stored. A landing number that was not set
    // reads as -1.
    stair.SetDoubleValueAtField(stairkey::kNosingLineOffset, -3);
    EXPECT_EQ(stair.GetNosingLineOffset(), 0.0);
    stair.SetDoubleValueAtField(stairkey::kNosingLineOffset, 3);
    EXPECT_EQ(stair.GetNosingLineOffset(), 3.0);
    EXPECT_EQ(stair.GetLandingNumber(), -1);
    EXPECT_EQ(stair.GetPanTreadWidth(), 0.0);
}

TEST_F(Stair, TurnsAndMirrorsStringersAndTreadsBySection) {
    SteelStairComponnent stair;
    EXPECT_EQ(stair.getRotateAngleForStringer(), 0.0);
    EXPECT_EQ(stair.getRotateAngleForTread(), 0.0);
    EXPECT_FALSE(stair.getMirrorForStringer(0));
    EXPECT_FALSE(stair.getMirrorForTread());

    const auto place = [&](int slot, int type, bool mirror, double angle) {
        // The mirror flag and angle are set on a new section before it goes into the slot, so a
        // case does not inherit settings from the section placed there earlier.
        SteelComponentData* section = stair.initElementByType(type);
        section->set_is_mirror(mirror);
        section->set_rotate_angle(angle);
        stair.SetMemberDataAt(section, slot);
    };
    place(SteelStairComponnent::kStringerSlot, kStructuralTubing, true, 0.25);
    // The section's own angle is added to a base angle: 3 * pi / 2 for this mirrored tubing, 0 for
    // the unmirrored channel below.
    EXPECT_DOUBLE_EQ(stair.getRotateAngleForStringer(), 3 * kPi / 2 + 0.25);
    // Stringer 0 takes the opposite of the section's mirror flag and stringer 1 the flag itself,
    // so the two sides of the stair mirror each other.
    EXPECT_FALSE(stair.getMirrorForStringer(0));
    EXPECT_TRUE(stair.getMirrorForStringer(1));
    place(SteelStairComponnent::kStringerSlot, kChannel, false, 0.25);
    EXPECT_DOUBLE_EQ(stair.getRotateAngleForStringer(), 0.25);
    EXPECT_TRUE(stair.getMirrorForStringer(0));

    place(SteelStairComponnent::kTreadSlot, kStructuralTubing, true, 0.25);
    // For a tread the section's angle is subtracted, not added. The base is pi for the mirrored
    // tubing and pi / 2 for the channel.
    EXPECT_DOUBLE_EQ(stair.getRotateAngleForTread(), kPi - 0.25);
    EXPECT_TRUE(stair.getMirrorForTread());
    place(SteelStairComponnent::kTreadSlot, kChannel, false, 0.25);
    EXPECT_DOUBLE_EQ(stair.getRotateAngleForTread(), kPi / 2 - 0.25);
    // A channel gives no cylinder tread thickness, while a plate answers with its TDES value.
    EXPECT_EQ(stair.getCylinderTreadThickness(), 0.0);
    place(SteelStairComponnent::kTreadSlot, kPlate, false, 0.0);
    stair.getTreadMember()->SetDoubleValueAtField(L"TDES", 6);
    EXPECT_EQ(stair.getCylinderTreadThickness(), 6.0);

    // With a pan tread the tread in use is the pan tread's template, and the pan-tread values are its own.
    stair.SetBoolValueAtField(stairkey::kPanTread, true);
    // The flag switches slots at once: the pan-tread slot is still empty, so the angle is 0
    // although the plain tread slot holds a plate.
    EXPECT_EQ(stair.getRotateAngleForTread(), 0.0);
    place(SteelStairComponnent::kPanTreadSlot, kStructuralPipe, false, 0.5);
    stair.getTreadMember()->SetDoubleValueAtField(L"NOSING", 25);
    EXPECT_DOUBLE_EQ(stair.getRotateAngleForTread(), -0.5);
    EXPECT_EQ(stair.GetPanTreadNosing(), 25.0);
    SteelComponentData* pan = stair.getTreadMember();
    pan->SetDoubleValueAtField(L"WIDTH", 250);
    pan->SetDoubleValueAtField(L"DEPTH", 40);
    pan->SetDoubleValueAtField(L"TW", 3);
    pan->SetDoubleValueAtField(L"PAN_TREAD_ANGLE", 0.2);
    EXPECT_EQ(stair.GetPanTreadWidth(), 250.0);
    EXPECT_EQ(stair.GetPanTreadDepth(), 40.0);
    EXPECT_EQ(stair.GetPanTreadThickness(), 3.0);
    EXPECT_EQ(stair.GetPanTreadAngle(), 0.2);
}

TEST_F(Stair, FilesItsTailAfterTheAssemblyRecord) {
    SteelStairComponnent stair;
    stair.SetAssemblyGUID(L"G");
    AcDbRecordingFiler filer;
    ASSERT_EQ(stair.dwgOut(&filer), Acad::eOk);
    // The tail holds the stair type, the landing bits and the rear landing, in that order; a new
    // stair files 0, 0 and 29.
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(emptyAssemblyRecord() + Items{int32(0), int32(0), int32(29)}));

    fill(filer, emptyAssemblyRecord() + Items{int32(1), int32(3), int32(8)});
    SteelStairComponnent read;
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(read.get_stair_type(), 1);
    EXPECT_TRUE(read.FindPosLanding(3));
    EXPECT_EQ(read.get_rear_landing(), 8);
    // Equal passes although all three tail fields differ, so it cannot be used to detect a change
    // in them.
    EXPECT_TRUE(read.Equal(&stair));
    AcDbRecordingFiler again;
    ASSERT_EQ(read.dwgOut(&again), Acad::eOk);
    EXPECT_THAT(again.items(), testing::ElementsAreArray(emptyAssemblyRecord() + Items{int32(1), int32(3), int32(8)}));

    // A refused record leaves the tail fields; a tail cut short is a failure, not a success.
    fill(filer, Items{int32(0), int32(2), int32(0), int32(0)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
    EXPECT_EQ(read.get_stair_type(), 1);
    fill(filer, emptyAssemblyRecord() + Items{int32(2)});
    EXPECT_NE(read.dwgIn(&filer), Acad::eOk);
}

TEST_F(Stair, TheEntityMakesAndCopiesTheStairByItsCode) {
    ProxyAssemblyComponent entity(kAssemblyStair);
    auto* stair = dynamic_cast<SteelStairComponnent*>(entity.get_steel_data_for_write(false));
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->get_assembly_comp_version(), 1);
    stair->set_stair_type(kStairCylinder);
    stair->set_rear_landing(16);
    const ProxyAssemblyComponent copy(entity);
    const auto* copied = dynamic_cast<const SteelStairComponnent*>(copy.get_steel_data_for_read());
    ASSERT_NE(copied, nullptr);
    // The copy must have a data object of its own, or a change to one entity would show in the
    // other.
    EXPECT_NE(copied, stair);
    EXPECT_EQ(copied->get_stair_type(), kStairCylinder);
    EXPECT_EQ(copied->get_rear_landing(), 16);
}

TEST_F(Stair, APlateOfACylinderStairTakesTheStairWidthAndTreadArc) {
    auto* data = new SteelStairComponnent();
    data->SetDoubleValueAtField(stairkey::kWidth, 1000);
    data->SetDoubleValueAtField(stairkey::kCenterPostDiameter, 200);
    data->SetRunTread(300);
    data->set_stair_type(kStairCylinder);
    const AcDbObjectId cylinder = append(new ProxyAssemblyComponent(data));
    // The values are the same and only the stair type differs, so a change in the plate's answers
    // comes from the type.
    auto* straightData = new SteelStairComponnent(*data);
    straightData->set_stair_type(kStairStraight);
    const AcDbObjectId straightStair = append(new ProxyAssemblyComponent(straightData));

    std::unique_ptr<SteelComponentData> plate(SteelComponentData::CreateDataFromType(kPlate));
    ASSERT_NE(plate, nullptr);
    // The plate has no outline of its own; this id is its link to the stair whose sizes it
    // reports.
    plate->set_assembly_id(cylinder);
    // The plate's length is the stair width of 1000, and its width is the arc of one tread, about
    // 301.
    EXPECT_DOUBLE_EQ(plate->getLength(), 1000);
    EXPECT_DOUBLE_EQ(plate->getWidth(), 2 * std::asin(300.0 / 2200) * 1100);

    // On a straight stair the plate measures its own outline, of which it has none.
    plate->set_assembly_id(straightStair);
    EXPECT_EQ(plate->getLength(), 0.0);
    EXPECT_EQ(plate->getWidth(), 0.0);
}

}  // namespace

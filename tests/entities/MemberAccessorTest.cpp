/*
 * Checks the member entity's getters and setters, which pass through to a section data object that
 * the member holds. Without that data the getters answer fixed defaults and the setters have no
 * effect; with it, values go into the data and come back, though some are answered only for
 * certain section types. The later tests replace or refill the data: from another member's
 * catalogue values, fresh for a section type, or merged with fields that the caller keeps.
 */
#include <gtest/gtest.h>

#include "MemberFixture.h"
#include "vantrel/profiles/CDoubleAngleSection.h"

namespace {

using MemberAccessors = MemberTest;

TEST_F(MemberAccessors, WithoutDataGettersAnswerTheirDefaultsAndSettersDoNothing) {
    VantrelSteelComponent member;
    // There is no data to take these values, so they are dropped: the section type below is still
    // 0, not 130.
    member.setSectionType(130);
    member.SetMaterial(L"S355");
    member.SetLeftIdNeighbour(AcDbObjectId());
    EXPECT_EQ(member.getSectionType(), 0);
    EXPECT_EQ(member.getSteelType(), -1);
    EXPECT_EQ(member.getComponentID(), -1);
    EXPECT_EQ(member.getDataUnit(), 1);
    EXPECT_EQ(member.GetSteelMemberType(), -1);
    EXPECT_EQ(member.GetBracingType(), -1);
    EXPECT_FALSE(member.getIsSymbolMode());
    EXPECT_TRUE(member.HasSymbolModel());
    EXPECT_TRUE(member.GetMaterial().IsEmpty());
    EXPECT_EQ(member.GetMemberGUID().GetLength(), 36);
    // Without data there is nowhere to keep a GUID, so each call makes a new one and two calls
    // differ.
    EXPECT_NE(member.GetMemberGUID(), member.GetMemberGUID());
    // The direction falls back to a unit vector, but the vertical and the normal are zero vectors
    // and cannot serve as directions.
    EXPECT_EQ(member.getDirection(), AcGeVector3d::kXAxis);
    EXPECT_EQ(member.getVVertical(), AcGeVector3d());
    EXPECT_EQ(member.getNormal(), AcGeVector3d());
    EXPECT_EQ(member.GetPathExtrude(), nullptr);
    EXPECT_EQ(member.getPathExtrudeTransToBaseDrawPt(), nullptr);
    EXPECT_EQ(member.GetElementType(), -1);
    AcGePlane plane;
    AcGePoint3d hit(7, 7, 7);
    // The answer is true although there is no data, and the point keeps the value it came in with.
    EXPECT_TRUE(member.GetPlaneIntersectWithLine({}, {1, 0, 0}, plane, hit));
    expectNear(hit, {7, 7, 7}, 0);

    // Values other than zero show that the points are left alone and not reset.
    AcGePoint3d start(1, 2, 3), end(4, 5, 6);
    member.GetStartEndBaseDrawPt(start, end);
    expectNear(start, {1, 2, 3}, 0);
    expectNear(end, {4, 5, 6}, 0);
}

TEST_F(MemberAccessors, ForwardToTheData) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    member->SetMaterial(L"S355");
    member->setSteelGroup(L"Beams");
    member->SetBracingType(3);
    member->setRotateAngle(0.5);
    EXPECT_EQ(member->GetMaterial(), L"S355");
    EXPECT_EQ(member->getSteelGroup(), L"Beams");
    EXPECT_TRUE(member->IsBracing());
    // A bracing type does not give the member an element type; that stays -1 until the steel
    // member type is set.
    EXPECT_EQ(member->GetElementType(), -1);
    member->SetSteelMemberType(2);
    EXPECT_EQ(member->GetElementType(), 2);
    EXPECT_DOUBLE_EQ(member->getRotateAngle(), 0.5);
    EXPECT_DOUBLE_EQ(member->GetDepthSteel(), 300);
    EXPECT_DOUBLE_EQ(member->GetFlgThk(), 10);
    EXPECT_DOUBLE_EQ(member->GetWebThk(), 6);
    expectNear(member->getStartPoint(), kSkewStart, 1e-9);
    expectNear(member->getEndPoint(), kSkewEnd, 1e-9);

    const AcDbObjectId left = append(new AcDbLine());
    member->SetLeftIdNeighbour(left);
    EXPECT_EQ(member->GetLeftIdNeighbour(), left);
    EXPECT_EQ(member->GetRightIdNeighbour(), AcDbObjectId());

    // Ids: duplicates are kept, a null gusset is not.
    member->set_connection_ids(left);
    member->set_connection_ids(left);
    EXPECT_EQ(member->get_connection_ids().length(), 2);
    member->AddGussetObjectIntoList(AcDbObjectId());
    EXPECT_TRUE(member->GetGussetObjectList().isEmpty());
    member->AddGussetObjectIntoList(left);
    EXPECT_EQ(member->GetGussetObjectList().length(), 1);

    // The user shape's file is kept for that section only.
    member->setDwgUserShape(L"shape.dwg");
    EXPECT_TRUE(member->getDwgUserShape().IsEmpty());
    // The file follows the section type, whatever class holds it.
    SteelComponentData* shapeData = SteelComponentData::CreateDataFromType(kWideFlange);
    shapeData->set_section_type(kUserShape);
    // The member takes the data over, so shapeData may be used only while userShape lives.
    VantrelSteelComponent userShape(shapeData);
    userShape.setDwgUserShape(L"shape.dwg");
    EXPECT_EQ(userShape.getDwgUserShape(), L"shape.dwg");
    EXPECT_EQ(shapeData->GetStringValueAtField(L"DRAWINGFILE"), L"shape.dwg");
    VantrelSteelComponent channel(SteelComponentData::CreateDataFromType(kChannel));
    // The field is written straight into the data, so the 0 below comes from the section type and
    // not from a missing value. The gap is checked in the same way: a channel answers 0 where a
    // double angle answers the 12 it was given.
    channel.get_steel_data_for_write()->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
    EXPECT_DOUBLE_EQ(channel.GetFlgThk(), 0);
    channel.get_steel_data_for_write()->SetDoubleValueAtField(profilekey::kGap, 12);
    EXPECT_DOUBLE_EQ(channel.GetGap(), 0);
    VantrelSteelComponent angles(SteelComponentData::CreateDataFromType(kDoubleAngle));
    angles.get_steel_data_for_write()->SetDoubleValueAtField(profilekey::kGap, 12);
    EXPECT_DOUBLE_EQ(angles.GetGap(), 12);
    EXPECT_DOUBLE_EQ(member->GetGap(), 0);
}

}  // namespace

namespace {

TEST_F(MemberAccessors, UpdateDataFieldCopiesCatalogueDataAndKeepsTheMembersGuid) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    const CString guid = member->GetMemberGUID();
    auto source = wideFlangeMember({0, 0, 0}, {1, 0, 0});
    SteelComponentData* data = source->get_steel_data_for_write();
    data->set_component_id(42);
    data->set_table_name(L"W-shapes");
    data->set_part_number_format(L"P-%n");
    data->SetDoubleValueAtField(profilekey::kDepth, 400);

    // The catalogue values are copied, so the source member keeps its data, and the receiving
    // member keeps its own identity.
    member->UpdateDataField(data);
    EXPECT_EQ(member->getComponentID(), 42);
    EXPECT_EQ(member->getDataTableName(), L"W-shapes");
    EXPECT_EQ(member->get_part_number_format(), L"P-%n");
    EXPECT_DOUBLE_EQ(member->GetDepthSteel(), 400);
    EXPECT_EQ(member->GetMemberGUID(), guid);

    VantrelSteelComponent empty;
    EXPECT_TRUE(empty.initSteelData(kWideFlange));
    EXPECT_EQ(empty.getSectionType(), kWideFlange);
    EXPECT_FALSE(empty.createNewGeoParam(999, AcArray<DataField*>()));
    // The failed creation also drops the wide-flange data from before, which leaves the member
    // without data and back at its defaults.
    EXPECT_EQ(empty.get_steel_data_for_read(), nullptr);
}

}  // namespace

namespace {

TEST_F(MemberAccessors, NewDataMergesTheGivenFieldsWhichStayTheCallers) {
    // The fields live on the stack: a member that took them over would free them a second time.
    DataField guid(L"MEMGUId");
    guid.SetStringValue(L"given");
    AcArray<DataField*> fields;
    fields.append(&guid);

    VantrelSteelComponent member(kWideFlange, fields);
    EXPECT_EQ(member.getSectionType(), kWideFlange);
    EXPECT_EQ(member.GetMemberGUID(), L"given");

    // The field is used for a second creation with another section type: the new data replaces the
    // old and takes the value the field holds by then.
    guid.SetStringValue(L"again");
    EXPECT_TRUE(member.createNewGeoParam(kChannel, fields));
    EXPECT_EQ(member.getSectionType(), kChannel);
    EXPECT_EQ(member.GetMemberGUID(), L"again");
}

}  // namespace

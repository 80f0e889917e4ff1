#include <gtest/gtest.h>

#include "MemberFixture.h"

namespace {

using MemberAccessors = MemberTest;

TEST_F(MemberAccessors, WithoutDataGettersAnswerTheirDefaultsAndSettersDoNothing) {
    VantrelSteelComponent member;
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
    EXPECT_NE(member.GetMemberGUID(), member.GetMemberGUID());
    EXPECT_EQ(member.getDirection(), AcGeVector3d::kXAxis);
    EXPECT_EQ(member.getVVertical(), AcGeVector3d());
    EXPECT_EQ(member.getNormal(), AcGeVector3d());
    EXPECT_EQ(member.GetPathExtrude(), nullptr);
    EXPECT_EQ(member.getPathExtrudeTransToBaseDrawPt(), nullptr);
    EXPECT_EQ(member.GetElementType(), -1);
    AcGePlane plane;
    AcGePoint3d hit(7, 7, 7);
    EXPECT_TRUE(member.GetPlaneIntersectWithLine({}, {1, 0, 0}, plane, hit));
    expectNear(hit, {7, 7, 7}, 0);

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
    EXPECT_DOUBLE_EQ(member->getRotateAngle(), 0.5);
    EXPECT_DOUBLE_EQ(member->GetDepthSteel(), 300);
    EXPECT_DOUBLE_EQ(member->GetFlgThk(), 10);
    EXPECT_DOUBLE_EQ(member->GetWebThk(), 6);
    member->get_steel_data_for_write()->SetDoubleValueAtField(L"S", 12);
    EXPECT_DOUBLE_EQ(member->GetGap(), 0);  // only a double angle has a gap
    VantrelSteelComponent pair(kDoubleAngle, AcArray<DataField*>());
    pair.get_steel_data_for_write()->SetDoubleValueAtField(L"S", 12);
    EXPECT_DOUBLE_EQ(pair.GetGap(), 12);
    EXPECT_DOUBLE_EQ(pair.GetFlgThk(), 0);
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
    VantrelSteelComponent channel(SteelComponentData::CreateDataFromType(kChannel));
    channel.get_steel_data_for_write()->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
    EXPECT_DOUBLE_EQ(channel.GetFlgThk(), 0);
}

}  // namespace

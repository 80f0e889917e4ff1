#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "JoiningFixture.h"
#include "host/curves/AcDbPolyline.h"
#include "vantrel/sections/CWallSection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Extend : public MemberTest {};

double pathLength(VantrelSteelComponent& member) {
    return DbxUtils::GetLengthOfAcdbCurve(member.GetPathExtrude());
}

TEST_F(Extend, LineMemberGrowsAtTheEndAskedFor) {
    const struct {
        int end;
        double length;
        AcGePoint3d insertion;
    } cases[] = {
        {kMemberStart, 1100, {-100, 0, 0}}, {kMemberEnd, 1100, {0, 0, 0}}, {kMemberBothEnds, 1200, {-100, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
        ASSERT_TRUE(member->updateSolid());
        EXPECT_TRUE(DbxUtils::ExtendSteelComponent(member.get(), c.end, 100));
        EXPECT_NEAR(pathLength(*member), c.length, 1e-9);
        expectNear(member->getInsertionPoint(), c.insertion, 1e-9);
        EXPECT_NEAR(volumeOf(*member), kFlangeArea * c.length, 1e-3);
    }
    // The insertion point goes to the path's start, also when only the end grows.
    auto moved = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    moved->setExtrudePath(new AcDbLine({200, 0, 0}, {800, 0, 0}));
    ASSERT_TRUE(DbxUtils::ExtendSteelComponent(moved.get(), kMemberEnd, 100));
    expectNear(moved->getInsertionPoint(), {200, 0, 0}, 1e-9);
    EXPECT_NEAR(volumeOf(*moved), kFlangeArea * 700, 1e-3);
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    EXPECT_FALSE(DbxUtils::ExtendSteelComponent(member.get(), 3, 100));
    EXPECT_NEAR(pathLength(*member), 1000, 1e-9);
    EXPECT_FALSE(DbxUtils::ExtendSteelComponent(nullptr, 0, 100));
}

TEST_F(Extend, ArcsAndPolylinesGrowByLength) {
    // A quarter circle of radius 1000 grows by 100 of arc; its start tangent becomes the new normal.
    auto arc = flangeAlong(new AcDbArc({0, 0, 0}, {0, 0, 1}, 1000, 0, kPi / 2));
    ASSERT_TRUE(DbxUtils::ExtendSteelComponent(arc.get(), kMemberStart, 100));
    EXPECT_NEAR(pathLength(*arc), 1000 * kPi / 2 + 100, 1e-6);
    const AcGePoint3d start(1000 * std::cos(-0.1), 1000 * std::sin(-0.1), 0);
    expectNear(arc->getInsertionPoint(), start, 1e-6);
    const AcGeVector3d tangent(std::sin(0.1), std::cos(0.1), 0);
    EXPECT_TRUE(arc->getNormal().isEqualTo(tangent, AcGeTol())) << arc->getNormal().x << " " << arc->getNormal().y;
    EXPECT_NEAR(volumeOf(*arc), kFlangeArea * (1000 * kPi / 2 + 100), 1.0);

    // A polyline whose last segment runs 500 along +Y grows 50 along it.
    auto polyline = new AcDbPolyline;
    polyline->addVertexAt(0, {0, 0});
    polyline->addVertexAt(1, {1000, 0});
    polyline->addVertexAt(2, {1000, 500});
    auto bent = flangeAlong(polyline);
    ASSERT_TRUE(DbxUtils::ExtendSteelComponent(bent.get(), kMemberEnd, 50));
    AcGePoint3d end;
    bent->GetPathExtrude()->getEndPoint(end);
    expectNear(end, {1000, 550, 0}, 1e-9);
}

TEST_F(Extend, AMemberOnATiltedArcGrownAtItsStartKeepsItsSectionWhereItWas) {
    // A wide flange centred on an arc of radius 2000 in a tilted plane, grown by 100 at its start: its body is the old
    // one and 100 more of the same section (Pappus), so all of the old body lies in the new. The section's frame was
    // taken from the new start tangent alone, which in a tilted plane turns the section about the path.
    const AcGeVector3d normal = AcGeVector3d(0.3, -0.5, 0.81).normal();
    auto member = flangeAlong(new AcDbArc({100, 200, 300}, normal, 2000, 0.4, 1.4));
    ASSERT_TRUE(member->updateSolid());
    const AcDb3dSolid before(*member);
    ASSERT_TRUE(DbxUtils::ExtendSteelComponent(member.get(), kMemberStart, 100));
    EXPECT_NEAR(volumeOf(*member), kFlangeArea * (2000 + 100), 1e-6 * kFlangeArea * 2100);
    EXPECT_NEAR(unionAndCommon(before, *member).second, kFlangeArea * 2000, 1e-6 * kFlangeArea * 2000);
}

TEST_F(Extend, AMemberOnALevelArcGrownAtItsStartKeepsItsRotation) {
    // On a level arc the section's frame from the new start tangent is the one the body carries there: the rotation
    // stays as it was, to the last digits, and is not taken round a full turn. Level polylines starting on an arc
    // alike. The member's normal is taken along a short chord, a hair off the start tangent.
    const double rotations[] = {0.7303520362, 2.4261432107, 4.7147170130, 6.0025785422};
    for (const double rotation : rotations) {
        for (const bool clockwise : {false, true}) {
            SCOPED_TRACE(std::to_string(rotation) + (clockwise ? " clockwise" : ""));
            auto member =
                flangeAlong(new AcDbArc({100, 200, 0}, AcGeVector3d(0, 0, clockwise ? -1 : 1), 1800, 0.3, 1.2));
            member->setRotateAngle(rotation);
            ASSERT_TRUE(DbxUtils::ExtendSteelComponent(member.get(), kMemberStart, 150));
            EXPECT_NEAR(member->getRotateAngle(), rotation, 1e-12);
        }
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, AcGePoint2d(0, 0), std::tan(0.6 / 4));
        polyline->addVertexAt(1, AcGePoint2d(900, 0), 0);
        polyline->addVertexAt(2, AcGePoint2d(1700, 300), 0);
        auto member = flangeAlong(polyline);
        member->setRotateAngle(rotation);
        ASSERT_TRUE(DbxUtils::ExtendSteelComponent(member.get(), kMemberStart, 150));
        EXPECT_NEAR(member->getRotateAngle(), rotation, 1e-12);
    }
}

TEST_F(Extend, SolidExtensionKeepsEarlierCuts) {
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    ASSERT_TRUE(member->updateSolid());
    // Cut 200 off the end, then lengthen the start: the cut stays.
    ASSERT_EQ(member->GetSliceBy({800, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0), Acad::eOk);
    ASSERT_NEAR(volumeOf(*member), kFlangeArea * 800, 1e-3);
    DbxUtils::ExtendSolidForSteelMember(member.get(), kMemberStart, 100);
    EXPECT_NEAR(volumeOf(*member), kFlangeArea * 900, 1e-3);
    EXPECT_NEAR(pathLength(*member), 1100, 1e-9);
    expectNear(member->getInsertionPoint(), {-100, 0, 0}, 1e-9);
    DbxUtils::ExtendSolidForSteelMember(member.get(), kMemberBothEnds, 100);
    EXPECT_NEAR(pathLength(*member), 1100, 1e-9);
}

/// A tapered or haunched member along 1000 of +X, its section's bottom middle on the path.
std::unique_ptr<VantrelSteelComponent> varying(int type, const Keys& keys) {
    return memberAlong(type, keys, new AcDbLine({0, 0, 0}, {1000, 0, 0}), 1);
}

Keys taperedFlange(double start, double end) {
    return {{L"DEPTHST", start}, {L"DEPTHEND", end}, {L"BF_TOP", 200}, {L"TF_TOP", 20},
            {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15},  {L"TW", 10}};
}

TEST_F(Extend, TaperedMembersKeepTheirSlope) {
    // Depth 400 at the start to 200 at the end: 0.2 less per unit of length, carried on 100 past either end.
    const struct {
        const char* name;
        int type;
        double start, end;
        int at;
        double newStart, newEnd;
        AcGePoint3d insertion;
    } cases[] = {
        {"narrowing, end", kTaperedWideFlange, 400, 200, kMemberEnd, 400, 180, {0, 0, 0}},
        {"narrowing, start", kTaperedWideFlange, 400, 200, kMemberStart, 420, 200, {-100, 0, 0}},
        {"narrowing, both", kTaperedWideFlange, 400, 200, kMemberBothEnds, 420, 180, {-100, 0, 0}},
        {"widening, end", kTaperedWideFlange, 200, 400, kMemberEnd, 200, 420, {0, 0, 0}},
        {"widening, both", kTaperedWideFlange, 200, 400, kMemberBothEnds, 180, 420, {-100, 0, 0}},
        {"cone, both", kTaperedCircular, 300, 100, kMemberBothEnds, 320, 80, {-100, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = c.type == kTaperedWideFlange
                          ? varying(c.type, taperedFlange(c.start, c.end))
                          : varying(c.type, {{L"DIAS", c.start}, {L"DIAE", c.end}, {L"THK_CONE", 10}});
        ASSERT_TRUE(DbxUtils::ExtendTaperedHaunchComponent(member.get(), 100, c.at, false));
        const SteelComponentData* data = member->get_steel_data_for_read();
        const bool flange = c.type == kTaperedWideFlange;
        EXPECT_NEAR(data->GetDoubleValueAtField(flange ? L"DEPTHST" : L"DIAS"), c.newStart, 1e-9);
        EXPECT_NEAR(data->GetDoubleValueAtField(flange ? L"DEPTHEND" : L"DIAE"), c.newEnd, 1e-9);
        expectNear(member->getInsertionPoint(), c.insertion, 1e-9);
    }
}

TEST_F(Extend, HaunchedMembersCarryOnTheirEndParts) {
    const Keys flange = {{L"DS", 400},     {L"DH", 300},        {L"DE", 500},      {L"LS", 0},
                         {L"GRADST", 200}, {L"LE", 100},        {L"GRADED", 150},  {L"BF_TOP", 200},
                         {L"TF_TOP", 20},  {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15}, {L"TW", 10}};
    auto member = varying(kHaunchWideFlange, flange);
    ASSERT_TRUE(DbxUtils::ExtendTaperedHaunchComponent(member.get(), 100, kMemberBothEnds, false));
    const SteelComponentData* data = member->get_steel_data_for_read();
    // No straight part at the start: the transition from 300 grows by 100 at its slope of 0.5, to 450 over 300.
    EXPECT_NEAR(data->GetDoubleValueAtField(L"DS"), 450, 1e-9);
    EXPECT_NEAR(data->GetDoubleValueAtField(L"GRADST"), 300, 1e-9);
    // The end's straight part just grows.
    EXPECT_NEAR(data->GetDoubleValueAtField(L"LE"), 200, 1e-9);
    EXPECT_NEAR(data->GetDoubleValueAtField(L"DE"), 500, 1e-9);
    expectNear(member->getInsertionPoint(), {-100, 0, 0}, 1e-9);

    // A tube of 200 with a cone from 300 over 100 at the start: 50 more at the cone's slope gives 350.
    const Keys tube = {{L"DIA_START", 300},
                       {L"DIA_MIDDLE", 200},
                       {L"DIA_END", 100},
                       {L"CONE_LENGTH_START", 100},
                       {L"CONE_LENGTH_END", 100}};
    auto circle = varying(kHaunchCircular, tube);
    ASSERT_TRUE(DbxUtils::ExtendTaperedHaunchComponent(circle.get(), 50, kMemberStart, false));
    EXPECT_NEAR(circle->get_steel_data_for_read()->GetDoubleValueAtField(L"DIA_START"), 350, 1e-9);
    EXPECT_NEAR(circle->get_steel_data_for_read()->GetDoubleValueAtField(L"CONE_LENGTH_START"), 150, 1e-9);
    expectNear(circle->getInsertionPoint(), {-50, 0, 0}, 1e-9);

    // At the end the cone narrows from 200 to 100 over 100: 100 more would leave no tube. Refused, nothing changes,
    // also not the start that would have been fine; kept with the flag, the keys stay.
    auto narrowing = varying(kHaunchCircular, tube);
    EXPECT_FALSE(DbxUtils::ExtendTaperedHaunchComponent(narrowing.get(), 100, kMemberBothEnds, false));
    EXPECT_NEAR(pathLength(*narrowing), 1000, 1e-9);
    EXPECT_NEAR(narrowing->get_steel_data_for_read()->GetDoubleValueAtField(L"DIA_START"), 300, 1e-9);
    DbxUtils::ExtendTaperedHaunchComponent(narrowing.get(), 100, kMemberEnd, true);
    EXPECT_NEAR(pathLength(*narrowing), 1100, 1e-9);
    EXPECT_NEAR(narrowing->get_steel_data_for_read()->GetDoubleValueAtField(L"DIA_END"), 100, 1e-9);
    EXPECT_NEAR(narrowing->get_steel_data_for_read()->GetDoubleValueAtField(L"CONE_LENGTH_END"), 100, 1e-9);
}

TEST_F(Extend, LevelToppedWallsKeepTheirTopOnASlope) {
    // The path climbs 1 in 2; lengthened 100 * sqrt(5) at the start it starts 100 lower.
    const double d = 100 * std::sqrt(5.0);
    for (const int top : {0, 1}) {
        SCOPED_TRACE(top);
        auto wall = memberAlong(kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 300}, {L"W_TOP_ELV", 3500}},
                                new AcDbLine({0, 0, 0}, {1000, 0, 500}), 1);
        static_cast<CWallSection*>(wall->get_steel_data_for_write())->setTopOfWall(top);
        ASSERT_TRUE(DbxUtils::ExtendWallComponent(wall.get(), d, kMemberStart));
        expectNear(wall->getInsertionPoint(), {-200, 0, -100}, 1e-9);
        EXPECT_NEAR(wall->get_steel_data_for_read()->GetDoubleValueAtField(L"DEPTH"), top == 0 ? 3600 : 3000, 1e-9);
    }
    auto wall = memberAlong(kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 300}}, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    EXPECT_FALSE(DbxUtils::ExtendWallComponent(wall.get(), 100, 5));
    ASSERT_TRUE(DbxUtils::ExtendWallComponent(wall.get(), 100, kMemberEnd));
    EXPECT_NEAR(pathLength(*wall), 1100, 1e-9);
}

TEST_F(Extend, ProlongationSolidsReachPastTheEnd) {
    // Past the end of the narrowing flange the depth runs from 200 to 180: the mean section, 190 deep, is
    // 200 * 20 + 150 * 15 + (190 - 35) * 10 = 7800.
    for (const int end : {kMemberStart, kMemberEnd}) {
        SCOPED_TRACE(end);
        auto member = varying(kTaperedWideFlange, taperedFlange(400, 200));
        std::unique_ptr<VantrelSteelComponent> scratch(member->Vantrel_Steel_Component_Clone());
        std::unique_ptr<AcDb3dSolid> piece(DbxUtils::GetExtendSolidForTaperedHaunchMember(scratch.get(), 100, end));
        ASSERT_NE(piece, nullptr);
        const double mean = end == kMemberEnd ? 190 : 410;
        EXPECT_NEAR(volumeOf(*piece), 100 * (200 * 20 + 150 * 15 + (mean - 35) * 10), 1.0);
        const AcDbExtents box = massOf(*piece).extents;
        EXPECT_NEAR(end == kMemberEnd ? box.minPoint().x : box.maxPoint().x, end == kMemberEnd ? 1000 : 0, 1e-6);
    }
    auto wall = memberAlong(kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 300}}, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    std::unique_ptr<VantrelSteelComponent> scratch(wall->Vantrel_Steel_Component_Clone());
    std::unique_ptr<AcDb3dSolid> piece(DbxUtils::GetExtendSolidForWallMember(scratch.get(), 300, kMemberEnd));
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(volumeOf(*piece), 300.0 * 300 * 3000, 1.0);
    EXPECT_NEAR(massOf(*piece).extents.minPoint().x, 1000, 1e-6);
    EXPECT_EQ(DbxUtils::GetExtendSolidForWallMember(scratch.get(), 300, kMemberBothEnds), nullptr);
}

TEST_F(Extend, AxisMembersReachTheirBody) {
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    ASSERT_TRUE(member->updateSolid());
    member->setExtrudePath(new AcDbLine({200, 0, 0}, {800, 0, 0}));
    DbxUtils::UpdateExtrudePathForSteelBySolid(member.get(), kMemberEnd);
    DbxUtils::UpdateExtrudePathForSteelBySolid(member.get(), kMemberStart);
    AcGePoint3d start, end;
    member->GetPathExtrude()->getStartPoint(start);
    member->GetPathExtrude()->getEndPoint(end);
    expectNear(start, {0, 0, 0}, 1e-9);
    expectNear(end, {1000, 0, 0}, 1e-9);
    expectNear(member->getInsertionPoint(), {0, 0, 0}, 1e-9);

    auto skew = wideFlangeMember(kSkewStart, kSkewEnd);
    ASSERT_TRUE(skew->updateSolid());
    skew->setExtrudePath(new AcDbLine(kSkewStart + (kSkewEnd - kSkewStart) * 0.5, kSkewEnd));
    DbxUtils::UpdateExtrudePathForSteelBySolid(skew.get(), kMemberStart);
    skew->GetPathExtrude()->getStartPoint(start);
    expectNear(start, kSkewStart + (kSkewEnd - kSkewStart) * 0.5, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "JoiningFixture.h"
#include "host/curves/AcDbCircle.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/PlateSection.h"

namespace {

class MiterQuery : public MemberTest {};

TEST_F(MiterQuery, OutlineReachPastTheMiterPlaneLessTheLength) {
    // a runs 1000 along +X into the corner at (1000, 0, 0), b leaves it along +Y. The miter plane is x + y = 1000;
    // a's flange tips, 75 to either side, lie 75 from it along a.
    auto a = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    auto b = flangeAlong(new AcDbLine({1000, 0, 0}, {1000, 1000, 0}));
    AcGePoint3d joint(1000, 0, 0);
    const struct {
        int pairing;
        double expected;
    } cases[] = {{kMiterEndStart, 75 - 1000.0}, {kMiterEndEnd, 75 - 1000.0}, {9, -1000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pairing);
        int pairing = c.pairing;
        EXPECT_NEAR(DbxUtils::CalculateExtendDistanceMiter(a.get(), b.get(), joint, pairing, false), c.expected, 1e-9);
    }
    // Pairing 2 leaves the outline at a's start, 1000 from the joint: the plane is 1000 + y away along -X... along
    // a from there, x = 1000 - y, so the tips lie 1075 and 925 away.
    int startStart = kMiterStartStart;
    EXPECT_NEAR(DbxUtils::CalculateExtendDistanceMiter(a.get(), b.get(), joint, startStart, false), 1075 - 1000.0,
                1e-9);
    int pairing = kMiterEndStart;
    EXPECT_EQ(DbxUtils::CalculateExtendDistanceMiter(nullptr, b.get(), joint, pairing, false), 0.0);
    VantrelSteelComponent empty;
    EXPECT_EQ(DbxUtils::CalculateExtendDistanceMiter(&empty, b.get(), joint, pairing, false), 0.0);
}

TEST(MiterLines, CrossingLinesEndAtTheCrossing) {
    AcDbLine first({0, 0, 0}, {8, 0, 0}), second({10, -5, 0}, {10, 5, 0});
    AcArray<AcDbLine*> lines = DbxUtils::MiterLinePath(&first, &second, true);
    ASSERT_EQ(lines.length(), 2);
    ASSERT_NE(lines[0], &first);
    const std::unique_ptr<AcDbLine> a(lines[0]), b(lines[1]);
    expectNear(a->startPoint(), {0, 0, 0}, 0);
    expectNear(a->endPoint(), {10, 0, 0}, 1e-9);
    // A tie moves the end.
    expectNear(b->startPoint(), {10, -5, 0}, 0);
    expectNear(b->endPoint(), {10, 0, 0}, 1e-9);

    // Without extension they do not meet: the caller's own lines come back.
    lines = DbxUtils::MiterLinePath(&first, &second, false);
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(lines[0], &first);
    EXPECT_EQ(lines[1], &second);
    EXPECT_TRUE(DbxUtils::MiterLinePath(nullptr, &second, true).isEmpty());
}

TEST_F(MiterQuery, CutsThatChangeNothingAndCutsThatCannotBeMade) {
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    ASSERT_TRUE(member->updateSolid());
    const double whole = volumeOf(*member);
    // A plane square to the member: false. A plane whose miter line runs within 0.01 of the member: true.
    // Neither cuts.
    EXPECT_FALSE(DbxUtils::MiterSteelMemberByPlane(member.get(), {900, 0, 0}, {1, 0, 0}, true, true));
    const AcGeVector3d almostAlong(-std::sin(0.005), std::cos(0.005), 0);
    EXPECT_TRUE(DbxUtils::MiterSteelMemberByPlane(member.get(), {900, 0, 0}, almostAlong, true, true));
    EXPECT_NEAR(volumeOf(*member), whole, 1e-6);
    EXPECT_FALSE(DbxUtils::MiterSteelMemberByPlane(nullptr, {900, 0, 0}, {1, 1, 0}, true, true));

    // Without filler a plane past the end only cuts: x + y = 1050 takes a prism of 25 x 25 / 2 off the tip of
    // each flange, 10 thick. Without adjusting, the path stays.
    const AcGeVector3d normal(1, 1, 0);
    ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(member.get(), {1050, 0, 0}, normal, false, false));
    EXPECT_NEAR(volumeOf(*member), whole - 2 * (25.0 * 25 / 2 * 10), 1e-3);
    AcGePoint3d end;
    member->GetPathExtrude()->getEndPoint(end);
    expectNear(end, {1000, 0, 0}, 0);
}

TEST_F(MiterQuery, PathIsAdjustedAtTheEndThatIsCut) {
    // The plane's point lies nearer the start, but its miter line meets the path at (800, 0, 0), near the end:
    // the end is cut and the path ends there.
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    ASSERT_TRUE(member->updateSolid());
    const AcGePoint3d point(100, 200, 0);
    const AcGeVector3d normal(200, 700, 0);  // square to (800, 0, 0) - point
    ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(member.get(), point, normal, true, true));
    AcGePoint3d start, end;
    member->GetPathExtrude()->getStartPoint(start);
    member->GetPathExtrude()->getEndPoint(end);
    expectNear(start, {0, 0, 0}, 1e-9);
    expectNear(end, {800, 0, 0}, 1e-6);
    expectNear(member->getInsertionPoint(), {0, 0, 0}, 0);
    EXPECT_NEAR(volumeOf(*member), kFlangeArea * 800, 1e-3 * kFlangeArea);
}

TEST_F(MiterQuery, TaperedAndWallMembersAreFilledWithTheirOwnSection) {
    // A tapered flange ending 100 short of a square cut at 45 degrees through (1000, 0, 0) keeps its slope in the
    // filler: as cut from the same member lengthened past the plane.
    const Keys tapered = {{L"DEPTHST", 400},   {L"DEPTHEND", 200}, {L"BF_TOP", 200}, {L"TF_TOP", 20},
                          {L"BF_BOTTOM", 150}, {L"TF_BOTOM", 15},  {L"TW", 10}};
    // Seen from its start, the joint end is the start.
    const AcGeVector3d normal(-1, 1, 0);
    for (const bool startAtJoint : {false, true}) {
        SCOPED_TRACE(startAtJoint);
        const auto along = [&] {
            return memberAlong(
                kTaperedWideFlange, tapered,
                startAtJoint ? new AcDbLine({900, 0, 0}, {0, 0, 0}) : new AcDbLine({0, 0, 0}, {900, 0, 0}), 1);
        };
        auto member = along();
        ASSERT_TRUE(member->updateSolid());
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(member.get(), {1000, 0, 0}, normal, true, true));
        auto longer = along();
        ASSERT_TRUE(
            DbxUtils::ExtendTaperedHaunchComponent(longer.get(), 400, startAtJoint ? kMemberStart : kMemberEnd, false));
        AcDb3dSolid* offcut = nullptr;
        ASSERT_EQ(longer->getSlice(AcGePlane({1000, 0, 0}, AcGeVector3d(-1, 1, 0)), false, offcut), Acad::eOk);
        const auto [united, common] = unionAndCommon(*member, *longer);
        EXPECT_NEAR(united, volumeOf(*longer), 1e-5 * united);
        EXPECT_NEAR(common, volumeOf(*member), 1e-5 * united);
    }

    // A wall is filled one width past its end and cut by a vertical plane.
    auto wall = memberAlong(kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 300}}, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    static_cast<CWallSection*>(wall->get_steel_data_for_write())->setTopOfWall(1);
    static_cast<CWallSection*>(wall->get_steel_data_for_write())->setPosInsertion(1);
    ASSERT_TRUE(wall->updateSolid());
    ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(wall.get(), {1000, 0, 0}, {-1, 1, 0}, true, true));
    // Square across 300 at 45 degrees: the wall reaches 150 past and 150 short of the joint on its faces.
    EXPECT_NEAR(volumeOf(*wall), 300.0 * 3000 * 1000, 1e-5 * 300.0 * 3000 * 1000);
    const AcDbExtents box = massOf(*wall).extents;
    EXPECT_NEAR(box.maxPoint().x, 1150, 1e-6);
}

TEST_F(MiterQuery, ACutThatFailsLeavesTheMemberAsItWas) {
    // A wall is cut by vertical planes only. Against a plane tilted 45 degrees about Y the cut has no vertical
    // direction, so it cannot be made: the filler already united comes out again and the path stays.
    auto wall = memberAlong(kWallRectangle, {{L"DEPTH", 3000}, {L"WIDTH", 300}}, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    static_cast<CWallSection*>(wall->get_steel_data_for_write())->setTopOfWall(1);
    ASSERT_TRUE(wall->updateSolid());
    EXPECT_FALSE(DbxUtils::MiterSteelMemberByPlane(wall.get(), {1100, 0, 0}, {1, 0, 1}, true, true));
    EXPECT_NEAR(volumeOf(*wall), 300.0 * 3000 * 1000, 1e-6 * 300.0 * 3000 * 1000);
    AcGePoint3d end;
    wall->GetPathExtrude()->getEndPoint(end);
    expectNear(end, {1000, 0, 0}, 0);
}

/// A plate 10 thick and 200 high along the line, built as a rectangle.
std::unique_ptr<VantrelSteelComponent> plateAlong(const AcGePoint3d& start, const AcGePoint3d& end,
                                                  double rotation = 0) {
    auto member = memberAlong(kPlate, {}, new AcDbLine(start, end));
    auto& plate = dynamic_cast<PlateSection&>(*member->get_steel_data_for_write());
    plate.set_rotate_angle(rotation);
    plate.setTypeCreatePlate(kPlateThicknessByDepth);
    plate.setPlateThickness(10);
    plate.setPlateHeight(200);
    return member;
}

TEST_F(MiterQuery, PlatesAreFilledAsRectanglesAtEitherEnd) {
    // The joint end 100 short of the plane at 45 degrees through (1000, 0, 0), at the path's end and at its start.
    const AcGeVector3d normal(-1, 1, 0), keep(1, -1, 0);
    for (const auto& [startAtJoint, rotation] : {std::pair{false, 0.0}, {true, 0.0}, {false, 0.5}, {true, 0.5}}) {
        SCOPED_TRACE(testing::Message() << startAtJoint << " " << rotation);
        const AcGePoint3d near(900, 0, 0), far(0, 0, 0);
        auto plate = startAtJoint ? plateAlong(near, far, rotation) : plateAlong(far, near, rotation);
        ASSERT_TRUE(plate->updateSolid());
        ASSERT_TRUE(DbxUtils::MiterSteelMemberByPlane(plate.get(), {1000, 0, 0}, normal, true, true));
        auto longer = startAtJoint ? plateAlong({2000, 0, 0}, far, rotation) : plateAlong(far, {2000, 0, 0}, rotation);
        ASSERT_TRUE(longer->updateSolid());
        AcDb3dSolid* offcut = nullptr;
        ASSERT_EQ(longer->getSlice(AcGePlane({1000, 0, 0}, -keep), false, offcut), Acad::eOk);
        const auto [united, common] = unionAndCommon(*plate, *longer);
        EXPECT_NEAR(united, volumeOf(*longer), 1e-6 * united);
        EXPECT_NEAR(common, volumeOf(*plate), 1e-6 * united);
    }
}

TEST_F(MiterQuery, FacePlaneAheadAndBehindAPoint) {
    auto member = flangeAlong(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    ASSERT_TRUE(member->updateSolid());
    // Along the web from before the start: the end face is the farthest ahead, the start face the nearest.
    AcGePlane plane;
    ASSERT_TRUE(DbxUtils::GetNearestPlaneWithPoint(member.get(), {-100, 0, 0}, {1, 0, 0}, 50, plane));
    EXPECT_NEAR(plane.signedDistanceTo({1050, 0, 0}), 0, 1e-6);
    ASSERT_TRUE(DbxUtils::GetNearestPlaneWithPointForValidateAngle(member.get(), {-100, 0, 0}, {1, 0, 0}, 50, plane));
    EXPECT_NEAR(plane.signedDistanceTo({-50, 0, 0}), 0, 1e-6);
    // From past the end every face is behind: the nearest of them; looking ahead finds none and keeps the plane.
    ASSERT_TRUE(DbxUtils::GetNearestPlaneWithPoint(member.get(), {2000, 0, 0}, {1, 0, 0}, 0, plane));
    EXPECT_NEAR(plane.signedDistanceTo({1000, 0, 0}), 0, 1e-6);
    EXPECT_FALSE(DbxUtils::GetNearestPlaneWithPointForValidateAngle(member.get(), {2000, 0, 0}, {1, 0, 0}, 0, plane));
    EXPECT_NEAR(plane.signedDistanceTo({1000, 0, 0}), 0, 1e-6);
    // Across the flanges from above: the bottom face of the lower flange is the farthest ahead.
    ASSERT_TRUE(DbxUtils::GetNearestPlaneWithPoint(member.get(), {500, 0, 400}, {0, 0, -1}, 0, plane));
    EXPECT_NEAR(std::abs(plane.signedDistanceTo({500, 0, 400})), 550, 1e-6);

    const AcDbObjectId id = append(member.release());
    AcGePoint3d point(-100, 0, 0);
    AcGeVector3d dir(1, 0, 0);
    AcDbObjectId memberId = id;
    EXPECT_NEAR(DbxUtils::GetDistanPointNearestPlane(memberId, point, dir), 100, 1e-6);
    AcDbObjectId circle = append(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 5));
    EXPECT_EQ(DbxUtils::GetDistanPointNearestPlane(circle, point, dir), -1.0);
}

TEST(OffsetPath, BesideAChainAlongItsFirstCurve) {
    // Offsets run to the right of travel: below a chain along +X.
    AcDbLine c1({0, 0, 0}, {1000, 0, 0}), c2({1000, 0, 0}, {1000, 1000, 0});
    std::unique_ptr<AcDbCurve> path(DbxUtils::GetNewExtrudePathFromTwoCurves(&c1, &c2, 100));
    ASSERT_NE(path, nullptr);
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    expectNear(start, {0, -100, 0}, 1e-6);
    expectNear(end, {1100, -100, 0}, 1e-6);

    // c2 down to c1's start, c1, c3 up from its end: the piece beside c1 runs from corner to corner.
    AcDbLine down({0, 1000, 0}, {0, 0, 0}), up({1000, 0, 0}, {1000, 1000, 0});
    path.reset(DbxUtils::GetNewExtrudePathFromThreeCurves(&c1, &down, &up, 100));
    ASSERT_NE(path, nullptr);
    path->getStartPoint(start);
    path->getEndPoint(end);
    expectNear(start, {-100, -100, 0}, 1e-6);
    expectNear(end, {1100, -100, 0}, 1e-6);
    EXPECT_EQ(DbxUtils::GetNewExtrudePathFromTwoCurves(&c1, nullptr, 100), nullptr);
}

}  // namespace

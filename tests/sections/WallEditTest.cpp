/*
 * Tests editing of walls: which grips they offer, what a successful or refused stretch does to
 * them, and how a record with an unknown curve class is read. Walls are made on a straight path
 * with their size, top mode and position set directly in the section data. The grip tests go
 * through static records that the section class fills, while the stretch tests listen through
 * pFnUpdate. Origin curves run through several tests: a rebuilt body consumes them, and a refused
 * stretch must leave them alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoltWallMembers.h"
#include "datamodel/Records.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/graphics/AcDbGripData.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/CWallTeeSection.h"

using namespace records;

namespace {

// The path lies off the origin at y = 200 with its middle at x = 600, so a grip placed without
// regard to the path shows up.
const AcGePoint3d kStart(100, 200, 0), kEnd(1100, 200, 0);

/// A rectangular wall 3000 high and 600 thick along +X; its frame direction is -Y and its vertical +Z.
std::unique_ptr<VantrelSteelComponent> wallMember(int position, const wchar_t* size) {
    auto member = memberOf(kWallRectangle, kEnd - kStart, kStart, new AcDbLine(kStart, kEnd));
    auto* data = static_cast<CWallSection*>(member->get_steel_data_for_write());
    data->setWallDepth(3000);
    data->setWallWidth(600);
    data->setTopOfWall(1);
    data->setPosInsertion(position);
    // The name decides which grips the wall offers: with "Custom" they sit on the top and the
    // faces, with a catalogue name such as "W300" there is one at half height.
    data->set_member(size);
    return member;
}

struct Grip {
    int code;
    AcGePoint3d point;
};

// Collects the grips from the static msAppData, not from the returned array. putAppData has to run
// before getGripPoints, and the records must be copied out before deleteAppData clears them.
std::vector<Grip> gripsOf(VantrelSteelComponent& member) {
    SteelComponentData::putAppData();
    AcArray<AcDbGripData*> grips;
    member.get_steel_data_for_write()->getGripPoints(&member, grips, 1, 1, AcGeVector3d::kZAxis, 0);
    std::vector<Grip> found;
    for (const grip_data& record : SteelComponentData::msAppData) {
        // A record with code -1 and a null id is unused and marks the end of those filled in.
        if (record.gripCode == -1 && record.objectId.isNull()) break;
        found.push_back({record.gripCode, record.gripPoint});
    }
    // The array holds bare pointers that getGripPoints allocated for the caller, so they are
    // deleted here.
    for (AcDbGripData* grip : grips) delete grip;
    SteelComponentData::deleteAppData();
    return found;
}

class WallEdit : public SectionMemberTest {};

// Each wall has its two path ends first. Code 15 lies on the top at 3000, 17 on the +Y face, 18 on
// the -Y face and 6 at half height, 1500. A face that lies on the path gets no grip: at position 0
// the middle is at 200 - 300 = -100 and the far face at 200 - 600 = -400.
TEST_F(WallEdit, GripsOfEndsTopFacesOrHeight) {
    const struct {
        const char* name;
        int position;
        const wchar_t* size;
        std::vector<Grip> grips;
    } cases[] = {
        // On its left face the wall's middle lies 300 along the frame direction (-Y) from the path.
        {"custom on its left face",
         0,
         L"Custom",
         {{0, kStart}, {1, kEnd}, {15, {600, -100, 3000}}, {18, {600, -400, 0}}}},
        {"custom on its right face",
         2,
         L"Custom",
         {{0, kStart}, {1, kEnd}, {15, {600, 500, 3000}}, {17, {600, 800, 0}}}},
        {"custom, centred",
         1,
         L"Custom",
         {{0, kStart}, {1, kEnd}, {15, {600, 200, 3000}}, {17, {600, 500, 0}}, {18, {600, -100, 0}}}},
        {"catalogue, centred", 1, L"W300", {{0, kStart}, {1, kEnd}, {6, {600, 200, 1500}}}},
        // Any position but 0 and 1, an absent one too, puts the path on the right face, as the body has it.
        {"custom, position absent",
         -1,
         L"Custom",
         {{0, kStart}, {1, kEnd}, {15, {600, 500, 3000}}, {17, {600, 800, 0}}}},
        {"catalogue, position 3", 3, L"W300", {{0, kStart}, {1, kEnd}, {6, {600, 500, 1500}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = wallMember(c.position, c.size);
        // Here wallMember has stored -1; removing the field tests a position that is missing, not
        // one that is merely out of range.
        if (c.position < 0) member->get_steel_data_for_write()->RemoveFieldItem(wallkey::kPosition);
        const std::vector<Grip> grips = gripsOf(*member);
        // Stops the test on a wrong count, because the loop indexes both lists by the same i.
        ASSERT_EQ(grips.size(), c.grips.size());
        for (size_t i = 0; i < grips.size(); ++i) {
            EXPECT_EQ(grips[i].code, c.grips[i].code) << i;
            expectNear(grips[i].point, c.grips[i].point, 1e-9);
        }
    }
}

TEST_F(WallEdit, AStretchKeepsALevelTopAboveTheNewStart) {
    auto member = wallMember(1, L"W300");
    auto* data = static_cast<CWallSection*>(member->get_steel_data_for_write());
    data->setTopOfWall(0);
    data->setWallTopElevation(3000);
    AcArray<AcDbCurve*> curves;
    curves.append(new AcDbLine(kStart, kEnd));
    data->setListCurvesOrigin(curves);
    ASSERT_EQ(data->moveStretchPointsAt(member.get(), AcArray<int>{0}, AcGeVector3d(0, 0, 200)), Acad::eOk);
    // The start rose by 200 and took the level top with it: 3000 + 200 = 3200.
    EXPECT_DOUBLE_EQ(data->getWallTopElevation(), 3200);
    AcGePoint3d start;
    member->getExtrudePath()->getStartPoint(start);
    expectNear(start, kStart + AcGeVector3d(0, 0, 200), 1e-12);
    // The rebuilt body took the origin curves with it.
    EXPECT_TRUE(data->getListCurvesOrigin().isEmpty());
    EXPECT_FALSE(member->isNull());
}

// Keeps the offsets themselves, so a test can check both how often the application was told and by
// how much.
std::vector<AcGeVector3d> stretchesHeard;
void hearStretch(const AcDbObject* /*entity*/, const AcGeVector3d& offset) {
    stretchesHeard.push_back(offset);
}

/// A tee wall 3000 high, centred on its path: a flange 600 x 200 under a stem 200 wide.
std::unique_ptr<VantrelSteelComponent> teeWall(const AcGePoint3d& start, const AcGePoint3d& end) {
    auto member = memberOf(kWallTee, end - start, start, new AcDbLine(start, end));
    auto* data = static_cast<CWallSection*>(member->get_steel_data_for_write());
    data->setWallDepth(3000);
    data->setWallWidth(600);
    data->setWallFlangeThick(200);
    data->setWallFlangeLeftWidth(200);
    data->setWallFlangeRightWidth(200);
    data->setTopOfWall(1);
    data->setPosInsertion(1);
    return member;
}

// Clears the offsets and installs the listener for each test, then removes it in the destructor.
class WallStretch : public WallEdit {
protected:
    WallStretch() {
        stretchesHeard.clear();
        pFnUpdate = &hearStretch;
    }
    ~WallStretch() override { pFnUpdate = nullptr; }
};

// The tee's path rises 2700 over 1000 and its top stays level at 3000: x along it, the section stands
// 3000 - 2.7 x tall and holds 600 x 200 + 200 (3000 - 2.7 x - 200), 1000 (80000 + 200 (3000 - 1350)) in all.
// Raising the end by 150 leaves it 150 below the top, within the flange, where the tee has no outline.
TEST_F(WallStretch, AStretchThatLeavesTheTeeNoBodyIsNotMade) {
    const AcGePoint3d end(1000, 0, 2700);
    auto member = teeWall(AcGePoint3d::kOrigin, end);
    auto& data = *static_cast<CWallSection*>(member->get_steel_data_for_write());
    data.setTopOfWall(0);
    data.setWallTopElevation(3000);
    ASSERT_TRUE(member->updateSolid());
    const Mass before = massOf(*member);
    // The volume is 1000 x (80000 + 330000) = 4.1e8, so the tolerance is one part in 1e9 of it,
    // 0.41.
    ASSERT_NEAR(before.volume, 1000 * (80000 + 200 * (3000 - 1350)), 1e-9 * 4.1e8);
    // Origin curves that the body has not yet taken stay with the record.
    AcArray<AcDbCurve*> curves;
    // Set only after updateSolid, since building a body empties this list.
    curves.append(new AcDbLine(AcGePoint3d::kOrigin, end));
    data.setListCurvesOrigin(curves);
    // Copied before the stretch, because both depend on the path's direction and a half-undone
    // stretch could leave them turned.
    const AcGeVector3d normal = member->getNormal(), direction = member->getDirection();

    EXPECT_EQ(member->moveStretchPointsAt(AcDbIntArray{1}, AcGeVector3d(0, 0, 150)), Acad::eGeneralModelingFailure);
    EXPECT_TRUE(stretchesHeard.empty());
    AcGePoint3d start, stretchedEnd;
    member->getExtrudePath()->getStartPoint(start);
    member->getExtrudePath()->getEndPoint(stretchedEnd);
    expectNear(start, AcGePoint3d::kOrigin, 0);
    expectNear(stretchedEnd, end, 0);
    expectNear(member->getInsertionPoint(), AcGePoint3d::kOrigin, 0);
    EXPECT_TRUE(member->getNormal() == normal);
    EXPECT_TRUE(member->getDirection() == direction);
    EXPECT_EQ(data.getWallTopElevation(), 3000);
    ASSERT_EQ(data.getListCurvesOrigin().length(), 1);
    const auto* origin = AcDbLine::cast(data.getListCurvesOrigin().first());
    ASSERT_NE(origin, nullptr);
    // The curve must still end at the old point: neither taken by a body nor moved with the path.
    expectNear(origin->endPoint(), end, 0);
    const Mass after = massOf(*member);
    EXPECT_EQ(after.volume, before.volume);
    expectNear(after.extents.minPoint(), before.extents.minPoint(), 0);
    expectNear(after.extents.maxPoint(), before.extents.maxPoint(), 0);
}

TEST_F(WallStretch, ASoundStretchGivesTheAreaTimesTheNewLength) {
    auto member = teeWall(AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0));
    ASSERT_TRUE(member->updateSolid());
    EXPECT_EQ(member->moveStretchPointsAt(AcDbIntArray{1}, AcGeVector3d(400, 0, 0)), Acad::eOk);
    ASSERT_EQ(stretchesHeard.size(), 1u);
    // The offset is added to the origin so that it can be compared as a point.
    expectNear(AcGePoint3d::kOrigin + stretchesHeard[0], AcGePoint3d(400, 0, 0), 0);
    AcGePoint3d end;
    member->getExtrudePath()->getEndPoint(end);
    expectNear(end, AcGePoint3d(1400, 0, 0), 0);
    // Flange 600 x 200 plus stem 200 x (3000 - 200) gives 680000, and over the new length of 1400
    // that is 9.52e8.
    const double area = 600 * 200 + 200 * 2800;
    EXPECT_NEAR(massOf(*member).volume, area * 1400, 1e-9 * area * 1400);
}

TEST_F(WallEdit, ARecordWithACurveClassTheHostLacksIsKeptAsProxy) {
    auto member = wallMember(1, L"W300");
    auto* data = static_cast<CWallSection*>(member->get_steel_data_for_write());
    AcArray<AcDbCurve*> curves;
    AcGePoint3dArray points;
    points.append(kStart);
    points.append(kEnd);
    curves.append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points));
    data->setListCurvesOrigin(curves);
    AcDbRecordingFiler filer;
    ASSERT_EQ(data->dwgOutFields(&filer), Acad::eOk);
    Items items = filer.items();
    for (Item& item : items) {
        // Only the filed class name changes; the items around it stay, so the reader meets an
        // otherwise intact record.
        if (item == text(L"AcDb3dPolyline")) item = text(L"NoSuchCurve");
    }
    fill(filer, items);
    CWallRectangleSection read;
    // This status asks the host to keep the object as a proxy with its data, instead of dropping
    // the curve it cannot create.
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_TRUE(read.getListCurvesOrigin().isEmpty());
}

}  // namespace

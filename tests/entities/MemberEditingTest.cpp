/*
 * Exercises the editing side of a steel member: grips, stretching, transforming, moving its cut
 * features and object snaps. Grip edits are handed to functions looked up in other modules, so the
 * tests register modules whose functions only record their arguments in `calls`. Stretching
 * reports through a global function pointer, and snapping reads a global switch. These globals
 * outlive a test, so each user clears or restores them. Positions are checked on the member's data
 * and on its body separately, since the body follows only after updateSolid.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MemberFixture.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/system/Modules.h"
#include "vantrel/entities/StructureFeature.h"

namespace {

using MemberEditing = MemberTest;

// One recorded hand-off. The two functions without an element index store 0 for it, so -1 can come
// only from the one that receives it.
struct Call {
    std::string name;
    AcDbObjectId id;
    int type, mode, subMode, flag, elementIndex;
    AcGePoint3d point;
};
// The recorders are plain functions that cannot capture anything, so they share this list. A test
// must clear it before counting.
std::vector<Call> calls;

// The recorders are registered as untyped pointers, so the compiler cannot check them: their
// parameters must match, in order and type, what the member passes when it calls them.
void gripPlusComp(AcDbObjectId id, int type, int mode, int subMode, AcGePoint3d point, int flag) {
    calls.push_back({"GripPlusPointCompInVoke", id, type, mode, subMode, flag, 0, point});
}
void gripPlusElement(AcDbObjectId id, int type, int mode, int subMode, AcGePoint3d point, int flag) {
    calls.push_back({"GripPlusPointElementAsmInvoke", id, type, mode, subMode, flag, 0, point});
}
// Unlike the other two, this one takes a trailing element index.
void moveGrip(AcDbObjectId id, int type, int mode, int subMode, AcGePoint3d point, int flag, int elementIndex) {
    calls.push_back({"MoveGripPointCMD", id, type, mode, subMode, flag, elementIndex, point});
}

TEST_F(MemberEditing, GripHandOffReachesTheExportThatModeAndSubModeChoose) {
    // The id is only passed through and compared, so any entity in the database will do.
    const AcDbObjectId id = append(new AcDbLine());
    const HMODULE wrapper = host::registerModule(
        L"/opt/app/Lorimet.dll", {{"GripPlusPointCompInVoke", reinterpret_cast<void*>(&gripPlusComp)},
                                  {"GripPlusPointElementAsmInvoke", reinterpret_cast<void*>(&gripPlusElement)}});
    const HMODULE structure = host::registerModule(L"/opt/app/VantrelStructure.brx",
                                                   {{"MoveGripPointCMD", reinterpret_cast<void*>(&moveGrip)}});
    // Mode and subMode choose together: subMode 5 leads to different functions under modes 1 and
    // 17, and mode 1 with subMode 0 falls through to the general one.
    const struct {
        int mode, subMode;
        const char* name;
    } cases[] = {{1, 2, "GripPlusPointCompInVoke"},
                 {1, 5, "GripPlusPointElementAsmInvoke"},
                 {17, 5, "MoveGripPointCMD"},
                 {1, 0, "MoveGripPointCMD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        COMP_GRIP_INFOR info;
        info.flag = 1;
        info.sectionType = kWideFlange;
        info.mode = c.mode;
        info.subMode = c.subMode;
        info.point = {5, 2, 0};
        info.firstId = id;
        VantrelSteelComponent::InvokeMemberGripCommand(info);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.name);
        EXPECT_EQ(calls[0].id, id);
        EXPECT_EQ(calls[0].type, kWideFlange);
        EXPECT_EQ(calls[0].mode, c.mode);
        EXPECT_EQ(calls[0].subMode, c.subMode);
        EXPECT_EQ(calls[0].flag, 1);
        expectNear(calls[0].point, {5, 2, 0}, 0);
        if (calls[0].name == "MoveGripPointCMD") {
            // The record filled above never sets an element index, so -1 is what a hand-off
            // without one passes on.
            EXPECT_EQ(calls[0].elementIndex, -1);
        }
    }
    // Each module has served two hand-offs by now. A count still at 1 shows that they leave no
    // extra load behind.
    EXPECT_EQ(host::moduleLoadCount(wrapper), 1);
    EXPECT_EQ(host::moduleLoadCount(structure), 1);
    // The modules are removed so that the calls below find nothing to load, and so that later
    // tests do not reach these functions.
    host::unregisterModule(wrapper);
    host::unregisterModule(structure);

    calls.clear();
    COMP_GRIP_INFOR info;
    // Neither a default record nor mode 1 with subMode 2, which reached a function before, may
    // call anything or fail now that the modules are gone.
    VantrelSteelComponent::InvokeMemberGripCommand(info);
    info.mode = 1;
    info.subMode = 2;
    VantrelSteelComponent::InvokeMemberGripCommand(info);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MemberEditing, StretchPointsAreStartThenEnd) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcArray<AcGePoint3d> points;
    // The stray point shows that the array is replaced and not extended: the length must come out
    // as 2, not 3.
    points.append({9, 9, 9});
    ASSERT_EQ(member->subGetStretchPoints(points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    expectNear(points[0], kSkewStart, 1e-9);
    expectNear(points[1], kSkewEnd, 1e-9);

    // The array still holds two points from the first call, so finding it empty shows that a
    // member without data clears it too.
    VantrelSteelComponent empty;
    EXPECT_EQ(empty.subGetStretchPoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(MemberEditing, TransformMovesTheDataButNotTheBody) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    ASSERT_TRUE(member->updateSolid());
    // The stamp is kept to show that a transform counts as a modification of the member.
    const CString stamp = member->getModified();
    AcGeMatrix3d move;
    move.setToTranslation({100, 0, 0});
    ASSERT_EQ(member->transformBy(move), Acad::eOk);
    expectNear(member->getStartPoint(), kSkewStart + AcGeVector3d(100, 0, 0), 1e-9);
    expectNear(member->getInsertionPoint(), kSkewStart + AcGeVector3d(100, 0, 0), 1e-9);
    EXPECT_NE(member->getModified(), stamp);
    // The centroid of a symmetric straight body is the middle of its path. It is still the old
    // middle here, so the body lags behind the data until it is rebuilt.
    expectNear(massOf(*member).centroid, kSkewStart + (kSkewEnd - kSkewStart) / 2, 1e-6);

    ASSERT_TRUE(member->updateSolid());
    expectNear(massOf(*member).centroid, kSkewStart + (kSkewEnd - kSkewStart) / 2 + AcGeVector3d(100, 0, 0), 1e-6);

    // With the switch off only the host's level moves.
    member->get_steel_data_for_write()->setTransformData(false);
    ASSERT_EQ(member->transformBy(move), Acad::eOk);
    // The second move of 100 answers eOk but leaves the data where the first one put it, at +100
    // and not +200.
    expectNear(member->getStartPoint(), kSkewStart + AcGeVector3d(100, 0, 0), 1e-9);
}

TEST_F(MemberEditing, JigAndMoveUpdateThePath) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    // The jig sets both path ends outright, whatever the path was before; the move that follows
    // adds its offset, so the end goes from (0, 0, 50) to (1, 2, 53).
    member->updateExtrudePathWhenJig({0, 0, 0}, {0, 0, 50});
    expectNear(member->getEndPoint(), {0, 0, 50}, 1e-9);
    member->updateExtrudePathWhenMove({1, 2, 3});
    expectNear(member->getEndPoint(), {1, 2, 53}, 1e-9);
    // The insertion point still counts from kSkewStart: the jig update left it alone and only the
    // move shifted it.
    expectNear(member->getInsertionPoint(), kSkewStart + AcGeVector3d(1, 2, 3), 1e-9);
}

/// A feature in the working drawing whose one line runs (0,0,0)-(10,0,0) and whose opening solid is `solid`.
AcDbObjectId appendFeature(const AcDbObjectId& solid) {
    auto* feature = new StructureFeature();
    feature->AddCurveFeature(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    feature->SetOpenningSolidId(solid);
    AcDbObjectId id;
    // A fatal assertion needs a function returning void, so this one, which returns the id, uses
    // the non-fatal form.
    EXPECT_EQ(DbxUtils::appendEnt(feature, id), 5100);
    // The feature is closed so that it can be opened again later, for write when it is erased or
    // moved.
    feature->close();
    return id;
}

void erase(const AcDbObjectId& id) {
    // Erasing marks the object but keeps it in the database, so its id stays usable for an open
    // that accepts erased objects.
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    ASSERT_TRUE(entity);
    ASSERT_EQ(entity->erase(), Acad::eOk);
}

AcGePoint3d featureStart(const AcDbObjectId& id) {
    // The last argument also opens erased objects, which is how the erased feature's line can
    // still be read. A feature that cannot be opened, or has no curves, gives the default point.
    AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForRead, true);
    AcGePoint3d start;
    if (feature && !feature->GetListCurFeature().isEmpty()) feature->GetListCurFeature()[0]->getStartPoint(start);
    return start;
}

/// A member with two features, the second of them erased.
struct FeaturedMember {
    std::unique_ptr<VantrelSteelComponent> member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcDbObjectId kept, erased;

    // Both ids go into the member's list, so the erased one is still listed although a normal open
    // refuses it. Code that walks the list has to skip such entries and carry on.
    FeaturedMember(const AcDbObjectId& keptSolid, const AcDbObjectId& erasedSolid)
        : kept(appendFeature(keptSolid)), erased(appendFeature(erasedSolid)) {
        erase(erased);
        member->get_steel_data_for_write()->AddFeatureId(kept);
        member->get_steel_data_for_write()->AddFeatureId(erased);
    }
};

TEST_F(MemberEditing, MovingThePathMovesTheFeaturesThatOpen) {
    FeaturedMember featured{AcDbObjectId(), AcDbObjectId()};
    featured.member->updateExtrudePathWhenMove({1, 2, 3});
    expectNear(featured.member->getStartPoint(), kSkewStart + AcGeVector3d(1, 2, 3), 1e-9);
    // The feature line starts at the origin, so its new start is the offset itself; the erased
    // feature, listed beside it, stays at the origin.
    expectNear(featureStart(featured.kept), {1, 2, 3}, 1e-9);
    expectNear(featureStart(featured.erased), {0, 0, 0}, 1e-9);

    // The jig-time move takes the features only.
    featured.member->updateShapeCutWhenJig({0, 0, -3}, 7);
    expectNear(featured.member->getStartPoint(), kSkewStart + AcGeVector3d(1, 2, 3), 1e-9);
    expectNear(featured.member->getInsertionPoint(), kSkewStart + AcGeVector3d(1, 2, 3), 1e-9);
    expectNear(featureStart(featured.kept), {1, 2, 0}, 1e-9);
    expectNear(featureStart(featured.erased), {0, 0, 0}, 1e-9);

    // Without data nothing moves and nothing fails.
    VantrelSteelComponent empty;
    empty.updateExtrudePathWhenMove({5, 0, 0});
    empty.updateShapeCutWhenJig({5, 0, 0}, 0);
    EXPECT_FALSE(empty.HasOpeningWith(featured.kept));
}

TEST_F(MemberEditing, AnOpeningIsFoundThroughTheFeaturesThatOpen) {
    // Plain lines can play the opening solids, because the search is given nothing but an id to
    // match.
    const AcDbObjectId keptSolid = append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    const AcDbObjectId erasedSolid = append(new AcDbLine({0, 0, 0}, {2, 0, 0}));
    const AcDbObjectId otherSolid = append(new AcDbLine({0, 0, 0}, {3, 0, 0}));
    FeaturedMember featured(keptSolid, erasedSolid);
    EXPECT_TRUE(featured.member->HasOpeningWith(keptSolid));
    // The solid itself still exists. It is not found because the feature that names it is erased.
    EXPECT_FALSE(featured.member->HasOpeningWith(erasedSolid));
    EXPECT_FALSE(featured.member->HasOpeningWith(otherSolid));

    // A feature without an opening solid does not match the null id.
    featured.member->get_steel_data_for_write()->AddFeatureId(appendFeature(AcDbObjectId()));
    EXPECT_FALSE(featured.member->HasOpeningWith(AcDbObjectId()));
}

}  // namespace

namespace {

// What onStretch last saw, kept at file level because the callback is a plain function pointer
// with no context of its own.
const AcDbObject* stretched = nullptr;
AcGeVector3d stretchOffset;
int stretchCalls = 0;

void onStretch(const AcDbObject* object, const AcGeVector3d& offset) {
    stretched = object;
    stretchOffset = offset;
    ++stretchCalls;
}

/// The index of the grip at the point; -1 when there is none.
int gripAt(const AcDbGripDriver& driver, const AcGePoint3d& point) {
    // Points are compared within the host's default tolerance, and the first grip that matches
    // wins. Callers should check for -1 before using the index.
    for (int i = 0; i < driver.grips().length(); ++i) {
        if (driver.grips()[i]->gripPoint().isEqualTo(point)) return i;
    }
    return -1;
}

TEST_F(MemberEditing, DraggingTheStartGripCallsTheApplicationOnce) {
    const HMODULE structure = host::registerModule(L"/opt/app/VantrelStructure.brx",
                                                   {{"MoveGripPointCMD", reinterpret_cast<void*>(&moveGrip)}});
    // The pointer is released because the member passes to the database; the test then works on it
    // through its id.
    const AcDbObjectId id = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    ASSERT_TRUE(member);
    calls.clear();
    // Before any grips were computed nothing happens.
    AcDbIntArray first;
    first.append(0);
    // Without computed grips there is nothing for index 0 to refer to, so the call answers eOk and
    // neither hands off nor moves the member.
    EXPECT_EQ(member->moveGripPointsAt(first, {1, 0, 0}), Acad::eOk);
    EXPECT_TRUE(calls.empty());
    expectNear(member->getStartPoint(), kSkewStart, 1e-9);

    AcDbGripDriver driver(member.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    // The grip is looked up by position, so the test does not depend on the order in which grips
    // are offered.
    const int start = gripAt(driver, kSkewStart);
    ASSERT_GE(start, 0);
    EXPECT_EQ(driver.drag(start, {1, 0, 0}), Acad::eOk);
    // A drag reports many times as the cursor moves. Only the first report may hand off, or the
    // command would be started again at each step.
    EXPECT_EQ(driver.drag(start, {2, 0, 0}), Acad::eOk);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "MoveGripPointCMD");
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].type, kWideFlange);
    // Mode 0 with subMode 0 takes the same fall-through to MoveGripPointCMD as the last row of the
    // hand-off table above.
    EXPECT_EQ(calls[0].mode, 0);
    EXPECT_EQ(calls[0].subMode, 0);
    EXPECT_EQ(calls[0].flag, 1);
    EXPECT_EQ(calls[0].elementIndex, -1);
    expectNear(member->getStartPoint(), kSkewStart, 1e-9);  // the application moves it, not the member
    driver.done();
    host::unregisterModule(structure);

    // Without the library the same drag does nothing.
    calls.clear();
    // A new driver starts a new grip edit, so the hand-off already made in the first one cannot be
    // what keeps this drag quiet.
    AcDbGripDriver again(member.get());
    ASSERT_EQ(again.offer(), Acad::eOk);
    EXPECT_EQ(again.drag(gripAt(again, kSkewStart), {1, 0, 0}), Acad::eOk);
    EXPECT_TRUE(calls.empty());
    expectNear(member->getStartPoint(), kSkewStart, 1e-9);
}

TEST_F(MemberEditing, AMoveWithoutAHotGripMovesTheWholeMember) {
    const AcDbObjectId id = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    AcDbGripDriver driver(member.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    // No record stays hot from an earlier edit.
    AcDbGripData nowhere({1e9, 0, 0}, nullptr);
    SteelComponentData::hotGripfunc(&nowhere, id, 0);
    AcDbIntArray first;
    first.append(0);
    EXPECT_EQ(member->moveGripPointsAt(first, {0, 0, 7}), Acad::eOk);
    // Grips were offered this time, so with none hot the offset applies to the path as a whole:
    // both ends move by 7.
    expectNear(member->getStartPoint(), kSkewStart + AcGeVector3d(0, 0, 7), 1e-9);
    expectNear(member->getEndPoint(), kSkewEnd + AcGeVector3d(0, 0, 7), 1e-9);
}

TEST_F(MemberEditing, StretchGoesThroughTheDataAndTellsTheApplication) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcDbIntArray end;
    // Index 1 is the end of the path, following the order in which the stretch points are given:
    // start, then end.
    end.append(1);
    stretchCalls = 0;
    // With no callback installed the call still answers eOk, but the end does not move.
    ASSERT_EQ(member->moveStretchPointsAt(end, {0, 0, 10}), Acad::eOk);
    EXPECT_EQ(stretchCalls, 0);
    expectNear(member->getEndPoint(), kSkewEnd, 1e-9);

    pFnUpdate = &onStretch;
    ASSERT_EQ(member->moveStretchPointsAt(end, {0, 0, 10}), Acad::eOk);
    EXPECT_EQ(stretchCalls, 1);
    EXPECT_EQ(stretched, member.get());
    // The comparison takes points, so the offset is added to the origin to turn it into one.
    expectNear(AcGePoint3d::kOrigin + stretchOffset, {0, 0, 10}, 0);
    expectNear(member->getEndPoint(), kSkewEnd + AcGeVector3d(0, 0, 10), 1e-9);

    // A member of an assembly does not stretch.
    member->set_assembly_id(append(new AcDbLine()));
    ASSERT_EQ(member->moveStretchPointsAt(end, {0, 0, 10}), Acad::eOk);
    EXPECT_EQ(stretchCalls, 1);
    // The pointer is global. Left set, it would make stretches in later tests call onStretch.
    pFnUpdate = nullptr;
}

TEST_F(MemberEditing, SnapsServeOnlyTheirModesAndFallBackToTheEntityLevel) {
    auto member = wideFlangeMember({0, 0, 0}, {100, 0, 0});
    ASSERT_TRUE(member->updateSolid());
    AcGePoint3dArray points;
    AcGeIntArray ids;
    ASSERT_EQ(acdbSnapPoints(member.get(), AcDb::kOsModeEnd, {1, 0, 0}, {}, points, ids), Acad::eOk);
    EXPECT_FALSE(points.isEmpty());

    points.removeAll();
    // A mode that the member does not serve is not an error: the answer is eOk with no points, and
    // the body adds none either.
    ASSERT_EQ(acdbSnapPoints(member.get(), static_cast<AcDb::OsnapMode>(9), {1, 0, 0}, {}, points, ids), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());

    VantrelSteelComponent empty;
    ASSERT_EQ(acdbSnapPoints(&empty, AcDb::kOsModeEnd, {1, 0, 0}, {}, points, ids), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
}

}  // namespace

namespace {

/// The middle snaps of the member when picked near its start, with the switch as given.
AcGePoint3dArray middleSnaps(const VantrelSteelComponent& member, bool toggle) {
    // The switch is global, so it is set just for this one call and put back to false before
    // returning.
    sOsnapToggle = toggle;
    AcGePoint3dArray points;
    AcGeIntArray ids;
    EXPECT_EQ(acdbSnapPoints(&member, AcDb::kOsModeMid, {1, 0, 0}, {}, points, ids), Acad::eOk);
    sOsnapToggle = false;
    return points;
}

TEST_F(MemberEditing, TheSnapSwitchServesThePathAloneOrAddsCentreLineAndBody) {
    // A symmetric section inserted on its centre: the centre line is the path itself.
    auto member = wideFlangeMember({0, 0, 0}, {100, 0, 0});
    // The body is needed here because its edges supply the snaps from index 2 on.
    ASSERT_TRUE(member->updateSolid());

    const AcGePoint3dArray pathOnly = middleSnaps(*member, true);
    ASSERT_EQ(pathOnly.length(), 1);
    expectNear(pathOnly[0], {50, 0, 0}, 1e-9);

    const AcGePoint3dArray all = middleSnaps(*member, false);
    // The order is fixed: the centre line's middle, the path's middle, then the body's points. The
    // first two coincide here, and both are kept.
    ASSERT_GT(all.length(), 2);
    expectNear(all[0], {50, 0, 0}, 1e-9);  // the centre line's middle
    expectNear(all[1], {50, 0, 0}, 1e-9);  // the path's
    // The body's edges run from 0 to 100 along X, or lie in one of the end faces.
    for (int i = 2; i < all.length(); ++i) {
        SCOPED_TRACE(i);
        const double x = all[i].x;
        // An edge along X has its middle at x = 50, while an edge in an end face has it at 0 or
        // 100.
        EXPECT_TRUE(std::abs(x) < 1e-9 || std::abs(x - 50) < 1e-9 || std::abs(x - 100) < 1e-9) << x;
    }

    // Without a path the data has no points: the switch then leaves none, and without it the body gives its own.
    member->setExtrudePath(nullptr);
    EXPECT_TRUE(middleSnaps(*member, true).isEmpty());
    const AcGePoint3dArray body = middleSnaps(*member, false);
    // Taking the path away costs exactly two points, the centre line's and the path's. The body
    // built earlier stays and still gives its own.
    EXPECT_EQ(body.length(), all.length() - 2);
}

}  // namespace

namespace {

TEST_F(MemberEditing, PointGripsAreThoseOfTheGripEditInProgress) {
    const AcDbObjectId id = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
    ASSERT_TRUE(member);
    AcGePoint3dArray points;
    // The stray point must be gone after the call even though there are no grips to put in its
    // place.
    points.append({9, 9, 9});
    AcDbIntArray modes, ids;
    ASSERT_EQ(member->getGripPoints(points, modes, ids), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());  // no grip edit yet

    AcDbGripDriver driver(member.get());
    ASSERT_EQ(driver.offer(), Acad::eOk);
    ASSERT_EQ(member->getGripPoints(points, modes, ids), Acad::eOk);
    ASSERT_EQ(points.length(), driver.grips().length());
    // The tolerance is 0 because both sides should show the same stored grips, not two separate
    // computations.
    for (int i = 0; i < points.length(); ++i) expectNear(points[i], driver.grips()[i]->gripPoint(), 0);
    EXPECT_GE(gripAt(driver, kSkewStart), 0);
    driver.done();

    VantrelSteelComponent empty;
    // The array is emptied by hand, so what follows shows only that a member without data adds no
    // grips.
    points.removeAll();
    EXPECT_EQ(empty.getGripPoints(points, modes, ids), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
}

}  // namespace

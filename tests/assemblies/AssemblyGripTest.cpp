/*
 * Exercises the grips of assembly data, whose records sit in one static array that all data
 * objects share. addGripPoint adds a grip and a record of it, AsmHotGripfunc marks records hot by
 * the grip's point, and moveGripPointsAt turns the hot record into a move result and the values
 * for the grip command. gripWorldDraw looks its record up by point and draws a glyph by assembly
 * type and grip code. Because the array outlives a test, the fixture empties it before and after,
 * and the table tests call deleteAppData before each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "AssemblyFixture.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/runtime/AcRxClass.h"

namespace {

/// An entity of the assembly entity's class name, which is all that the grip machinery asks of its owner.
class AssemblyStandIn : public AcDbEntity {
public:
    /// The registered assembly entity class, or a descriptor of that name made for the test when there is none.
    static AcRxClass* desc() {
        // The lookup comes first because isA() lands here on every class query; newAcRxClass runs
        // just when the name is not found.
        if (AcRxClass* registered = acrxFindClass(L"ProxyAssemblyComponent")) return registered;
        AcRxClass* made = newAcRxClass(L"ProxyAssemblyComponent", L"AcDbEntity");
        // A class added at run time joins the class tree with this call; before it, a test for the
        // parent class would not work.
        acrxBuildClassHierarchy();
        return made;
    }
    // Without this override the runtime class would be that of AcDbEntity, and addGripPoint would
    // refuse the entity as it refuses a line.
    AcRxClass* isA() const override { return desc(); }
};

class AssemblyGrip : public AssemblyTest {
protected:
    AssemblyGrip() {
        // Records left by an earlier test would shift the indexes that the tests check, such as
        // records()[0].
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
        auto* made = new AssemblyStandIn();
        entityId_ = append(made);
        AcDbObject* opened = nullptr;
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(acdbOpenAcDbObject(opened, entityId_, AcDb::kForWrite), Acad::eOk);
        entity_ = static_cast<AcDbEntity*>(opened);
    }
    // Runs before the base class destructor, so the entity is closed while the base part of the
    // fixture still exists.
    ~AssemblyGrip() override {
        entity_->close();
        // AcArray does not delete what its pointers refer to, so each grip is freed here.
        for (AcDbGripData* grip : grips_) delete grip;
        SteelAssemblyComponentData::asm_ms_app_data_.setLogicalLength(0);
    }

    /// Adds a grip of the data's entity and makes it the hot grip.
    void pick(PlainAssembly& data, int code, const AcGePoint3d& point = {1, 2, 3}) {
        // The reference point (7, 8, 9) and the index 4 are fixed, and the drag table expects them
        // back as info.point and info.tail.
        data.addGripPoint(entity_, grips_, point, AcGeVector3d::kZAxis, code, {7, 8, 9}, true, 4);
        // A failed ASSERT leaves pick() but not the calling test; here it keeps last() from being
        // called on an empty array.
        ASSERT_FALSE(grips_.isEmpty());
        // Hot marking goes by point, so two picks at the default point without a reset between
        // them would leave two hot records.
        SteelAssemblyComponentData::AsmHotGripfunc(grips_.last(), entityId_, 0);
    }

    // A reference to the live array: calls made later show through it, and growth of the array can
    // invalidate references to its records.
    static const AcArray<grip_data>& records() { return SteelAssemblyComponentData::asm_ms_app_data_; }

    AcDbObjectId entityId_;
    AcDbEntity* entity_ = nullptr;
    // deleteAppData does not shorten this array, so in loops the newest grip is last() and not the
    // first one.
    AcArray<AcDbGripData*> grips_;
};

TEST_F(AssemblyGrip, AGripIsRecordedWithItsAssembly) {
    PlainAssembly stair(kAssemblyStair);
    // The flag after the reference point decides whether the grip gets a draw function: true here,
    // false for the second grip.
    stair.addGripPoint(entity_, grips_, {1, 2, 3}, {0, 1, 0}, 2001, {4, 5, 6}, true, -1);
    stair.addGripPoint(entity_, grips_, {3, 2, 1}, {0, 1, 0}, 2002, {6, 5, 4}, false, 8);
    ASSERT_EQ(grips_.length(), 2);
    EXPECT_EQ(grips_[0]->gripPoint(), AcGePoint3d(1, 2, 3));
    // The grip carries no pointer to its record, which is why the callbacks have to find the
    // record by the grip's point.
    EXPECT_EQ(grips_[0]->appData(), nullptr);
    EXPECT_EQ(grips_[0]->hotGripFunc(), &SteelAssemblyComponentData::AsmHotGripfunc);
    EXPECT_EQ(grips_[0]->worldDraw(), &SteelAssemblyComponentData::gripWorldDraw);
    EXPECT_EQ(grips_[1]->worldDraw(), nullptr);
    ASSERT_EQ(records().length(), 2);
    const grip_data& second = records()[1];
    EXPECT_EQ(second.objectId, entityId_);
    EXPECT_EQ(second.gripCode, 2002);
    EXPECT_EQ(second.viewDirection, AcGeVector3d(0, 1, 0));
    EXPECT_EQ(second.referencePoint, AcGePoint3d(6, 5, 4));
    EXPECT_EQ(second.gripPoint, AcGePoint3d(3, 2, 1));
    EXPECT_EQ(second.unusedIndex, 8);
    // The assembly type is kept in the record because the static callbacks have no data object to
    // ask for it.
    EXPECT_EQ(second.unusedTail, kAssemblyStair);

    // Another kind of entity gets no grip and no record.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    stair.addGripPoint(&line, grips_, {1, 2, 3}, {0, 1, 0}, 2001, {4, 5, 6}, true, -1);
    stair.addGripPoint(nullptr, grips_, {1, 2, 3}, {0, 1, 0}, 2001, {4, 5, 6}, true, -1);
    EXPECT_EQ(grips_.length(), 2);
    EXPECT_EQ(records().length(), 2);
}

TEST_F(AssemblyGrip, TheResetFreesTheRecordsForReuseAndDropsTheFourth) {
    PlainAssembly footing(kAssemblyFooting);
    // The code doubles as the z coordinate, so the five points differ and making one grip hot
    // marks one record.
    for (int code = 0; code < 5; ++code)
        footing.addGripPoint(entity_, grips_, {0, 0, double(code)}, {0, 0, 1}, code, {}, true, -1);
    // Grip 2 lies at (0, 0, 2), so just record 2 becomes hot.
    SteelAssemblyComponentData::AsmHotGripfunc(grips_[2], entityId_, 0);
    ASSERT_EQ(records().length(), 5);
    SteelAssemblyComponentData::deleteAppData();
    ASSERT_EQ(records().length(), 4);
    // A reset record stays in the array as a free one, with code -1, a null id and the point at
    // the origin.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records()[i].gripCode, -1);
        EXPECT_TRUE(records()[i].objectId.isNull());
        EXPECT_EQ(records()[i].gripPoint, AcGePoint3d::kOrigin);
        EXPECT_EQ(records()[i].unusedIndex, -1);
        EXPECT_EQ(records()[i].unusedTail, -1);
        // The reset leaves the hot flag alone. That it is still at index 2 also shows that the
        // records up to there did not move.
        EXPECT_EQ(records()[i].isHot, i == 2);
    }

    // The next grip takes the first record again.
    footing.addGripPoint(entity_, grips_, {9, 9, 9}, {0, 0, 1}, 6, {}, true, -1);
    // A free record was filled, so the length stays 4 where appending would have made it 5.
    EXPECT_EQ(records().length(), 4);
    EXPECT_EQ(records()[0].gripCode, 6);
    // One of these two resets takes the array from 4 records to 3; the other finds no fourth
    // record and changes nothing in the length.
    SteelAssemblyComponentData::deleteAppData();
    SteelAssemblyComponentData::deleteAppData();
    EXPECT_EQ(records().length(), 3);
}

// Records 0 and 2 share the point (5, 5, 0), so a pick of the third grip cannot be told from a
// pick of the first.
TEST_F(AssemblyGrip, TwoGripsAtOnePointAreBothHotAndTheFirstIsTaken) {
    PlainAssembly slab(kAssemblyConcreteSlab);
    slab.addGripPoint(entity_, grips_, {5, 5, 0}, {0, 0, 1}, 301, {1, 0, 0}, true, 1);
    slab.addGripPoint(entity_, grips_, {0, 0, 0}, {0, 0, 1}, 300, {2, 0, 0}, true, 2);
    slab.addGripPoint(entity_, grips_, {5, 5, 0}, {0, 0, 1}, 302, {3, 0, 0}, true, 3);
    EXPECT_EQ(SteelAssemblyComponentData::AsmHotGripfunc(grips_[2], entityId_, 0), AcDbGripOperations::eOk);
    EXPECT_TRUE(records()[0].isHot);
    EXPECT_FALSE(records()[1].isHot);
    EXPECT_TRUE(records()[2].isHot);

    grip_data* found = nullptr;
    SteelAssemblyComponentData::getGripAppDataForGripWorldDraw({5, 5, 0}, found);
    EXPECT_EQ(found, &records()[0]);
    // A miss has to overwrite the pointer with null, since found still holds record 0 from the
    // call before.
    SteelAssemblyComponentData::getGripAppDataForGripWorldDraw({5, 6, 0}, found);
    EXPECT_EQ(found, nullptr);
    // With no app data the first hot record is taken; this is the usual way, as the grips are made
    // with null app data.
    SteelAssemblyComponentData::getGripAppDataForMoving(AcArray<void*>(), found);
    EXPECT_EQ(found, &records()[0]);
    grip_data own;
    // A pointer in the app data wins over the hot records, even for a record that is not in the
    // shared array.
    SteelAssemblyComponentData::getGripAppDataForMoving(AcArray<void*>{&own}, found);
    EXPECT_EQ(found, &own);
    // A null entry counts as no app data and falls back to the first hot record.
    SteelAssemblyComponentData::getGripAppDataForMoving(AcArray<void*>{nullptr}, found);
    EXPECT_EQ(found, &records()[0]);

    COMP_GRIP_INFOR info;
    EXPECT_EQ(slab.moveGripPointsAt(entity_, AcArray<void*>(), {1, 0, 0}, 0, info), kGripMoveByCommand);
    // Code 301 and index 1 come from record 0, although the grip made hot was the third, with code
    // 302 and index 3.
    EXPECT_EQ(info.mode, 301);
    EXPECT_EQ(info.tail, 1);
}

TEST_F(AssemblyGrip, DragsHandTheGripCodeToTheGripCommandByAssemblyType) {
    // A code that the type does not handle moves the whole assembly with sub-mode 0: grating knows
    // 900 but not 700. The sub-mode need not follow the code, as footing code 3 gives 2003 but 4
    // gives 2002. For anchor bolts the mode handed on is the code less 2, so 9 becomes 7 and 18
    // becomes 16, while the unhandled 12 stays 12.
    const struct {
        int type;
        int code;
        GripMoveResult result;
        int subMode;
        int mode;
    } cases[] = {
        {kAssemblyConcreteSlab, 300, kGripMoveByCommand, 4, 300},
        {kAssemblyConcreteSlab, 304, kGripMoveByCommand, 1000, 304},
        {kAssemblyConcreteSlab, 305, kGripMoveWhole, 0, 305},
        {kAssemblyFooting, 0, kGripMoveByCommand, 2000, 0},
        {kAssemblyFooting, 1, kGripMoveByCommand, 2001, 1},
        {kAssemblyFooting, 3, kGripMoveByCommand, 2003, 3},
        {kAssemblyFooting, 4, kGripMoveByCommand, 2002, 4},
        {kAssemblyFooting, 5, kGripMoveByCommand, 2004, 5},
        {kAssemblyFooting, 7, kGripMoveWhole, 0, 7},
        {kAssemblyDecking, 700, kGripMoveByCommand, 7000, 700},
        {kAssemblyGrating, 900, kGripMoveByCommand, 9000, 900},
        {kAssemblyGrating, 700, kGripMoveWhole, 0, 700},
        {kAssemblyStair, 2002, kGripMoveByCommand, 500, 2002},
        {kAssemblyStair, 2000, kGripMoveWhole, 0, 2000},
        {kAssemblyAnchorBolt, 9, kGripMoveByCommand, 3000, 7},
        {kAssemblyAnchorBolt, 12, kGripMoveWhole, 0, 12},
        {kAssemblyAnchorBolt, 18, kGripMoveByCommand, 3000, 16},
        {kAssemblyLanding, 30, kGripMoveWhole, 0, 30},
        {kAssemblyHandRail, 10, kGripMoveWhole, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code);
        // Frees the record of the case before, so the next pick at the same point fills record 0
        // again and no older code is found first.
        SteelAssemblyComponentData::deleteAppData();
        PlainAssembly data(c.type);
        pick(data, c.code);
        COMP_GRIP_INFOR info;
        EXPECT_EQ(data.moveGripPointsAt(entity_, AcArray<void*>(), {1, 0, 0}, 0, info), c.result);
        EXPECT_EQ(info.subMode, c.subMode);
        EXPECT_EQ(info.mode, c.mode);
        // The id, index and reference point are filled in even where the result is a move of the
        // whole.
        EXPECT_EQ(info.firstId, entityId_);
        EXPECT_EQ(info.tail, 4);
        EXPECT_EQ(info.point, AcGePoint3d(7, 8, 9));
    }
}

TEST_F(AssemblyGrip, ADragWithoutARecordOrOfAnotherEntityMovesTheWhole) {
    PlainAssembly stair(kAssemblyStair);
    COMP_GRIP_INFOR info;
    // No grip has been added yet, so there is no hot record and info keeps its null id.
    EXPECT_EQ(stair.moveGripPointsAt(entity_, AcArray<void*>(), {1, 0, 0}, 0, info), kGripMoveWhole);
    EXPECT_TRUE(info.firstId.isNull());
    pick(stair, 2001);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // The hot record names entity_, while the line is in no drawing and has a null id; info must
    // stay untouched again.
    EXPECT_EQ(stair.moveGripPointsAt(&line, AcArray<void*>(), {1, 0, 0}, 0, info), kGripMoveWhole);
    EXPECT_TRUE(info.firstId.isNull());
}

/// What the glyph helper draws at the point in the plane of the view direction's perpendicular and itself.
std::vector<AcGiPrimitive> glyph(int (*draw)(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double,
                                             AcGiWorldDraw*),
                                 const AcGePoint3d& point, const AcGeVector3d& direction, double size) {
    AcGiRecordingWorldDraw recorder;
    // A null function leaves the recorder empty, which stands for a grip that draws nothing.
    if (draw != nullptr) draw(point, direction.perpVector(), direction, size, &recorder);
    return recorder.primitives();
}

TEST_F(AssemblyGrip, EachAssemblyTypeDrawsItsGlyph) {
    using Draw = int (*)(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, AcGiWorldDraw*);
    const Draw square = &DbxUtils::CreateSquareAtPoint, plus = &DbxUtils::CreatePlusAtPoint,
               arrow = &DbxUtils::createArrowAtPoint;
    // The code matters as well as the type: anchor bolt 8 is a plus but 12 a square, and landing
    // 31 is a plus but 34 draws nothing.
    const struct {
        int type;
        int code;
        Draw expected;
    } cases[] = {
        {kAssemblyLadder, 1, arrow},          {kAssemblyHandRail, 10, square},   {kAssemblyHandRail, 12, nullptr},
        {kAssemblyStair, 2001, square},       {kAssemblyGrating, 900, square},   {kAssemblyDecking, 700, square},
        {kAssemblyConcreteSlab, 300, square}, {kAssemblyFooting, 4, square},     {kAssemblyLanding, 31, plus},
        {kAssemblyLanding, 34, nullptr},      {kAssemblyAnchorBolt, 8, plus},    {kAssemblyAnchorBolt, 12, square},
        {kAssemblyConnection, 1, nullptr},    {kAssemblyPileSystem, 1, nullptr},
    };
    // Away from the origin and not along z, so a glyph that ignored the point or the direction
    // would not compare equal.
    const AcGePoint3d point(3, 4, 5);
    const AcGeVector3d direction(0, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.code);
        // All cases use one point and the record is found by point, so the record of the case
        // before must be gone.
        SteelAssemblyComponentData::deleteAppData();
        PlainAssembly data(c.type);
        data.addGripPoint(entity_, grips_, point, direction, c.code, {}, true, -1);
        AcGiRecordingWorldDraw draw;
        // The answer is true also for the rows without a glyph; the size 2.0 is the one handed to
        // glyph() below.
        EXPECT_TRUE(SteelAssemblyComponentData::gripWorldDraw(grips_.last(), &draw, entityId_,
                                                              AcDbGripOperations::kWarmGrip, nullptr, 2.0));
        const std::vector<AcGiPrimitive> expected = glyph(c.expected, point, direction, 2.0);
        // Stops here on a different count, as the loop would otherwise index past the end of the
        // shorter list.
        ASSERT_EQ(draw.primitives().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(draw.primitives()[i].kind, expected[i].kind);
            EXPECT_EQ(draw.primitives()[i].points, expected[i].points);
        }
    }
    // Keeps the table honest: if the helpers drew nothing, or a square equalled a plus, the
    // comparisons above would prove little.
    EXPECT_FALSE(glyph(square, point, direction, 2.0).empty());
    EXPECT_NE(glyph(square, point, direction, 2.0).front().points, glyph(plus, point, direction, 2.0).front().points);

    // A grip whose point has no record draws nothing and still answers true.
    AcDbGripData stray(AcGePoint3d(-1, -1, -1), nullptr);
    AcGiRecordingWorldDraw draw;
    EXPECT_TRUE(SteelAssemblyComponentData::gripWorldDraw(&stray, &draw, entityId_, AcDbGripOperations::kWarmGrip,
                                                          nullptr, 2.0));
    EXPECT_TRUE(draw.primitives().empty());
}

}  // namespace

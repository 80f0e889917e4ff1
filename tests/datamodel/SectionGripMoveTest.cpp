/*
 * Checks how a dragged grip turns into a mode, a sub-mode and a reference point for the command to
 * use, or else into a plain move of the whole member. moveGripPointsAt finds a grip record, either
 * passed in by pointer or the hot one in the static list SteelComponentData::msAppData, and maps
 * its gripCode into a COMP_GRIP_INFOR. The first test goes through AcDbGripDriver, which must
 * offer the grips before it can drag one by index; the others call the bar directly, mostly with
 * records filled by hand.
 */
#include <gtest/gtest.h>

#include "SectionBar.h"
#include "host/curves/AcDbLine.h"
#include "host/graphics/AcDbGripData.h"

namespace {

struct Member : GripRecords {
    Member() {
        bar.set_normal(AcGeVector3d::kXAxis);
        bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
        // The grips are computed from the normal and the path, so both must be set before this
        // call.
        driver.offer();
    }
    // Must stay the first member: bar and host refer into it, and driver takes the address of
    // host.
    BarMember member;
    TestBar& bar = member.bar;
    GripHost& host = member.host;
    AcDbGripDriver driver{&host};
};

/// Grip indices of a straight member: 0 start, 1 start extension, 2 middle, 3 lateral, 4 end, 5 end extension.
struct Drag {
    int index;
    int mode;
    int subMode;
    AcGePoint3d point;
};

}  // namespace

TEST(SectionGripMove, DraggedGripsHandTheirModeAndReferenceToTheCommand) {
    // The last column is the reference point, not where the grip is drawn: the start extension
    // expects the path start (0, 0, 0), and the lateral handle expects the middle (500, 0, 0).
    for (const Drag& drag : {Drag{0, 0, 0, {0, 0, 0}}, Drag{1, 3, 0, {0, 0, 0}}, Drag{2, 1, 1, {500, 0, 0}},
                             Drag{3, 1, 2, {500, 0, 0}}, Drag{4, 2, 0, {1000, 0, 0}}, Drag{5, 4, 0, {1000, 0, 0}}}) {
        Member m;
        ASSERT_EQ(m.driver.drag(drag.index, AcGeVector3d(0, 10, 0)), Acad::eOk);
        EXPECT_EQ(m.host.answer, kGripMoveByCommand) << drag.index;
        EXPECT_EQ(m.host.info.mode, drag.mode) << drag.index;
        EXPECT_EQ(m.host.info.subMode, drag.subMode) << drag.index;
        EXPECT_EQ(m.host.info.sectionType, kFlatBar);
        expectNear(m.host.info.point, drag.point, 1e-9);
        EXPECT_EQ(m.host.info.flag, 0);
        EXPECT_EQ(m.host.info.tail, -1);
    }
}

TEST(SectionGripMove, PlateAndHandrailCodesSelectTheirModes) {
    GripRecords records;
    BarMember member;
    struct Row {
        int code, mode, subMode;
    };
    // No fixed offset leads from code to mode: 11 gives 9, 12 gives 12 and 13 gives 10, so each
    // code needs its own row.
    for (const Row& row : {Row{7, 5, 0}, Row{11, 9, 0}, Row{12, 12, 0}, Row{13, 10, 0}, Row{14, 11, 0}, Row{18, 16, 0},
                           Row{1000, 1, 5}, Row{1001, 17, 5}, Row{1003, 1, 5}}) {
        grip_data record;
        record.gripCode = row.code;
        // The code is read from the record passed here, so no grip in the shared list has to be
        // hot.
        AcArray<void*> own;
        own.append(&record);
        COMP_GRIP_INFOR info;
        EXPECT_EQ(member.bar.moveGripPointsAt(&member.host, own, AcGeVector3d(), 0, info), kGripMoveByCommand)
            << row.code;
        EXPECT_EQ(info.mode, row.mode) << row.code;
        EXPECT_EQ(info.subMode, row.subMode) << row.code;
    }
}

TEST(SectionGripMove, WithoutAHotGripOrAModeTheWholeMemberMoves) {
    Member m;
    // After the edit the records are free: no grip is hot any more.
    m.driver.done();
    COMP_GRIP_INFOR info;
    EXPECT_EQ(m.bar.moveGripPointsAt(&m.host, AcArray<void*>(), AcGeVector3d(), 0, info), kGripMoveWhole);

    for (int code : {3, 19, 999}) {
        grip_data record;
        record.gripCode = code;
        AcArray<void*> own;
        own.append(&record);
        // These values match no expected result of the call: finding 7 and 8 afterwards shows that
        // a code without a mode leaves both fields untouched.
        info.mode = 7;
        info.subMode = 8;
        EXPECT_EQ(m.bar.moveGripPointsAt(&m.host, own, AcGeVector3d(), 0, info), kGripMoveWhole) << code;
        EXPECT_EQ(info.mode, 7);
        EXPECT_EQ(info.subMode, 8);
    }
}

TEST(SectionGripMove, HotGripMarksEveryRecordAtItsPointAndTheMoveTakesTheFirst) {
    GripRecords records;
    SteelComponentData::putAppData();
    const int codes[] = {1, 0, 2};
    const AcGePoint3d points[] = {{5, 0, 0}, {5, 0, 0}, {7, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SteelComponentData::msAppData[i].gripCode = codes[i];
        SteelComponentData::msAppData[i].gripPoint = points[i];
        SteelComponentData::msAppData[i].referencePoint = points[i] + AcGeVector3d(0, i, 0);
    }
    // Starts hot at (7, 0, 0), away from the grip's (5, 0, 0), so the checks below show that the
    // call clears marks as well as setting them.
    SteelComponentData::msAppData[2].isHot = true;
    AcDbGripData grip(AcGePoint3d(5, 0, 0), nullptr);
    EXPECT_EQ(SteelComponentData::hotGripfunc(&grip, AcDbObjectId(), 0), AcDbGripOperations::eOk);
    EXPECT_TRUE(SteelComponentData::msAppData[0].isHot);
    EXPECT_TRUE(SteelComponentData::msAppData[1].isHot);
    EXPECT_FALSE(SteelComponentData::msAppData[2].isHot);
    // Records beyond the first free one are not touched.
    SteelComponentData::msAppData[3].isHot = true;
    SteelComponentData::hotGripfunc(&grip, AcDbObjectId(), 0);
    EXPECT_TRUE(SteelComponentData::msAppData[3].isHot);

    grip_data* record = nullptr;
    SteelComponentData::getGripAppDataForMoving(AcArray<void*>(), record);
    EXPECT_EQ(record, &SteelComponentData::msAppData[0]);
    BarMember member;
    COMP_GRIP_INFOR info;
    // With only a null in the list, the lookup falls back to the first hot record. That is record
    // 0 with code 1, hence mode 2; record 1, also hot, has code 0 and would have given mode 0.
    EXPECT_EQ(member.bar.moveGripPointsAt(&member.host, AcArray<void*>{nullptr}, AcGeVector3d(), 0, info),
              kGripMoveByCommand);
    EXPECT_EQ(info.mode, 2);
    // Only a member hands its grips on.
    AcDb3dSolid solid;
    EXPECT_EQ(member.bar.moveGripPointsAt(&solid, AcArray<void*>{nullptr}, AcGeVector3d(), 0, info), kGripMoveWhole);
}

/*
 * Checks how grips and object snaps reach an entity, using a driver that plays the part of the
 * editor. The driver asks the entity for its grips, runs their callbacks, passes on a drag and
 * reports the end of the edit. The callbacks and the entity write what happens to one shared list
 * of events, so a test can compare both the calls and their order. Snap points go through a
 * separate free function and need no driver.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "host/database/AcDbEntity.h"
#include "host/graphics/AcDbGripData.h"
#include "host/graphics/AcGiRecorder.h"

using testing::ElementsAre;

namespace {

// Global because the grip callbacks are plain functions with no object to write to. It outlives a
// test, so the fixture clears it before each one.
std::vector<std::string> events;

AcDbGripOperations::ReturnValue pickGrip(AcDbGripData* grip, const AcDbObjectId& /*entityId*/, int /*flags*/) {
    // The x coordinate tells the two grips apart, at 0 and 10.
    events.push_back("hot " + std::to_string(static_cast<int>(grip->gripPoint().x)));
    return AcDbGripOperations::eOk;
}

// The corners lie size away from the grip point, and the first is the lower left one, which the
// marker test measures. The result true reports that the marker was drawn.
bool drawSquare(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& /*entityId*/,
                AcDbGripOperations::DrawType /*type*/, AcGePoint3d* /*imagePoint*/, double size) {
    const AcGePoint3d p = grip->gripPoint();
    const AcGePoint3d corners[] = {
        {p.x - size, p.y - size, 0}, {p.x + size, p.y - size, 0}, {p.x + size, p.y + size, 0}};
    draw->geometry().polygon(3, corners);
    return true;
}

/// An entity with two grips, a drawn one at the origin and a plain one at (10, 0, 0), that snaps to its ends and
/// its middle.
class GrippedEntity : public AcDbEntity {
public:
    Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double /*viewUnitSize*/, int /*gripSize*/,
                                       const AcGeVector3d& /*viewDirection*/, int /*flags*/) const override {
        // The second argument, null here, is the pointer that comes back as appData in a move.
        grips.append(new AcDbGripData({0, 0, 0}, nullptr, &pickGrip, &drawSquare));
        grips.append(new AcDbGripData({10, 0, 0}, nullptr, &pickGrip));
        return Acad::eOk;
    }
    // Logs how many pointers arrived and whether each is null, so a test can see that just the
    // dragged grip was passed on.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int /*flags*/) override {
        std::string event = "move " + std::to_string(appData.length());
        for (void* data : appData) event += data == nullptr ? " null" : " data";
        events.push_back(event + " by " + std::to_string(static_cast<int>(offset.y)));
        return Acad::eOk;
    }
    void subGripStatus(AcDb::GripStat status) override {
        events.push_back("status " + std::to_string(static_cast<int>(status)));
    }
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker /*marker*/,
                                        const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                        const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& snapPoints,
                                        AcDbIntArray& geometryIds) const override {
        if (mode == AcDb::kOsModeEnd) {
            snapPoints.append({0, 0, 0});
            snapPoints.append({10, 0, 0});
        } else if (mode == AcDb::kOsModeMid) {
            snapPoints.append({5, 0, 0});
        }
        // Tops up the ids so there is one per point, counting those already present: with 3 points
        // and 2 ids, a single 0 is added.
        for (int i = geometryIds.length(); i < snapPoints.length(); ++i) geometryIds.append(0);
        return Acad::eOk;
    }
};

class Grip : public testing::Test {
protected:
    void SetUp() override { events.clear(); }
    GrippedEntity entity;
};

}  // namespace

TEST_F(Grip, DragPicksTheGripThenMovesWithTheGripsOwnPointer) {
    AcDbGripDriver driver(&entity);
    ASSERT_EQ(driver.offer(), Acad::eOk);
    ASSERT_EQ(driver.grips().length(), 2);
    EXPECT_EQ(driver.drag(1, {0, 7, 0}), Acad::eOk);
    // An index past the last grip is refused before any callback runs, so it leaves no event in
    // the list below.
    EXPECT_EQ(driver.drag(2, {0, 7, 0}), Acad::eInvalidIndex);
    driver.done();
    EXPECT_TRUE(driver.grips().isEmpty());
    EXPECT_THAT(events, ElementsAre("hot 10", "move 1 null by 7", "status 0"));
}

TEST_F(Grip, OnlyGripsWithADrawingCallbackDrawTheirOwnMarker) {
    AcDbGripDriver driver(&entity, AcGeVector3d::kZAxis, 2, 0.5);
    driver.offer();
    AcGiRecordingWorldDraw draw;
    // The callback receives the size 2 * 0.5 = 1, which puts the first corner at x = 0 - 1.
    EXPECT_TRUE(driver.drawGrip(0, &draw));
    EXPECT_FALSE(driver.drawGrip(1, &draw));
    EXPECT_FALSE(driver.drawGrip(5, &draw));
    ASSERT_EQ(draw.primitives().size(), 1u);
    EXPECT_DOUBLE_EQ(draw.primitives()[0].points[0].x, -1);  // grip size 2 at half a unit per pixel
}

TEST_F(Grip, AnEditStillRunningEndsWithTheDriver) {
    {
        AcDbGripDriver driver(&entity);
        driver.offer();
        driver.offer();  // the grips of the first request are dropped
        EXPECT_EQ(driver.grips().length(), 2);
    }
    // The inner scope ends first so that the destructor has run by now. There is one status event,
    // so the second offer() did not end the edit itself.
    EXPECT_THAT(events, ElementsAre("status 0"));
}

TEST_F(Grip, SnapAsksTheEntityForTheModesPoints) {
    AcGePoint3dArray points;
    AcGeIntArray ids;
    EXPECT_EQ(acdbSnapPoints(&entity, AcDb::kOsModeEnd, {1, 1, 0}, {0, 0, 0}, points, ids), Acad::eOk);
    EXPECT_EQ(acdbSnapPoints(&entity, AcDb::kOsModeMid, {1, 1, 0}, {0, 0, 0}, points, ids), Acad::eOk);
    // Results are added to the arrays, not replaced: two end points and then the middle one, which
    // is why it sits at index 2.
    ASSERT_EQ(points.length(), 3);
    EXPECT_DOUBLE_EQ(points[2].x, 5);
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(acdbSnapPoints(nullptr, AcDb::kOsModeEnd, {1, 1, 0}, {0, 0, 0}, points, ids), Acad::eNullEntityPointer);
}

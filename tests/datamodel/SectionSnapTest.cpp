/*
 * Tests the grip markers and end snap points that a steel section offers. The grip test draws
 * through a driver into recorders and checks both what was drawn and the answer given to the host.
 * The snap tests run with the global sOsnapToggle set and cleared, which decides whether the
 * centre line's ends join those of the path.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SectionBar.h"
#include "host/curves/AcDbLine.h"
#include "host/graphics/AcDbGripData.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/frame/Switches.h"

namespace {

bool contains(const AcGePoint3dArray& points, const AcGePoint3d& point) {
    return std::any_of(points.begin(), points.end(), [&](const AcGePoint3d& p) { return p.isEqualTo(point); });
}

// Holds the global switch at one value for a scope. The initialiser saves the old value before the
// body overwrites it, and the destructor restores it even when an ASSERT leaves the test early.
struct SnapSwitch {
    explicit SnapSwitch(bool on) : before(sOsnapToggle) { sOsnapToggle = on; }
    ~SnapSwitch() { sOsnapToggle = before; }
    bool before;
};

Acad::ErrorStatus snap(SteelComponentData& data, AcGePoint3dArray& points) {
    AcArray<int> ids;
    AcGePoint3dArray extra;
    const AcGeMatrix3d identity;
    return data.getOsnapPoints(AcDb::kOsModeEnd, Adesk::GsMarker{0}, AcGePoint3d(1, 0, 0), AcGePoint3d::kOrigin,
                               identity, points, ids, identity, extra);
}

}  // namespace

TEST(SectionSnap, GripMarkersFollowTheGripCode) {
    GripRecords records;
    BarMember member;
    member.bar.set_normal(AcGeVector3d::kXAxis);
    member.bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    AcDbGripDriver driver(&member.host);
    driver.offer();
    // Start (square), start extension (plus), middle (the host's own glyph).
    AcGiRecordingWorldDraw square, plus, middle;
    EXPECT_TRUE(driver.drawGrip(0, &square));
    EXPECT_TRUE(driver.drawGrip(1, &plus));
    // False leaves the grip to the host's own glyph, while true says that the drawing is dealt
    // with.
    EXPECT_FALSE(driver.drawGrip(2, &middle));
    EXPECT_FALSE(square.primitives().empty());
    EXPECT_FALSE(plus.primitives().empty());
    EXPECT_TRUE(middle.primitives().empty());
    // The two glyphs differ.
    EXPECT_NE(square.primitives()[0].points, plus.primitives()[0].points);

    // A grip without application data has no code to go by: nothing is drawn, yet the answer is
    // still true.
    AcDbGripData stray(AcGePoint3d(9, 9, 9), nullptr);
    AcGiRecordingWorldDraw none;
    EXPECT_TRUE(
        SteelComponentData::gripWorldDraw(&stray, &none, AcDbObjectId(), AcDbGripOperations::kWarmGrip, nullptr, 5));
    EXPECT_TRUE(none.primitives().empty());
    // A code without a marker draws nothing and still counts as drawn.
    SteelComponentData::msAppData[0].gripCode = 3;
    AcGiRecordingWorldDraw code3;
    EXPECT_TRUE(driver.drawGrip(0, &code3));
    EXPECT_TRUE(code3.primitives().empty());
}

TEST(SectionSnap, SwitchSetSnapsToThePathOnly) {
    SnapSwitch on(true);
    TestBar bar(100, 200);
    AcGePoint3dArray points;
    EXPECT_EQ(snap(bar, points), 10);
    EXPECT_TRUE(points.isEmpty());

    bar.set_normal(AcGeVector3d::kXAxis);
    bar.set_pick_location(0);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    EXPECT_EQ(snap(bar, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    EXPECT_TRUE(contains(points, AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(contains(points, AcGePoint3d(1000, 0, 0)));
}

TEST(SectionSnap, SwitchClearAddsTheCentreLine) {
    SnapSwitch off(false);
    TestBar bar(100, 200);
    bar.set_normal(AcGeVector3d::kXAxis);
    // Bottom left: the centre line runs along the bottom, half the width along the direction from the path.
    bar.set_pick_location(0);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    AcGePoint3dArray points;
    // Status 10 comes with four points here and with none in the test above, so it does not mean
    // that the list is empty.
    EXPECT_EQ(snap(bar, points), 10);
    ASSERT_EQ(points.length(), 4);
    const AcGeVector3d shift = bar.getDirection() * 50;
    expectNear(points[0], AcGePoint3d(0, 0, 0) + shift, 1e-9);
    expectNear(points[1], AcGePoint3d(1000, 0, 0) + shift, 1e-9);
    expectNear(points[2], AcGePoint3d(0, 0, 0), 0);
    expectNear(points[3], AcGePoint3d(1000, 0, 0), 0);
}

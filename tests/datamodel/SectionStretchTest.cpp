/*
 * Drags the ends of a member's path and checks what becomes of the member. moveStretchPointsAt
 * takes the host solid, grip indices and an offset; index 0 moves the start of the path and 1 its
 * end. The insertion point then stands at the path's start, the normal follows the direction in
 * which the path leaves it, and the host's body is rebuilt. Further cases cover the top of a wall,
 * calls with nothing to stretch, and a rebuild that fails and has to be undone.
 */
#include <gtest/gtest.h>

#include "SectionBar.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGePoint3d startOf(const AcDbCurve* curve) {
    AcGePoint3d point;
    curve->getStartPoint(point);
    return point;
}

AcGePoint3d endOf(const AcDbCurve* curve) {
    AcGePoint3d point;
    curve->getEndPoint(point);
    return point;
}

}  // namespace

TEST(SectionStretch, StretchedLineSetsNormalAndInsertionFromTheNewEnds) {
    struct Case {
        int index;
        AcGeVector3d offset;
        AcGePoint3d start, end;
    };
    // The first case moves the end, so the insertion point stays at the origin. The second lifts
    // the start to z 30, and the insertion point has to go with it.
    for (const Case& c : {Case{1, {0, 50, 0}, {0, 0, 0}, {100, 50, 0}}, Case{0, {0, 0, 30}, {0, 0, 30}, {100, 0, 0}}}) {
        BarMember member;
        TestBar& bar = member.bar;
        bar.set_normal(AcGeVector3d::kXAxis);
        bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
        EXPECT_EQ(bar.moveStretchPointsAt(&member.host, AcArray<int>{c.index}, c.offset), Acad::eOk);
        expectNear(startOf(bar.get_path_extrude()), c.start, 1e-12);
        expectNear(endOf(bar.get_path_extrude()), c.end, 1e-12);
        expectNear(bar.get_insertion_point(), c.start, 1e-12);
        expectNear(bar.get_normal(), (c.end - c.start).normal(), 1e-12);
        // The frame follows the normal, and the member is rebuilt on the new path.
        EXPECT_NEAR(bar.getDirection().dotProduct(bar.get_normal()), 0, 1e-12);
        // The default section is 100 by 200. In the first case the new length is sqrt(12500),
        // about 111.8, which makes a volume of about 2236068.
        EXPECT_NEAR(massOf(member.host).volume, 100 * 200 * c.start.distanceTo(c.end), 1e-3);
    }
}

TEST(SectionStretch, IndexOneMovesThePolylineEndAndTheNormalFollowsTheStart) {
    BarMember member;
    TestBar& bar = member.bar;
    auto* path = new AcDbPolyline;
    path->addVertexAt(0, AcGePoint2d(0, 0));
    path->addVertexAt(1, AcGePoint2d(100, 0));
    path->addVertexAt(2, AcGePoint2d(100, 100));
    bar.set_path_extrude(path);
    // Index 1 means the end of the path and not vertex 1: (100, 100) goes to (100, 150), and the
    // corner at (100, 0) stays.
    bar.moveStretchPointsAt(&member.host, AcArray<int>{1}, AcGeVector3d(0, 50, 0));
    const auto* moved = AcDbPolyline::cast(bar.get_path_extrude());
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->numVerts(), 3U);
    AcGePoint3d vertex;
    moved->getPointAt(1, vertex);
    expectNear(vertex, AcGePoint3d(100, 0, 0), 1e-12);
    expectNear(endOf(moved), AcGePoint3d(100, 150, 0), 1e-12);
    // Along the first segment, not along the chord from start to end.
    expectNear(bar.get_normal(), AcGeVector3d::kXAxis, 1e-9);
}

TEST(SectionStretch, ClosedPathStandsOnItsFirstSegment) {
    // Moving the start of a closed square frame moves its shared corner: the path still ends where it starts, and
    // the member stands along the new first side, from (0, -10) to (100, 0).
    BarMember member(10, 20);
    TestBar& bar = member.bar;
    auto* frame = new AcDbPolyline;
    const AcGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned int i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    bar.set_normal(AcGeVector3d::kXAxis);
    bar.set_path_extrude(frame);
    bar.moveStretchPointsAt(&member.host, AcArray<int>{0}, AcGeVector3d(0, -10, 0));
    expectNear(startOf(bar.get_path_extrude()), AcGePoint3d(0, -10, 0), 1e-12);
    expectNear(bar.get_insertion_point(), AcGePoint3d(0, -10, 0), 1e-12);
    // The chord from start to end of a closed path has no length, so the normal has to come from
    // the first side: (100, 0) - (0, -10) = (100, 10).
    expectNear(bar.get_normal(), AcGeVector3d(100, 10, 0).normal(), 1e-9);
    EXPECT_NEAR(bar.getDirection().length(), 1, 1e-12);
}

TEST(SectionStretch, StretchedArcStandsOnItsStartDirection) {
    BarMember member;
    TestBar& bar = member.bar;
    bar.set_path_extrude(new AcDbArc(AcGePoint3d::kOrigin, 100, 0, kPi / 2));
    // The end goes from (0, 100) to (-10, 100) while the start stays, so the stretched arc is no
    // longer an exact quarter circle about the origin.
    bar.moveStretchPointsAt(&member.host, AcArray<int>{1}, AcGeVector3d(-10, 0, 0));
    expectNear(endOf(bar.get_path_extrude()), AcGePoint3d(-10, 100, 0), 1e-9);
    expectNear(startOf(bar.get_path_extrude()), AcGePoint3d(100, 0, 0), 1e-9);
    // The arc still leaves (100, 0) upwards, give or take the 0.01 chord.
    EXPECT_GT(bar.get_normal().y, 0.999);
    expectNear(bar.get_insertion_point(), AcGePoint3d(100, 0, 0), 1e-9);
}

TEST(SectionStretch, WallTopFollowsTheNewStartWhenLevel) {
    for (int topMode : {0, 1}) {
        BarMember member(200, 3000);
        TestBar& wall = member.bar;
        wall.set_section_type(kWallRectangle);
        wall.SetIntegerValueAtField(L"W_TOP", topMode);
        wall.SetDoubleValueAtField(L"W_TOP_ELV", 55);
        wall.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
        wall.moveStretchPointsAt(&member.host, AcArray<int>{0}, AcGeVector3d(0, 0, 200));
        // In mode 0 the top is the new start's z plus the wall's depth, 200 + 3000 = 3200. In mode
        // 1 it is set to 0. The 55 from above is neither, so both modes show that the value was
        // written.
        EXPECT_DOUBLE_EQ(wall.GetDoubleValueAtField(L"W_TOP_ELV"), topMode == 0 ? 3200.0 : 0.0);
    }
}

TEST(SectionStretch, NothingToStretchLeavesTheMemberAlone) {
    BarMember member;
    TestBar& bar = member.bar;
    bar.set_normal(AcGeVector3d::kXAxis);
    // The bar has no path yet, and the call still reports eOk. So do an empty index list, a null
    // host and a host of another kind below, so eOk does not prove that anything moved.
    EXPECT_EQ(bar.moveStretchPointsAt(&member.host, AcArray<int>{0}, AcGeVector3d(0, 5, 0)), Acad::eOk);
    auto* path = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    bar.set_path_extrude(path);
    EXPECT_EQ(bar.moveStretchPointsAt(&member.host, AcArray<int>(), AcGeVector3d(0, 5, 0)), Acad::eOk);
    EXPECT_EQ(bar.moveStretchPointsAt(nullptr, AcArray<int>{1}, AcGeVector3d(0, 5, 0)), Acad::eOk);
    // A solid that is not a member is not stretched.
    AcDb3dSolid solid;
    EXPECT_EQ(bar.moveStretchPointsAt(&solid, AcArray<int>{1}, AcGeVector3d(0, 5, 0)), Acad::eOk);
    // Comparing pointers shows that the path was not even replaced by an equal copy.
    EXPECT_EQ(bar.get_path_extrude(), path);
    expectNear(path->endPoint(), AcGePoint3d(100, 0, 0), 0);

    // A stretch that folds the line onto its start leaves the normal as it was.
    bar.moveStretchPointsAt(&member.host, AcArray<int>{1}, AcGeVector3d(-100, 0, 0));
    expectNear(bar.get_normal(), AcGeVector3d::kXAxis, 0);
}

TEST(SectionStretch, ARefusedStretchOfASectionTheFactoryDoesNotMakeLeavesItsRecord) {
    // Section data of the application's own, of a type that the module's factory makes nothing of.
    constexpr int kApplicationSection = 999;
    // The rest depends on this: with a type the factory declines, undoing the stretch cannot rely
    // on a new object from the factory.
    ASSERT_EQ(SteelComponentData::CreateDataFromType(kApplicationSection), nullptr);
    BarMember member;
    TestBar& bar = member.bar;
    bar.set_section_type(kApplicationSection);
    bar.set_normal(AcGeVector3d::kXAxis);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    // Builds the body while regions can still be made, so that there is an old body to keep and
    // the failure falls in the stretch's own rebuild.
    ASSERT_TRUE(member.host.updateSolid());
    bar.failRegions = true;
    EXPECT_EQ(bar.moveStretchPointsAt(&member.host, AcArray<int>{1}, AcGeVector3d(0, 50, 0)),
              Acad::eGeneralModelingFailure);
    EXPECT_EQ(bar.get_section_type(), kApplicationSection);
    expectNear(endOf(bar.get_path_extrude()), AcGePoint3d(100, 0, 0), 0);
    expectNear(bar.get_normal(), AcGeVector3d::kXAxis, 0);
    EXPECT_EQ(bar.GetDoubleValueAtField(L"WIDTH"), 100);
    // The host keeps the body built before the stretch: 100 * 200 * 100 = 2000000.
    EXPECT_NEAR(massOf(member.host).volume, 100 * 200 * 100, 1e-6);
}

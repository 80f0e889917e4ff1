/*
 * Exercises how a section shows itself on screen: its centre line in the world and in a viewport,
 * single curves in a viewport, and the preview mesh shown while it is being jigged. A test sets up
 * a bar or a set of stations, gives it a path, passes a recorder in place of a real drawing
 * context and then reads back the recorded primitives. With a null context and a list instead, the
 * centre-line calls hand over curves. Recorded primitives pile up over calls, so a test that
 * counts the result of one call uses a new recorder for it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SectionBar.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDatabase.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The expected answer is 1 even where nothing is drawn, so callers judge by the primitives, not by
// the return value. The result refers into the recorder, which must therefore outlive it.
const std::vector<AcGiPrimitive>& drawnInWorld(SteelComponentData& data, AcGiRecordingWorldDraw& draw) {
    EXPECT_EQ(data.centerLine3D(&draw, nullptr), 1);
    return draw.primitives();
}

const std::vector<AcGiPrimitive>& drawnInViewport(SteelComponentData& data, AcGiRecordingViewportDraw& draw) {
    EXPECT_EQ(data.DrawCenterLineInViewPort(&draw, nullptr), 1);
    return draw.primitives();
}

}  // namespace

TEST(SectionDisplay, WorldCentreLineFollowsTheKindOfPath) {
    TestBar bar(100, 200);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    AcGiRecordingWorldDraw line;
    const auto& drawn = drawnInWorld(bar, line);
    ASSERT_EQ(drawn.size(), 1U);
    expectNear(drawn[0].points.front(), AcGePoint3d(0, 0, 0), 1e-9);
    expectNear(drawn[0].points.back(), AcGePoint3d(1000, 0, 0), 1e-9);

    bar.set_path_extrude(new AcDbArc(AcGePoint3d::kOrigin, 500, 0, kPi / 2));
    AcGiRecordingWorldDraw arc;
    // The same bar now has an arc as its path, and it must be recorded as a true arc of radius 500
    // rather than as a chord or a chain of points.
    ASSERT_EQ(drawnInWorld(bar, arc).size(), 1U);
    EXPECT_EQ(arc.primitives()[0].kind, AcGiPrimitive::kCircularArc);
    EXPECT_NEAR(arc.primitives()[0].radius, 500, 1e-9);

    // A polyline path is moved onto the centre line: bottom left puts it half the width along the direction.
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(1000, 0));
    polyline->addVertexAt(2, AcGePoint2d(1000, 1000));
    bar.set_normal(AcGeVector3d::kXAxis);
    bar.set_pick_location(0);
    bar.set_path_extrude(polyline);
    AcGiRecordingWorldDraw moved;
    ASSERT_EQ(drawnInWorld(bar, moved).size(), 1U);
    // Half the width of 100 is 50. With the normal along +X the direction is -Y, so the ends land
    // at (0, -50, 0) and (1000, 950, 0). Both ends move by the same vector: this is a translation,
    // whereas a sideways offset of the polyline would put the far end at (1050, 1000, 0).
    const AcGeVector3d shift = bar.getDirection() * 50;
    ASSERT_EQ(moved.primitives()[0].points.size(), 3U);
    expectNear(moved.primitives()[0].points[0], AcGePoint3d(0, 0, 0) + shift, 1e-9);
    expectNear(moved.primitives()[0].points[2], AcGePoint3d(1000, 1000, 0) + shift, 1e-9);
    AcGePoint3d end;
    // The shift must show in the drawing only. The path held by the bar still ends exactly where
    // it was built, hence the tolerance of 0. It is read here, before the loop below gives the bar
    // other paths.
    polyline->getEndPoint(end);
    expectNear(end, AcGePoint3d(1000, 1000, 0), 0);

    // Sections that draw no centre line in the world.
    for (int type : {int(kUserShape), int(kSphere), int(kPlate), int(kGussetPlate), int(kWallTee)}) {
        // The line is the same one that drew a primitive at the start of this test, so an empty
        // record comes from the section type and not from a path that cannot be drawn.
        bar.set_section_type(type);
        bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
        AcGiRecordingWorldDraw none;
        EXPECT_TRUE(drawnInWorld(bar, none).empty()) << type;
    }
}

TEST(SectionDisplay, AssemblyMembersDrawNoCentreLine) {
    AcDbDatabase database;
    AcDbObjectId assembly;
    // The line serves only to obtain an id from the database; what it looks like plays no part in
    // the test.
    ASSERT_EQ(database.addAcDbObject(assembly, new AcDbLine()), Acad::eOk);
    TestBar bar(100, 200);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    bar.set_assembly_id(assembly);
    AcGiRecordingWorldDraw world;
    AcGiRecordingViewportDraw viewport;
    EXPECT_TRUE(drawnInWorld(bar, world).empty());
    EXPECT_TRUE(drawnInViewport(bar, viewport).empty());
    AcArray<void*> curves;
    // Membership must silence the list route as well as the drawing route, otherwise the list
    // would receive curves that the screen never shows.
    bar.centerLine3D(nullptr, &curves);
    bar.DrawCenterLineInViewPort(nullptr, &curves);
    EXPECT_TRUE(curves.isEmpty());
}

TEST(SectionDisplay, WithoutAContextTheCentreLineGoesIntoTheList) {
    TestBar bar(100, 200);
    bar.set_insertion_point(AcGePoint3d(5, 0, 0));
    AcArray<void*> curves;
    bar.centerLine3D(nullptr, &curves);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    bar.centerLine3D(nullptr, &curves);
    bar.DrawCenterLineInViewPort(nullptr, &curves);
    // The order of the calls gives the order of the entries: the world call without a path, the
    // world call with a line, then the viewport call. The length is asserted first because the
    // next lines index the list.
    ASSERT_EQ(curves.length(), 3);
    // The list holds bare pointers, so the test takes over the curves and deletes them through
    // these owners.
    std::unique_ptr<AcDbLine> noPath(static_cast<AcDbLine*>(curves[0]));
    std::unique_ptr<AcDbLine> toEnd(static_cast<AcDbLine*>(curves[1]));
    std::unique_ptr<AcDbCurve> copy(static_cast<AcDbCurve*>(curves[2]));
    // Without a path the line still starts at the insertion point (5, 0, 0), but its end falls
    // back to the origin.
    expectNear(noPath->startPoint(), AcGePoint3d(5, 0, 0), 0);
    expectNear(noPath->endPoint(), AcGePoint3d::kOrigin, 0);
    expectNear(toEnd->endPoint(), AcGePoint3d(1000, 0, 0), 0);
    // The entry has to be a separate curve: if it were the bar's own path, the owner above would
    // delete a curve the bar still points to.
    EXPECT_NE(copy.get(), bar.get_path_extrude());
    ASSERT_NE(AcDbLine::cast(copy.get()), nullptr);
    expectNear(AcDbLine::cast(copy.get())->startPoint(), AcGePoint3d::kOrigin, 0);
}

TEST(SectionDisplay, BasePlateCentreLineMovesByTheOffsetsThatCount) {
    TestBar plate(100, 200);
    plate.set_section_type(kBasePlate);
    // The X offset is too small to count and the Y offset of 0.2 does count. If X were applied,
    // the points would be off by 0.00005, far more than the tolerance of 1e-12 used below.
    plate.SetDoubleValueAtField(L"BASEPLATE_X_OFFSET", 0.00005);
    plate.SetDoubleValueAtField(L"BASEPLATE_Y_OFFSET", 0.2);
    plate.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 20)));
    for (const AcGeVector3d& n : {AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis}) {
        plate.set_normal(n);
        // The world drawing turns the normal to face up; a viewport takes it as it is.
        const AcGeVector3d worldPy = AcGeVector3d::kZAxis.crossProduct(AcGeVector3d::kZAxis.perpVector());
        // Computed from the normal of this round, while the world vector above is the same in both
        // rounds. Both are unit vectors, so multiplying by 0.2 gives exactly the Y offset.
        const AcGeVector3d viewPy = n.crossProduct(n.perpVector());
        AcGiRecordingWorldDraw world;
        ASSERT_EQ(drawnInWorld(plate, world).size(), 1U);
        expectNear(world.primitives()[0].points.front(), AcGePoint3d::kOrigin + worldPy * 0.2, 1e-12);
        AcGiRecordingViewportDraw viewport;
        ASSERT_EQ(drawnInViewport(plate, viewport).size(), 1U);
        EXPECT_EQ(viewport.primitives()[0].kind, AcGiPrimitive::kWorldLine);
        expectNear(viewport.primitives()[0].points[0], AcGePoint3d::kOrigin + viewPy * 0.2, 1e-12);
        expectNear(viewport.primitives()[0].points[1], AcGePoint3d(0, 0, 20) + viewPy * 0.2, 1e-12);
    }
}

TEST(SectionDisplay, ViewportDrawsEachCurveByItsKind) {
    TestBar bar(100, 200);
    AcGiRecordingViewportDraw draw;
    // A null curve answers 0 and must leave nothing behind, which the count of five further down
    // also confirms because it uses the same recorder.
    EXPECT_EQ(bar.DrawEntityInViewPort(&draw, nullptr), 0);

    AcDbArc arc(AcGePoint3d::kOrigin, 10, 0, kPi);
    AcDbCircle circle(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 4);
    AcDbPolyline straight;
    straight.addVertexAt(0, AcGePoint2d(0, 0));
    straight.addVertexAt(1, AcGePoint2d(10, 0));
    straight.addVertexAt(2, AcGePoint2d(10, 10));
    // A straight piece and a half circle (bulge 1) from (10, 0) to (10, 10).
    AcDbPolyline bulged;
    bulged.addVertexAt(0, AcGePoint2d(0, 0));
    bulged.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    bulged.addVertexAt(2, AcGePoint2d(10, 10));
    for (AcDbCurve* curve : std::initializer_list<AcDbCurve*>{&arc, &circle, &straight, &bulged}) {
        EXPECT_EQ(bar.DrawEntityInViewPort(&draw, curve), 1);
    }
    const auto& drawn = draw.primitives();
    // Four curves give five primitives: the arc, the circle and the straight polyline give one
    // each, while the bulged polyline is split into a line and an arc.
    ASSERT_EQ(drawn.size(), 5U);
    EXPECT_EQ(drawn[0].kind, AcGiPrimitive::kCircularArc);
    ASSERT_EQ(drawn[0].points.size(), 3U);
    // An arc is recorded by its start, middle and end. From 0 to pi at radius 10 these lie at 0,
    // 90 and 180 degrees.
    expectNear(drawn[0].points[0], AcGePoint3d(10, 0, 0), 1e-9);
    expectNear(drawn[0].points[1], AcGePoint3d(0, 10, 0), 1e-9);
    expectNear(drawn[0].points[2], AcGePoint3d(-10, 0, 0), 1e-9);
    EXPECT_EQ(drawn[1].kind, AcGiPrimitive::kCircle);
    expectNear(drawn[1].center, AcGePoint3d(1, 2, 3), 1e-12);
    EXPECT_NEAR(drawn[1].radius, 4, 1e-12);
    EXPECT_EQ(drawn[2].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(drawn[2].points.size(), 3U);
    EXPECT_EQ(drawn[3].kind, AcGiPrimitive::kWorldLine);
    EXPECT_EQ(drawn[4].kind, AcGiPrimitive::kCircularArc);
    // The chord from (10, 0) to (10, 10) is the diameter, so the centre is (10, 5) and the radius
    // 5. A positive bulge runs counterclockwise, which puts the middle of the arc to the right of
    // travel, at (15, 5).
    expectNear(drawn[4].points[1], AcGePoint3d(15, 5, 0), 1e-9);
}

TEST(SectionDisplay, JigPreviewExtrudesTheOutlineAlongTheLine) {
    TestBar bar(100, 200);
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(600, 800, 0)));
    AcGiRecordingWorldDraw draw;
    ASSERT_TRUE(bar.drawWhenJigging(&draw));
    // The jig takes the normal from the line: (600, 800, 0) has length 1000, which gives (0.6,
    // 0.8, 0).
    expectNear(bar.get_normal(), AcGeVector3d(0.6, 0.8, 0), 1e-12);
    ASSERT_EQ(draw.primitives().size(), 1U);
    const AcGiPrimitive& mesh = draw.primitives()[0];
    EXPECT_EQ(mesh.kind, AcGiPrimitive::kMesh);
    ASSERT_EQ(mesh.rows, 2U);
    ASSERT_EQ(mesh.columns, 5U);
    // Read after the preview, because that call has turned the bar's normal. Each row has five
    // points for four corners: i % 4 brings the last column back to corner 0 and closes the
    // outline. Rows follow one another, so index 5 + i is the same corner at the far end of the
    // line.
    const AcGePoint3dArray corners = bar.corners();
    for (int i = 0; i < 5; ++i) {
        expectNear(mesh.points[i], corners[i % 4], 1e-9);
        expectNear(mesh.points[5 + i], corners[i % 4] + AcGeVector3d(600, 800, 0), 1e-9);
    }
}

TEST(SectionDisplay, JigPreviewNeedsALineAndWholeLoops) {
    TestBar bar(100, 200);
    bar.set_normal(AcGeVector3d::kYAxis);
    bar.set_path_extrude(new AcDbArc(AcGePoint3d::kOrigin, 500, 0, kPi / 2));
    AcGiRecordingWorldDraw onArc;
    EXPECT_FALSE(bar.drawWhenJigging(&onArc));
    EXPECT_TRUE(onArc.primitives().empty());
    // A refused path must not disturb the frame, so the normal is still exactly the one set above.
    expectNear(bar.get_normal(), AcGeVector3d::kYAxis, 0);

    bar.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 100)));
    bar.set_section_type(kPlate);
    AcGiRecordingWorldDraw plate;
    EXPECT_FALSE(bar.drawWhenJigging(&plate));
    EXPECT_TRUE(plate.primitives().empty());

    // A profile whose second loop is missing keeps the first loop drawn and answers false.
    TestStations broken(kWideFlange, 100, 200, {{0, 1}, {0, 0}});
    broken.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 100)));
    AcGiRecordingWorldDraw partial;
    EXPECT_FALSE(broken.drawWhenJigging(&partial));
    EXPECT_EQ(partial.primitives().size(), 1U);
}

TEST(SectionDisplay, JigOnALineOfNoLengthKeepsTheNormal) {
    TestBar bar(100, 200);
    bar.set_normal(AcGeVector3d::kYAxis);
    // Taken before the jig runs, as the values to compare with afterwards. A line from a point to
    // itself has no direction to take a normal from, so the whole frame must stay as it was.
    // Whether the call answers true is left open here.
    const AcGeVector3d direction = bar.getDirection(), vertical = bar.getVertical();
    bar.set_path_extrude(new AcDbLine(AcGePoint3d(5, 5, 5), AcGePoint3d(5, 5, 5)));
    AcGiRecordingWorldDraw draw;
    bar.drawWhenJigging(&draw);
    expectNear(bar.get_normal(), AcGeVector3d::kYAxis, 0);
    expectNear(bar.getDirection(), direction, 0);
    expectNear(bar.getVertical(), vertical, 0);
}

TEST(SectionDisplay, StationJigDrawsOneMeshThroughTheStations) {
    // The second number of a station scales the outline, and 0 means that the station gives none.
    // The leading {0, 0} is skipped without spoiling the preview, which leaves rows at 0, 500 and
    // 1000.
    TestStations taper(kTaperedWideFlange, 100, 200, {{0, 0}, {0, 1}, {500, 0.5}, {1000, 0.25}});
    taper.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1000)));
    AcGiRecordingWorldDraw draw;
    ASSERT_TRUE(taper.drawWhenJigging(&draw));
    ASSERT_EQ(draw.primitives().size(), 1U);
    const AcGiPrimitive& mesh = draw.primitives()[0];
    EXPECT_EQ(mesh.rows, 3U);
    EXPECT_EQ(mesh.columns, 5U);
    // With five points to a row, index 10 is the first point of the third row: the outline at
    // 1000, scaled to 0.25.
    expectNear(mesh.points[10], taper.rectangle({1000, 0.25})[0], 1e-9);

    // A missing station between answering ones gives no preview.
    TestStations gap(kHaunchWideFlange, 100, 200, {{0, 1}, {500, 0}, {1000, 1}});
    gap.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1000)));
    AcGiRecordingWorldDraw none;
    EXPECT_FALSE(gap.drawWhenJigging(&none));
    EXPECT_TRUE(none.primitives().empty());
}

TEST(SectionDisplay, UserShapeJigDrawsItsRegionButAnswersFalse) {
    TestBar shape(100, 200);
    shape.set_section_type(kUserShape);
    shape.set_path_extrude(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 300)));
    AcGiRecordingWorldDraw without;
    // With no region stored there is nothing to extrude. The answer is false here and also further
    // down, where a mesh is drawn, so it does not tell the two cases apart.
    EXPECT_FALSE(shape.drawWhenJigging(&without));
    EXPECT_TRUE(without.primitives().empty());

    AcArray<void*> regions;
    ASSERT_TRUE(shape.createRegions(&regions));
    // The store adopts the region.
    shape.SetRegionAtField(L"USER_SHAPE_REG", static_cast<AcDbRegion*>(regions[0]));
    AcGiRecordingWorldDraw draw;
    EXPECT_FALSE(shape.drawWhenJigging(&draw));
    ASSERT_EQ(draw.primitives().size(), 1U);
    const AcGiPrimitive& mesh = draw.primitives()[0];
    // One row for each end of the extrusion, with the four corners of the region and the first one
    // repeated to close it.
    EXPECT_EQ(mesh.rows, 2U);
    EXPECT_EQ(mesh.columns, 5U);
    // The second row stands the line's length along the normal.
    EXPECT_NEAR(mesh.points[5].z - mesh.points[0].z, 300, 1e-9);
}

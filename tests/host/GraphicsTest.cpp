/*
 * Checks the recording draw contexts, which keep what an entity draws as a list of primitives in
 * place of showing it. A test sets traits, calls the geometry object and then reads the list back.
 * Each primitive carries the traits that were in force when it was drawn. Drawing calls answer
 * false when the primitive was accepted and true when it was refused. The later tests draw a small
 * entity to follow control from its world drawing to its viewport drawing and back to the caller's
 * traits.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/database/AcDbEntity.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

constexpr double kTol = 1e-12;
constexpr double kPi = std::numbers::pi;

// The type of the first argument picks the overload, which lets callers write the expected value
// as a bare braced list.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

}  // namespace

TEST(Graphics, RecordsPrimitivesInOrderWithTheTraitsInForce) {
    AcGiRecordingWorldDraw draw;
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    const AcGePoint3d line[] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};

    traits.setColor(3);
    // The marker needs more than 32 bits; cut down to 32 it would read back as 1.
    traits.setSelectionMarker(Adesk::GsMarker{0x1'0000'0001});
    // The -1 is the marker of this one call. It is stored apart from the selection marker held in
    // the traits, and both are checked below.
    EXPECT_FALSE(draw.geometry().polyline(3, line, nullptr, -1));
    traits.setTrueColor({10, 20, 30});
    traits.setFillType(kAcGiFillAlways);
    traits.setLineWeight(AcDb::kLnWt050);
    EXPECT_FALSE(draw.geometry().circle({1, 2, 3}, 4, AcGeVector3d::kZAxis));
    // Setting an index colour also ends the true colour, as the third primitive shows through
    // hasTrueColor.
    traits.setColor(200);
    EXPECT_FALSE(draw.geometry().text({5, 5, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1, 0, L"A-1"));

    const auto& record = draw.primitives();
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter record.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(record[0].points.size(), 3u);
    expectNear(record[0].points[2], {10, 5, 0});
    EXPECT_EQ(record[0].subEntityMarker, -1);
    EXPECT_EQ(record[0].traits.color, 3);
    EXPECT_EQ(record[0].traits.selectionMarker, Adesk::GsMarker{0x1'0000'0001});
    // The fill type was changed after this polyline was drawn, so the old value proves that the
    // traits were copied and not referred to.
    EXPECT_EQ(record[0].traits.fillType, kAcGiFillNever);

    EXPECT_EQ(record[1].kind, AcGiPrimitive::kCircle);
    EXPECT_TRUE(record[1].traits.hasTrueColor);
    EXPECT_EQ(record[1].traits.trueColor, (AcGiTrueColor{10, 20, 30}));
    EXPECT_EQ(record[1].traits.fillType, kAcGiFillAlways);
    EXPECT_EQ(record[1].traits.lineWeight, AcDb::kLnWt050);
    EXPECT_EQ(record[1].radius, 4);

    EXPECT_EQ(record[2].kind, AcGiPrimitive::kText);
    EXPECT_EQ(record[2].text, L"A-1");
    EXPECT_EQ(record[2].height, 2.5);
    EXPECT_EQ(record[2].traits.color, 200);
    EXPECT_FALSE(record[2].traits.hasTrueColor);
}

TEST(Graphics, CirclesAndArcsThroughThreePointsFollowTheirTurn) {
    AcGiRecordingWorldDraw draw;
    AcGiWorldGeometry& geometry = draw.geometry();
    // The three points lie on the circle about (1, 0, 0) with radius 2, and their order sets the
    // normal.
    EXPECT_FALSE(geometry.circle({3, 0, 0}, {1, 2, 0}, {-1, 0, 0}));
    EXPECT_FALSE(geometry.circularArc({3, 0, 0}, {1, 2, 0}, {-1, 0, 0}));  // the upper half, anticlockwise
    EXPECT_FALSE(geometry.circularArc({-1, 0, 0}, {1, 2, 0}, {3, 0, 0}));  // the same half, clockwise
    // From angle 0 through -90 degrees to the end at +90 degrees the arc runs clockwise, which
    // makes 270 degrees or 1.5 * pi.
    EXPECT_FALSE(geometry.circularArc({3, 0, 0}, {1, -2, 0}, {1, 2, 0}));  // three quarters through the bottom

    const auto& record = draw.primitives();
    ASSERT_EQ(record.size(), 4u);
    for (const AcGiPrimitive& primitive : record) {
        expectNear(primitive.center, {1, 0, 0});
        EXPECT_NEAR(primitive.radius, 2, kTol);
    }
    expectNear(record[0].normal, AcGeVector3d::kZAxis);
    expectNear(record[1].startVector, {2, 0, 0});
    EXPECT_NEAR(record[1].sweepAngle, kPi, kTol);
    // A clockwise arc is stored with its normal reversed and a positive sweep, so a reader needs
    // no separate direction flag.
    expectNear(record[2].normal, -AcGeVector3d::kZAxis);
    EXPECT_NEAR(record[2].sweepAngle, kPi, kTol);
    expectNear(record[3].normal, -AcGeVector3d::kZAxis);
    EXPECT_NEAR(record[3].sweepAngle, 1.5 * kPi, kTol);
}

TEST(Graphics, RefusedPrimitivesAnswerTrueAndDrawNothing) {
    AcGiRecordingWorldDraw draw;
    AcGiWorldGeometry& geometry = draw.geometry();
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const AcGePoint3d broken[] = {{0, 0, 0}, {NAN, 0, 0}};
    // The triangle refers to vertex 3, but with three vertices the highest index is 2.
    const Adesk::Int32 outOfRange[] = {3, 0, 1, 3};
    // The face announces four vertices while three entries are left in the list, so following the
    // count would read past its end.
    const Adesk::Int32 overrun[] = {4, 0, 1, 2};
    const AcGeVector3d zero;

    // A polyline needs two points. The cases below go through the other refusals: null pointers,
    // NaN, a negative radius, zero vectors, collinear points and empty sizes.
    EXPECT_TRUE(geometry.polyline(1, points));
    EXPECT_TRUE(geometry.polyline(2, nullptr));
    EXPECT_TRUE(geometry.polyline(2, broken));
    EXPECT_TRUE(geometry.polygon(0, points));
    EXPECT_TRUE(geometry.circle(points[0], -1, AcGeVector3d::kZAxis));
    EXPECT_TRUE(geometry.circle(points[0], 1, zero));
    EXPECT_TRUE(geometry.circle(points[0], points[1], points[2]));
    EXPECT_TRUE(geometry.circularArc(points[0], 1, AcGeVector3d::kZAxis, zero, kPi));
    EXPECT_TRUE(geometry.circularArc(points[0], points[1], points[2]));
    EXPECT_TRUE(geometry.mesh(0, 3, points));
    EXPECT_TRUE(geometry.shell(3, points, 4, outOfRange));
    EXPECT_TRUE(geometry.shell(3, points, 4, overrun));
    EXPECT_TRUE(geometry.text(points[0], AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 1, 0, nullptr));
    EXPECT_TRUE(geometry.text(points[0], AcGeVector3d::kZAxis, zero, 1, 1, 0, L"x"));
    EXPECT_TRUE(geometry.draw(nullptr));
    // One check at the end covers every call above, since a refused primitive must not leave even
    // a partial entry.
    EXPECT_TRUE(draw.primitives().empty());
}

TEST(Graphics, MeshesShellsAndDotsKeepTheirLayout) {
    AcGiRecordingViewportDraw draw;
    AcGiViewportGeometry& geometry = draw.geometry();
    // Two rows of three vertices, row after row, so index 4 is row 1, column 1, or (1, 0, 5).
    const AcGePoint3d grid[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
    // Each face is a count followed by that many indices. The triangle takes 4 entries and the
    // quadrilateral 5, which makes the 9 passed to shell().
    const Adesk::Int32 faces[] = {3, 0, 1, 4, 4, 1, 2, 5, 4};
    const AcGePoint3d dot[] = {{7, 7, 0}, {7, 7, 0}};

    EXPECT_FALSE(geometry.mesh(2, 3, grid));
    EXPECT_FALSE(geometry.shell(6, grid, 9, faces, false));
    // Two coincident points are accepted as a polygon, so a dot can be drawn this way.
    EXPECT_FALSE(geometry.polygon(2, dot));
    EXPECT_FALSE(geometry.worldLine(grid));

    const auto& record = draw.primitives();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0].rows, 2u);
    EXPECT_EQ(record[0].columns, 3u);
    expectNear(record[0].points[4], {1, 0, 5});
    EXPECT_TRUE(record[0].autoGenerateNormals);
    EXPECT_THAT(record[1].faces, testing::ElementsAreArray(faces));
    EXPECT_FALSE(record[1].autoGenerateNormals);
    EXPECT_EQ(record[2].kind, AcGiPrimitive::kPolygon);
    EXPECT_EQ(record[3].kind, AcGiPrimitive::kWorldLine);
    expectNear(record[3].points[1], {1, 0, 0});
}

TEST(Graphics, ContextsReportWhatTheDisplayIsDoing) {
    AcGiRecordingWorldDraw world(kAcGiForExplode);
    world.setDragging(true);
    world.setPlotGeneration(true);
    EXPECT_EQ(world.regenType(), kAcGiForExplode);
    EXPECT_TRUE(world.isDragging());
    EXPECT_TRUE(world.context()->isPlotGeneration());

    // A fresh context with no settings made, to pin down the defaults.
    AcGiRecordingViewportDraw viewport;
    EXPECT_EQ(viewport.regenType(), kAcGiStandardDisplay);
    EXPECT_FALSE(viewport.isDragging());
    EXPECT_FALSE(viewport.context()->isPlotGeneration());
    EXPECT_TRUE(viewport.viewportObjectId().isNull());

    // The world side of a viewport shares its traits and its record.
    viewport.subEntityTraits().setColor(34);
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 1, 1}};
    viewport.worldDraw().geometry().polyline(2, points);
    ASSERT_EQ(viewport.primitives().size(), 1u);
    EXPECT_EQ(viewport.primitives()[0].traits.color, 34);
}

namespace {

/// Draws a line in world drawing and a circle per viewport, and answers as it is told.
class TwoPartEntity : public AcDbEntity {
public:
    explicit TwoPartEntity(bool worldOnly) : worldOnly_(worldOnly) {}
    // The result decides what follows: true means the world drawing was enough, false asks for
    // subViewportDraw as well.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override {
        const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}};
        mode->geometry().polyline(2, points);
        return worldOnly_;
    }
    void subViewportDraw(AcGiViewportDraw* mode) override {
        mode->geometry().circle({0, 0, 0}, 1, AcGeVector3d::kZAxis);
    }

private:
    bool worldOnly_;
};

}  // namespace

TEST(Graphics, DisplayAsksForViewportDrawingOnlyWhenTheWorldDrawingSaysSo) {
    for (const bool worldOnly : {true, false}) {
        SCOPED_TRACE(worldOnly);
        TwoPartEntity entity(worldOnly);
        entity.setColorIndex(3);
        AcGiRecordingViewportDraw draw;
        // display() hands back the answer of the world drawing. The colour 3 was set on the entity
        // alone, so display() must have put it into the traits before drawing.
        EXPECT_EQ(draw.display(&entity), worldOnly);
        ASSERT_EQ(draw.primitives().size(), worldOnly ? 1u : 2u);
        EXPECT_EQ(draw.primitives()[0].traits.color, 3);
        // The circle comes last because the viewport part is drawn after the world part.
        EXPECT_EQ(draw.primitives().back().kind, worldOnly ? AcGiPrimitive::kPolyline : AcGiPrimitive::kCircle);
    }
}

TEST(Graphics, AnEntityDrawnInsideAnotherUsesItsOwnPropertiesThenTheTraitsComeBack) {
    TwoPartEntity inner(false);
    inner.setColorIndex(5);
    AcGiRecordingViewportDraw draw;
    draw.subEntityTraits().setColor(34);
    // The caller's colour 34 gives way to 5 for both parts of the inner entity, then returns for
    // the polyline drawn afterwards. Without that restore, the rest of the outer entity would take
    // on the inner colour.
    EXPECT_FALSE(draw.geometry().draw(&inner));
    const AcGePoint3d points[] = {{0, 0, 0}, {0, 1, 0}};
    draw.geometry().polyline(2, points);

    const auto& record = draw.primitives();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].traits.color, 5);
    EXPECT_EQ(record[1].kind, AcGiPrimitive::kCircle);
    EXPECT_EQ(record[1].traits.color, 5);
    EXPECT_EQ(record[2].traits.color, 34);

    // A world recording has no viewport to offer, so the inner entity draws its world part only.
    AcGiRecordingWorldDraw world;
    world.geometry().draw(&inner);
    EXPECT_EQ(world.primitives().size(), 1u);
}

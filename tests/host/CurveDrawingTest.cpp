/*
 * Draws curves into a recording context and reads back the primitives, then asks a polyline for
 * its snap points mode by mode. Both polylines hold a half-circle bulge between (10,0) and
 * (10,10), so the expected values follow from one arc.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(CurveDrawing, StraightRunsArePolylinesAndBulgesAreArcs) {
    // (0,0) - (10,0) straight, then a half circle to (10,10), then straight on to (0,10).
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(0, 0));
    // A bulge is the tangent of a quarter of the arc's sweep and belongs to the segment leaving
    // its vertex: 4 atan 1 = pi, so the chord of 10 gives radius 5 about (10,5).
    outline.addVertexAt(1, AcGePoint2d(10, 0), 1);
    outline.addVertexAt(2, AcGePoint2d(10, 10));
    outline.addVertexAt(3, AcGePoint2d(0, 10));
    AcGiRecordingWorldDraw draw;
    EXPECT_TRUE(draw.display(&outline));
    const auto& record = draw.primitives();
    // Fatal, since the checks below index the record.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(record[0].points.size(), 2u);
    EXPECT_EQ(record[1].kind, AcGiPrimitive::kCircularArc);
    EXPECT_NEAR(record[1].radius, 5, 1e-12);
    EXPECT_NEAR(record[1].sweepAngle, kPi, 1e-12);
    EXPECT_NEAR(record[1].center.distanceTo(AcGePoint3d(10, 5, 0)), 0, 1e-12);
    EXPECT_EQ(record[2].points.back(), AcGePoint3d(0, 10, 0));

    AcDbCircle circle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), 2);
    AcGiRecordingWorldDraw round;
    round.display(&circle);
    ASSERT_EQ(round.primitives().size(), 1u);
    EXPECT_EQ(round.primitives()[0].kind, AcGiPrimitive::kCircle);
}

TEST(CurveDrawing, SnapPointsByMode) {
    AcDbPolyline path;
    path.addVertexAt(0, AcGePoint2d(0, 0));
    path.addVertexAt(1, AcGePoint2d(10, 0), 1);
    path.addVertexAt(2, AcGePoint2d(10, 10));
    const AcGeMatrix3d view;
    // The arc's middle is its centre (10,5) plus the radius along x, (15,5); the nearest point to
    // the pick (3,1) is its foot on the first segment, (3,0).
    const struct {
        AcDb::OsnapMode mode;
        std::vector<AcGePoint3d> expected;
    } cases[] = {
        {AcDb::kOsModeEnd, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
        {AcDb::kOsModeMid, {{5, 0, 0}, {15, 5, 0}}},
        {AcDb::kOsModeCen, {{10, 5, 0}}},
        {AcDb::kOsModeNear, {{3, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AcGePoint3dArray points;
        AcDbIntArray ids;
        ASSERT_EQ(
            path.getOsnapPoints(c.mode, Adesk::GsMarker{0}, AcGePoint3d(3, 1, 0), AcGePoint3d(), view, points, ids),
            Acad::eOk);
        // Points are compared index by index, so their order counts as well as their number.
        ASSERT_EQ(points.length(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < points.length(); ++i) EXPECT_NEAR(points[i].distanceTo(c.expected[i]), 0, 1e-9);
    }
}

}  // namespace

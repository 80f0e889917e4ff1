/*
 * Checks three geometry queries: where lines and segments hit a parallelogram, which point of a
 * segment lies nearest a pick seen along a direction, and how an arc is sampled. A miss or an
 * empty request must leave the caller's output as it was.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/geometry/AcGe.h"

namespace {

TEST(GeometryBoundedPlane, HitsInsideTheParallelogramAndOnItsBoundary) {
    // An upright panel over x 0..10 at y = 0, z 0..4.
    const AcGeBoundedPlane panel({0, 0, 0}, {10, 0, 0}, {0, 0, 4});
    // This point lies on none of the lines tried, so it shows whether a call wrote to it.
    AcGePoint3d hit(7, 7, 7);
    EXPECT_TRUE(panel.intersectWith(AcGeLineSeg3d({3, -5, 1}, {3, 5, 1}), hit));
    EXPECT_EQ(hit, AcGePoint3d(3, 0, 1));
    // The hit is the corner where both sides end, and it still counts.
    EXPECT_TRUE(panel.intersectWith(AcGeLineSeg3d({10, -5, 4}, {10, 5, 4}), hit));
    EXPECT_EQ(hit, AcGePoint3d(10, 0, 4));

    hit.set(7, 7, 7);
    // The four misses are one past the edge at x = 11, one starting at y = 1 and moving away, one
    // running within the panel's plane, and one against parallel sides that span no area.
    EXPECT_FALSE(panel.intersectWith(AcGeLineSeg3d({11, -5, 1}, {11, 5, 1}), hit));
    EXPECT_FALSE(panel.intersectWith(AcGeLineSeg3d({3, 1, 1}, {3, 5, 1}), hit));
    EXPECT_FALSE(panel.intersectWith(AcGeLineSeg3d({0, 0, 5}, {10, 0, 5}), hit));
    EXPECT_FALSE(AcGeBoundedPlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0})
                     .intersectWith(AcGeLine3d(AcGePoint3d(0, -1, 0), AcGeVector3d(0, 1, 0)), hit));
    EXPECT_EQ(hit, AcGePoint3d(7, 7, 7));
}

TEST(GeometryBoundedPlane, ASegmentsNearestPointSeenAlongADirection) {
    const AcGeLineSeg3d segment({0, 0, 0}, {10, 0, 10});
    // Seen from above, the pick (4, 3, 0) lies over x = 4 of the segment.
    EXPECT_EQ(segment.projClosestPointTo({4, 3, 0}, AcGeVector3d::kZAxis), AcGePoint3d(4, 0, 4));
    // Seen along Z this pick would fall at x = 14, beyond the segment, so the end at x = 10 is
    // given.
    EXPECT_EQ(segment.projClosestPointTo({14, 3, 0}, AcGeVector3d::kZAxis), AcGePoint3d(10, 0, 10));
    EXPECT_EQ(segment.projClosestPointTo({-4, 3, 0}, AcGeVector3d::kZAxis), AcGePoint3d(0, 0, 0));
    // Seen end on, every pick gives the start.
    EXPECT_EQ(segment.projClosestPointTo({4, 3, 0}, AcGeVector3d(1, 0, 1)), AcGePoint3d(0, 0, 0));
}

}  // namespace

namespace {

TEST(GeometryArcSamples, RunEvenlyFromStartToEnd) {
    const AcGeCircArc3d quarter({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2, 0, std::numbers::pi / 2);
    AcGePoint3dArray points;
    quarter.getSamplePoints(3, points);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0], AcGePoint3d(2, 0, 0));
    // Three samples over a quarter turn stand at 0, 45 and 90 degrees, so the ends are included.
    EXPECT_EQ(points[1], AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0));
    EXPECT_EQ(points[2], AcGePoint3d(0, 2, 0));
    // A count of 0 leaves the three earlier points in the array.
    quarter.getSamplePoints(0, points);
    EXPECT_EQ(points.length(), 3);
}

}  // namespace

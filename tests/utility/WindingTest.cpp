#include <gmock/gmock.h>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

using Points = AcGePoint3dArray;

MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-9;
}

AcDbPolyline closedPolyline(std::initializer_list<AcGePoint2d> vertices, double bulge = 0.0) {
    AcDbPolyline polyline;
    unsigned int i = 0;
    for (const AcGePoint2d& v : vertices) polyline.addVertexAt(i++, v, bulge);
    polyline.setClosed(true);
    return polyline;
}

TEST(UtilityWinding, SquaresTurnOnceEitherWay) {
    int direction = 0;
    AcDbPolyline anticlockwise = closedPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(zorvUtils::PointsAreClockWise(&anticlockwise, direction), 1);
    EXPECT_EQ(direction, 1);
    AcDbPolyline clockwise = closedPolyline({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    ASSERT_EQ(zorvUtils::PointsAreClockWise(&clockwise, direction), 1);
    EXPECT_EQ(direction, -1);
    AcDbPolyline open = closedPolyline({{0, 0}, {1, 0}, {1, 1}});
    open.setClosed(false);
    direction = 7;
    EXPECT_EQ(zorvUtils::PointsAreClockWise(&open, direction), 0);
    EXPECT_EQ(direction, 7);
}

TEST(UtilityWinding, ArcsAddTheirSweep) {
    // Two half circles (bulge 1) make a circle: anticlockwise; bulge -1 runs clockwise.
    int direction = 0;
    AcDbPolyline circle = closedPolyline({{0, 0}, {2, 0}}, 1.0);
    ASSERT_EQ(zorvUtils::PointsAreClockWise(&circle, direction), 1);
    EXPECT_EQ(direction, 1);
    AcDbPolyline reversed = closedPolyline({{0, 0}, {2, 0}}, -1.0);
    ASSERT_EQ(zorvUtils::PointsAreClockWise(&reversed, direction), 1);
    EXPECT_EQ(direction, -1);
}

TEST(UtilityWinding, PointListsAreAnticlockwiseUnlessTheyTurnClockwise) {
    EXPECT_TRUE(zorvUtils::CheckAntiClockWisePoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(zorvUtils::CheckAntiClockWisePoints({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}));
    // Two reversals count as clockwise half turns.
    EXPECT_FALSE(zorvUtils::CheckAntiClockWisePoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
}

TEST(UtilityWinding, ExactOffsetsInsetTheOutline) {
    // Given clockwise, the square is reversed first; d < 0 gives the exact inset.
    Points square = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    ASSERT_TRUE(zorvUtils::OffsetExactPoints(square, -1.0));
    EXPECT_EQ(square, Points({{9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}));
    // d > 0: the edges grow by d before they move in, so every corner but the first closes on the inset corner.
    Points grown = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    ASSERT_TRUE(zorvUtils::OffsetExactPoints(grown, 1.0));
    EXPECT_EQ(grown, Points({{-1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, -1, 0}}));
    Points one = {{0, 0, 0}};
    EXPECT_FALSE(zorvUtils::OffsetExactPoints(one, 1.0));
}

}  // namespace

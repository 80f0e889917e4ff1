/*
 * Tests the functions that draw grip symbols by recording what they draw. Each takes a point, two
 * directions u and v, a size and a drawing target, and is expected to emit a single filled
 * polygon. The first test compares the outlines at unit size and at the origin, the second tests
 * how size, position and the length of u enter the coordinates.
 */
#include <gmock/gmock.h>

#include "host/graphics/AcGiRecorder.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using testing::ElementsAreArray;

// Compares by distance, since computed corners may differ from the written ones in the last bits.
MATCHER_P(IsPoint, expected, "") {
    return arg.distanceTo(expected) < 1e-12;
}

// Gives one matcher for each corner. ElementsAreArray then requires the same number in the same
// order, so a change of the starting corner or the direction round the outline fails.
std::vector<testing::Matcher<const AcGePoint3d&>> points(std::initializer_list<AcGePoint3d> list) {
    std::vector<testing::Matcher<const AcGePoint3d&>> matchers;
    for (const AcGePoint3d& point : list) matchers.push_back(IsPoint(point));
    return matchers;
}

using Glyph = int (*)(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, AcGiWorldDraw*);

TEST(GripGlyphs, AreFilledPolygonsInThePlaneOfUAndUCrossV) {
    // w = u x v = Z, so every glyph stands in the XZ plane.
    const struct {
        const char* name;
        Glyph glyph;
        // With u = X and w = Z, a corner (a, 0, b) lies a along u and b along w. The size is a
        // half width: the unit square runs from -1 to 1, and the arrow has its tip at 1 along u.
        std::vector<testing::Matcher<const AcGePoint3d&>> vertices;
    } cases[] = {
        {"square", &DbxUtils::CreateSquareAtPoint, points({{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}})},
        {"arrow", &DbxUtils::createArrowAtPoint, points({{0, 0, 1}, {0, 0, -1}, {1, 0, 0}})},
        {"minus", &DbxUtils::CreateMinusAtPoint,
         points({{-1.5, 0, 0.5}, {1.5, 0, 0.5}, {1.5, 0, -0.5}, {-1.5, 0, -0.5}})},
        {"plus", &DbxUtils::CreatePlusAtPoint,
         points({{-1.5, 0, 0.5},
                 {-0.5, 0, 0.5},
                 {-0.5, 0, 1.5},
                 {0.5, 0, 1.5},
                 {0.5, 0, 0.5},
                 {1.5, 0, 0.5},
                 {1.5, 0, -0.5},
                 {0.5, 0, -0.5},
                 {0.5, 0, -1.5},
                 {-0.5, 0, -1.5},
                 {-0.5, 0, -0.5},
                 {-1.5, 0, -0.5}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each glyph, so that the count of one primitive holds.
        AcGiRecordingWorldDraw draw;
        EXPECT_EQ(c.glyph({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, &draw), 1);
        ASSERT_EQ(draw.primitives().size(), 1u);
        const AcGiPrimitive& polygon = draw.primitives()[0];
        EXPECT_EQ(polygon.kind, AcGiPrimitive::kPolygon);
        EXPECT_EQ(polygon.traits.fillType, kAcGiFillAlways);
        EXPECT_THAT(polygon.points, ElementsAreArray(c.vertices));
        // Without a drawing target the call must still answer 1.
        EXPECT_EQ(c.glyph({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, nullptr), 1);
    }
}

TEST(GripGlyphs, ScaleWithTheSizeAndMoveWithThePoint) {
    AcGiRecordingWorldDraw draw;
    // v has length 5, but u x v = (10, 0, 0) is brought to unit length. The square therefore
    // reaches 0.5 * 2 = 1 to each side along Y and 0.5 * 1 along X, and its first corner, -u + w,
    // is (10.5, 19, 30).
    DbxUtils::CreateSquareAtPoint({10, 20, 30}, {0, 2, 0}, {0, 0, 5}, 0.5, &draw);
    // u is used as given (length 2); w = unit(u x v) = X.
    ASSERT_EQ(draw.primitives().size(), 1u);
    EXPECT_THAT(draw.primitives()[0].points,
                ElementsAreArray(points({{10.5, 19, 30}, {10.5, 21, 30}, {9.5, 21, 30}, {9.5, 19, 30}})));
}

}  // namespace

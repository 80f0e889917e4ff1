/*
 * Checks what an axis emits when drawn: bubbles at its ends, labels with them, and the line
 * itself. The fixture builds an axis with round numbers, draws it into a recorder and filters the
 * recorded primitives by kind. The tests then vary the insertion type, label mask, bubble type and
 * label. Several rely on the order of emission, with the end bubble ahead of the start bubble and
 * the line last.
 */
#include <cmath>

#include "GridFixtures.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

using namespace gridtest;

class AxisDrawing : public GridTest {
protected:
    /// An axis from (0,0) to (10,0), extension 1 and circle size 2: bubble centres (-3,0) and (13,0).
    VTLAxisEntity axis(int bubbleType, int mask, int insertionType) {
        VTLAxisEntity made;
        // Both sizes go in before set(), which derives the bubble centres from them: 0 - 1 - 2 =
        // -3 and 10 + 1 + 2 = 13.
        made.SetCircleSize(2);
        made.SetExtensionLength(1);
        made.set({0, 0, 0}, {10, 0, 0}, 0, L"A1", L"", AcDbObjectId());
        made.SetTypeBubble(bubbleType);
        made.SetLablePosition(mask);
        made.SetInsertionType(insertionType);
        return made;
    }

    std::vector<AcGiPrimitive> drawn(VTLAxisEntity& entity) {
        AcGiRecordingWorldDraw draw;
        EXPECT_TRUE(entity.worldDraw(&draw));
        return draw.primitives();
    }

    static std::vector<AcGePoint3d> centres(const std::vector<AcGiPrimitive>& primitives, AcGiPrimitive::Kind kind) {
        std::vector<AcGePoint3d> found;
        for (const AcGiPrimitive& primitive : primitives) {
            if (primitive.kind != kind) continue;
            // A circle is placed by its centre, the other kinds by their first point, which has to
            // exist.
            found.push_back(kind == AcGiPrimitive::kCircle ? primitive.center : primitive.points.front());
        }
        return found;
    }
};

// The mask is read differently per insertion type. Type 0 takes bit 2 for the end and bit 4 for
// the start; type 1 takes bit 1 for the end and bit 8 for the start. Type 2 carries both bubbles
// even with mask 0, and -1 carries none even with 15.
TEST_F(AxisDrawing, InsertionTypeAndLabelMaskChooseTheEndsThatCarryBubbles) {
    const AcGePoint3d end(13, 0, 0), start(-3, 0, 0);
    const struct {
        int insertionType, mask;
        std::vector<AcGePoint3d> bubbles;
    } cases[] = {
        {0, 6, {end, start}}, {0, 2, {end}}, {0, 4, {start}}, {0, 1, {}},           {1, 9, {end, start}},
        {1, 8, {start}},      {1, 1, {end}}, {1, 6, {}},      {2, 0, {end, start}}, {-1, 15, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insertionType << " " << c.mask);
        VTLAxisEntity entity = axis(0, c.mask, c.insertionType);
        const std::vector<AcGiPrimitive> primitives = drawn(entity);
        EXPECT_EQ(centres(primitives, AcGiPrimitive::kCircle), c.bubbles);
        EXPECT_EQ(centres(primitives, AcGiPrimitive::kText).size(), c.bubbles.size());
        // The line is drawn last, between the extended ends.
        ASSERT_FALSE(primitives.empty());
        EXPECT_EQ(primitives.back().kind, AcGiPrimitive::kPolyline);
        EXPECT_EQ(primitives.back().points, (std::vector<AcGePoint3d>{{-1, 0, 0}, {11, 0, 0}}));
        EXPECT_EQ(primitives.back().traits.color, 256);
    }
}

TEST_F(AxisDrawing, WithoutAnnotationOnlyTheLineBetweenTheEndsIsDrawn) {
    // Insertion type 2 would put a bubble on both ends, so the single primitive shows that the
    // switch overrides it. The extension of 1 is dropped from the line too.
    VTLAxisEntity entity = axis(0, 15, 2);
    entity.SetDrawAnnotation(false);
    const std::vector<AcGiPrimitive> primitives = drawn(entity);
    ASSERT_EQ(primitives.size(), 1U);
    EXPECT_EQ(primitives[0].points, (std::vector<AcGePoint3d>{{0, 0, 0}, {10, 0, 0}}));
}

TEST_F(AxisDrawing, BubbleShapesFollowTheLabelDirection) {
    VTLAxisEntity hexagon = axis(1, 0, 2);
    const std::vector<AcGiPrimitive> hexagons = drawn(hexagon);
    ASSERT_EQ(hexagons[0].kind, AcGiPrimitive::kPolyline);
    // The first primitive is the bubble at (13, 0, 0). Six corners 60 degrees apart are closed by
    // repeating the first, which makes 7 points; the circle size of 2 is the distance from the
    // centre to a corner.
    const std::vector<AcGePoint3d>& corners = hexagons[0].points;
    ASSERT_EQ(corners.size(), 7U);
    // The first corner lies 60 degrees from the label direction (+X), the sixth along it.
    EXPECT_TRUE(corners[0].isEqualTo({13 + 2 * 0.5, 2 * std::sqrt(3.0) / 2, 0}, AcGeTol()));
    EXPECT_TRUE(corners[5].isEqualTo({15, 0, 0}, AcGeTol()));
    EXPECT_EQ(corners[6], corners[0]);
    EXPECT_EQ(hexagons[0].traits.fillType, kAcGiFillNever);

    VTLAxisEntity square = axis(2, 0, 2);
    const std::vector<AcGiPrimitive> squares = drawn(square);
    ASSERT_EQ(squares[0].kind, AcGiPrimitive::kPolyline);
    // perpVector of +X is +Y.
    EXPECT_EQ(squares[0].points,
              (std::vector<AcGePoint3d>{{15, 2, 0}, {11, 2, 0}, {11, -2, 0}, {15, -2, 0}, {15, 2, 0}}));

    VTLAxisEntity none = axis(3, 0, 2);
    const std::vector<AcGiPrimitive> labelsOnly = drawn(none);
    // The one polyline left is the axis line, as bubble type 3 has no outline.
    EXPECT_EQ(centres(labelsOnly, AcGiPrimitive::kPolyline).size(), 1U);
    EXPECT_EQ(centres(labelsOnly, AcGiPrimitive::kText).size(), 2U);
}

TEST_F(AxisDrawing, LabelsAreFittedToTheBubble) {
    for (const int insertionType : {0, 2}) {
        SCOPED_TRACE(insertionType);
        VTLAxisEntity entity = axis(0, 2, insertionType);
        const std::vector<AcGiPrimitive> primitives = drawn(entity);
        std::vector<AcGiPrimitive> texts;
        for (const AcGiPrimitive& primitive : primitives) {
            if (primitive.kind == AcGiPrimitive::kText) texts.push_back(primitive);
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, L"A1");
        // Fitted to 0.9 of the circle size along +X, or 0.8 of it along the axis.
        EXPECT_NEAR(texts[0].height, insertionType == 0 ? 1.8 : 1.6, 1e-9);
        EXPECT_TRUE(texts[0].direction.isEqualTo(AcGeVector3d::kXAxis));
    }
}

TEST_F(AxisDrawing, AnEmptyLabelStillDrawsItsBubble) {
    for (const int insertionType : {0, 1, 2}) {
        SCOPED_TRACE(insertionType);
        VTLAxisEntity entity = axis(0, 15, insertionType);
        // Clearing the start annotation removes the text at both ends, so both take their label
        // from it. Mask 15 holds the bits of types 0 and 1 alike.
        entity.SetStartAnnotation(L"");
        const std::vector<AcGiPrimitive> primitives = drawn(entity);
        EXPECT_EQ(centres(primitives, AcGiPrimitive::kCircle).size(), 2U);
        EXPECT_TRUE(centres(primitives, AcGiPrimitive::kText).empty());
    }
}

}  // namespace

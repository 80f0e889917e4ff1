/*
 * Draws axis bubbles and plain text into a recording draw context and compares the recorded
 * primitives with expected kinds, points and sizes. Each test uses a fresh recorder, so indices
 * count from the first primitive of one call. Order matters: outlines are recorded before labels,
 * and where both ends are marked, the second end's outline may come first.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "host/database/AcDbDatabase.h"
#include "host/graphics/AcGiRecorder.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

using Kinds = std::vector<AcGiPrimitive::Kind>;

// Reduces a recording to its kinds in drawing order, so a comparison catches extra, missing and
// swapped primitives at once.
Kinds kinds(const AcGiRecordingWorldDraw& draw) {
    Kinds result;
    for (const AcGiPrimitive& primitive : draw.primitives()) result.push_back(primitive.kind);
    return result;
}

/// Circles only: the labels are drawn as texts.
std::vector<AcGePoint3d> circleCentres(const AcGiRecordingWorldDraw& draw) {
    std::vector<AcGePoint3d> centres;
    for (const AcGiPrimitive& primitive : draw.primitives()) {
        if (primitive.kind == AcGiPrimitive::kCircle) centres.push_back(primitive.center);
    }
    return centres;
}

const AcGePoint3d kFirst(0, 0, 0), kSecond(20, 0, 0);
const AcGeVector3d kAlong(1, 0, 0);

TEST(UtilityDrawing, EndsAreMarkedByModeAndFlags) {
    // Mode chooses how flags are read. In mode 0, bit 2 marks the first end and bit 4 the second,
    // so 6 marks both. In mode 1 the bits are 1 and 8, so 9 marks both. Mode 2 marks both ends
    // whatever the flags, and mode 3 marks none, even with 15.
    const struct {
        int flags;
        int mode;
        std::vector<AcGePoint3d> centres;
    } cases[] = {
        {6, 0, {kFirst, kSecond}}, {2, 0, {kFirst}},          {1, 0, {}},  {9, 1, {kFirst, kSecond}},
        {8, 1, {kSecond}},         {0, 2, {kFirst, kSecond}}, {15, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " mode " << c.mode);
        AcGiRecordingWorldDraw draw;
        zorvUtils::DrawAxisCircle(&draw, 0, c.flags, c.mode, 2.0, kFirst, kSecond, L"A", kAlong);
        EXPECT_EQ(circleCentres(draw), c.centres);
        std::size_t texts = 0;
        for (const AcGiPrimitive& p : draw.primitives()) {
            texts += p.kind == AcGiPrimitive::kText ? 1 : 0;
        }
        // Each marked end carries one label beside its circle.
        EXPECT_EQ(texts, c.mode == 3 ? 0u : c.centres.size());
        for (const AcGiPrimitive& p : draw.primitives()) {
            if (p.kind == AcGiPrimitive::kCircle) {
                EXPECT_EQ(p.radius, 2.0);
            }
        }
    }
}

TEST(UtilityDrawing, HexagonsAndSquaresGoSecondEndFirst) {
    AcGiRecordingWorldDraw hexagons;
    zorvUtils::DrawAxisCircle(&hexagons, 1, 0, 2, 2.0, kFirst, kSecond, L"", kAlong);
    ASSERT_GE(hexagons.primitives().size(), 2u);
    const AcGiPrimitive& second = hexagons.primitives()[0];
    ASSERT_EQ(second.kind, AcGiPrimitive::kPolyline);
    // Six corners, with the first repeated to close the outline.
    ASSERT_EQ(second.points.size(), 7u);
    // The first corner is the direction turned by 60 degrees.
    EXPECT_LT(second.points[0].distanceTo({21, std::sqrt(3.0), 0}), 1e-9);
    // The sixth corner is five more steps of 60 degrees on, a full turn in all, so it lies
    // straight along the direction: 20 + 2 = 22.
    EXPECT_LT(second.points[5].distanceTo({22, 0, 0}), 1e-9);
    EXPECT_EQ(second.points[6], second.points[0]);
    EXPECT_EQ(second.subEntityMarker, -1);

    AcGiRecordingWorldDraw squares;
    zorvUtils::DrawAxisCircle(&squares, 2, 0, 2, 1.0, kFirst, kSecond, L"", kAlong);
    // The second end is recorded at index 0, so index 1 is the square round the origin. A size of
    // 1 is half its side.
    const AcGiPrimitive& square = squares.primitives()[1];
    const std::vector<AcGePoint3d> expected = {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    EXPECT_EQ(square.points, expected);

    AcGiRecordingWorldDraw none;
    // Shape 7 has no outline, but both labels are still drawn.
    zorvUtils::DrawAxisCircle(&none, 7, 6, 0, 1.0, kFirst, kSecond, L"B", kAlong);
    EXPECT_EQ(kinds(none), Kinds({AcGiPrimitive::kText, AcGiPrimitive::kText}));
}

TEST(UtilityDrawing, LabelsFitTheBubble) {
    AcGiRecordingWorldDraw fitted;
    zorvUtils::DrawAxisCircle(&fitted, 0, 2, 0, 3.0, kFirst, kSecond, L"A1", kAlong);
    ASSERT_EQ(kinds(fitted), Kinds({AcGiPrimitive::kCircle, AcGiPrimitive::kText}));
    // A text is as tall as its height: 0.9 of the size.
    EXPECT_NEAR(fitted.primitives()[1].height, 2.7, 1e-9);
    EXPECT_EQ(fitted.primitives()[1].text, L"A1");

    AcGiRecordingWorldDraw fixed;
    zorvUtils::DrawAxisCircle(&fixed, 0, 0, 2, 3.0, kFirst, kSecond, L"A1", kAlong);
    ASSERT_EQ(kinds(fixed).size(), 4u);
    // Mode 2 uses 0.8 of the size: 0.8 * 3 = 2.4.
    EXPECT_NEAR(fixed.primitives()[2].height, 2.4, 1e-9);

    // An empty label has no extents: it keeps the height 1.0 instead of dividing by zero.
    AcGiRecordingWorldDraw empty;
    zorvUtils::DrawAxisCircle(&empty, 0, 2, 0, 3.0, kFirst, kSecond, L"", kAlong);
    EXPECT_EQ(kinds(empty), Kinds({AcGiPrimitive::kCircle}));  // the empty text itself shows nothing
    for (const AcGiPrimitive& p : empty.primitives()) EXPECT_TRUE(std::isfinite(p.height));
}

TEST(UtilityDrawing, PlainTextIsCentred) {
    AcDbDatabase database;
    // The database is a local, so it is withdrawn as the working one right after the call.
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    AcGiRecordingWorldDraw draw;
    zorvUtils::DrawAcGiText(&draw, {5, 5, 0}, L"Grid", AcGeVector3d::kZAxis, kAlong);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    ASSERT_EQ(kinds(draw), Kinds({AcGiPrimitive::kText}));
    const AcGiPrimitive& text = draw.primitives()[0];
    EXPECT_EQ(text.text, L"Grid");
    // Middle centre: the position lies in the middle of the text's box.
    ASSERT_FALSE(text.points.empty());
    // The first recorded point is at the lower edge of the box, half a text height below y = 5.
    EXPECT_NEAR(text.points[0].y, 5 - text.height / 2, 1e-9);
}

}  // namespace

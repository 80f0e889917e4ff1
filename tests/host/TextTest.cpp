/*
 * Checks the geometry, drawing, transforming and filing of multiline and single-line texts without
 * a database. Expected boxes are worked out by hand from one rule: a character is as wide as the
 * text is high, before any width factor. Drawing goes to a recorder whose primitives are then
 * inspected, and filing goes through an in-memory filer that is rewound and read into a second
 * entity.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcDbText.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

// Turns by kPi / 2 leave cosines near 6e-17 instead of 0, so coordinates are compared within an
// absolute tolerance.
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void expectBox(const AcDbEntity& entity, const AcGePoint3d& low, const AcGePoint3d& high) {
    AcDbExtents extents;
    ASSERT_EQ(entity.getGeomExtents(extents), Acad::eOk);
    expectNear(extents.minPoint(), low);
    expectNear(extents.maxPoint(), high);
}

/// Writes the entity and reads the record back into the other.
Acad::ErrorStatus copyThroughFiler(const AcDbEntity& from, AcDbEntity& to) {
    AcDbRecordingFiler filer;
    if (from.dwgOutFields(&filer) != Acad::eOk) return filer.filerStatus();
    // The same filer is read back, so it must return to its first item before the reading starts.
    filer.rewind();
    return to.dwgInFields(&filer);
}

}  // namespace

// The location stays at (10, 20) while the attachment decides which point of the 8 by 2 box lies
// on it. For middle centre the box runs from 10 - 4 = 6 to 14 and from 20 - 1 = 19 to 21; for top
// right it ends at x = 10 and hangs down from y = 20 to 18.
TEST(Text, MultilineTextStandsOnItsAttachmentPoint) {
    // "ABCD" at height 2 is 8 wide and 2 tall.
    const struct {
        AcDbMText::AttachmentPoint attachment;
        AcGePoint3d low, high;
    } cases[] = {
        {AcDbMText::kTopLeft, {10, 18, 0}, {18, 20, 0}},     {AcDbMText::kTopRight, {2, 18, 0}, {10, 20, 0}},
        {AcDbMText::kMiddleCenter, {6, 19, 0}, {14, 21, 0}}, {AcDbMText::kBottomLeft, {10, 20, 0}, {18, 22, 0}},
        {AcDbMText::kBottomCenter, {6, 20, 0}, {14, 22, 0}}, {AcDbMText::kBottomRight, {2, 20, 0}, {10, 22, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        AcDbMText text;
        text.setContents(L"ABCD");
        text.setTextHeight(2);
        text.setLocation({10, 20, 0});
        ASSERT_EQ(text.setAttachment(c.attachment), Acad::eOk);
        EXPECT_DOUBLE_EQ(text.actualWidth(), 8);
        EXPECT_DOUBLE_EQ(text.actualHeight(), 2);
        expectBox(text, c.low, c.high);
    }
}

TEST(Text, RotationTurnsTheDirectionAboutTheNormal) {
    AcDbMText text;
    text.setContents(L"AB");
    text.setTextHeight(1);
    text.setAttachment(AcDbMText::kBottomLeft);
    // The text is 2 wide and 1 tall with its bottom left at the origin. After a quarter turn the
    // width runs up y from 0 to 2 and the height runs toward negative x, from 0 to -1.
    text.setRotation(kPi / 2);
    const AcGeVector3d direction = text.direction();
    EXPECT_NEAR(direction.x, 0, kTol);
    EXPECT_NEAR(direction.y, 1, kTol);
    expectBox(text, {-1, 0, 0}, {0, 2, 0});  // upward is Z x Y = -X

    // Dropping the 7 along the normal leaves (-3, 0), which points at an angle of pi. A direction
    // wholly along the normal leaves nothing to measure an angle from, so it is refused and the
    // earlier rotation stays.
    ASSERT_EQ(text.setDirection({-3, 0, 7}), Acad::eOk);  // only the part in the plane counts
    EXPECT_NEAR(text.rotation(), kPi, kTol);
    EXPECT_EQ(text.setDirection({0, 0, 1}), Acad::eInvalidInput);
    EXPECT_NEAR(text.rotation(), kPi, kTol);
}

TEST(Text, EmptyTextHasNoExtentsAndDrawsNothing) {
    AcDbMText mtext;
    AcDbText text;
    AcDbExtents extents;
    EXPECT_EQ(mtext.getGeomExtents(extents), Acad::eInvalidExtents);
    EXPECT_EQ(text.getGeomExtents(extents), Acad::eInvalidExtents);
    EXPECT_EQ(mtext.actualWidth(), 0);
    EXPECT_EQ(mtext.actualHeight(), 0);
    AcGiRecordingWorldDraw draw;
    // Having nothing to draw still counts as success, unlike asking for extents, which answers an
    // error.
    EXPECT_TRUE(mtext.worldDraw(&draw));
    EXPECT_TRUE(text.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST(Text, DrawsInItsOwnColourAndLeavesTheTraitsAsTheyWere) {
    AcDbMText text;
    text.setContents(L"B-12");
    text.setTextHeight(0.5);
    text.setLocation({4, 4, 0});
    text.setAttachment(AcDbMText::kMiddleCenter);
    text.setColorIndex(5);

    AcGiRecordingWorldDraw draw;
    // A colour other than the text's own is set beforehand, so that the last check can tell
    // restored traits from ones left at 5.
    draw.subEntityTraits().setColor(34);
    EXPECT_TRUE(text.worldDraw(&draw));
    ASSERT_EQ(draw.primitives().size(), 1u);
    const AcGiPrimitive& drawn = draw.primitives()[0];
    EXPECT_EQ(drawn.kind, AcGiPrimitive::kText);
    EXPECT_EQ(drawn.text, L"B-12");
    EXPECT_EQ(drawn.traits.color, 5);
    EXPECT_DOUBLE_EQ(drawn.height, 0.5);
    // The recorded point is the bottom left corner even for a centred text: 4 - 2 / 2 = 3 and 4 -
    // 0.5 / 2 = 3.75.
    expectNear(drawn.points[0], {3, 3.75, 0});  // 2 wide, 0.5 tall, centred on (4, 4)
    EXPECT_EQ(draw.subEntityTraits().color(), 34);
}

TEST(Text, BackgroundFillDrawsAFilledBoxBehindTheText) {
    AcDbMText text;
    text.setContents(L"X");
    text.setTextHeight(1);
    text.setBackgroundFill(true);
    text.setUseBackgroundColor(true);
    AcGiRecordingWorldDraw draw;
    text.worldDraw(&draw);
    // The order matters: the box must come first so that the text lies over it, and its fill must
    // not carry over to the text.
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[0].kind, AcGiPrimitive::kPolygon);
    EXPECT_EQ(draw.primitives()[0].traits.fillType, kAcGiFillAlways);
    EXPECT_TRUE(draw.primitives()[0].traits.hasTrueColor);
    EXPECT_EQ(draw.primitives()[1].kind, AcGiPrimitive::kText);
    EXPECT_EQ(draw.primitives()[1].traits.fillType, kAcGiFillNever);
}

TEST(Text, SingleLineTextCountsWidthFactorAndSlant) {
    AcDbText text({1, 1, 0}, L"AB", AcDbObjectId::kNull, 2);
    // Two characters of height 2 at half width span 2 * 2 * 0.5 = 2, so x runs from 1 to 3. A
    // slant of 45 degrees then moves the top edge by 2 * tan(pi / 4) = 2, which takes the right
    // end to 5.
    ASSERT_EQ(text.setWidthFactor(0.5), Acad::eOk);
    expectBox(text, {1, 1, 0}, {3, 3, 0});
    ASSERT_EQ(text.setOblique(kPi / 4), Acad::eOk);
    expectBox(text, {1, 1, 0}, {5, 3, 0});  // the top edge leans by the height
    // The tangent grows without bound toward a right angle, so that slant is refused, as are a
    // zero height and a negative width factor.
    EXPECT_EQ(text.setOblique(kPi / 2), Acad::eInvalidInput);
    EXPECT_EQ(text.setHeight(0), Acad::eInvalidInput);
    EXPECT_EQ(text.setWidthFactor(-1), Acad::eInvalidInput);
}

TEST(Text, TransformsMoveTurnAndScaleTheText) {
    AcDbMText mtext;
    mtext.setContents(L"AB");
    mtext.setTextHeight(1);
    mtext.setLocation({1, 0, 0});
    // The right-hand factor applies first: (1, 0, 0) is scaled to (2, 0, 0), then turned to (0, 2,
    // 0).
    const AcGeMatrix3d turnAndDouble = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin) *
                                       AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin);
    ASSERT_EQ(mtext.transformBy(turnAndDouble), Acad::eOk);
    expectNear(mtext.location(), {0, 2, 0});
    EXPECT_NEAR(mtext.rotation(), kPi / 2, kTol);
    EXPECT_NEAR(mtext.textHeight(), 2, kTol);

    AcGeMatrix3d stretch;
    // Stretching x alone cannot be held by a multiline text's single height, so it is refused with
    // the height still 2. Single-line text takes the same stretch as a width factor of 3 and keeps
    // its height of 1.
    stretch.entry[0][0] = 3;
    EXPECT_EQ(mtext.transformBy(stretch), Acad::eCannotScaleNonUniformly);
    EXPECT_NEAR(mtext.textHeight(), 2, kTol);

    AcDbText text({0, 0, 0}, L"AB", AcDbObjectId::kNull, 1);
    ASSERT_EQ(text.transformBy(stretch), Acad::eOk);
    EXPECT_NEAR(text.widthFactor(), 3, kTol);
    EXPECT_NEAR(text.height(), 1, kTol);

    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    ASSERT_EQ(text.transformBy(mirror), Acad::eOk);
    // The width is 2 characters * height 1 * factor 3 = 6, and mirroring in the plane x = 0 takes
    // 0..6 to -6..0.
    expectBox(text, {-6, 0, 0}, {0, 1, 0});  // reads right to left, still 6 wide and 1 tall
}

TEST(Text, FilesItselfAndRefusesADamagedRecord) {
    AcDbMText written;
    written.setContents(L"Grid A");
    written.setLocation({1, 2, 3});
    written.setNormal({0, 1, 0});
    written.setRotation(0.25);
    written.setAttachment(AcDbMText::kBottomRight);
    written.setTextHeight(3.5);
    written.setBackgroundFill(true);
    AcDbMText read;
    ASSERT_EQ(copyThroughFiler(written, read), Acad::eOk);
    EXPECT_STREQ(read.contents(), L"Grid A");
    expectNear(read.location(), {1, 2, 3});
    EXPECT_NEAR(read.normal().y, 1, kTol);
    EXPECT_DOUBLE_EQ(read.rotation(), 0.25);
    EXPECT_EQ(read.attachment(), AcDbMText::kBottomRight);
    EXPECT_DOUBLE_EQ(read.textHeight(), 3.5);
    EXPECT_TRUE(read.backgroundFillOn());
    EXPECT_FALSE(read.useBackgroundColorOn());

    AcDbRecordingFiler record;
    written.dwgOutFields(&record);
    AcDbRecordingFiler damaged;
    for (std::size_t i = 0; i < record.items().size(); ++i) {
        // Attachment is found by position, fifth from the end of the record, so adding or removing
        // a field after it means changing this offset.
        const bool isAttachment = i + 5 == record.items().size();
        damaged.append(isAttachment ? AcDbFilerItem::int32(12) : record.items()[i]);
    }
    AcDbMText untouched;
    untouched.setContents(L"kept");
    // Everything but the attachment is still the good record, so a reader that assigned fields
    // before checking them all could leave "Grid A" behind. The target must keep its own contents
    // and default attachment.
    EXPECT_NE(untouched.dwgInFields(&damaged), Acad::eOk);
    EXPECT_STREQ(untouched.contents(), L"kept");
    EXPECT_EQ(untouched.attachment(), AcDbMText::kTopLeft);

    AcDbText line({5, 6, 0}, L"12", AcDbObjectId::kNull, 0.75, 1.0);
    line.setWidthFactor(0.8);
    AcDbText lineRead;
    ASSERT_EQ(copyThroughFiler(line, lineRead), Acad::eOk);
    EXPECT_STREQ(lineRead.textString(), L"12");
    expectNear(lineRead.position(), {5, 6, 0});
    EXPECT_DOUBLE_EQ(lineRead.height(), 0.75);
    EXPECT_DOUBLE_EQ(lineRead.rotation(), 1.0);
    EXPECT_DOUBLE_EQ(lineRead.widthFactor(), 0.8);
}

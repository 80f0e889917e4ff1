/*
 * Tests four annotation entities, a label, a tag, a dimension and a data table, from their stored
 * fields to their drawing. The record tests compare the exact items an entity writes, feed items
 * back in, and expect a proxy status for a higher version number. The drawing-file test repeats
 * this through a saved and reopened database. The display tests record the primitives an entity
 * emits and compare positions, colours and counts with worked values.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "DrawingFixtures.h"
#include "host/database/AcDbProxy.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/graphics/AcDbLeader.h"

namespace {

using namespace drawing_test;
using records::int32;
using records::point;
using records::real;
using records::softId;
using records::text;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// After the entity-level fields a record holds its version, the number of stored fields, and then
// for each one a kind code, a key and a value. For the annotation that is version 1, two fields,
// code 1 with LB and B1, then code 2 with POS_TEXT and 9. The items are compared in order, so
// reordering them counts as a change of format.
TEST(AnnotationRecords, AreFiledItemByItemAndReadBackEqual) {
    registerClasses();
    auto annotation = std::make_unique<StructureAnotation>();
    annotation->SetLabel(L"B1");
    annotation->SetPositionText(9);
    auto tag = std::make_unique<StructureTag>();
    tag->SetRadius(2);
    tag->SetEndpoint({1, 2, 0});
    auto dimension = std::make_unique<StructureDim>();
    dimension->SetComponentId(AcDbObjectId::kNull);
    // Set so that the record would show it if the dimension's own text were filed.
    dimension->setDimensionText(L"not filed");
    const struct {
        const char* name;
        const AcDbEntity* entity;
        Items expected;
    } cases[] = {
        {"annotation", annotation.get(),
         entityFields() + Items{Item::uint32(1), int32(2), int32(1), text(L"LB"), text(L"B1"), int32(2),
                                text(L"POS_TEXT"), int32(9)}},
        {"tag", tag.get(),
         entityFields() +
             Items{Item::uint32(1), int32(2), int32(0), text(L"RAD"), real(2), int32(7), text(L"END"), point(1, 2, 0)}},
        // Only the entity-level fields: the dimension's own are not part of the record.
        {"dimension", dimension.get(),
         entityFields() + Items{Item::uint32(1), int32(1), int32(10), text(L"COMP"), softId(AcDbObjectId::kNull)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(written(*c.entity), testing::ElementsAreArray(c.expected));
        EXPECT_THAT(refiled(*c.entity, AcDb::kFileFiler), testing::ElementsAreArray(c.expected));
        EXPECT_THAT(refiled(*c.entity, AcDb::kIdXlateFiler), testing::ElementsAreArray(c.expected));
    }
}

TEST(AnnotationRecords, ATableFilesTheHostTableThenItsVersion) {
    registerClasses();
    StructureDataTable table;
    table.setSize(2, 3);
    table.setTextString(1, 2, L"W12x26");
    // A host table with the same size and cell supplies the first part of the expected record, so
    // the host's items need not be spelled out.
    AcDbTable plain;
    plain.setSize(2, 3);
    plain.setTextString(1, 2, L"W12x26");
    const Items expected = written(plain) + Items{Item::uint32(1)};
    EXPECT_THAT(written(table), testing::ElementsAreArray(expected));
    EXPECT_THAT(refiled(table, AcDb::kFileFiler), testing::ElementsAreArray(expected));

    // Its accessors keep nothing, and it offers no grips.
    table.SetBOMType(5);
    EXPECT_EQ(table.GetBOMType(), 0);
    table.SetComponentIds({AcDbObjectId::kNull});
    EXPECT_EQ(table.GetComponentIds().length(), 0);
    CStringArray stamps;
    // An entry put in beforehand shows that the getter neither clears nor extends the array.
    stamps.Add(L"untouched");
    table.GetComponenttModifyIds(stamps);
    EXPECT_EQ(stamps.GetSize(), 1);
    AcArray<AcDbGripData*> grips;
    EXPECT_EQ(table.getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(grips.length(), 0);
}

TEST(AnnotationRecords, ANewerVersionIsRefused) {
    StructureAnotation annotation;
    StructureTag tag;
    StructureDim dimension;
    // The three pointers have different types, so the list type is spelled out to convert each to
    // an AcDbEntity pointer. The accepted record has version 1 and a count of 0, which is an empty
    // store.
    for (AcDbEntity* entity : std::initializer_list<AcDbEntity*>{&annotation, &tag, &dimension}) {
        EXPECT_EQ(readInto(*entity, entityFields() + Items{Item::uint32(2), int32(0)}), Acad::eMakeMeProxy);
        EXPECT_EQ(readInto(*entity, entityFields() + Items{Item::uint32(1), int32(0)}), Acad::eOk);
    }
    StructureDataTable table;
    EXPECT_EQ(readInto(table, written(AcDbTable()) + Items{Item::uint32(2)}), Acad::eMakeMeProxy);
}

// The value -1 keeps an absent key distinct from a stored 0, which the display tests use as a
// type.
TEST(AnnotationRecords, AbsentIntegerKeysReadMinusOne) {
    const StructureAnotation annotation;
    EXPECT_EQ(annotation.GetPositionText(), -1);
    EXPECT_EQ(annotation.GetTypeInfoTextAnnotation(), -1);
    EXPECT_EQ(annotation.GetType(), -1);
    EXPECT_EQ(StructureTag().GetType(), -1);
}

class AnnotationFiles : public DrawingFolder {};

TEST_F(AnnotationFiles, SavedAnnotationsOpenEqualAndNewerOnesBecomeProxies) {
    AcDbDatabase saved(false);
    // The raw pointers are used only until addClosed takes them; from there on the entities are
    // reached through their ids.
    auto* annotation = new StructureAnotation();
    annotation->SetLabel(L"EL +3.000");
    annotation->SetAngle(0.5);
    auto* tag = new StructureTag();
    tag->SetLabel(L"12");
    auto* dimension = new StructureDim();
    const std::vector<AcDbObjectId> ids = {addClosed(saved, annotation), addClosed(saved, tag),
                                           addClosed(saved, dimension), addClosed(saved, new StructureDataTable())};
    {
        // The dimension refers to the tag, whose id is known only once the tag has been added. The
        // block closes the dimension again before the save.
        AcDbObjectPointer<StructureDim> open(ids[2], AcDb::kForWrite);
        open->SetComponentId(ids[1]);
    }
    const AcDbObjectId newerTag = addClosed(saved, new NewerVersion<StructureTag>());
    const AcDbObjectId newerTable = addClosed(saved, new NewerVersion<StructureDataTable, AcDbTable>());
    ASSERT_EQ(saved.saveAs(file("notes.vdw").c_str()), Acad::eOk);

    // False leaves out the default drawing, so the contents come from the file that is read.
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("notes.vdw").c_str()), Acad::eOk);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> before(id);
        AcDbObjectPointer<AcDbEntity> after(sameIn(read, id));
        ASSERT_EQ(after.openStatus(), Acad::eOk);
        EXPECT_EQ(after->isA(), before->isA());
        // An object id belongs to one open database, while a handle is kept in the drawing, so
        // references are compared by handle.
        EXPECT_EQ(byHandle(written(*after)), byHandle(written(*before)));
    }
    // The reference has to lead to the tag in the drawing just read, not to the one in the saved
    // database.
    EXPECT_EQ(AcDbObjectPointer<StructureDim>(sameIn(read, ids[2]))->GetComponentId(), sameIn(read, ids[1]));
    const struct {
        AcDbObjectId id;
        const wchar_t* className;
    } newer[] = {{newerTag, L"StructureTag"}, {newerTable, L"StructureDataTable"}};
    for (const auto& c : newer) {
        AcDbObjectPointer<AcDbProxyEntity> proxy(sameIn(read, c.id));
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(proxy->originalClassName()), c.className);
    }
}

/// What a leader with these vertices draws by itself, with the arrow size given when it is positive.
std::vector<AcGiPrimitive> leaderDrawing(const std::vector<AcGePoint3d>& vertices, double arrowSize) {
    AcDbLeader leader;
    // There must be at least one vertex, as front() is taken unchecked. The plane goes through it
    // with world Z as normal and is set before the vertices are added.
    leader.setPlane(AcGePlane(vertices.front(), AcGeVector3d::kZAxis));
    for (const AcGePoint3d& vertex : vertices) leader.appendVertex(vertex);
    if (arrowSize > 0) leader.setDimasz(arrowSize);
    AcGiRecordingWorldDraw mode;
    mode.display(&leader);
    return mode.primitives();
}

// The text hangs on the end point (10, 0, 0), and the attachment code picks the part of it that
// lies there. For the middle centre, code 5 with type 2, the corner is at 10 - 1 and 0 - 0.5. For
// types 1 and 4 the third leader vertex is the leader end moved by the text width of 2: code 9
// gives 8 - 2 = 6, code 3 gives 8 + 2 = 10, and code 7 with a quarter turn gives (8, 2, 0).
TEST(AnnotationDisplay, TextAndLeaderFollowTypeAndAttachment) {
    // A label of two characters one unit tall is two units wide.
    const struct {
        int type;
        int attachment;
        double angle;
        AcGePoint3d textCorner;
        std::vector<AcGePoint3d> leader;  // empty: none
    } cases[] = {
        {0, 5, 0, {10, 0, 0}, {}},  // types 0 and 3 hang from the bottom left
        {3, 1, 0, {10, 0, 0}, {}},
        {2, 5, 0, {9, -0.5, 0}, {}},  // own attachment, no leader
        {2, -1, 0, {10, -1, 0}, {}},  // no stored code: the text's own, top left
        {2, 42, 0, {10, -1, 0}, {}},
        {1, 9, 0, {8, 0, 0}, {{0, 0, 0}, {8, 0, 0}, {6, 0, 0}}},    // bottom right: back along the text
        {4, 3, 0, {8, -1, 0}, {{0, 0, 0}, {8, 0, 0}, {10, 0, 0}}},  // forward along it
        {1, 7, M_PI / 2, {10, 0, 0}, {{0, 0, 0}, {8, 0, 0}, {8, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", attachment " << c.attachment);
        StructureAnotation annotation;
        annotation.SetLabel(L"AB");
        annotation.SetTextHeight(1);
        annotation.SetAngle(c.angle);
        annotation.SetType(c.type);
        annotation.SetPositionText(c.attachment);
        annotation.SetEndpoint({10, 0, 0});
        annotation.SetLeaderStartPoint({0, 0, 0});
        annotation.SetLeaderEndPoint({8, 0, 0});
        annotation.setColorIndex(4);
        AcGiRecordingWorldDraw mode;
        mode.display(&annotation);
        const auto texts = ofKind(mode.primitives(), AcGiPrimitive::kText);
        ASSERT_THAT(texts, SizeIs(1));
        EXPECT_THAT(texts[0].points.at(0), IsPoint(c.textCorner));
        EXPECT_EQ(texts[0].text, L"AB");
        EXPECT_EQ(texts[0].traits.color, 4);
        const auto lines = ofKind(mode.primitives(), AcGiPrimitive::kPolyline);
        if (c.leader.empty()) {
            EXPECT_THAT(lines, IsEmpty());
            continue;
        }
        ASSERT_THAT(lines, SizeIs(1));
        // The count is asserted first, because the loop below reads three points by index.
        ASSERT_THAT(lines[0].points, SizeIs(3));
        EXPECT_EQ(lines[0].traits.color, 4);
        for (int i = 0; i < 3; ++i) EXPECT_THAT(lines[0].points[i], IsPoint(c.leader[i])) << i;
    }
}

TEST(AnnotationDisplay, OnlyAnArrowSizeAboveTheThresholdIsTheLeaders) {
    // The label X is one character of height 1, so the leader's last stretch runs from 8 to 9
    // along the text.
    const std::vector<AcGePoint3d> vertices = {{0, 0, 0}, {8, 0, 0}, {9, 0, 0}};
    const struct {
        double stored;
        double drawn;  // 0: the dimension style's
    } cases[] = {{0.0001, 0}, {0.00011, 0.00011}, {0.5, 0.5}};
    // The limit itself, 0.0001, does not count as a size of its own; 0.00011 does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StructureAnotation annotation;
        annotation.SetLabel(L"X");
        annotation.SetTextHeight(1);
        annotation.SetType(1);
        annotation.SetPositionText(7);
        annotation.SetLeaderStartPoint({0, 0, 0});
        annotation.SetLeaderEndPoint({8, 0, 0});
        annotation.SetArrowSize(c.stored);
        AcGiRecordingWorldDraw mode;
        mode.display(&annotation);
        // The expected arrowhead is taken from a leader drawn alone, so the test need not know its
        // shape; only the polygons are compared.
        const auto expected = ofKind(leaderDrawing(vertices, c.drawn), AcGiPrimitive::kPolygon);
        ASSERT_THAT(expected, SizeIs(1));
        const auto arrows = ofKind(mode.primitives(), AcGiPrimitive::kPolygon);
        ASSERT_THAT(arrows, SizeIs(expected.size()));
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            ASSERT_THAT(arrows[i].points, SizeIs(expected[i].points.size()));
            for (std::size_t k = 0; k < arrows[i].points.size(); ++k)
                EXPECT_THAT(arrows[i].points[k], IsPoint(expected[i].points[k]));
        }
    }
}

// The balloon's centre lies 2, the radius, beyond the line's end: 3 + 2 * 0.6 = 4.2 and 4 + 2 *
// 0.8 = 5.6, so the line stops at the circle's edge. Coinciding points give no direction, hence no
// line and no offset.
TEST(AnnotationDisplay, ATagDrawsItsLineBalloonAndLabel) {
    const struct {
        AcGePoint3d origin, end, center;
        bool line;
    } cases[] = {
        {{0, 0, 0}, {3, 4, 0}, {4.2, 5.6, 0}, true},  // two radii of 2 beyond the end, along (0.6, 0.8)
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, false},     // coinciding points: the balloon on the end point
    };
    for (const auto& c : cases) {
        StructureTag tag;
        tag.SetOrigin(c.origin);
        tag.SetEndpoint(c.end);
        tag.SetRadius(2);
        tag.SetTextHeight(1);
        tag.SetLabel(L"7");
        tag.setColorIndex(5);
        AcGiRecordingWorldDraw mode;
        mode.display(&tag);
        const auto texts = ofKind(mode.primitives(), AcGiPrimitive::kText);
        ASSERT_THAT(texts, SizeIs(1));
        // The label is one unit wide and high, so its lower left corner is half a unit left of and
        // below the balloon's centre.
        EXPECT_THAT(texts[0].points.at(0), IsPoint(c.center - AcGeVector3d(0.5, 0.5, 0)));
        EXPECT_EQ(texts[0].traits.color, 5);
        const auto circles = ofKind(mode.primitives(), AcGiPrimitive::kCircle);
        ASSERT_THAT(circles, SizeIs(1));
        EXPECT_THAT(circles[0].center, IsPoint(c.center));
        EXPECT_EQ(circles[0].radius, 2);
        const auto lines = ofKind(mode.primitives(), AcGiPrimitive::kPolyline);
        if (c.line) {
            ASSERT_THAT(lines, SizeIs(1));
            EXPECT_THAT(lines[0].points, ElementsAre(IsPoint(c.origin), IsPoint(c.end)));
        } else {
            EXPECT_THAT(lines, IsEmpty());
        }
    }
}

TEST(AnnotationDisplay, ADimensionShowsNothingOfItsOwnAndMovesOnlyItsStore) {
    StructureDim dimension;
    // With a text set, an empty drawing cannot be put down to an empty dimension.
    dimension.setDimensionText(L"1200");
    AcGiRecordingWorldDraw mode;
    mode.display(&dimension);
    EXPECT_THAT(mode.primitives(), IsEmpty());
    // A move is a plain entity's: the dimension's own text position stays where it was.
    ASSERT_EQ(dimension.setTextPosition({1, 0, 0}), Acad::eOk);
    EXPECT_EQ(dimension.transformBy(AcGeMatrix3d::translation({0, 5, 0})), Acad::eOk);
    EXPECT_THAT(dimension.textPosition(), IsPoint(AcGePoint3d(1, 0, 0)));

    StructureTag tag;
    tag.SetOrigin({1, 0, 0});
    tag.SetRadius(3);
    // The quarter turn takes the stored point from (1, 0, 0) to (0, 1, 0); the radius is a plain
    // number and keeps its value.
    EXPECT_EQ(tag.transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis)), Acad::eOk);
    EXPECT_THAT(tag.GetOrigin(), IsPoint(AcGePoint3d(0, 1, 0)));
    EXPECT_EQ(tag.GetRadius(), 3);
}

}  // namespace

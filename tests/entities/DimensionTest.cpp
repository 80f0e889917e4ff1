#include <gmock/gmock.h>

#include <string>

#include "DrawingFixtures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/entities/VantrelSteelDimension.h"

namespace {

using namespace drawing_test;

const wchar_t* const kSteelNotice =
    L"VANTRELSTRUCTURE | To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with Vantrel "
    L"Steel can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)";

/// A dimension from P1 to P2 with the given normal, text, offset width and system value.
void set(VantrelSteelDimension& dimension, const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& normal,
         const wchar_t* text, double offsetWidth, int systemValue) {
    dimension.setAcadSettings(normal, AcDbObjectId::kNull, 7, CString(text), CString(L"second"), true, offsetWidth,
                              systemValue);
    dimension.UpdateDynamicDimensions(AcGeVector3d::kYAxis, 3.0, start, end, {99, 99, 99});
}

std::vector<AcGiPrimitive> drawn(VantrelSteelDimension& dimension) {
    AcGiRecordingWorldDraw draw;
    EXPECT_TRUE(draw.display(&dimension));
    return draw.primitives();
}

void expectSegment(const AcGiPrimitive& line, const AcGePoint3d& from, const AcGePoint3d& to) {
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_THAT(line.points[0], IsPoint(from));
    EXPECT_THAT(line.points[1], IsPoint(to));
}

TEST(SteelDimension, DrawsTheLineBesideTheLengthAndPlacesTheTextByItsReadingDirection) {
    // Normal Z reads along +X (its perpendicular is X) and offsets towards +Y; normal -Z reads along -X and offsets
    // towards -Y. A text of t characters on a length L fits when t <= L; otherwise the line runs on 0.8 t.
    const struct {
        const char* name;
        AcGePoint3d end;
        AcGeVector3d normal;
        const wchar_t* text;
        double offsetWidth;
        int systemValue;
        AcGePoint3d lineEnd;
        AcGeVector3d offset;
        AcGePoint3d textPosition;
        AcGeVector3d textDirection;
        double height;
    } cases[] = {
        {"fits, reads along", {10, 0, 0}, {0, 0, 1}, L"ABCDE", 0, 1, {10, 1, 0}, {0, 1, 0}, {3, 1.1, 0}, {1, 0, 0}, 1},
        {"fits, reads back",
         {10, 0, 0},
         {0, 0, -1},
         L"ABCDE",
         0,
         1,
         {10, -1, 0},
         {0, -1, 0},
         {7, -0.9, 0},
         {-1, 0, 0},
         1},
        // 12 > 10: the line ends at P2 + w + 9.6 u and the text at that end - 8.4 u + 0.1 w.
        {"runs on",
         {10, 0, 0},
         {0, 0, 1},
         L"ABCDEFGHIJKL",
         0,
         1,
         {19.6, 1, 0},
         {0, 1, 0},
         {11.2, 1.1, 0},
         {1, 0, 0},
         1},
        {"runs on, reads back",
         {10, 0, 0},
         {0, 0, -1},
         L"ABCDEFGHIJKL",
         0,
         1,
         {19.6, -1, 0},
         {0, -1, 0},
         {19.6 + 1.2, -0.9, 0},
         {-1, 0, 0},
         1},
        // In inches 12 characters count 12/25.4 and fit on a length of 1.
        {"inches",
         {1, 0, 0},
         {0, 0, 1},
         L"ABCDEFGHIJKL",
         0,
         2,
         {1, 1, 0},
         {0, 1, 0},
         {0.5 - 0.4 * 12 / 25.4, 1.1, 0},
         {1, 0, 0},
         1},
        // System value 0 draws the text 25.4 high; an offset width of 2 puts the line 3 away.
        {"large text, wide",
         {10, 0, 0},
         {0, 0, 2},
         L"AB",
         2,
         0,
         {10, 3, 0},
         {0, 3, 0},
         {5 - 0.8, 3.3, 0},
         {1, 0, 0},
         25.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VantrelSteelDimension dimension;
        set(dimension, {0, 0, 0}, c.end, c.normal, c.text, c.offsetWidth, c.systemValue);
        const std::vector<AcGiPrimitive> primitives = drawn(dimension);
        const auto lines = ofKind(primitives, AcGiPrimitive::kPolyline);
        const auto texts = ofKind(primitives, AcGiPrimitive::kText);
        ASSERT_EQ(primitives.size(), 4u);
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(texts.size(), 1u);
        expectSegment(lines[0], AcGePoint3d(0, 0, 0) + c.offset, c.lineEnd);
        expectSegment(lines[1], {0, 0, 0}, AcGePoint3d(0, 0, 0) + c.offset * 1.2);
        expectSegment(lines[2], c.end, c.end + c.offset * 1.2);
        EXPECT_THAT(texts[0].points[0], IsPoint(c.textPosition));
        EXPECT_TRUE(texts[0].direction.isEqualTo(c.textDirection));
        EXPECT_TRUE(texts[0].normal.isEqualTo(c.normal.normal()));
        EXPECT_EQ(texts[0].height, c.height);
        EXPECT_EQ(texts[0].widthFactor, 1.0);
        EXPECT_EQ(texts[0].obliqueAngle, 0.0);
        EXPECT_EQ(texts[0].text, std::wstring(c.text));
    }
}

TEST(SteelDimension, DrawsOnlyWhenShownAndInItsOwnColourOnlyWithinTheColourRange) {
    VantrelSteelDimension dimension;
    set(dimension, {0, 0, 0}, {10, 0, 0}, {0, 0, 1}, L"ABCDE", 0, 1);
    dimension.setColorIndex(3);
    const struct {
        long colour;
        Adesk::UInt16 drawnIn;
    } cases[] = {{0, 3}, {257, 3}, {-1, 3}, {1, 1}, {200, 200}, {256, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        dimension.setShowDimColor(true, c.colour, 5, 6);
        const std::vector<AcGiPrimitive> primitives = drawn(dimension);
        ASSERT_EQ(primitives.size(), 4u);
        for (const AcGiPrimitive& primitive : primitives) EXPECT_EQ(primitive.traits.color, c.drawnIn);
    }

    dimension.setShowDimColor(false, 1, 5, 6);
    AcGiRecordingWorldDraw draw;
    EXPECT_TRUE(dimension.subWorldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_TRUE(dimension.subWorldDraw(nullptr));
}

TEST(SteelDimension, ARecordHoldsTheEntityPropertiesOnlyAndATransformMovesNoPoint) {
    VantrelSteelDimension dimension;
    set(dimension, {0, 0, 0}, {10, 0, 0}, {0, 0, 1}, L"ABCDE", 0, 1);
    EXPECT_THAT(written(dimension), testing::ElementsAreArray(entityFields()));
    EXPECT_EQ(readInto(dimension, entityFields()), Acad::eOk);
    // A short record is the filer's error.
    EXPECT_NE(readInto(dimension, {}), Acad::eOk);

    AcGeMatrix3d move;
    move.setToTranslation({5, 5, 5});
    EXPECT_EQ(dimension.transformBy(move), Acad::eOk);
    const auto lines = ofKind(drawn(dimension), AcGiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 3u);
    expectSegment(lines[0], {0, 1, 0}, {10, 1, 0});
}

TEST(SteelDimension, RegistersUnderItsMixedCaseNameWithTheSteelNotice) {
    std::string error;
    auto module = AcRxLoadedModule::load(VANTREL_MODULE_PATH, error);
    ASSERT_NE(module, nullptr) << error;
    const AcRxClass* found = acrxFindClass(L"VantrelSteelDimension");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::wstring(found->myParent()->name()), L"AcDbCurve");
    EXPECT_EQ(std::wstring(found->dxfName()), L"VantrelSteelDimension");
    EXPECT_EQ(std::wstring(found->appName()), kSteelNotice);
    int maintenance = 0;
    EXPECT_EQ(found->getClassVersion(maintenance), 31);
    EXPECT_EQ(maintenance, 125);
    EXPECT_EQ(found->proxyFlags(), 0);
    std::unique_ptr<AcRxObject> made(found->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), found);
    ASSERT_EQ(module->unload(), AcRx::kRetOK);
    EXPECT_EQ(acrxFindClass(L"VantrelSteelDimension"), nullptr);
}

}  // namespace

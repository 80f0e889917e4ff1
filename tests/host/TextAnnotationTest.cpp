/*
 * Checks how aligned dimensions and tables measure, draw, file and transform themselves. Drawing
 * goes to a recorder, whose list of primitives is compared by position, so the order of drawing is
 * part of what is tested. Filing writes the fields to a recording filer, rewinds it and reads them
 * into a second object. Most table tests start from the same sample of two rows and three columns,
 * and the expected coordinates follow from its sizes.
 */
#include <gmock/gmock.h>

#include <memory>
#include <numbers>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbDimension.h"
#include "host/graphics/AcDbTable.h"
#include "host/graphics/AcDbText.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/system/CommandLine.h"

namespace {

constexpr double kTol = 1e-9;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// Writes the fields of one entity and reads them into another. The result is the status of the
// read, or that of the filer if writing failed.
Acad::ErrorStatus copyThroughFiler(const AcDbEntity& from, AcDbEntity& to) {
    AcDbRecordingFiler filer;
    if (from.dwgOutFields(&filer) != Acad::eOk) return filer.filerStatus();
    // Goes back to the first item; without this the read would start behind the last one written.
    filer.rewind();
    return to.dwgInFields(&filer);
}

/// Two rows of heights 1 and 2 and three columns of widths 3, 4 and 5 hanging from (10, 20, 0).
std::unique_ptr<AcDbTable> sampleTable() {
    auto table = std::make_unique<AcDbTable>();
    table->setPosition({10, 20, 0});
    table->setSize(2, 3);
    table->setRowHeight(0, 1);
    table->setRowHeight(1, 2);
    for (int column = 0; column < 3; ++column) table->setColumnWidth(column, 3.0 + column);
    table->setTextHeight(0.5);
    table->setTextString(0, 0, L"Mark");
    table->setTextString(1, 2, L"W12");
    return table;
}

}  // namespace

TEST(TextAnnotation, AlignedDimensionMeasuresAndDrawsItsLines) {
    // The first two points are measured, and the third sets where the dimension line runs, here at
    // y = 3.
    AcDbAlignedDimension dimension({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
    double value = 0;
    ASSERT_EQ(dimension.measurement(value), Acad::eOk);
    EXPECT_DOUBLE_EQ(value, 10);
    EXPECT_EQ(dimension.formattedText(), L"10");

    AcGiRecordingWorldDraw draw;
    dimension.worldDraw(&draw);
    const auto& record = draw.primitives();
    ASSERT_EQ(record.size(), 6u);  // two extension lines, the dimension line, two arrowheads, the text
    expectNear(record[0].points[1], {0, 3, 0});
    expectNear(record[1].points[1], {10, 3, 0});
    expectNear(record[2].points[0], {0, 3, 0});
    expectNear(record[2].points[1], {10, 3, 0});
    expectNear(record[3].points[0], {0, 3, 0});
    // The arrowhead has its tip at the end of the line; its next corner lies 0.18 along the line
    // and 0.03 to the side.
    expectNear(record[3].points[1], {0.18, 3.03, 0});
    expectNear(record[4].points[0], {10, 3, 0});
    EXPECT_EQ(record[5].text, L"10");
    // Two characters of 0.18 centred 0.18 above the middle of the dimension line.
    expectNear(record[5].points[0], {4.82, 3.09, 0});
}

TEST(TextAnnotation, DimensionTextTakesTheMeasurementWhereItAsks) {
    // An empty text shows the measurement, <> is replaced by it, and other text stands as it is.
    // Numbers are rounded to four decimals and lose trailing zeros, so 12.345678 gives 12.3457 and
    // 0.00001 gives 0.
    const struct {
        const ACHAR* text;
        double length;
        const ACHAR* shown;
    } cases[] = {
        {L"", 12.345678, L"12.3457"}, {L"L=<>", 2.5, L"L=2.5"}, {L"fixed", 3, L"fixed"}, {L"<>", 0.00001, L"0"}};
    for (const auto& c : cases) {
        AcDbAlignedDimension dimension({0, 0, 0}, {c.length, 0, 0}, {0, 1, 0}, c.text);
        EXPECT_EQ(dimension.formattedText(), c.shown);
    }
}

TEST(TextAnnotation, DimensionFilesItsPointsAndItsOwnTextPosition) {
    AcDbAlignedDimension written({1, 2, 0}, {4, 6, 0}, {0, 9, 0}, L"<> mm");
    written.setTextPosition({7, 7, 0});
    AcDbAlignedDimension read;
    ASSERT_EQ(copyThroughFiler(written, read), Acad::eOk);
    expectNear(read.xLine1Point(), {1, 2, 0});
    expectNear(read.xLine2Point(), {4, 6, 0});
    expectNear(read.dimLinePoint(), {0, 9, 0});
    EXPECT_FALSE(read.isUsingDefaultTextPosition());
    expectNear(read.textPosition(), {7, 7, 0});
    // The points are 3 apart in x and 4 in y, so the length is 5. It is measured anew from the
    // points that were read.
    EXPECT_EQ(read.formattedText(), L"5 mm");
}

TEST(TextAnnotation, TableLaysOutItsCellsFromTheTopLeftCorner) {
    const auto table = sampleTable();
    EXPECT_DOUBLE_EQ(table->width(), 12);
    EXPECT_DOUBLE_EQ(table->height(), 3);
    AcDbExtents extents;
    ASSERT_EQ(table->getGeomExtents(extents), Acad::eOk);
    // The position is the top left corner and rows grow downwards: y runs from 20 to 20 - (1 + 2)
    // = 17, and x from 10 to 10 + (3 + 4 + 5) = 22.
    expectNear(extents.minPoint(), {10, 17, 0});
    expectNear(extents.maxPoint(), {22, 20, 0});

    AcGiRecordingWorldDraw draw;
    table->worldDraw(&draw);
    const auto& record = draw.primitives();
    ASSERT_EQ(record.size(), 9u);  // three row lines, four column lines, two texts
    expectNear(record[1].points[0], {10, 19, 0});
    expectNear(record[6].points[1], {22, 17, 0});
    EXPECT_EQ(record[7].text, L"Mark");
    expectNear(record[7].points[0], {10.5, 19.25, 0});  // 2 wide, centred in the 3 x 1 cell
    EXPECT_EQ(record[8].text, L"W12");
    // The cell spans x 17 to 22 and y 17 to 19. Three characters of 0.5 are 1.5 wide, so the text
    // starts at 19.5 - 0.75 = 18.75, and its base is at 18 - 0.25 = 17.75.
    expectNear(record[8].points[0], {18.75, 17.75, 0});
}

TEST(TextAnnotation, TableResizeKeepsTheCellsItStillHas) {
    const auto table = sampleTable();
    ASSERT_EQ(table->setSize(3, 1), Acad::eOk);
    EXPECT_STREQ(table->textString(0, 0), L"Mark");
    // Reading outside the table gives an empty text, while writing there reports an invalid index.
    EXPECT_STREQ(table->textString(1, 2), L"");
    EXPECT_DOUBLE_EQ(table->rowHeight(1), 2);
    EXPECT_DOUBLE_EQ(table->rowHeight(2), AcDbTable::kDefaultRowHeight);
    EXPECT_EQ(table->setTextString(0, 1, L"x"), Acad::eInvalidIndex);
    EXPECT_EQ(table->setRowHeight(3, 1), Acad::eInvalidIndex);
    EXPECT_EQ(table->setColumnWidth(0, 0), Acad::eInvalidInput);
    EXPECT_EQ(table->setSize(0, 4), Acad::eInvalidInput);
    EXPECT_EQ(table->setSize(AcDbTable::kMaxSize, AcDbTable::kMaxSize), Acad::eInvalidInput);
    // The refused sizes leave the table as it was.
    EXPECT_EQ(table->numRows(), 3);
}

TEST(TextAnnotation, TableFilesItselfAndRefusesABadSize) {
    const auto written = sampleTable();
    AcDbTable read;
    ASSERT_EQ(copyThroughFiler(*written, read), Acad::eOk);
    EXPECT_EQ(read.numRows(), 2);
    EXPECT_EQ(read.numColumns(), 3);
    EXPECT_DOUBLE_EQ(read.columnWidth(2), 5);
    EXPECT_STREQ(read.textString(1, 2), L"W12");
    expectNear(read.position(), {10, 20, 0});

    AcDbRecordingFiler record;
    written->dwgOutFields(&record);
    AcDbRecordingFiler damaged;
    // The row count stands before the column count, two row heights, three column widths and six cells.
    const std::size_t rowsAt = record.items().size() - 13;
    // The count is 1 + 1 + 2 + 3 + 6 = 13 items from the end. This check stops the test if the
    // filed layout changes and the position no longer holds the row count.
    ASSERT_EQ(record.items()[rowsAt], AcDbFilerItem::int32(2));
    for (std::size_t i = 0; i < record.items().size(); ++i) {
        // Copies every item unchanged except the row count, so nothing else can cause the failure.
        damaged.append(i == rowsAt ? AcDbFilerItem::int32(-4) : record.items()[i]);
    }
    AcDbTable untouched;
    EXPECT_NE(untouched.dwgInFields(&damaged), Acad::eOk);
    // The table still has its initial single row, so a bad count was not taken over.
    EXPECT_EQ(untouched.numRows(), 1);
}

TEST(TextAnnotation, TableExplodesIntoLinesAndTexts) {
    const auto table = sampleTable();
    table->setColorIndex(4);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(table->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 9);
    int lines = 0, texts = 0;
    for (void* piece : pieces) {
        // explode hands the new entities to the caller, so each one is owned here and freed at the
        // end of its pass.
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
        EXPECT_EQ(entity->colorIndex(), 4);
        if (AcDbLine::cast(entity.get()) != nullptr) ++lines;
        if (const AcDbText* text = AcDbText::cast(entity.get())) {
            ++texts;
            if (text->textString() == std::wstring(L"Mark")) expectNear(text->position(), {10.5, 19.25, 0});
        }
    }
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(texts, 2);
}

TEST(TextAnnotation, TableListsItsSizeAndTheCellsThatHoldText) {
    const auto table = sampleTable();
    // The output is shared and gathers text, so it is emptied before the listing.
    host::clearCommandLine();
    table->list();
    const std::wstring listed = host::commandLineOutput();
    EXPECT_NE(listed.find(L"2 rows, 3 columns, 12.0000 wide, 3.0000 tall"), std::wstring::npos) << listed;
    EXPECT_NE(listed.find(L"cell 0,0: Mark"), std::wstring::npos);
    EXPECT_NE(listed.find(L"cell 1,2: W12"), std::wstring::npos);
    EXPECT_EQ(listed.find(L"cell 0,1"), std::wstring::npos);
}

TEST(TextAnnotation, TableTurnsAndScalesWithItsTransform) {
    const auto table = sampleTable();
    // The right-hand factor acts first: (10, 20) is doubled to (20, 40), and the quarter turn then
    // takes it to (-40, 20).
    const AcGeMatrix3d turnAndDouble =
        AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin) *
        AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin);
    ASSERT_EQ(table->transformBy(turnAndDouble), Acad::eOk);
    expectNear(table->position(), {-40, 20, 0});
    EXPECT_NEAR(table->direction().y, 1, kTol);
    // Lengths follow the scaling and not the turn: the width goes from 5 to 10 and the text height
    // from 0.5 to 1.
    EXPECT_DOUBLE_EQ(table->columnWidth(2), 10);
    EXPECT_DOUBLE_EQ(table->textHeight(), 1);
}

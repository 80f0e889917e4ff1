#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/graphics/AcDbDimension.h"
#include "host/graphics/AcDbLeader.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcDbTable.h"
#include "host/graphics/AcDbText.h"

namespace {

std::wstring tempDrawing(const char* name) {
    const std::string path = testing::TempDir() + name;
    return {path.begin(), path.end()};
}

/// Adds the entity to the drawing, closes it and answers its handle.
AcDbHandle add(AcDbDatabase& drawing, AcDbEntity* entity) {
    AcDbObjectId id;
    EXPECT_EQ(drawing.addAcDbObject(id, entity), Acad::eOk);
    entity->close();
    return id.handle();
}

template <class T>
struct Reopened {
    Reopened(AcDbDatabase& drawing, const AcDbHandle& handle) {
        AcDbObjectId id;
        EXPECT_EQ(drawing.getAcDbObjectId(id, false, handle), Acad::eOk);
        object.open(id, AcDb::kForRead);
    }
    AcDbObjectPointer<T> object;
};

}  // namespace

TEST(TextDrawing, TextsGoThroughTheDrawingFile) {
    const std::wstring file = tempDrawing("texts.dwg");
    AcDbHandle mtextHandle, textHandle;
    {
        AcDbDatabase drawing(false);
        auto* mtext = new AcDbMText;
        mtext->setContents(L"Section A-A");
        mtext->setLocation({3, 4, 0});
        mtext->setAttachment(AcDbMText::kMiddleCenter);
        mtext->setTextHeight(2.5);
        mtext->setColorIndex(3);
        mtextHandle = add(drawing, mtext);
        textHandle = add(drawing, new AcDbText({1, 2, 0}, L"7", AcDbObjectId::kNull, 0.4));
        ASSERT_EQ(drawing.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbDatabase drawing(false);
    ASSERT_EQ(drawing.readDwgFile(file.c_str()), Acad::eOk);
    const Reopened<AcDbMText> mtext(drawing, mtextHandle);
    ASSERT_EQ(mtext.object.openStatus(), Acad::eOk);
    EXPECT_STREQ(mtext.object->contents(), L"Section A-A");
    EXPECT_EQ(mtext.object->attachment(), AcDbMText::kMiddleCenter);
    EXPECT_DOUBLE_EQ(mtext.object->textHeight(), 2.5);
    EXPECT_EQ(mtext.object->colorIndex(), 3);
    const Reopened<AcDbText> text(drawing, textHandle);
    ASSERT_EQ(text.object.openStatus(), Acad::eOk);
    EXPECT_STREQ(text.object->textString(), L"7");
    EXPECT_DOUBLE_EQ(text.object->height(), 0.4);
    std::remove(std::string(file.begin(), file.end()).c_str());
}

TEST(TextDrawing, LeadersAndDimensionsTakeSizesFromTheirDimensionStyle) {
    AcDbDatabase drawing;
    AcDbObjectId styleId;
    {
        AcDbDimStyleTable* table = nullptr;
        ASSERT_EQ(drawing.getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbDimStyleTableRecord;
        style->setName(L"Shop");
        style->setDimasz(2.5);
        style->setDimtxt(1.25);
        ASSERT_EQ(table->add(styleId, style), Acad::eOk);
        style->close();
        table->close();
    }
    AcDbLeader leader;
    leader.setDimensionStyle(styleId);
    EXPECT_DOUBLE_EQ(leader.dimasz(), 2.5);
    leader.setDimasz(0.5);  // its own size wins
    EXPECT_DOUBLE_EQ(leader.dimasz(), 0.5);

    AcDbAlignedDimension dimension({0, 0, 0}, {8, 0, 0}, {0, -2, 0}, nullptr, styleId);
    EXPECT_DOUBLE_EQ(dimension.dimasz(), 2.5);
    EXPECT_DOUBLE_EQ(dimension.dimtxt(), 1.25);
    const AcGePoint3d position = dimension.textPosition();  // a text height beyond the line, away from the points
    EXPECT_NEAR(position.x, 4, 1e-12);
    EXPECT_NEAR(position.y, -3.25, 1e-12);
}

TEST(TextDrawing, LeadersDimensionsAndTablesGoThroughTheDrawingFile) {
    const std::wstring file = tempDrawing("annotations.dwg");
    AcDbHandle leaderHandle, dimensionHandle, tableHandle;
    {
        AcDbDatabase drawing(false);
        auto* leader = new AcDbLeader;
        leader->appendVertex({0, 0, 0});
        leader->appendVertex({5, 5, 0});
        leader->setDimldrblk(L"_DOT");
        leaderHandle = add(drawing, leader);
        dimensionHandle = add(drawing, new AcDbAlignedDimension({0, 0, 0}, {0, 6, 0}, {-1, 3, 0}, L"<> mm"));
        auto* table = new AcDbTable;
        table->setSize(2, 2);
        table->setTextString(1, 1, L"PL 10");
        table->setColumnWidth(1, 7);
        tableHandle = add(drawing, table);
        ASSERT_EQ(drawing.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbDatabase drawing(false);
    ASSERT_EQ(drawing.readDwgFile(file.c_str()), Acad::eOk);
    const Reopened<AcDbLeader> leader(drawing, leaderHandle);
    ASSERT_EQ(leader.object.openStatus(), Acad::eOk);
    EXPECT_EQ(leader.object->numVertices(), 2);
    EXPECT_STREQ(leader.object->dimldrblk(), L"_DOT");
    const Reopened<AcDbAlignedDimension> dimension(drawing, dimensionHandle);
    ASSERT_EQ(dimension.object.openStatus(), Acad::eOk);
    EXPECT_EQ(dimension.object->formattedText(), L"6 mm");
    const Reopened<AcDbTable> table(drawing, tableHandle);
    ASSERT_EQ(table.object.openStatus(), Acad::eOk);
    EXPECT_STREQ(table.object->textString(1, 1), L"PL 10");
    EXPECT_DOUBLE_EQ(table.object->columnWidth(1), 7);
    std::remove(std::string(file.begin(), file.end()).c_str());
}

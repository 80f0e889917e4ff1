/*
 * Checks the data class of the pile system: its getters and setters over the keyed value store,
 * its response to stretching, and its filed record. Some values are set through one method and
 * read back through another or by field name, which pins the keys they are stored under. The
 * stretching case works on data held by an entity, the others on a bare object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StairFixture.h"
#include "vantrel/assemblies/PileSystemComponnent.h"

namespace {

using namespace records;

class PileSystem : public AssemblyTest {};

TEST_F(PileSystem, LengthAndSkewAngleAreOneStoredValue) {
    PileSystemComponnent piles;
    EXPECT_EQ(piles.GetNumberPile(), -1);
    EXPECT_EQ(piles.GetLayoutRadius(), 0.0);
    // The later write wins: 12.0 reads back as the angle, then 0.5 as the length.
    piles.SetPileLength(12.0);
    EXPECT_EQ(piles.GetSkewAngle(), 12.0);
    piles.SetSkewAngle(0.5);
    EXPECT_EQ(piles.GetPileLength(), 0.5);
    piles.SetNumberPile(4);
    piles.SetXRow(2);
    piles.SetYRow(2);
    EXPECT_EQ(piles.GetNumberPile(), 4);
    EXPECT_EQ(piles.GetYRow(), 2);
    // The Y row count is stored under the name YCOL. Another key would cut the value off from
    // records already filed.
    EXPECT_EQ(piles.GetIntegerValueAtField(L"YCOL"), 2);

    const AcDbObjectId column = someObject();
    piles.setInputColumn(column);
    piles.setInputPoint({1, 2, 3});
    EXPECT_EQ(piles.getInputColumn(), column);
    EXPECT_EQ(piles.GetObjectIdAtField(L"PL_AT_ID"), column);
    EXPECT_EQ(piles.getInputPoint(), AcGePoint3d(1, 2, 3));
}

TEST_F(PileSystem, StretchesFromItsStartPointAndMovesEverything) {
    ProxyAssemblyComponent entity(kAssemblyPileSystem);
    auto* piles = dynamic_cast<PileSystemComponnent*>(entity.get_steel_data_for_write(false));
    ASSERT_NE(piles, nullptr);
    piles->set_start_point({10, 20, 30});
    piles->set_end_point({10, 20, 0});
    piles->setInputPoint({1, 2, 3});
    EXPECT_TRUE(gripsOf(*piles, &entity).empty());
    EXPECT_TRUE(piles->CreateElements(&entity));
    AcGePoint3dArray points;
    EXPECT_EQ(piles->GetStretchPoints(points), Acad::eOk);
    EXPECT_THAT(points, testing::ElementsAre(AcGePoint3d(10, 20, 30)));
    // Only one stretch point is offered, yet index 5 is accepted: start, end and input point all
    // shift by the offset.
    EXPECT_EQ(piles->MoveStretchPointsAt(AcArray<int>{5}, {1, 1, 1}), Acad::eOk);
    EXPECT_EQ(piles->get_start_point(), AcGePoint3d(11, 21, 31));
    EXPECT_EQ(piles->get_end_point(), AcGePoint3d(11, 21, 1));
    EXPECT_EQ(piles->getInputPoint(), AcGePoint3d(2, 3, 4));
}

TEST_F(PileSystem, FilesTheAssemblyRecordAlone) {
    PileSystemComponnent piles;
    piles.SetAssemblyGUID(L"G");
    AcDbRecordingFiler filer;
    ASSERT_EQ(piles.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(emptyAssemblyRecord()));

    piles.SetPileLength(18.5);
    AcDbRecordingFiler full;
    ASSERT_EQ(piles.dwgOut(&full), Acad::eOk);
    full.rewind();
    PileSystemComponnent read;
    ASSERT_EQ(read.dwgIn(&full), Acad::eOk);
    // The pile length needs no tail of its own, because it travels in the value store of the base
    // record.
    EXPECT_EQ(read.GetSkewAngle(), 18.5);
    fill(filer, Items{int32(0)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
}

}  // namespace

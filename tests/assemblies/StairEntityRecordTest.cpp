/*
 * Runs a round trip through the entity for ladder, stair, landing, footing and pile system. The
 * type code given to the entity must create the matching data class; the data is then filled,
 * filed out, read into a new entity, compared and filed out once more. Each table row brings its
 * own fill step, so that state particular to a class passes through the record too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "EntityFixture.h"
#include "StairFixture.h"
#include "vantrel/assemblies/FootingComponnent.h"
#include "vantrel/assemblies/PileSystemComponnent.h"
#include "vantrel/assemblies/SteelLadderComponnent.h"
#include "vantrel/assemblies/SteelLandingComponnent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"

namespace {

class AccessAndFoundationEntities : public AssemblyTest {};

TEST_F(AccessAndFoundationEntities, EachCodeMakesItsClassAndReadsBackEqual) {
    const struct {
        AssemblyTypeCode type;
        const std::type_info& made;
        std::function<void(SteelAssemblyComponentData&)> fill;
    } cases[] = {
        {kAssemblyLadder, typeid(SteelLadderComponnent),
         [](SteelAssemblyComponentData& data) { data.SetDoubleValueAtField(ladderkey::kRungSpacing, 300); }},
        {kAssemblyStair, typeid(SteelStairComponnent),
         [](SteelAssemblyComponentData& data) {
             // These three values are fields of the stair and not entries in the value store, so
             // they exercise the tail it files after the base record.
             auto& stair = static_cast<SteelStairComponnent&>(data);
             stair.set_stair_type(kStairCylinder);
             stair.AddPosLanding(2);
             stair.set_rear_landing(5);
         }},
        {kAssemblyLanding, typeid(SteelLandingComponnent),
         [](SteelAssemblyComponentData& data) { data.SetDoubleValueAtField(landingkey::kWidth, 1200); }},
        {kAssemblyFooting, typeid(FootingComponnent),
         [](SteelAssemblyComponentData& data) {
             static_cast<FootingComponnent&>(data).setPierLayer(L"PIERS");
             data.SetMemberDataAt(data.initElementByType(kPier), FootingComponnent::kPier);
         }},
        {kAssemblyPileSystem, typeid(PileSystemComponnent),
         [](SteelAssemblyComponentData& data) { static_cast<PileSystemComponnent&>(data).SetPileLength(9.5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ProxyAssemblyComponent entity(static_cast<long>(c.type));
        SteelAssemblyComponentData* data = entity.get_steel_data_for_write(false);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(typeid(*data), c.made);
        EXPECT_EQ(data->get_assembly_type(), c.type);
        EXPECT_EQ(data->get_assembly_comp_version(), 1);
        data->set_start_point(kSkewStart);
        data->set_end_point(kSkewEnd);
        c.fill(*data);

        AcDbRecordingFiler filer;
        ASSERT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
        const records::Items written = filer.items();
        filer.rewind();
        // The reading entity is made without a type code, so the class it ends up with has to come
        // from the record.
        ProxyAssemblyComponent read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // Whatever was written must also be read: a leftover item means that writer and reader
        // disagree about the layout.
        EXPECT_TRUE(filer.atEndOfRecord());
        ASSERT_NE(read.get_steel_data_for_read(), nullptr);
        EXPECT_EQ(dataClassOf(read), c.made);
        EXPECT_TRUE(read.get_steel_data_for_write(false)->Equal(data));
        AcDbRecordingFiler again;
        ASSERT_EQ(read.dwgOutFields(&again), Acad::eOk);
        // Comparing the second write catches what Equal passes over, such as the stair's type and
        // landing fields.
        EXPECT_THAT(again.items(), testing::ElementsAreArray(written));
    }
}

}  // namespace

/*
 * Checks how a handrail's data is written to a drawing and read back. The first tests run dwgOut
 * and dwgIn against an AcDbRecordingFiler, which keeps the fields as a list of items, so the
 * layout can be compared item by item: the shared assembly record, the side vector, then the
 * path's class name and fields if there is a path. A filer that has just been written must be
 * rewound before it is read. The last test instead sends handrails held by ProxyAssemblyComponent
 * entities through a saved drawing file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AssemblyFixture.h"
#include "assemblies/EntityFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"

namespace {

using namespace records;
namespace fs = std::filesystem;

/// The assembly data record of a handrail whose store holds only the GUID "G", with the frame of a run from the
/// origin to (3, 4, 0): direction (0.6, 0.8, 0), side Z x direction = (-0.8, 0.6, 0), normal their product +Z.
const Items kBaseRecord{int32(2019),         point(0, 0, 0),       point(3, 4, 0), int32(1), int32(1),
                        text(L"ASGUId"),     text(L"G"),           int32(0),       int32(0), vector(0, 0, 1),
                        vector(0.6, 0.8, 0), vector(-0.8, 0.6, 0), real(0),        int32(0), int32(0)};

// Must stay in step with kBaseRecord, which expects this GUID and end point. The side angle vector
// differs from the frame's side (-0.8, 0.6, 0), so the two cannot be mistaken for each other in a
// record.
std::unique_ptr<SteelHandRailComponent> handrail() {
    auto rail = std::make_unique<SteelHandRailComponent>();
    rail->SetAssemblyGUID(L"G");
    rail->set_end_point({3, 4, 0});
    rail->set_vector_side_angle({0, -1, 0});
    return rail;
}

// Two corners sit at z = 5, so a path that lost its heights would show. The caller owns the
// polyline.
AcDb3dPolyline* square(bool closed) {
    AcGePoint3dArray corners;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 5), AcGePoint3d(0, 10, 5)})
        corners.append(p);
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, closed);
}

using HandrailRecord = AssemblyTest;

TEST_F(HandrailRecord, AClosedPolylinePathIsFiledWithItsFirstPointRepeatedAndReadsBackEqual) {
    const auto rail = handrail();
    const std::unique_ptr<AcDb3dPolyline> path(square(true));
    rail->set_hand_rail_p_curve(path.get());

    // The count 5 covers the four corners and the first one again. No closed flag is filed, so the
    // repeated point is what tells the reader that the path is closed.
    const Items expected =
        kBaseRecord + Items{vector(0, -1, 0), text(L"AcDb3dPolyline"), int32(5),        point(0, 0, 0),
                            point(10, 0, 0),  point(10, 10, 5),        point(0, 10, 5), point(0, 0, 0)};
    AcDbRecordingFiler filer;
    ASSERT_EQ(rail->dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(expected));

    SteelHandRailComponent read;
    filer.rewind();
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    // The reader must use up exactly the items written; a leftover would mean that writer and
    // reader disagree on the layout.
    EXPECT_TRUE(filer.atEndOfRecord());
    EXPECT_EQ(read.get_vector_side_angle(), AcGeVector3d(0, -1, 0));
    EXPECT_EQ(read.get_end_point(), AcGePoint3d(3, 4, 0));
    const auto* polyline = AcDb3dPolyline::cast(read.get_hand_rail_p_curve());
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(DbxUtils::GetListPointFromPolyLine(read.get_hand_rail_p_curve()).length(), 5);
    // Equality is asked from both sides, since a comparison that overlooked something held by one
    // object could still pass in one direction.
    EXPECT_TRUE(read.Equal(rail.get()));
    EXPECT_TRUE(rail->Equal(&read));
}

TEST_F(HandrailRecord, OtherCurvesFileTheirOwnFields) {
    const auto rail = handrail();
    AcDbArc arc(AcGePoint3d(1, 2, 3), 50, 0, 1.5);
    rail->set_hand_rail_p_curve(&arc);
    // The arc writes its fields to a filer of its own, and these become the expected tail. The
    // test thus fixes what precedes them, the side vector and the class name, without spelling out
    // the arc's layout.
    AcDbRecordingFiler arcFields;
    ASSERT_EQ(arc.dwgOutFields(&arcFields), Acad::eOk);

    AcDbRecordingFiler filer;
    ASSERT_EQ(rail->dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(),
                testing::ElementsAreArray(kBaseRecord + Items{vector(0, -1, 0), text(L"AcDbArc")} + arcFields.items()));
    SteelHandRailComponent read;
    filer.rewind();
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    const auto* path = AcDbArc::cast(read.get_hand_rail_p_curve());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->center(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(path->radius(), 50);
}

TEST_F(HandrailRecord, ARecordWithoutACurveClassLeavesNoPath) {
    // A new handrail ends its record after the side vector; a filed name of an unknown class, or of a class that is
    // no curve, counts as no path. Each replaces a path held before.
    const Items tails[] = {{vector(0, -1, 0)},
                           {vector(0, -1, 0), text(L"NoSuchCurveClass"), int32(5)},
                           {vector(0, -1, 0), text(L"ProxyAssemblyComponent"), int32(5)}};
    for (const Items& tail : tails) {
        SCOPED_TRACE(tail.size());
        AcDbRecordingFiler filer;
        fill(filer, kBaseRecord + tail);
        SteelHandRailComponent read;
        const std::unique_ptr<AcDb3dPolyline> old(square(false));
        read.set_hand_rail_p_curve(old.get());
        ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
        // In the first tail the record stops where a class name would stand. The reader has to
        // take that end as "no path" and still leave the filer without an error.
        EXPECT_EQ(filer.filerStatus(), Acad::eOk);
        EXPECT_EQ(read.get_hand_rail_p_curve(), nullptr);
        EXPECT_EQ(read.get_vector_side_angle(), AcGeVector3d(0, -1, 0));
    }

    SteelHandRailComponent fresh;
    fresh.SetAssemblyGUID(L"G");
    AcDbRecordingFiler filer;
    ASSERT_EQ(fresh.dwgOut(&filer), Acad::eOk);
    // The writer's half of the first tail above: with no path, not even an empty class name is
    // filed, and the side vector, zero in a new handrail, is the last item.
    EXPECT_EQ(filer.items().back(), vector(0, 0, 0));
}

TEST_F(HandrailRecord, AFailedBaseRecordIsAnsweredWithoutReadingTheTail) {
    SteelHandRailComponent read;
    read.set_vector_side_angle({1, 0, 0});
    AcDbRecordingFiler filer;
    // The base record opens with 2019, and a 0 there makes it fail. The vector behind it must then
    // stay unread, so the handrail keeps the (1, 0, 0) it had.
    fill(filer, {int32(0), vector(0, -1, 0)});
    EXPECT_EQ(read.dwgIn(&filer), Acad::eFilerError);
    EXPECT_EQ(read.get_vector_side_angle(), AcGeVector3d(1, 0, 0));
}

TEST_F(HandrailRecord, UnderIdTranslationThePathHeldStays) {
    const auto rail = handrail();
    const std::unique_ptr<AcDb3dPolyline> path(square(true));
    rail->set_hand_rail_p_curve(path.get());
    AcDbRecordingFiler filer;
    ASSERT_EQ(rail->dwgOut(&filer), Acad::eOk);

    SteelHandRailComponent copy;
    const std::unique_ptr<AcDb3dPolyline> held(square(false));
    copy.set_hand_rail_p_curve(held.get());
    // The record holds a closed path and this copy an open one. Comparing addresses rather than
    // points shows that the very object stayed, not merely an equal shape.
    const AcDbCurve* before = copy.get_hand_rail_p_curve();
    filer.rewind();
    // The filer type is what changes the outcome: the same record read without this call replaces
    // the path, as in the first test. The read still succeeds.
    filer.setFilerType(AcDb::kIdXlateFiler);
    ASSERT_EQ(copy.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(copy.get_hand_rail_p_curve(), before);
}

using HandrailEntity = EntityTest;

TEST_F(HandrailEntity, TheHandrailCodeMakesAHandrailThatASavedDrawingOpensWithItsPath) {
    markNew(database_);
    // The process id in the name keeps test runs that overlap in time from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("handrail-saved-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    AcDbObjectId saved;
    {
        auto* made = new ProxyAssemblyComponent(kAssemblyHandRail);
        // The entity chooses its data class from the code it is given. This check has to come
        // before the static_cast below, which would not notice a wrong class.
        ASSERT_EQ(dataClassOf(*made), typeid(SteelHandRailComponent));
        auto* rail = static_cast<SteelHandRailComponent*>(made->get_steel_data_for_write(true));
        EXPECT_EQ(rail->get_assembly_comp_version(), 1);
        // This polyline dies with the block, before the drawing is saved, so the saved path cannot
        // depend on it.
        const std::unique_ptr<AcDb3dPolyline> path(square(false));
        rail->set_hand_rail_p_curve(path.get());
        rail->set_vector_side_angle({0, 1, 0});
        rail->set_handrail_height(1070);
        // The template goes into slot 3, which is read back below through get_post_data with the
        // same depth of 50.
        rail->SetMemberDataAt(wideFlangeTemplate(50), 3);
        saved = append(made);
    }
    // A handrail without a path, saved before another entity: its record ends after the side vector.
    AcDbObjectId bare;
    {
        auto* made = new ProxyAssemblyComponent(kAssemblyHandRail);
        auto* rail = static_cast<SteelHandRailComponent*>(made->get_steel_data_for_write(true));
        rail->set_vector_side_angle({1, 0, 0});
        rail->set_handrail_height(900);
        bare = append(made);
        append(new ProxyAssemblyComponent(kAssemblyHandRail));
    }
    ASSERT_EQ(database_.saveAs((folder / "a.vdw").wstring().c_str()), Acad::eOk);

    // The false leaves out the default contents, because readDwgFile needs a database that is
    // still empty.
    AcDbDatabase read(false);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(read.readDwgFile((folder / "a.vdw").wstring().c_str()), Acad::eOk);
    AcDbObjectId id;
    // An object id belongs to one database, so the ids kept above mean nothing in the drawing just
    // read. The handle is saved with the entity and leads to its counterpart here.
    ASSERT_EQ(read.getAcDbObjectId(id, false, saved.handle()), Acad::eOk);
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(id);
    ASSERT_EQ(assembly.openStatus(), Acad::eOk);
    // The data object was made while reading, so its class is tested again instead of assumed.
    const auto* rail = dynamic_cast<const SteelHandRailComponent*>(assembly->get_steel_data_for_read());
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->get_handrail_height(), 1070);
    EXPECT_EQ(rail->get_vector_side_angle(), AcGeVector3d(0, 1, 0));
    ASSERT_NE(rail->get_post_data(), nullptr);
    EXPECT_EQ(rail->get_post_data()->getDepthSteel(), 50);
    const AcGePoint3dArray points = DbxUtils::GetListPointFromPolyLine(rail->get_hand_rail_p_curve());
    // The path was saved open, so its four corners come back without a repeated first point,
    // against five points for the closed one in the first test.
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points[2], AcGePoint3d(10, 10, 5));

    // The id variable can be used again because the first pointer has already opened its entity.
    ASSERT_EQ(read.getAcDbObjectId(id, false, bare.handle()), Acad::eOk);
    AcDbObjectPointer<ProxyAssemblyComponent> pathless(id);
    ASSERT_EQ(pathless.openStatus(), Acad::eOk);
    const auto* plain = dynamic_cast<const SteelHandRailComponent*>(pathless->get_steel_data_for_read());
    ASSERT_NE(plain, nullptr);
    // The path that is not there must not shift the fields around it: the side vector and the
    // height of 900 still come back as set.
    EXPECT_EQ(plain->get_hand_rail_p_curve(), nullptr);
    EXPECT_EQ(plain->get_vector_side_angle(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(plain->get_handrail_height(), 900);
    fs::remove_all(folder);
}

}  // namespace

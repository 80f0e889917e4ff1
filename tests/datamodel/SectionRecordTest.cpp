/*
 * Checks how a steel member's data is filed and read back, item by item, through a recording
 * filer. The fixture builds a bar with known values, and expected() spells out its record: the
 * version, the store's own items, then the section's members, the path and the id lists. Writing
 * tests compare the filer's items with that list. Reading tests load the list, or a record just
 * written, into another bar and look at what it then holds. A filer that was written to is rewound
 * before it is read. The last test takes the two string helpers on their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Records.h"
#include "SectionBar.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "trials/Trials.h"

using namespace records;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The layer and the centre line type are filed as hard pointers, while the feature and the
// assembly go through softId.
Item hardId(const AcDbObjectId& id) {
    return Item::id(Item::kHardPointerId, id);
}

class SectionRecord : public testing::Test {
protected:
    SectionRecord() {
        // The tests compare only the ids, so it makes no difference what the objects are: adding
        // three plain lines gives three distinct ids.
        database.addAcDbObject(layer, new AcDbLine());
        database.addAcDbObject(feature, new AcDbLine());
        database.addAcDbObject(assembly, new AcDbLine());
    }

    /// A bar with every filed member away from its default, on a line path.
    TestBar filled() {
        TestBar bar(10, 20);
        bar.set_component_id(42);
        bar.set_data_unit(2);
        bar.set_project_name(L"Tower");
        bar.set_specification_GUID(L"G-1");
        bar.set_specification_name(L"AISC");
        bar.set_long_description_format(L"long");
        bar.set_short_description_format(L"short");
        bar.set_part_number_format(L"part");
        bar.set_tag_description_format(L"tag");
        bar.set_table_name(L"table");
        bar.set_member(L"FB10X20");
        bar.set_system_mesure(3);
        bar.set_insertion_point({1, 2, 3});
        bar.set_normal({0, 0, 1});
        bar.set_center_layer(layer);
        bar.set_center_line_color(5);
        bar.set_pick_location(6);
        bar.set_is_mirror(true);
        bar.set_rotate_angle(kPi / 2);
        bar.set_offset_x(0.25);
        bar.set_offset_y(-0.5);
        bar.set_neutral_axis_flag(11);
        // The path runs 100 along +Z, in line with the normal, and starts at the insertion point.
        // The bar keeps this very pointer, so the line has to be on the heap and is not deleted
        // here.
        bar.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 2, 103}));
        bar.AddFeatureId(feature);
        bar.set_assembly_id(assembly);
        bar.set_part_type_in_assembly(4);
        return bar;
    }

    /// The store's own record, whose items its own tests check.
    static Items storeItems(const SteelComponentData& data) {
        AcDbRecordingFiler filer;
        // The qualified name switches off virtual dispatch, so only the store's part is written
        // and not the whole section record.
        data.ComponentDataField::dwgOutFields(&filer);
        return filer.items();
    }

    // Spells out the record of filled() in filing order. The null hard pointer is the centre line
    // type, which filled() leaves unset, and the 0 after the angle is the centre line position.
    // The 1 before the two points is the path kind of a line. Then come the feature count with its
    // id, two empty counts for constraints and connections, the assembly and the part type. Other
    // tests count items from the end, so a new item behind the path shifts their positions.
    Items expected(const SteelComponentData& bar) const {
        return Items{int32(2019)} + storeItems(bar) +
               Items{int32(42),        int32(2),       text(L"Tower"),   text(L"G-1"),   text(L"AISC"),
                     text(L"long"),    text(L"short"), text(L"part"),    text(L"tag"),   text(L"table"),
                     text(L"FB10X20"), int32(3),       int32(kFlatBar),  point(1, 2, 3), vector(0, 0, 1),
                     hardId(layer),    hardId({}),     int32(5),         int32(6),       boolean(true),
                     real(kPi / 2),    int32(0),       real(0.25),       real(-0.5),     int32(11),
                     int32(1),         point(1, 2, 3), point(1, 2, 103), int32(1),       softId(feature),
                     int32(0),         int32(0),       softId(assembly), int32(4)};
    }

    AcDbDatabase database{false, true};
    AcDbObjectId layer, feature, assembly;
};

TEST_F(SectionRecord, WritesEveryFiledMemberInOrder) {
    const TestBar bar = filled();
    AcDbRecordingFiler filer;
    EXPECT_EQ(bar.dwgOutFields(&filer), Acad::eOk);
    // Comparing whole lists catches a missing, extra or swapped item. Swaps show because
    // neighbours differ: the five texts from "long" to "table" are distinct, and the offsets are
    // 0.25 and -0.5.
    EXPECT_EQ(filer.items(), expected(bar));
}

TEST_F(SectionRecord, ReadsTheRecordAndRecomputesTheFrame) {
    const TestBar source = filled();
    AcDbRecordingFiler filer;
    // Apart from the store's items, the record comes from the written-out list and not from
    // dwgOutFields, so a mistake made alike in writing and reading cannot cancel out.
    fill(filer, expected(source));
    TestBar bar(1, 1);
    // This point has to survive the read, while the direction set next has to give way to one
    // worked out from the normal, angle and mirror flag.
    bar.set_thefirst_insertion_point({9, 9, 9});
    bar.setDirection({5, 5, 5});
    // Values the record replaces: it holds the top row and empty constraint and connection lists.
    bar.set_center_line_pos(2);
    bar.AddConstraint(feature);
    bar.assignIntoConnection(assembly);
    ASSERT_EQ(bar.dwgInFields(&filer), Acad::eOk);
    // A status of eOk would not reveal items left unread.
    EXPECT_TRUE(filer.atEndOfRecord());
    EXPECT_EQ(bar.get_member(), L"FB10X20");
    EXPECT_EQ(bar.get_project_name(), L"Tower");
    EXPECT_EQ(bar.get_specification_GUID(), L"G-1");
    EXPECT_EQ(bar.get_specification_name(), L"AISC");
    EXPECT_EQ(bar.get_long_description_format(), L"long");
    EXPECT_EQ(bar.get_short_description_format(), L"short");
    EXPECT_EQ(bar.get_tag_description_format(), L"tag");
    EXPECT_EQ(bar.get_part_number_format(), L"part");
    EXPECT_EQ(bar.get_table_name(), L"table");
    EXPECT_EQ(bar.get_component_version(), 2019);
    EXPECT_EQ(bar.get_component_id(), 42);
    EXPECT_EQ(bar.get_data_unit(), 2);
    EXPECT_EQ(bar.get_system_mesure(), 3);
    EXPECT_EQ(bar.get_section_type(), kFlatBar);
    EXPECT_EQ(bar.get_insertion_point(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(bar.get_normal(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(bar.get_center_layer(), layer);
    EXPECT_TRUE(bar.get_center_line_type().isNull());
    EXPECT_EQ(bar.get_center_line_color(), 5);
    EXPECT_EQ(bar.get_pick_location(), 6);
    EXPECT_TRUE(bar.get_is_mirror());
    EXPECT_DOUBLE_EQ(bar.get_rotate_angle(), kPi / 2);
    EXPECT_EQ(bar.get_center_line_pos(), 0);
    EXPECT_DOUBLE_EQ(bar.get_offset_x(), 0.25);
    EXPECT_DOUBLE_EQ(bar.get_offset_y(), -0.5);
    EXPECT_EQ(bar.get_neutral_axis_flag(), 11);
    EXPECT_TRUE(bar.get_constraint_ids().isEmpty());
    EXPECT_TRUE(bar.get_connection_ids().isEmpty());
    EXPECT_EQ(bar.get_feature_ids(), (AcArray<AcDbObjectId>{feature}));
    EXPECT_EQ(bar.get_assembly_id(), assembly);
    EXPECT_EQ(bar.get_part_type_in_assembly(), 4);
    EXPECT_EQ(bar.get_member_GUID(), source.get_member_GUID());
    // expected() lists no width of its own, so the change from 1 to 10 comes through the store's
    // items.
    EXPECT_DOUBLE_EQ(bar.getWidthSteel(), 10);
    // Mirrored and turned a quarter: +X turned about +Z.
    expectNear(bar.getDirection(), {0, 1, 0}, 1e-12);
    // Here the vertical equals the normal crossed with the direction: (0, 0, 1) x (0, 1, 0) = (-1,
    // 0, 0).
    expectNear(bar.getVertical(), {-1, 0, 0}, 1e-12);
    // Not filed, so left as it was.
    EXPECT_EQ(bar.get_thefirst_insertion_point(), AcGePoint3d(9, 9, 9));
    ASSERT_NE(AcDbLine::cast(bar.get_path_extrude()), nullptr);
    EXPECT_DOUBLE_EQ(bar.getLength(), 100);
}

TEST_F(SectionRecord, VersionZeroWritesOnlyTheVersion) {
    TestBar bar(1, 1);
    bar.set_component_version(0);
    AcDbRecordingFiler filer;
    // The version is filed before the write is refused, so one item stays in the filer. Only the
    // status tells that the record is not complete.
    EXPECT_EQ(bar.dwgOutFields(&filer), Acad::eFilerError);
    EXPECT_EQ(filer.items(), Items{int32(0)});
}

TEST_F(SectionRecord, PathsThatHaveNoKindAreFiledAsNone) {
    TestBar bar(1, 1);
    // An ellipse is filed as kind 8 with no geometry behind it, so the path does not survive the
    // round trip.
    bar.set_path_extrude(new AcDbEllipse({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0, 2 * kPi));
    AcDbRecordingFiler filer;
    bar.dwgOutFields(&filer);
    TestBar read(1, 1);
    // The reader starts with a line, so the null checked below can only come from the read
    // clearing it.
    read.set_path_extrude(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    filer.rewind();
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.get_path_extrude(), nullptr);
    const Items& items = filer.items();
    // The path kind stands before the three id counts, the assembly and the part type.
    EXPECT_EQ(items[items.size() - 6], int32(8));
}

TEST_F(SectionRecord, ClosedPolylinePathComesBackClosed) {
    TestBar bar(1, 1);
    bar.set_path_extrude(
        new AcDb3dPolyline(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, true));
    AcDbRecordingFiler filer;
    bar.dwgOutFields(&filer);
    // Three vertices are filed as four points: the kind 7, the count 4, and the start repeated as
    // the last point. There is no separate closed flag among these items.
    const Items path = {int32(7), int32(4), point(0, 0, 0), point(10, 0, 0), point(10, 10, 5), point(0, 0, 0)};
    const Items& items = filer.items();
    // Five items follow the path: three empty counts, the assembly and the part type. The range
    // therefore holds exactly the six path items.
    EXPECT_EQ(Items(items.end() - 11, items.end() - 5), path);
    TestBar read(1, 1);
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_NE(read.get_path_extrude(), nullptr);
    EXPECT_TRUE(read.get_path_extrude()->isClosed());
}

TEST_F(SectionRecord, TypePartForAnotherClassIsKeptAsProxy) {
    TestBar bar = filled();
    bar.set_section_type(kPlate);
    AcDbRecordingFiler filer;
    bar.dwgOutFields(&filer);
    TestBar read(1, 1);
    filer.rewind();
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
    // filled() has one feature, so the empty list shows that the read stopped before it got that
    // far.
    EXPECT_TRUE(read.get_feature_ids().isEmpty());
}

TEST_F(SectionRecord, CutOrWildRecordsEndWithAStatus) {
    const TestBar bar = filled();
    const Items whole = expected(bar);
    // Three cuts: after the version alone, halfway, and before the last three items, which are the
    // last id count, the assembly and the part type.
    for (std::size_t keep : {std::size_t{1}, whole.size() / 2, whole.size() - 3}) {
        SCOPED_TRACE(keep);
        AcDbRecordingFiler filer;
        fill(filer, Items(whole.begin(), whole.begin() + static_cast<long>(keep)));
        TestBar read(1, 1);
        EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    }
    // A feature count of two thousand million with one id behind it.
    Items wild = whole;
    wild[wild.size() - 7] = int32(2000000000);
    AcDbRecordingFiler filer;
    fill(filer, wild);
    TestBar read(1, 1);
    const double start = trials::threadSeconds();
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_LT(trials::threadSeconds() - start, 1.0);
    EXPECT_LE(read.get_feature_ids().length(), 2);
}

TEST(SectionStrings, ReadingEmptiesFirst) {
    CString text(L"old");
    // The old text has to go even when there is no filer to read from.
    SteelComponentData::filerReadString(text, nullptr);
    EXPECT_TRUE(text.IsEmpty());
    AcDbRecordingFiler filer;
    SteelComponentData::filerWriteString(L"new", &filer);
    // The item count of 1 checked below shows that this call adds nothing.
    SteelComponentData::filerWriteString(L"ignored", nullptr);
    filer.rewind();
    SteelComponentData::filerReadString(text, &filer);
    EXPECT_EQ(text, L"new");
    EXPECT_EQ(filer.items().size(), 1U);

    // A text keeps every character it holds, an embedded NUL and what follows it included.
    const CString withNul(L"W10\0X49", 7);
    filer.clear();
    SteelComponentData::filerWriteString(withNul, &filer);
    filer.rewind();
    SteelComponentData::filerReadString(text, &filer);
    EXPECT_EQ(text.GetLength(), 7);
    EXPECT_EQ(text, withNul);
}

}  // namespace

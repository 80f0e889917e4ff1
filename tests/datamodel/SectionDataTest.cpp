/*
 * The base class of the section data is tested here, mostly through the small TestBar: the layout
 * of its virtual table, its defaults, the frame it computes, its copies and clones, and its
 * relations to other objects. Many values are kept as named fields, so several tests set a value
 * with a method and then look for it by its key. Copying and cloning differ: a copy keeps the
 * member GUID, while a clone gets a new one and leaves some data behind. Tests that need object
 * ids use a fixture whose database supplies real ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "SectionBar.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The entry of a virtual operation in its class's table of virtual operations. Under the Itanium C++ ABI a pointer
/// to a virtual member holds one more than the byte offset of the entry.
template <class Member>
std::ptrdiff_t entryOf(Member member) {
    // The two words of a member pointer under that ABI: the entry's offset plus one, and the
    // adjustment of the object pointer.
    struct Representation {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    };
    // Stops the build where member pointers have another size, rather than letting the test read
    // nonsense.
    static_assert(sizeof(Member) == sizeof(Representation));
    Representation representation{};
    // Copying the bytes avoids reading the member pointer through an unrelated type, which the
    // language leaves undefined.
    std::memcpy(&representation, &member, sizeof representation);
    // With pointers of 8 bytes, entry 2 lies at byte 16 and is held as 17, and (17 - 1) / 8 gives
    // 2 again.
    return (representation.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

/// Ids of real objects, so that they are valid.
class SectionRelations : public testing::Test {
protected:
    // Each call adds a new line, so two calls never give the same id.
    AcDbObjectId add() {
        AcDbObjectId id;
        database.addAcDbObject(id, new AcDbLine());
        return id;
    }
    // Built without a default drawing and without a document. The ids refer to objects in this
    // database, so they are of use only while the fixture lives.
    AcDbDatabase database{false, true};
};

// The application calls the section data through its table of virtual operations, so the order of the entries is
// part of the interface. The Itanium ABI gives the destructor two entries (3 and 4), so each later operation stands
// one entry further on than its place in the list.
TEST(SectionData, VirtualOperationsKeepTheirEntries) {
    using Data = SteelComponentData;
    const std::ptrdiff_t afterDestructor = 1;
    // These three stand before the destructor, so their entries equal their places and need no
    // shift.
    EXPECT_EQ(entryOf(&Data::dwgInFields), 0);
    EXPECT_EQ(entryOf(&Data::dwgOutFields), 1);
    EXPECT_EQ(entryOf(&Data::DataTransformBy), 2);
    // The operations at places 4 to 34, in table order. The position in this array decides what is
    // expected: clone is the 18th, so its place is 21 and its entry 22.
    const std::ptrdiff_t entries[] = {
        entryOf(&Data::set_insertion_point),
        entryOf(&Data::set_thefirst_insertion_point),
        entryOf(&Data::create3DSolid),
        entryOf(&Data::transformBy),
        entryOf(&Data::getGripPoints),
        entryOf(&Data::moveGripPointsAt),
        entryOf(&Data::moveStretchPointsAt),
        entryOf(&Data::getDepthSteel),
        entryOf(&Data::setDepthSteel),
        entryOf(&Data::getWebThickSteel),
        entryOf(&Data::getYbarSteel),
        entryOf(&Data::getXbarSteel),
        entryOf(&Data::getWidthSteel),
        entryOf(&Data::setSteelWidth),
        entryOf(&Data::getPlateThickness),
        entryOf(&Data::get_perimeter),
        entryOf(&Data::get_platearea),
        entryOf(&Data::clone),
        entryOf(&Data::GetPlaneCutWhenCoping),
        entryOf(&Data::GetPlaneIntersectWithLine),
        entryOf(&Data::set_pick_location),
        entryOf(&Data::get_pick_location),
        entryOf(&Data::CalculateHalfFlg),
        entryOf(&Data::get_version_comp),
        entryOf(&Data::get_current_version_comp),
        entryOf(&Data::createRegions),
        entryOf(&Data::getNumberCollectionMesh),
        entryOf(&Data::getCollectionMeshAt),
        entryOf(&Data::getBasePointToDrawFromInsertPoint),
        entryOf(&Data::getInsertPointFromBaseDrawPoint),
        entryOf(&Data::getProgramCode),
    };
    // The bounds belong to the 31 elements above; if an operation is added there, the last place
    // has to grow with it.
    for (std::ptrdiff_t place = 4; place <= 34; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(entries[place - 4], place + afterDestructor);
    }
}

TEST(SectionData, NewObjectHasTheDefaults) {
    // TestBar sets only its two sizes, the component version and the section type, so the values
    // below are the base class's own.
    TestBar bar(10, 20);
    EXPECT_EQ(bar.get_component_version(), 2019);
    EXPECT_EQ(bar.get_system_mesure(), 1);
    EXPECT_EQ(bar.get_data_unit(), 1);
    EXPECT_EQ(bar.get_normal(), AcGeVector3d(0, 0, 1));
    // This is the direction before any frame has been computed. Setting the same normal (0, 0, 1)
    // later turns it to -X, as the next test shows.
    EXPECT_EQ(bar.getDirection(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(bar.getVertical(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(bar.get_center_line_color(), 256);
    EXPECT_EQ(bar.get_component_id(), -1);
    EXPECT_EQ(bar.get_neutral_axis_flag(), 10);
    EXPECT_EQ(bar.get_part_type_in_assembly(), -1);
    EXPECT_TRUE(bar.getTransformData());
    EXPECT_EQ(bar.get_path_extrude(), nullptr);
    // The usual text form of a GUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(bar.get_member_GUID().GetLength(), 36);
    EXPECT_EQ(bar.get_steel_member_type(), -1);
    EXPECT_EQ(bar.get_bracing_type(), -1);
    EXPECT_NE(TestBar(1, 1).get_member_GUID(), bar.get_member_GUID());
}

TEST(SectionData, FrameFollowsNormalRotationAndMirror) {
    // perp(+Z) is +X, so the direction starts at -X and the vertical is direction x normal.
    const struct {
        AcGeVector3d normal;
        double rotation;
        bool mirror;
        AcGeVector3d direction, vertical;
    } cases[] = {
        {{0, 0, 1}, 0, false, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, 0, true, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, kPi / 2, false, {0, -1, 0}, {-1, 0, 0}},
        // perp(+X) is +Y.
        {{1, 0, 0}, 0, false, {0, -1, 0}, {0, 0, 1}},
        {{1, 0, 0}, kPi / 2, false, {0, 0, -1}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        TestBar bar(1, 1);
        bar.set_normal(c.normal);
        bar.set_rotate_angle(c.rotation);
        bar.set_is_mirror(c.mirror);
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirror ? " mirrored" : ""));
        // A tolerance is needed because the cosine of kPi / 2 is not exactly zero in floating
        // point.
        expectNear(bar.getDirection(), c.direction, 1e-12);
        expectNear(bar.getVertical(), c.vertical, 1e-12);
    }
}

TEST(SectionData, CopyOwnsItsFieldsAndPath) {
    auto source = std::make_unique<TestBar>(10, 20);
    source->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 100}));
    source->set_member(L"W10X49");
    auto copy = std::make_unique<TestBar>(*source);
    ASSERT_NE(copy->get_path_extrude(), source->get_path_extrude());
    EXPECT_EQ(copy->get_member(), L"W10X49");
    // A copy stands for the same member and keeps its GUID, unlike a clone.
    EXPECT_EQ(copy->get_member_GUID(), source->get_member_GUID());
    // With the source gone, a field or path curve still shared with it would now be dangling.
    source.reset();
    EXPECT_DOUBLE_EQ(copy->getWidthSteel(), 10);
    EXPECT_DOUBLE_EQ(copy->getLength(), 100);

    TestBar assigned(1, 1);
    // The target already has fields of its own, so assignment must replace them: the depth goes
    // from 1 to 20.
    assigned = *copy;
    // As above, the assigned object has to manage without the one it was copied from.
    copy.reset();
    EXPECT_DOUBLE_EQ(assigned.getDepthSteel(), 20);
    EXPECT_DOUBLE_EQ(assigned.getLength(), 100);
}

TEST(SectionData, PathSetterKeepsOrHandsBackTheOldCurve) {
    TestBar bar(1, 1);
    auto* first = new AcDbLine({0, 0, 0}, {1, 0, 0});
    bar.set_path_extrude(first);
    // Setting the curve that is already held must not free it, or the bar would keep a dangling
    // pointer.
    bar.set_path_extrude(first);
    EXPECT_EQ(bar.get_path_extrude(), first);
    // With false the old curve isn't deleted by the setter, and freeing it becomes the caller's
    // task.
    bar.set_path_extrude(new AcDbLine({0, 0, 0}, {2, 0, 0}), false);
    delete first;  // handed back to us
    EXPECT_DOUBLE_EQ(bar.getLength(), 2);
}

TEST(SectionData, EqualComparesTypeAndName) {
    // The sizes differ on purpose, since only the section type and the member name count.
    TestBar a(1, 1), b(2, 2);
    a.set_member(L"L4X4");
    b.set_member(L"L4X4");
    EXPECT_TRUE(a.Equal(&b));
    EXPECT_FALSE(a.Equal(nullptr));
    // The names are compared with regard to case.
    b.set_member(L"l4x4");
    EXPECT_FALSE(a.Equal(&b));
    b.set_member(L"L4X4");
    b.set_section_type(kAngle);
    EXPECT_FALSE(a.Equal(&b));
}

TEST_F(SectionRelations, ListsAppendOnceAndRemoveTheFirst) {
    TestBar bar(1, 1);
    const AcDbObjectId a = add(), b = add();
    bar.AddFeatureId(a);
    // Adding the same feature again changes nothing, so the list is a, b and not a, a, b.
    bar.AddFeatureId(a);
    bar.AddFeatureId(b);
    EXPECT_EQ(bar.get_feature_ids(), (AcArray<AcDbObjectId>{a, b}));
    bar.RemoveFeatureId(a);
    EXPECT_EQ(bar.get_feature_ids(), (AcArray<AcDbObjectId>{b}));

    bar.add_gusset_id(a);
    bar.add_gusset_id(b);
    bar.add_gusset_id(a);
    // Gusset ids may repeat. From a, b, a only the first a is removed, which leaves b, a.
    bar.remove_gusset_id(a);
    EXPECT_EQ(bar.get_gusset_ids(), (AcArray<AcDbObjectId>{b, a}));

    bar.add_bracing_constraint(a);
    bar.add_bracing_constraint(a);
    EXPECT_EQ(bar.GetIdArrayAtField(L"BR_IDS"), (AcArray<AcDbObjectId>{a}));
    // A null id is ignored, so the list keeps its single entry.
    bar.add_bracing_constraint(AcDbObjectId());
    EXPECT_EQ(bar.GetIdArrayAtField(L"BR_IDS").length(), 1);
    bar.remove_bracing_constraints();
    // Removing the constraints takes away the field itself and doesn't just empty its list.
    EXPECT_FALSE(bar.ExistingFieldName(L"BR_IDS"));

    // A null id must not even create the field.
    bar.add_end_plate_connection_id(AcDbObjectId());
    EXPECT_FALSE(bar.ExistingFieldName(L"ENDPLATEID"));
    bar.add_end_plate_connection_id(b);
    bar.add_end_plate_connection_id(b);
    EXPECT_EQ(bar.get_end_plate_connection_ids(), (AcArray<AcDbObjectId>{b}));
}

// Stored drawings keep these keys and type codes, so each setter must file its value under exactly this name.
TEST_F(SectionRelations, BaseKeysAreSpelledAsStored) {
    TestBar bar(1, 1);
    const AcDbObjectId id = add();
    bar.set_member_GUID(L"G");
    // TestBar's constructor has already filed version 1, so this has to overwrite that field; a
    // second one would be counted below.
    bar.set_version_comp(3);
    bar.SetCustomDatas({CustomData(kCustomText)});
    bar.setSteelGroup(L"beams");
    bar.setUserGroup(L"mine");
    bar.set_material(L"S355");
    bar.set_modified_time(L"today");
    bar.set_is_fire_protection(true);
    bar.setThickValue(1);
    bar.set_is_symbol_model(true);
    bar.set_density_material(2);
    bar.set_steel_member_type(3);
    bar.set_bracing_type(4);
    bar.set_bracing_type_by_plane(5);
    bar.set_start_WPoffset_bracing(6);
    bar.set_end_WPoffset_bracing(7);
    // The attach ids and the member ids added below go to separate pairs of keys, BR_ATTACH_ID_S
    // and BR_ATTACH_ID_E against S_IDS and E_IDS. In spite of the plural, S_IDS and E_IDS hold one
    // id each.
    bar.set_member_id_bracing_attach(0, id);
    bar.set_member_id_bracing_attach(1, id);
    bar.add_member_id_to_bracing(0, id);
    bar.add_member_id_to_bracing(1, id);
    bar.add_bracing_constraint(id);
    bar.add_gusset_id(id);
    bar.add_end_plate_connection_id(id);
    bar.set_trim_start(8);
    bar.set_trim_end(9);
    bar.set_trim_middle(10);
    bar.set_trim_middle_pt({1, 2, 3});
    const struct {
        const wchar_t* key;
        int type;
    } cases[] = {
        {L"MEMGUId", kFieldString},          {L"VER_STEEL_COMP", kFieldInteger},
        {L"CustomData", kFieldCustomData},   {L"Steel Group", kFieldString},
        {L"USER_GROUP", kFieldString},       {L"SpecMaterial", kFieldString},
        {L"MODIFIED", kFieldString},         {L"PROTECTION", kFieldBool},
        {L"PROTECT_THK", kFieldDouble},      {L"2DMODEL", kFieldBool},
        {L"DENSITY_MATERIAL", kFieldDouble}, {L"STYPE", kFieldInteger},
        {L"BRTYPE", kFieldInteger},          {L"BR_TYPE_BY_PLANE", kFieldInteger},
        {L"WP_START", kFieldDouble},         {L"WP_END", kFieldDouble},
        {L"BR_ATTACH_ID_S", kFieldObjectId}, {L"BR_ATTACH_ID_E", kFieldObjectId},
        {L"S_IDS", kFieldObjectId},          {L"E_IDS", kFieldObjectId},
        {L"BR_IDS", kFieldObjectIdList},     {L"ATTACH_GUSSET_OBJECT", kFieldObjectIdList},
        {L"ENDPLATEID", kFieldObjectIdList}, {L"TRIM_S", kFieldDouble},
        {L"TRIM_E", kFieldDouble},           {L"TRIM_M", kFieldDouble},
        {L"TRIM_M_PT", kFieldPoint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.key)));
        // The whole list is searched instead of stopping at the first match, so a setter that
        // files its value twice is caught.
        int found = 0;
        for (int i = 0; i < bar.GetNumberFields(); ++i) {
            const DataField* field = bar.GetFieldAt(i);
            // The comparison is sensitive to case, so the odd spelling of MEMGUId has to match
            // exactly.
            if (field->name != c.key) continue;
            ++found;
            EXPECT_EQ(field->type, c.type);
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_EQ(bar.get_bracing_type_by_plane(), 5);
    EXPECT_DOUBLE_EQ(bar.get_end_WPoffset_bracing(), 7);
    EXPECT_EQ(bar.get_trim_middle_pt(), AcGePoint3d(1, 2, 3));
    // Filed by key here, because the point is which keys the two getters of the base class read:
    // TW for the web and TDES for the plate.
    bar.SetDoubleValueAtField(L"TW", 11);
    bar.SetDoubleValueAtField(L"TDES", 12);
    EXPECT_DOUBLE_EQ(bar.getWebThickSteel(), 11);
    EXPECT_DOUBLE_EQ(bar.getPlateThickness(), 12);
}

TEST_F(SectionRelations, BracingEndsAreZeroAndOne) {
    TestBar bar(1, 1);
    const AcDbObjectId a = add(), b = add();
    // Counted beforehand, so that a call with an end other than 0 or 1 can be shown to add no
    // field under any name.
    const int fields = bar.GetNumberFields();
    bar.add_member_id_to_bracing(2, a);
    bar.set_member_id_bracing_attach(2, a);
    EXPECT_EQ(bar.GetNumberFields(), fields);
    EXPECT_TRUE(bar.get_member_id_bracing_attach(2).isNull());

    // End 0 is filed under S_IDS and end 1 under E_IDS.
    bar.add_member_id_to_bracing(0, a);
    bar.add_member_id_to_bracing(1, b);
    EXPECT_EQ(bar.GetObjectIdAtField(L"S_IDS"), a);
    EXPECT_EQ(bar.GetObjectIdAtField(L"E_IDS"), b);
    bar.remove_member_id_to_bracing(0);
    EXPECT_FALSE(bar.ExistingFieldName(L"S_IDS"));
    bar.set_member_id_bracing_attach(1, b);
    EXPECT_EQ(bar.get_member_id_bracing_attach(1), b);
    // The attach ids are kept separately for the two ends, so setting end 1 leaves end 0 null.
    EXPECT_TRUE(bar.get_member_id_bracing_attach(0).isNull());
}

TEST_F(SectionRelations, UpdateConstraintsTakesOverTheOthersRelations) {
    TestBar bar(1, 1), other(1, 1);
    const AcDbObjectId a = add(), b = add(), c = add();
    // The id a is known to both bars and must appear once in the result, while c is a feature of
    // this bar only.
    bar.AddConstraint(a);
    bar.AddFeatureId(c);
    other.AddConstraint(a);
    other.AddConstraint(b);
    other.assignIntoConnection(c);
    other.set_assembly_id(b);
    bar.UpdateConstraints(&other);
    // A null source must change nothing; the checks that follow would show a list it had emptied.
    bar.UpdateConstraints(nullptr);
    EXPECT_EQ(bar.get_constraint_ids(), (AcArray<AcDbObjectId>{a, b}));
    EXPECT_EQ(bar.get_connection_ids(), (AcArray<AcDbObjectId>{c}));
    // The other bar has no features, and this bar's own feature c is gone: the feature list is
    // taken over and not merged.
    EXPECT_TRUE(bar.get_feature_ids().isEmpty());
    EXPECT_EQ(bar.get_assembly_id(), b);
}

TEST(SectionFactory, CodesThatNameNoClassGiveNothing) {
    // An unknown code gives a null pointer and no substitute object, so callers have to test the
    // result.
    for (const int code : {0, 129, 149, 159, 161, 174, 201, 299, 310, 322, 325, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(SteelComponentData::CreateDataFromType(code), nullptr);
    }
    // A clone is made by the factory for the object's own type, so a type that names no class clones to nothing.
    const std::unique_ptr<SteelComponentData> flange(SteelComponentData::CreateDataFromType(kWideFlange));
    ASSERT_NE(flange, nullptr);
    flange->set_section_type(0);
    EXPECT_EQ(flange->clone(), nullptr);
}

TEST_F(SectionRelations, CloneCarriesTheDataAndANewGuid) {
    // TestBar has its own clone, which starts from a bar of size 0 by 0 and fills it with
    // copyCloneData. The width of 10 checked below therefore comes from the copied fields.
    TestBar source(10, 20);
    source.set_normal({0, 1, 0});
    source.set_rotate_angle(0.5);
    source.set_is_mirror(true);
    // A vector that the normal, angle and mirror would not produce, so a direction carried over
    // unchanged would show up.
    source.setDirection({1, 2, 3});
    source.set_pick_location(7);
    source.set_center_line_pos(2);
    source.set_insertion_point({1, 2, 3});
    source.set_thefirst_insertion_point({4, 5, 6});
    source.set_project_name(L"Tower");
    source.set_member(L"FB10");
    source.set_part_number_format(L"P-%d");
    source.set_version_comp(7);
    source.set_offset_x(1.5);
    source.AddFeatureId(add());
    source.AddConstraint(add());
    source.assignIntoConnection(add());
    source.set_path_extrude(new AcDbLine({1, 2, 3}, {1, 50, 3}));

    const std::unique_ptr<SteelComponentData> copy(source.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get_member_GUID(), source.get_member_GUID());
    EXPECT_EQ(copy->get_member_GUID().GetLength(), 36);
    // These three are left behind: the project name, the features and the first insertion point,
    // which is back at the origin.
    EXPECT_TRUE(copy->get_project_name().IsEmpty());
    EXPECT_TRUE(copy->get_feature_ids().isEmpty());
    EXPECT_EQ(copy->get_thefirst_insertion_point(), AcGePoint3d::kOrigin);
    // The new bar's constructor sets version 1, so 7 shows that the source's value was filed over
    // it.
    EXPECT_EQ(copy->get_version_comp(), 7);
    EXPECT_EQ(copy->get_member(), L"FB10");
    EXPECT_EQ(copy->get_part_number_format(), L"P-%d");
    EXPECT_EQ(copy->get_pick_location(), 7);
    EXPECT_EQ(copy->get_center_line_pos(), 2);
    EXPECT_EQ(copy->get_insertion_point(), AcGePoint3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(copy->get_offset_x(), 1.5);
    // Constraints and connections do go along with a clone, unlike the features.
    EXPECT_EQ(copy->get_constraint_ids(), source.get_constraint_ids());
    EXPECT_EQ(copy->get_connection_ids(), source.get_connection_ids());
    EXPECT_DOUBLE_EQ(copy->getWidthSteel(), 10);
    // The frame is recomputed, so the stored direction is not carried over: perp(+Y) is -X, so the direction
    // starts at +X, is mirrored to -X and turned by 0.5 about +Y; the vertical is direction x normal, mirrored.
    expectNear(copy->getDirection(), {-std::cos(0.5), 0, std::sin(0.5)}, 1e-12);
    // With sin 0.5 = 0.479 and cos 0.5 = 0.878 the product direction x normal is (-0.479, 0,
    // -0.878), and the mirror reverses its sign.
    expectNear(copy->getVertical(), {std::sin(0.5), 0, std::cos(0.5)}, 1e-12);
    ASSERT_NE(copy->get_path_extrude(), nullptr);
    // The clone has a curve of its own, as both objects would otherwise free the same one.
    EXPECT_NE(copy->get_path_extrude(), source.get_path_extrude());
    // The path runs from y = 2 to y = 50, which makes 48.
    EXPECT_DOUBLE_EQ(copy->getLength(), 48);
}

}  // namespace

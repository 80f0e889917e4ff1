/*
 * Checks the data object behind an assembly: its element references, templates by slot, connection
 * records, keyed values and nested connections. Each test fills a PlainAssembly and reads it back,
 * often by a second route such as the raw key. The later tests cover transforming, erasing and the
 * ways of copying, which differ in what they carry over. Ownership is checked too: templates and
 * nested connections are passed in as raw pointers that the tests do not delete.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "AssemblyFixture.h"
#include "vantrel/assemblies/ConstraintCoping.h"
#include "vantrel/assemblies/StraightBoltConnection.h"

namespace {

class AssemblyData : public AssemblyTest {
protected:
    // The ASSERT macros need a function that returns void, and a failure here ends only this
    // helper, not the test that called it. The pointer closes the entity when it goes out of
    // scope.
    static void erase(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_TRUE(entity);
        ASSERT_EQ(entity->erase(), Acad::eOk);
    }
};

TEST_F(AssemblyData, NewDataHasItsDefaultsAndAGuidOfItsOwn) {
    // Two objects are needed to show that the GUID is made per object and is not a fixed default.
    PlainAssembly first, second;
    EXPECT_EQ(first.get_assembly_version(), 2019);
    EXPECT_EQ(first.get_assembly_type(), kAssemblyNone);
    EXPECT_TRUE(first.GetAllMemberData().isEmpty());
    // As a type filter, -1 asks for the elements of every type.
    EXPECT_TRUE(first.elementIds(-1).isEmpty());
    EXPECT_TRUE(first.GetAllAssemConnection().isEmpty());
    EXPECT_TRUE(first.get_internal_connections().isEmpty());
    EXPECT_EQ(first.get_v_normal(), AcGeVector3d(0, 0, 0));
    EXPECT_EQ(first.get_v_direct(), AcGeVector3d(0, 0, 0));
    EXPECT_EQ(first.get_v_side(), AcGeVector3d(0, 0, 0));
    EXPECT_EQ(first.get_rotate_angle(), 0.0);
    EXPECT_EQ(first.get_assembly_comp_version(), -1);
    EXPECT_FALSE(first.GetAssemblyGUID().IsEmpty());
    EXPECT_NE(first.GetAssemblyGUID(), second.GetAssemblyGUID());
}

TEST_F(AssemblyData, ReferencesRefuseNullErasedAndRepeatedIds) {
    PlainAssembly data;
    const AcDbObjectId post = someObject(), rail = someObject(), gone = someObject();
    erase(gone);
    EXPECT_FALSE(data.AppendElement(AcDbObjectId::kNull, 1));
    EXPECT_FALSE(data.AppendElement(gone, 1));
    EXPECT_TRUE(data.AppendElement(post, 101));
    // The id alone decides what counts as a repeat: post is refused under type 102 as well and
    // keeps its type 101.
    EXPECT_FALSE(data.AppendElement(post, 102));
    EXPECT_TRUE(data.AppendElement(rail, 102));
    EXPECT_THAT(data.elementIds(-1), testing::ElementsAre(post, rail));
    EXPECT_THAT(data.elementIds(102), testing::ElementsAre(rail));
    EXPECT_TRUE(data.elementIds(7).isEmpty());
    EXPECT_EQ(data.elementType(post), 101);
    // An id that was never stored has type -1, the same number that means every type when used as
    // a filter.
    EXPECT_EQ(data.elementType(gone), -1);
    // AliasElementId gives the first id of the type in the order of adding, so -1 yields post, and
    // an unused type yields a null id.
    EXPECT_EQ(data.AliasElementId(102), rail);
    EXPECT_EQ(data.AliasElementId(-1), post);
    EXPECT_TRUE(data.AliasElementId(7).isNull());
    EXPECT_TRUE(data.RemoveElement(post));
    EXPECT_FALSE(data.RemoveElement(post));
    EXPECT_THAT(data.elementIds(-1), testing::ElementsAre(rail));
}

TEST_F(AssemblyData, TemplatesAreFoundByTheirSlot) {
    PlainAssembly data;
    // An unknown section type produces no template, so callers must be ready for null.
    EXPECT_EQ(data.initElementByType(999), nullptr);
    SteelComponentData* angle = data.initElementByType(kFlatBar);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->get_section_type(), kFlatBar);
    data.SetMemberDataAt(angle, 0);
    data.SetMemberDataAt(data.initElementByType(kWideFlange), 1);
    // Storing the object that already sits in slot 0 must neither free it nor add a second entry;
    // the next line still finds the same pointer.
    data.SetMemberDataAt(angle, 0);
    EXPECT_EQ(data.getMemberDataAt(0), angle);

    // A new object for slot 0 keeps the slot's place in the list.
    data.SetMemberDataAt(data.initElementByType(kWideFlange), 0);
    ASSERT_EQ(data.GetAllMemberData().length(), 2);
    EXPECT_EQ(data.GetAllMemberData()[0]->get_index(), 0);
    EXPECT_EQ(data.getMemberDataAt(0)->get_section_type(), kWideFlange);
    EXPECT_EQ(data.getMemberDataAt(5), nullptr);

    data.RemoveMemberDataAt(0);
    // Removing an empty slot changes nothing. The template that is left keeps its index 1, because
    // slots are not renumbered.
    data.RemoveMemberDataAt(5);
    ASSERT_EQ(data.GetAllMemberData().length(), 1);
    EXPECT_EQ(data.GetAllMemberData()[0]->get_index(), 1);

    data.AppendElement(someObject(), 1);
    data.AddConnection(someObject(), 1, L"");
    data.set_internal_connections({new SteelConnection()});
    // DeleteAll clears the templates and the element references, but the connection record and the
    // nested connection stay.
    data.DeleteAll();
    EXPECT_TRUE(data.GetAllMemberData().isEmpty());
    EXPECT_TRUE(data.elementIds(-1).isEmpty());
    EXPECT_EQ(data.GetAllAssemConnection().length(), 1);
    EXPECT_EQ(data.get_internal_connections().length(), 1);
}

TEST_F(AssemblyData, ConnectionRecordsNeedAValidId) {
    PlainAssembly data;
    const AcDbObjectId plate = someObject(), partner = someObject();
    // The null id is refused and leaves no record behind; the count of plate records further down
    // is 2, not 3.
    EXPECT_FALSE(data.AddConnection(AcDbObjectId::kNull, kConnectionPlate, L"none"));
    EXPECT_TRUE(data.AddConnection(plate, kConnectionPlate, L"first"));
    // Unlike element references, connection records may repeat an id, even with the same kind.
    // They keep the order in which they were added.
    EXPECT_TRUE(data.AddConnection(plate, kConnectionPlate, L"second"));
    EXPECT_TRUE(data.AddConnection(partner, kConnectionSharedBolt, L"partner"));
    ASSERT_EQ(data.GetConnectionAt(kConnectionPlate).length(), 2);
    EXPECT_EQ(data.GetConnectionAt(kConnectionPlate)[1].get_name(), CString(L"second"));
    EXPECT_EQ(data.GetConnectionWith(partner).get_kind(), kConnectionSharedBolt);
    // A failed lookup returns a blank record instead of an error: null id, kind -1 and no name.
    const AssemblyConnection none = data.GetConnectionWith(someObject());
    EXPECT_TRUE(none.get_object_id().isNull());
    EXPECT_EQ(none.get_kind(), -1);
    EXPECT_TRUE(none.get_name().IsEmpty());

    // Both the id and the kind have to match before anything is removed. The second call removes
    // just the first match, so the record named second is what a lookup finds next.
    EXPECT_FALSE(data.RemoveConnection(plate, kConnectionSharedBolt));
    EXPECT_TRUE(data.RemoveConnection(plate, kConnectionPlate));
    EXPECT_EQ(data.GetConnectionWith(plate).get_name(), CString(L"second"));
    data.RemoveAllConection();
    EXPECT_TRUE(data.GetAllAssemConnection().isEmpty());
}

TEST_F(AssemblyData, KeyedValuesLiveInTheStore) {
    PlainAssembly data;
    const AcDbObjectId cut = someObject(), opening = someObject();
    data.AddFeatureId(cut);
    data.AddFeatureId(opening);
    // Adding cut again has no effect: the list keeps one entry per id, in the order of first
    // adding.
    data.AddFeatureId(cut);
    EXPECT_THAT(data.get_feature_ids(), testing::ElementsAre(cut, opening));
    data.RemoveFeatureId(cut);
    EXPECT_THAT(data.GetIdArrayAtField(L"FEA_IDS"), testing::ElementsAre(opening));
    data.RemoveAllFeatureIds();
    EXPECT_TRUE(data.get_feature_ids().isEmpty());

    // The stored flag turns false while IsAutoCope goes on answering true, so the getter can't be
    // used to read back what was stored.
    data.SetIsAutoCope(false);
    EXPECT_TRUE(data.IsAutoCope());
    EXPECT_FALSE(data.GetBoolValueAtField(L"AUTO COPE"));

    // Pairs each setter and getter with the key they share in the store. The keys are compared
    // letter by letter, so a changed spelling in the data class fails here, even if its setter and
    // getter still agree with each other.
    const struct {
        void (SteelAssemblyComponentData::*set)(const CString&);
        CString (SteelAssemblyComponentData::*get)() const;
        const wchar_t* key;
    } texts[] = {
        {&SteelAssemblyComponentData::SetDescription, &SteelAssemblyComponentData::GetDescription, L"DESC"},
        {&SteelAssemblyComponentData::SetLongAnnotation, &SteelAssemblyComponentData::GetLongAnnotation, L"LD"},
        {&SteelAssemblyComponentData::SetShortAnnotation, &SteelAssemblyComponentData::GetShortAnnotation, L"SD"},
        {&SteelAssemblyComponentData::SetPartNumber, &SteelAssemblyComponentData::GetPartNumber, L"PTN"},
        {&SteelAssemblyComponentData::SetTagField, &SteelAssemblyComponentData::GetTagField, L"TAG_FIELD"},
        {&SteelAssemblyComponentData::set_assem_group_name, &SteelAssemblyComponentData::get_assem_group_name,
         L"AssemGoupName"},
        {&SteelAssemblyComponentData::set_assem_template_name, &SteelAssemblyComponentData::get_assem_template_name,
         L"AssemTempName"},
        {&SteelAssemblyComponentData::set_library_GUID, &SteelAssemblyComponentData::get_library_GUID, L"SpecGUId"},
        {&SteelAssemblyComponentData::set_library_name, &SteelAssemblyComponentData::get_library_name, L"LibName"},
        {&SteelAssemblyComponentData::set_modified_time, &SteelAssemblyComponentData::get_modified_time, L"MODIFIED"},
        {&SteelAssemblyComponentData::SetAssemblyGUID, &SteelAssemblyComponentData::GetAssemblyGUID, L"ASGUId"},
    };
    for (const auto& t : texts) {
        // Names the key in a failure message, since all rows run through the same checks.
        SCOPED_TRACE(testing::PrintToString(std::wstring(t.key)));
        // New data has no texts apart from the GUID, which is set on construction.
        EXPECT_TRUE((data.*t.get)().IsEmpty() || CString(t.key) == L"ASGUId");
        (data.*t.set)(CString(L"value of ") + t.key);
        // Reading by key shows that the setter wrote to the store; the getter is then checked
        // against the same text.
        EXPECT_EQ(data.GetStringValueAtField(t.key), CString(L"value of ") + t.key);
        EXPECT_EQ((data.*t.get)(), CString(L"value of ") + t.key);
    }
    data.set_assembly_comp_version(3);
    EXPECT_EQ(data.GetIntegerValueAtField(L"VER_ASSEM_COMP"), 3);
    EXPECT_EQ(data.get_assembly_comp_version(), 3);
}

TEST_F(AssemblyData, NestedConnectionsPassToTheData) {
    PlainAssembly data;
    auto* kept = new SteelConnection();
    auto* dropped = new SteelConnection();
    // The null is left out and the repeated pointer is stored once, which leaves kept and dropped.
    // A second entry for kept would lead to a double delete.
    data.set_internal_connections({kept, nullptr, dropped, kept});
    EXPECT_THAT(data.get_internal_connections(), testing::ElementsAre(kept, dropped));
    // The dropped one is deleted; the sanitizers see a double free or a leak otherwise.
    auto* added = new SteelConnection();
    // kept is in both the old and the new list, so replacing the list must not delete it. The new
    // order is taken over.
    data.set_internal_connections({added, kept});
    EXPECT_THAT(data.get_internal_connections(), testing::ElementsAre(added, kept));
    // Writing through the test's own pointer and reading through the list shows that kept is still
    // alive and was not copied.
    kept->set_connection_type(4);
    EXPECT_EQ(data.get_internal_connections()[1]->get_connection_type(), 4);
}

TEST_F(AssemblyData, EqualComparesTheTemplatesOnly) {
    PlainAssembly first, second;
    EXPECT_FALSE(first.Equal(nullptr));
    // Two objects without templates are equal, although each has a GUID of its own.
    EXPECT_TRUE(first.Equal(&second));
    first.SetMemberDataAt(first.initElementByType(kWideFlange), 0);
    first.SetMemberDataAt(first.initElementByType(kFlatBar), 1);
    // The second object receives its templates in the opposite order. It is unequal while it has
    // one against two, and equal once both slots are filled.
    second.SetMemberDataAt(second.initElementByType(kFlatBar), 1);
    EXPECT_FALSE(first.Equal(&second));
    second.SetMemberDataAt(second.initElementByType(kWideFlange), 0);
    // Descriptions and element references are not part of the comparison.
    second.SetDescription(L"other");
    second.AppendElement(someObject(), 3);
    EXPECT_TRUE(first.Equal(&second));
    second.getMemberDataAt(0)->set_member(L"W8X10");
    EXPECT_FALSE(first.Equal(&second));
    // Takes the section name back, so that it does not account for the next mismatch. There the
    // flat bar sits in slot 2 instead of 1, with the number of templates unchanged.
    second.getMemberDataAt(0)->set_member(CString());
    second.RemoveMemberDataAt(1);
    second.SetMemberDataAt(second.initElementByType(kFlatBar), 2);
    EXPECT_FALSE(first.Equal(&second));
    // A template without section data is never equal to anything.
    PlainAssembly empty, alsoEmpty;
    empty.SetMemberDataAt(nullptr, 0);
    alsoEmpty.SetMemberDataAt(nullptr, 0);
    EXPECT_FALSE(empty.Equal(&alsoEmpty));
}

TEST_F(AssemblyData, TransformMovesPointsAndTurnsVectorsButNotTheAngle) {
    PlainAssembly data;
    data.set_start_point({1, 0, 0});
    data.set_end_point({1, 2, 0});
    data.set_v_direct({1, 0, 0});
    data.set_v_normal({0, 0, 1});
    data.set_v_side({0, 1, 0});
    data.set_rotate_angle(0.25);
    // A point under an arbitrary key in the store has to move along with the named points.
    data.SetPoint3dAtField(L"P", {1, 1, 1});

    ASSERT_EQ(data.transformBy(AcGeMatrix3d::translation({10, 20, 30})), Acad::eOk);
    EXPECT_EQ(data.get_start_point(), AcGePoint3d(11, 20, 30));
    EXPECT_EQ(data.get_end_point(), AcGePoint3d(11, 22, 30));
    // A translation leaves directions unchanged; only points take up the offset.
    EXPECT_EQ(data.get_v_direct(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(data.GetPoint3dAtField(L"P"), AcGePoint3d(11, 21, 31));

    // A quarter turn about z through the origin.
    ASSERT_EQ(data.transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    // The quarter turn maps (x, y) to (-y, x), so (11, 20) becomes (-20, 11). The comparisons
    // allow a tolerance because the sine and cosine are rounded.
    EXPECT_TRUE(data.get_start_point().isEqualTo({-20, 11, 30}));
    EXPECT_TRUE(data.get_v_direct().isEqualTo({0, 1, 0}));
    EXPECT_TRUE(data.get_v_side().isEqualTo({-1, 0, 0}));
    EXPECT_TRUE(data.get_v_normal().isEqualTo({0, 0, 1}));
    EXPECT_EQ(data.get_rotate_angle(), 0.25);
}

TEST_F(AssemblyData, ErasingErasesTheMembersThatOpen) {
    const AcDbObjectId first = append(wideFlangeMember({0, 0, 0}, {0, 0, 100}).release());
    const AcDbObjectId second = append(wideFlangeMember({0, 0, 0}, {100, 0, 0}).release());
    const AcDbObjectId line = someObject();
    PlainAssembly data;
    data.AppendElement(first, 0);
    data.AppendElement(line, 1);
    data.AppendElement(second, 0);
    {
        // A member that is open elsewhere is skipped.
        AcDbObjectPointer<VantrelSteelComponent> busy(second, AcDb::kForWrite);
        // With false nothing is erased, though the call succeeds.
        EXPECT_EQ(data.subErase(false), Acad::eOk);
        EXPECT_FALSE(first.isErased());
        // second is still open for writing, so it can't be opened again and is passed over without
        // an error. first is erased; line is also listed as an element but is left alone.
        EXPECT_EQ(data.subErase(true), Acad::eOk);
    }
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(line.isErased());
    EXPECT_FALSE(second.isErased());
}

TEST_F(AssemblyData, CloneToCopiesTheStoreTheRecordsAndTheTemplatesOnly) {
    PlainAssembly source(kAssemblyStair), target;
    source.SetDescription(L"Stair");
    source.set_assembly_version(2020);
    source.SetMemberDataAt(source.initElementByType(kWideFlange), 3);
    source.AddConnection(someObject(), kConnectionSupportMember, L"beam");
    source.AppendElement(someObject(), 1);
    source.set_start_point({5, 5, 5});
    source.set_internal_connections({new SteelConnection()});
    // The target gets an element of its own beforehand, to show that cloning neither replaces nor
    // clears its references.
    const AcDbObjectId kept = someObject();
    target.AppendElement(kept, 9);

    // A null target is accepted and ignored.
    source.CloneTo(&target);
    source.CloneTo(nullptr);
    EXPECT_EQ(target.GetDescription(), CString(L"Stair"));
    // The GUID lies in the store with the other texts, so source and clone share the same one.
    EXPECT_EQ(target.GetAssemblyGUID(), source.GetAssemblyGUID());
    EXPECT_EQ(target.get_assembly_type(), kAssemblyStair);
    EXPECT_EQ(target.get_assembly_version(), 2020);
    EXPECT_EQ(target.GetConnectionAt(kConnectionSupportMember).length(), 1);
    // The element list, the points and the nested connections are not cloned: the target keeps its
    // own element, its start point at the origin and an empty connection list.
    EXPECT_THAT(target.elementIds(-1), testing::ElementsAre(kept));
    EXPECT_EQ(target.get_start_point(), AcGePoint3d::kOrigin);
    EXPECT_TRUE(target.get_internal_connections().isEmpty());
    ASSERT_NE(target.getMemberDataAt(3), nullptr);
    // Same content but another object, so each side can free its own template.
    EXPECT_NE(target.getMemberDataAt(3), source.getMemberDataAt(3));

    // Independent copies: changing the source changes nothing in the target.
    source.SetDescription(L"Changed");
    source.RemoveMemberDataAt(3);
    EXPECT_EQ(target.GetDescription(), CString(L"Stair"));
    EXPECT_EQ(target.getMemberDataAt(3)->get_section_type(), kWideFlange);
}

TEST_F(AssemblyData, CopiesShareNothing) {
    const AcDbObjectId member = someObject(), other = someObject();
    auto source = std::make_unique<PlainAssembly>(kAssemblyGrating);
    source->SetDescription(L"Grating");
    source->SetMemberDataAt(source->initElementByType(kWideFlange), 0);
    source->AppendElement(member, 2);
    source->AddConnection(other, kConnectionPlate, L"plate");
    source->set_start_point({1, 2, 3});
    // A nested connection with a template and a joint of its own shows whether a copy reaches all
    // levels.
    auto* nested = new StraightBoltConnection();
    nested->SetMemberDataAt(nested->initElementByType(kFlatBar), 0);
    auto* joint = new ConstraintCoping();
    joint->makeJoint(member, other);
    nested->addJoint(joint);
    source->set_internal_connections({nested});

    PlainAssembly copy(*source);
    PlainAssembly assigned;
    // This template must be gone after the assignment; the loop below expects a single one, in
    // slot 0.
    assigned.SetMemberDataAt(assigned.initElementByType(kFlatBar), 4);
    assigned = *source;
    std::unique_ptr<SteelAssemblyComponentData> duplicate(source->duplicate());
    // The source is destroyed before the checks, so anything still shared with a copy would be
    // used after it was freed.
    source.reset();

    const SteelAssemblyComponentData* copies[] = {&copy, &assigned, duplicate.get()};
    for (const SteelAssemblyComponentData* data : copies) {
        EXPECT_EQ(data->get_assembly_type(), kAssemblyGrating);
        EXPECT_EQ(data->GetDescription(), CString(L"Grating"));
        EXPECT_EQ(data->get_start_point(), AcGePoint3d(1, 2, 3));
        ASSERT_EQ(data->GetAllMemberData().length(), 1);
        EXPECT_EQ(data->getMemberDataAt(0)->get_section_type(), kWideFlange);
        EXPECT_THAT(data->elementIds(2), testing::ElementsAre(member));
        EXPECT_EQ(data->GetConnectionWith(other).get_name(), CString(L"plate"));
        ASSERT_EQ(data->get_internal_connections().length(), 1);
        const SteelConnection* copied = data->get_internal_connections().first();
        // The copy keeps the derived class of the nested connection instead of being cut down to
        // SteelConnection.
        EXPECT_NE(dynamic_cast<const StraightBoltConnection*>(copied), nullptr);
        // nested and joint are dangling by now and may only be compared, not followed. The copies
        // were made while the originals lived, so they can't have reused those addresses.
        EXPECT_NE(copied, nested);
        ASSERT_EQ(copied->get_joints().length(), 1);
        EXPECT_NE(copied->get_joints().first(), joint);
        EXPECT_NE(dynamic_cast<ConstraintCoping*>(copied->get_joints().first()), nullptr);
        // The copied joint still knows the ids it was made with.
        EXPECT_TRUE(copied->isContain(other));
        ASSERT_NE(copied->getMemberDataAt(0), nullptr);
    }
    // The copies must not share objects with one another either, not only with the source.
    EXPECT_NE(copy.getMemberDataAt(0), assigned.getMemberDataAt(0));
    EXPECT_NE(copy.get_internal_connections().first(), assigned.get_internal_connections().first());
}

/// A connection class whose duplicate is of another class.
class StrayDuplicate : public SteelConnection {
public:
    // Returns a new object, like any duplicate, but one that can't stand in a list of connections.
    SteelAssemblyComponentData* duplicate() const override { return new PlainAssembly(kAssemblyGrating); }
};

TEST_F(AssemblyData, ANestedConnectionWhoseDuplicateIsNoConnectionIsCopiedAsAPlainOne) {
    const AcDbObjectId member = someObject(), other = someObject();
    PlainAssembly source;
    auto* nested = new StrayDuplicate();
    // The GUID, the connection type and the joint are set so that the fallback copy can be
    // recognised by them.
    nested->SetAssemblyGUID(L"N1");
    nested->set_connection_type(2);
    auto* joint = new ConstraintCoping();
    joint->makeJoint(member, other);
    nested->addJoint(joint);
    source.set_internal_connections({nested});

    const PlainAssembly copy(source);
    ASSERT_EQ(copy.get_internal_connections().length(), 1);
    const SteelConnection* copied = copy.get_internal_connections().first();
    // The type comes from a plain connection, not kAssemblyGrating as the stray duplicate would
    // report.
    EXPECT_EQ(copied->get_assembly_type(), kAssemblyConnection);
    EXPECT_EQ(copied->GetAssemblyGUID(), CString(L"N1"));
    EXPECT_EQ(copied->get_connection_type(), 2);
    ASSERT_EQ(copied->get_joints().length(), 1);
    // The fallback also copies the joint instead of sharing it, so both connections can delete
    // their own.
    EXPECT_NE(copied->get_joints().first(), joint);
    EXPECT_TRUE(copied->isContain(other));
}

}  // namespace

/*
 * Pins down the item order of an assembly's drawing record and how its reader treats whole, cut
 * and wrong records. A record runs from version, points and named values through references,
 * section templates, frame and connection entries to the nested connections. Each nested
 * connection is a full record of the same form followed by its own tail. The helpers build such
 * lists with +, dwgOut is compared with them, and fill loads them into a filer for dwgIn. A record
 * holds counts but no lengths, so one item too many or too few shifts all that follows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssemblyFixture.h"
#include "vantrel/assemblies/ConstraintMiter.h"

namespace {

using namespace records;

// The normal, direction and side vectors and the rotation angle, in filing order, of data in which
// none of them was set.
const Items kZeroFrame{vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0), real(0)};

/// The record of a nested connection with the GUID "N1", connection type 2 and one miter joint between the ids.
Items nestedRecord(const AcDbObjectId& primary, const AcDbObjectId& secondary) {
    // After the points come two named values, each as a tag, a name and a value: tag 1 goes with a
    // text, tag 2 with an integer. Two zero counts, for references and templates, follow. Past the
    // frame, two more zeros count connection entries and nested connections. The tail then starts
    // with connection type 2 and a joint count of 1. The symbol type is a separate value and stays
    // 0.
    return Items{int32(2019), point(0, 0, 0), point(0, 0, 0),
                 int32(2),    int32(1),       text(L"ASGUId"),
                 text(L"N1"), int32(2),       text(L"CONNECTION_SYMBOL_TYPE"),
                 int32(0),    int32(0),       int32(0)} +
           kZeroFrame + Items{int32(0),        int32(0),          int32(2), int32(1), int32(1),
                              softId(primary), softId(secondary), int32(1), int32(2), text(L"DETAIL_TYPE"),
                              int32(1)};
}

// Supplies one well filled assembly together with the exact items expected for it, written by hand
// so that writer and reader are checked against the same list.
class AssemblyRecord : public AssemblyTest {
protected:
    /// Data holding a reference, a template with section data and one without, a connection record and a nested
    /// connection, with the record that it must write.
    void build(PlainAssembly& data, Items& expected) {
        const AcDbObjectId member = someObject(), plate = someObject();
        data.SetAssemblyGUID(L"G1");
        data.SetDescription(L"Stair A");
        data.set_start_point({1, 2, 3});
        data.set_end_point({4, 5, 6});
        data.set_v_normal({0, 0, 1});
        data.set_v_direct({1, 0, 0});
        data.set_v_side({0, 1, 0});
        data.set_rotate_angle(0.5);
        // ASSERT works here because build() returns void, but it ends build() and not the test
        // that called it.
        ASSERT_TRUE(data.AppendElement(member, 101));
        // The section is read again by itemsOf below, after data has received it, so it has to
        // stay alive until expected is complete.
        SteelComponentData* section = data.initElementByType(kWideFlange);
        ASSERT_NE(section, nullptr);
        section->set_member(L"W12X26");
        data.SetMemberDataAt(section, 0);
        // A template without section data still takes its place in the count and is filed as its
        // index and -1.
        data.SetMemberDataAt(nullptr, 1);
        ASSERT_TRUE(data.AddConnection(plate, kConnectionPlate, L"plate"));
        auto* nested = new SteelConnection();
        nested->SetAssemblyGUID(L"N1");
        nested->set_connection_type(2);
        auto* joint = new ConstraintMiter();
        // Joins the same two ids that data refers to, so nestedRecord(member, plate) lists them in
        // this order.
        joint->makeJoint(member, plate);
        nested->addJoint(joint);
        data.set_internal_connections({nested});

        // The first 2 counts the named values, GUID and description. Then come 1 reference with
        // type 101 and 2 templates: index 0 with its section type and the section's own items, and
        // index 1 with -1. The frame, 1 connection entry and 1 nested connection follow.
        expected = Items{int32(2019), point(1, 2, 3), point(4, 5, 6), int32(2),          int32(1), text(L"ASGUId"),
                         text(L"G1"), int32(1),       text(L"DESC"),  text(L"Stair A"),  int32(1), softId(member),
                         int32(101),  int32(2),       int32(0),       int32(kWideFlange)} +
                   itemsOf(*section) +
                   Items{int32(1), int32(-1),     vector(0, 0, 1),         vector(1, 0, 0), vector(0, 1, 0), real(0.5),
                         int32(1), softId(plate), int32(kConnectionPlate), text(L"plate"),  int32(1)} +
                   nestedRecord(member, plate);
    }
};

TEST_F(AssemblyRecord, WritesEveryPartInOrderAndReadsItBackIntoFullData) {
    PlainAssembly data;
    Items expected;
    build(data, expected);
    AcDbRecordingFiler filer;
    ASSERT_EQ(data.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(expected));

    // The reader replaces whatever the data held.
    PlainAssembly read;
    // The old contents differ from the record in ids, template index and number of nested
    // connections, so anything left over or merged shows up below.
    const AcDbObjectId stale = someObject();
    read.AppendElement(stale, 3);
    read.SetMemberDataAt(read.initElementByType(kFlatBar), 7);
    read.AddConnection(stale, kConnectionSharedBolt, L"old");
    read.set_internal_connections({new SteelConnection(), new SteelConnection()});
    // Loads the hand-made list and not the writer's output, so the reader is tested on its own.
    fill(filer, expected);
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    // The reader must use up every item, or whatever is filed after this record would be read from
    // the wrong place.
    EXPECT_TRUE(filer.atEndOfRecord());

    EXPECT_EQ(read.GetAssemblyGUID(), CString(L"G1"));
    EXPECT_EQ(read.GetDescription(), CString(L"Stair A"));
    EXPECT_EQ(read.get_start_point(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(read.get_end_point(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(read.get_v_normal(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(read.get_v_direct(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(read.get_v_side(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(read.get_rotate_angle(), 0.5);
    EXPECT_EQ(read.elementIds(-1), data.elementIds(-1));
    EXPECT_EQ(read.elementType(data.elementIds(-1).first()), 101);
    ASSERT_EQ(read.GetAllMemberData().length(), 2);
    // Index 7 held the old flat bar; the record has just the indexes 0 and 1.
    EXPECT_EQ(read.getMemberDataAt(7), nullptr);
    ASSERT_NE(read.getMemberDataAt(0), nullptr);
    EXPECT_EQ(read.getMemberDataAt(0)->get_member(), CString(L"W12X26"));
    EXPECT_TRUE(read.GetAllMemberData()[0]->Equal(data.GetAllMemberData()[0]));
    EXPECT_EQ(read.GetAllMemberData()[1]->get_index(), 1);
    // The filed -1 comes back as an entry with a null section, not as a missing entry.
    EXPECT_EQ(read.GetAllMemberData()[1]->get_data(), nullptr);
    ASSERT_EQ(read.GetAllAssemConnection().length(), 1);
    EXPECT_EQ(read.GetAllAssemConnection().first().get_name(), CString(L"plate"));
    EXPECT_EQ(read.GetAllAssemConnection().first().get_kind(), kConnectionPlate);
    ASSERT_EQ(read.get_internal_connections().length(), 1);
    const SteelConnection* nested = read.get_internal_connections().first();
    EXPECT_EQ(nested->get_assembly_type(), kAssemblyConnection);
    EXPECT_EQ(nested->get_connection_type(), 2);
    ASSERT_EQ(nested->get_joints().length(), 1);
    // The joint has to return as its own class and not just as some joint, so the record must say
    // which class to create.
    EXPECT_NE(dynamic_cast<ConstraintMiter*>(nested->get_joints().first()), nullptr);
    // The member is known to the nested connection through its joint, as its own reference count
    // is 0.
    EXPECT_TRUE(nested->isContain(data.elementIds(-1).first()));
}

TEST_F(AssemblyRecord, EmptyDataWritesFourCountsOfZero) {
    PlainAssembly data;
    // Gives the one named value in the record a known text to compare with.
    data.SetAssemblyGUID(L"G");
    // The zeros before the frame count references and templates; those after it count connection
    // entries and nested connections.
    const Items expected = Items{int32(2019),     point(0, 0, 0), point(0, 0, 0), int32(1), int32(1),
                                 text(L"ASGUId"), text(L"G"),     int32(0),       int32(0)} +
                           kZeroFrame + Items{int32(0), int32(0)};
    AcDbRecordingFiler filer;
    ASSERT_EQ(data.dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAreArray(expected));
    PlainAssembly read;
    filer.rewind();
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(read.Equal(&data));
    // Checked apart from Equal, so the test does not depend on whether Equal looks at the GUID.
    EXPECT_EQ(read.GetAssemblyGUID(), CString(L"G"));
}

TEST_F(AssemblyRecord, DeckingFilesNoNestedConnection) {
    PlainAssembly decking(kAssemblyDecking);
    decking.set_internal_connections({new SteelConnection()});
    AcDbRecordingFiler filer;
    ASSERT_EQ(decking.dwgOut(&filer), Acad::eOk);
    // The last item is the count of nested connections: 0, although the data holds one.
    EXPECT_EQ(filer.items().back(), int32(0));

    // Its reader stops after the count, even where a count says more: what follows belongs to the class tail.
    Items items = filer.items();
    // A reader that believed this count would take 77 for the version of a nested record; it must
    // be left for the next read.
    items.back() = int32(1);
    items.push_back(int32(77));
    fill(filer, items);
    PlainAssembly read(kAssemblyDecking);
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    EXPECT_TRUE(read.get_internal_connections().isEmpty());
    Adesk::Int32 tail = 0;
    filer.readInt32(&tail);
    EXPECT_EQ(tail, 77);
}

TEST_F(AssemblyRecord, ASectionThatRefusesToBeWrittenFailsTheRecord) {
    // Section data of version 0 writes only its version, which no reader can take for a whole record.
    const auto unwritable = [] {
        // Makes a new section at each call, because two separate assemblies receive one.
        SteelComponentData* section = SteelComponentData::CreateDataFromType(kWideFlange);
        section->set_component_version(0);
        return section;
    };
    PlainAssembly data;
    data.SetMemberDataAt(unwritable(), 0);
    AcDbRecordingFiler filer;
    EXPECT_EQ(data.dwgOut(&filer), Acad::eFilerError);

    PlainAssembly outer;
    auto* nested = new SteelConnection();
    nested->SetMemberDataAt(unwritable(), 0);
    outer.set_internal_connections({nested});
    // Drops the items of the failed attempt before the same filer is used again.
    filer.clear();
    // The bad section is one level down, so the error has to travel from the nested record up to
    // the outer dwgOut.
    EXPECT_EQ(outer.dwgOut(&filer), Acad::eFilerError);
}

/// A record of empty data up to its template count, the GUID "G".
Items headUpToReferences() {
    // The list ends right after the GUID, so whatever is added to it starts with the reference
    // count.
    return Items{int32(2019), point(0, 0, 0), point(0, 0, 0), int32(1), int32(1), text(L"ASGUId"), text(L"G")};
}

/// Nested connections inside each other, `depth` levels below the data itself.
Items nestedChain(int depth) {
    // One level up to its connection entries: no references, no templates, a zero frame and no
    // entries. The count of nested connections comes next.
    Items items = headUpToReferences() + Items{int32(0), int32(0)} + kZeroFrame + Items{int32(0)};
    if (depth == 0) return items + Items{int32(0)};
    // The two zeros are the tail of the inner connection, its type and joint count, and so stand
    // after its record. Depth 1 gives the head, 1, an inner head, 0, then 0 and 0; the outermost
    // data has no such tail.
    return items + Items{int32(1)} + nestedChain(depth - 1) + Items{int32(0), int32(0)};
}

TEST_F(AssemblyRecord, RecordsThatCannotBeReadWholeFail) {
    const AcDbObjectId id = someObject();
    // The last two numbers of a row are what may remain after the failure. Three references are
    // announced but the second stops after its id, so 1 is kept. The count 0x7fffffff is followed
    // by one whole template, so 1 is kept and the end of the items stops the reader. Section type
    // 999 keeps no template and asks for a proxy.
    const struct {
        const char* name;
        Items items;
        Acad::ErrorStatus status;
        int references;
        int templates;
    } cases[] = {
        {"data version 0", {int32(0), point(1, 1, 1)}, Acad::eFilerError, 0, 0},
        {"unknown section type", headUpToReferences() + Items{int32(0), int32(1), int32(4), int32(999), int32(2019)},
         Acad::eMakeMeProxy, 0, 0},
        {"references cut short", headUpToReferences() + Items{int32(3), softId(id), int32(1), softId(id)},
         Acad::eEndOfFile, 1, 0},
        {"wild template count", headUpToReferences() + Items{int32(0), int32(0x7fffffff), int32(2), int32(-1)},
         Acad::eEndOfFile, 0, 1},
        {"wrong item in a template", headUpToReferences() + Items{int32(0), int32(1), real(2)}, Acad::eWrongItemType, 0,
         0},
        {"nested connection cut short",
         headUpToReferences() + Items{int32(0), int32(0)} + kZeroFrame + Items{int32(0), int32(1), int32(2019)},
         Acad::eEndOfFile, 0, 0},
        {"nested beyond reason", nestedChain(40), Acad::eMakeMeProxy, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbRecordingFiler filer;
        fill(filer, c.items);
        PlainAssembly read;
        // Starts with one reference and one template, so a row that expects 0 also proves that the
        // old contents were dropped before the failure.
        read.AppendElement(someObject(), 1);
        read.SetMemberDataAt(read.initElementByType(kFlatBar), 0);
        EXPECT_EQ(read.dwgIn(&filer), c.status);
        EXPECT_EQ(read.elementIds(-1).length(), c.references);
        EXPECT_EQ(read.GetAllMemberData().length(), c.templates);
        if (c.status == Acad::eFilerError) {
            // Version 0 ends the reading at once: one item is used and the point after it is left
            // alone.
            EXPECT_EQ(filer.position(), 1u);
        }
        if (c.status == Acad::eMakeMeProxy) {
            // The status must also be set on the filer itself, not just returned.
            EXPECT_EQ(filer.filerStatus(), Acad::eMakeMeProxy);
        }
    }
}

TEST_F(AssemblyRecord, NestedConnectionsOfAFewLevelsReadBack) {
    AcDbRecordingFiler filer;
    // Three levels are accepted while the 40 in the table above are refused, so the reader's limit
    // lies between them.
    fill(filer, nestedChain(3));
    PlainAssembly read;
    ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
    // Walks down by borrowed pointers; read has to outlive them.
    const SteelAssemblyComponentData* level = &read;
    for (int depth = 0; depth < 3; ++depth) {
        ASSERT_EQ(level->get_internal_connections().length(), 1);
        level = level->get_internal_connections().first();
    }
    EXPECT_TRUE(level->get_internal_connections().isEmpty());
    // Reached just when the tails of all three nested connections were read as well.
    EXPECT_TRUE(filer.atEndOfRecord());
}

TEST_F(AssemblyRecord, EntriesFileThemselvesAndRefuseAMissingFiler) {
    const AcDbObjectId id = someObject();
    AcDbRecordingFiler filer;
    // The three entries pile up in one filer without count or version: two items, then three, then
    // two.
    ASSERT_EQ(ElementInfo(id, 4).dwgOut(&filer), Acad::eOk);
    ASSERT_EQ(AssemblyConnection(id, 1, L"partner").dwgOut(&filer), Acad::eOk);
    ASSERT_EQ(SteelElementData(nullptr, 5).dwgOut(&filer), Acad::eOk);
    EXPECT_THAT(filer.items(), testing::ElementsAre(softId(id), int32(4), softId(id), int32(1), text(L"partner"),
                                                    int32(5), int32(-1)));
    // Nothing in the items tells which entry they belong to, so they must be read in the order of
    // writing.
    filer.rewind();
    ElementInfo info;
    AssemblyConnection record;
    SteelElementData element;
    ASSERT_EQ(info.dwgIn(&filer), Acad::eOk);
    ASSERT_EQ(record.dwgIn(&filer), Acad::eOk);
    ASSERT_EQ(element.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(info.get_object_id(), id);
    EXPECT_EQ(info.get_type(), 4);
    EXPECT_EQ(record.get_name(), CString(L"partner"));
    EXPECT_EQ(element.get_index(), 5);
    EXPECT_EQ(element.get_data(), nullptr);

    // The filer is checked before use: each entry answers a null one with an error, in both
    // directions.
    EXPECT_EQ(info.dwgIn(nullptr), Acad::eFilerError);
    EXPECT_EQ(info.dwgOut(nullptr), Acad::eFilerError);
    EXPECT_EQ(record.dwgIn(nullptr), Acad::eFilerError);
    EXPECT_EQ(record.dwgOut(nullptr), Acad::eFilerError);
    EXPECT_EQ(element.dwgIn(nullptr), Acad::eFilerError);
    EXPECT_EQ(element.dwgOut(nullptr), Acad::eFilerError);
}

}  // namespace

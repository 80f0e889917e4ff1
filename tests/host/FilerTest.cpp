/*
 * Checks the recording filer, which keeps typed items in memory, and the objects that write
 * themselves to it and read themselves back. Items go in through the typed write calls or, when a
 * test needs a wrong record, through append, and come out in the same order. The filer's status is
 * shared by reads and writes, so one failure stops what follows until it is reset. The later tests
 * send an entity's common properties through such a record and clone a whole object, checking that
 * a failed read leaves its target as it was.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGeVector3d.h"

namespace {

using Item = AcDbFilerItem;

}  // namespace

TEST(Filer, EveryItemKindIsRecordedAndReadBack) {
    AcDbDatabase database(false);
    const AcDbObjectId id = addClosed(database, new DbTestNote());
    AcDbRecordingFiler filer;
    const Adesk::UInt8 bytes[] = {1, 2, 0, 255};
    filer.writeBool(true);
    filer.writeInt8(-8);
    filer.writeInt16(-1600);
    filer.writeInt32(-320000);
    // This is above 2147483647, the largest Int32, so passing it through a signed type would
    // change it.
    filer.writeUInt32(4000000000U);
    filer.writeDouble(0.125);
    filer.writePoint2d(AcGePoint2d(1, 2));
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writeVector3d(AcGeVector3d(0, 0, -1));
    // The length is passed because a string built from the literal alone would end at the zero and
    // hold just the first letter.
    filer.writeString(std::wstring(L"a\0b", 3));
    filer.writeBytes(bytes, 4);
    filer.writeHardOwnershipId(id);
    filer.writeSoftOwnershipId(id);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeSoftPointerId(id);

    const std::vector<Item> expected = {Item::boolean(true),
                                        Item::int8(-8),
                                        Item::int16(-1600),
                                        Item::int32(-320000),
                                        Item::uint32(4000000000U),
                                        Item::real(0.125),
                                        Item::point2d(1, 2),
                                        Item::point3d(1, 2, 3),
                                        Item::vector3d(0, 0, -1),
                                        Item::string(std::wstring(L"a\0b", 3)),
                                        Item::bytes({1, 2, 0, 255}),
                                        Item::id(Item::kHardOwnershipId, id),
                                        Item::id(Item::kSoftOwnershipId, id),
                                        Item::id(Item::kHardPointerId, AcDbObjectId::kNull),
                                        Item::id(Item::kSoftPointerId, id)};
    EXPECT_EQ(filer.items(), expected);

    // The reads below must keep the order of the writes, since an item is matched by its place and
    // its kind.
    filer.rewind();
    Adesk::Boolean flag = false;
    Adesk::Int8 int8 = 0;
    Adesk::Int16 int16 = 0;
    Adesk::Int32 int32 = 0;
    Adesk::UInt32 uint32 = 0;
    double real = 0;
    AcGePoint2d point2d;
    AcGePoint3d point3d;
    AcGeVector3d vector;
    // The read allocates this text with new[], and the caller frees it with delete[] below.
    ACHAR* text = nullptr;
    Adesk::UInt8 readBytes[4] = {};
    AcDbHardOwnershipId hardOwner;
    AcDbSoftOwnershipId softOwner;
    AcDbHardPointerId hardPointer;
    AcDbSoftPointerId softPointer;
    // The overload follows from the target's type, so the four id classes each ask for their own
    // kind. The single results go unchecked because a failure sticks and shows in the status
    // afterwards.
    filer.readItem(&flag);
    filer.readItem(&int8);
    filer.readItem(&int16);
    filer.readItem(&int32);
    filer.readItem(&uint32);
    filer.readItem(&real);
    filer.readItem(&point2d);
    filer.readItem(&point3d);
    filer.readItem(&vector);
    filer.readItem(&text);
    filer.readItem(readBytes, 4);
    filer.readItem(&hardOwner);
    filer.readItem(&softOwner);
    filer.readItem(&hardPointer);
    filer.readItem(&softPointer);
    // This has to stop the test on failure, as the text pointer may still be null and is read
    // below.
    ASSERT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    EXPECT_TRUE(flag);
    EXPECT_EQ(int8, -8);
    EXPECT_EQ(int16, -1600);
    EXPECT_EQ(int32, -320000);
    EXPECT_EQ(uint32, 4000000000U);
    EXPECT_EQ(real, 0.125);
    EXPECT_EQ(point2d.x, 1);
    EXPECT_EQ(point2d.y, 2);
    EXPECT_EQ(point3d.z, 3);
    EXPECT_EQ(vector.z, -1);
    // The letters are compared one by one because a C string comparison would stop at the zero in
    // the middle.
    EXPECT_EQ(text[0], L'a');
    EXPECT_EQ(text[1], L'\0');
    EXPECT_EQ(text[2], L'b');
    delete[] text;
    EXPECT_EQ(readBytes[3], 255);
    EXPECT_EQ(hardOwner, id);
    EXPECT_EQ(softOwner, id);
    EXPECT_TRUE(hardPointer.isNull());
    EXPECT_EQ(softPointer, id);
}

// The first item is an Int32, so reading a double fails and -1 stays in the target. The next read
// asks for the right kind and still fails, as does the write, because the first error has not been
// cleared.
TEST(Filer, AWrongKindFailsStickilyAndLeavesTheTarget) {
    AcDbRecordingFiler filer;
    filer.append(Item::int32(7));
    filer.append(Item::real(2.5));
    double real = -1;
    EXPECT_EQ(filer.readDouble(&real), Acad::eWrongItemType);
    EXPECT_EQ(real, -1);
    Adesk::Int32 number = -1;
    EXPECT_EQ(filer.readInt32(&number), Acad::eWrongItemType);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(filer.writeInt32(1), Acad::eWrongItemType);
    EXPECT_EQ(filer.items().size(), 2U);

    // Clearing the status is enough to go on: the failed read did not use up its item, so the 7 is
    // still next.
    filer.resetFilerStatus();
    EXPECT_EQ(filer.readInt32(&number), Acad::eOk);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(filer.readDouble(&real), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    // Standing at the end is no error. The read past it is, and it leaves 2.5 in the target.
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_EQ(filer.readDouble(&real), Acad::eEndOfFile);
    EXPECT_EQ(real, 2.5);
}

// A status set from outside works like one from a failed read: writes add nothing, reads leave the
// target, and both return that same status.
TEST(Filer, SetStatusStopsEveryLaterItem) {
    AcDbRecordingFiler filer;
    filer.setFilerStatus(Acad::eMakeMeProxy);
    EXPECT_EQ(filer.writeString(L"x"), Acad::eMakeMeProxy);
    EXPECT_TRUE(filer.items().empty());
    filer.append(Item::string(L"x"));
    std::wstring text = L"kept";
    EXPECT_EQ(filer.readString(text), Acad::eMakeMeProxy);
    EXPECT_EQ(text, L"kept");
}

TEST(Filer, HandMadeItemsThatDoNotFitTheirKindAreRefused) {
    const struct {
        const char* what;
        Item item;
    } cases[] = {
        {"Int16 out of range", {Item::kInt16, Adesk::Int64{40000}}},
        {"Int32 holding a double", {Item::kInt32, 1.5}},
        {"UInt32 below zero", {Item::kUInt32, Adesk::Int64{-1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbRecordingFiler filer;
        filer.append(c.item);
        // Three targets of 3 add up to 9, so a value let through shows in the sum below: 40000 cut
        // to 16 bits would be -25536.
        Adesk::Int16 int16 = 3;
        Adesk::Int32 int32 = 3;
        Adesk::UInt32 uint32 = 3;
        if (c.item.kind == Item::kInt16) filer.readInt16(&int16);
        if (c.item.kind == Item::kInt32) filer.readInt32(&int32);
        if (c.item.kind == Item::kUInt32) filer.readUInt32(&uint32);
        EXPECT_EQ(filer.filerStatus(), Acad::eWrongItemType);
        EXPECT_EQ(int16 + int32 + uint32, 9U);
    }
    // The byte count must match exactly. Asking for 2 of 3 bytes is refused as a whole, with no
    // first part copied.
    AcDbRecordingFiler bytes;
    bytes.append(Item::bytes({1, 2, 3}));
    Adesk::UInt8 buffer[2] = {9, 9};
    EXPECT_EQ(bytes.readBytes(buffer, 2), Acad::eWrongItemType);
    EXPECT_EQ(buffer[0], 9);
}

TEST(Filer, TypeAndDatabaseAreTheFilersOwn) {
    AcDbDatabase database(false);
    const AcDb::FilerType types[] = {AcDb::kIdXlateFiler, AcDb::kWblockCloneFiler};
    // The numbers themselves are pinned, so reordering the enumeration breaks this test.
    EXPECT_EQ(types[0], 4);
    EXPECT_EQ(types[1], 9);
    for (const AcDb::FilerType type : types) {
        AcDbRecordingFiler filer(type, &database);
        EXPECT_EQ(filer.filerType(), type);
        EXPECT_EQ(filer.database(), &database);
    }
    // With no arguments the filer is of the file kind and, being empty, already at the end of its
    // record.
    AcDbRecordingFiler plain;
    EXPECT_EQ(plain.filerType(), AcDb::kFileFiler);
    EXPECT_TRUE(plain.atEndOfRecord());
    EXPECT_EQ(plain.filerStatus(), Acad::eOk);
}

TEST(Filer, EntityLevelHoldsTheCommonPropertiesOnly) {
    AcDbEntity entity;
    entity.setColorIndex(3);
    entity.setLayer(L"Steel");
    entity.setLinetype(L"Dashed");
    entity.setLinetypeScale(2.5);
    entity.setLineWeight(AcDb::kLnWt035);
    entity.setVisibility(AcDb::kInvisible);
    AcDbRecordingFiler filer;
    ASSERT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
    // The order of the items is the format, so an added or moved property changes what a reader
    // must expect. The entity is in no database and both ids are null, leaving the names to carry
    // layer and linetype. The line weight goes out as 35, in hundredths of a millimetre.
    const std::vector<Item> expected = {Item::int16(3),
                                        Item::string(L"Steel"),
                                        Item::id(Item::kHardPointerId, AcDbObjectId::kNull),
                                        Item::string(L"Dashed"),
                                        Item::id(Item::kHardPointerId, AcDbObjectId::kNull),
                                        Item::real(2.5),
                                        Item::int16(35),
                                        Item::int8(1)};
    EXPECT_EQ(filer.items(), expected);

    filer.rewind();
    // The copy starts with default properties, so the values found in it must have come from the
    // record.
    AcDbEntity copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.colorIndex(), 3);
    EXPECT_EQ(std::wstring(copy.layer()), L"Steel");
    EXPECT_EQ(std::wstring(copy.linetype()), L"Dashed");
    EXPECT_EQ(copy.linetypeScale(), 2.5);
    EXPECT_EQ(copy.lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(copy.visibility(), AcDb::kInvisible);
}

TEST(Filer, EntityReaderRefusesImpossibleProperties) {
    AcDbRecordingFiler filer;
    // Colour indexes end at 256, so 300 is impossible. The other items are acceptable, which
    // leaves the colour as the reason for the refusal.
    filer.append(Item::int16(300));
    filer.append(Item::string(L"0"));
    filer.append(Item::id(Item::kHardPointerId, AcDbObjectId::kNull));
    filer.append(Item::string(L"ByLayer"));
    filer.append(Item::id(Item::kHardPointerId, AcDbObjectId::kNull));
    filer.append(Item::real(1));
    filer.append(Item::int16(-1));
    filer.append(Item::int8(0));
    AcDbEntity entity;
    entity.setColorIndex(5);
    EXPECT_EQ(entity.dwgInFields(&filer), Acad::eFilerError);
    // The entity still has its own colour, so a reader has to check the values before it sets
    // them.
    EXPECT_EQ(entity.colorIndex(), 5);

    // The colour 2 is valid here but the record ends after it. The entity must keep 5, so nothing
    // may be applied until the whole record has been read.
    AcDbRecordingFiler cut;
    cut.append(Item::int16(2));
    EXPECT_EQ(entity.dwgInFields(&cut), Acad::eEndOfFile);
    EXPECT_EQ(entity.colorIndex(), 5);
    EXPECT_EQ(entity.dwgInFields(nullptr), Acad::eFilerError);
}

TEST(Filer, BaseCloneCopiesEverythingWithoutTheDerivedClone) {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* working = services->workingDatabase();
    // With no working database, the clone has to manage without one to fall back on.
    services->setWorkingDatabase(nullptr);
    AcDbDatabase database(false);
    auto* marker = new DbTestMarker();
    marker->position.set(1, 2, 3);
    marker->size = 4;
    marker->label = L"B1";
    marker->setColorIndex(6);
    const AcDbObjectId id = addClosed(database, marker);
    marker->target = id;

    // The counter is static and shared with other tests, so it starts again from 0 here.
    DbTestMarker::cloneCalls = 0;
    AcDbObjectPointer<DbTestMarker> source(id);
    std::unique_ptr<AcRxObject> made(source->clone());
    // One call is the one made here. A base clone that went back through the virtual clone would
    // count more.
    EXPECT_EQ(DbTestMarker::cloneCalls, 1);
    const DbTestMarker* copy = DbTestMarker::cast(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->database(), nullptr);
    EXPECT_EQ(copy->position, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(copy->size, 4);
    EXPECT_EQ(copy->label, L"B1");
    // The id is copied as it stands, so the copy still points at the source and not at itself.
    EXPECT_EQ(copy->target, id);
    EXPECT_EQ(copy->colorIndex(), 6);
    services->setWorkingDatabase(working);
}

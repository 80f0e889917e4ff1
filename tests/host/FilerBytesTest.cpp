/*
 * Checks the byte form of a filer's record in both directions. Items are written to one filer, its
 * bytes are compared with bytes assembled by hand, and a second filer takes those bytes and must
 * hold equal items. Damaged bytes are then given to a filer already in use, to show that a refusal
 * changes nothing.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbRecordingFiler.h"

namespace {

using Item = AcDbFilerItem;

// Shifts the value right by 8 bits more at each step and keeps the low byte, so 0xFFFFFFFE in 4
// bytes gives FE FF FF FF. The size may be at most 8, as shifting a 64-bit value by 64 is
// undefined.
std::vector<Adesk::UInt8> littleEndian(std::uint64_t value, int size) {
    std::vector<Adesk::UInt8> bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<Adesk::UInt8>(value >> (8 * i)));
    return bytes;
}

}  // namespace

TEST(FilerBytes, ItemsBecomeKindBytesAndLittleEndianValuesAndComeBack) {
    AcDbDatabase database(false);
    const AcDbObjectId id = addClosed(database, new DbTestNote());
    AcDbRecordingFiler filer(AcDb::kFileFiler, &database);
    filer.writeBool(true);
    filer.writeInt32(-2);
    filer.writeDouble(1.0);
    filer.writeString(std::wstring(L"a"));
    filer.writeSoftPointerId(id);

    // Each item is its kind byte and its value; 1.0 is 0x3FF0000000000000, and a text is its count of code
    // points, then each in 32 bits.
    std::vector<Adesk::UInt8> expected;
    const auto add = [&expected](Adesk::UInt8 kind, std::uint64_t value, int size) {
        expected.push_back(kind);
        const std::vector<Adesk::UInt8> bytes = littleEndian(value, size);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    add(Item::kBool, 1, 1);
    // This is -2 in 32-bit two's complement.
    add(Item::kInt32, 0xFFFFFFFE, 4);
    add(Item::kDouble, 0x3FF0000000000000, 8);
    add(Item::kString, 1, 4);
    const std::vector<Adesk::UInt8> letter = littleEndian('a', 4);
    expected.insert(expected.end(), letter.begin(), letter.end());
    // An id is stored as its 64-bit handle. The reader below works on the same database, and its
    // id must equal the written one.
    add(Item::kSoftPointerId, id.handle().value(), 8);
    const std::vector<Adesk::UInt8> bytes = filer.recordBytes();
    EXPECT_EQ(bytes, expected);

    AcDbRecordingFiler reader(AcDb::kFileFiler, &database);
    // The error set here must be gone after a good load.
    reader.setFilerStatus(Acad::eFilerError);
    ASSERT_EQ(reader.setRecordBytes(bytes.data(), bytes.size()), Acad::eOk);
    EXPECT_EQ(reader.items(), filer.items());
    EXPECT_EQ(reader.filerStatus(), Acad::eOk);
    EXPECT_EQ(reader.position(), 0U);
}

TEST(FilerBytes, BytesThatAreNoRecordLeaveTheFilerAsItWas) {
    const std::vector<std::vector<Adesk::UInt8>> damaged = {
        {0},                             // no such kind
        {16, 0},                         // no such kind
        {4, 1, 2},                       // a 32-bit value cut short
        {1, 2},                          // a boolean that is neither 0 nor 1
        {10, 2, 0, 0, 0, 'a', 0, 0, 0},  // a text holding fewer code points than it counts
        {11, 9, 0, 0, 0, 1},             // bytes fewer than counted
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        AcDbRecordingFiler filer;
        filer.writeInt8(7);
        Adesk::Int8 value = 0;
        // Reading the item moves the position to 1, so a refusal that rewound the filer or dropped
        // its item would show.
        filer.readInt8(&value);
        EXPECT_EQ(filer.setRecordBytes(bytes.data(), bytes.size()), Acad::eDamagedFile);
        EXPECT_EQ(filer.items(), std::vector<Item>{Item::int8(7)});
        EXPECT_EQ(filer.position(), 1U);
    }
    AcDbRecordingFiler empty;
    empty.writeInt8(7);
    // No bytes at all are a valid record of no items, and the old item goes. A null pointer is
    // accepted with a size of 0.
    EXPECT_EQ(empty.setRecordBytes(nullptr, 0), Acad::eOk);
    EXPECT_TRUE(empty.items().empty());
}

/*
 * Checks the host's value types: safe arrays held in variants, growable arrays, a text-to-text
 * map, and the recorded command-line and debugger output. Positions outside a container are
 * refused, ignored or cut to the elements there, depending on the call. Arrays are also stored in
 * a memory file and loaded again, once from data that ends too early. The output records are
 * shared state, so their test clears them first.
 */
#include <gmock/gmock.h>

#include <string>

#include "host/system/CArchive.h"
#include "host/system/CArray.h"
#include "host/system/CMapStringToString.h"
#include "host/system/CommandLine.h"
#include "host/system/Debug.h"
#include "host/system/Variant.h"

using testing::ElementsAre;

namespace {

TEST(SystemVariant, HoldsAPointAsAnArrayOfDoubles) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_ARRAY | VT_R8;
    // VT_ARRAY is 8192 and VT_R8 is 5, which together make 8197.
    EXPECT_EQ(variant.vt, 8197);
    variant.parray = SafeArrayCreateVector(VT_R8, 0, 3);
    ASSERT_NE(variant.parray, nullptr);
    const double point[] = {1.5, -2.0, 3.25};
    for (LONG i = 0; i < 3; ++i) EXPECT_EQ(SafeArrayPutElement(variant.parray, &i, &point[i]), S_OK);
    // Three elements from lower bound 0 end at index 2, so 3 is the first index outside.
    const LONG outside = 3;
    EXPECT_EQ(SafeArrayPutElement(variant.parray, &outside, &point[0]), DISP_E_BADINDEX);

    LONG lower = -1, upper = -1;
    EXPECT_EQ(SafeArrayGetLBound(variant.parray, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(variant.parray, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
    // Dimensions are counted from 1 and a vector has one, so there is no second to ask about.
    EXPECT_EQ(SafeArrayGetUBound(variant.parray, 2, &upper), DISP_E_BADINDEX);

    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(variant.parray, &data), S_OK);
    const auto* values = static_cast<const double*>(data);
    EXPECT_THAT(std::vector<double>(values, values + 3), ElementsAre(1.5, -2.0, 3.25));
    // Access to the data locks the array, and clearing is refused until the matching unaccess
    // call. The clear that then succeeds also destroys the array, so no separate destroy follows.
    EXPECT_EQ(VariantClear(&variant), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(variant.parray);
    EXPECT_EQ(VariantClear(&variant), S_OK);
    EXPECT_EQ(variant.vt, VT_EMPTY);
}

TEST(SystemVariant, IndexesSeveralDimensionsFromTheirLowerBounds) {
    const SAFEARRAYBOUND bounds[] = {{2, 1}, {3, 0}};  // first index 1..2, second 0..2
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_NE(array, nullptr);
    const LONG indices[] = {2, 1};
    const LONG value = 42;
    ASSERT_EQ(SafeArrayPutElement(array, indices, &value), S_OK);
    EXPECT_EQ(static_cast<const LONG*>(array->pvData)[3], 42);  // (2 - 1) + (1 - 0) * 2
    LONG read = 0;
    EXPECT_EQ(SafeArrayGetElement(array, indices, &read), S_OK);
    EXPECT_EQ(read, 42);
    // The first index starts at 1, so 0 lies below it even though 0 is valid for the second.
    const LONG below[] = {0, 0};
    EXPECT_EQ(SafeArrayGetElement(array, below, &read), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    // An empty type has no element size, and an array needs at least one dimension.
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, bounds), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_R8, 0, bounds), nullptr);
}

TEST(SystemOutput, RecordsTheCommandLineAndTheDebuggerOutput) {
    host::clearCommandLine();
    // The result counts the characters written: the newline and the eight of "Build: 4" make 9.
    EXPECT_EQ(acutPrintf(L"\n%s: %d", CString(L"Build"), 4), 9);
    acutPrintf(L" %.1f", 2.5);
    EXPECT_EQ(host::commandLineOutput(), L"\nBuild: 4 2.5");

    host::clearDebugOutput();
    OutputDebugStringW(L"(1.00,2.00,3.00) \n");
    // The narrow text is read as UTF-8, so the two bytes C3 A9 become one character. The dump
    // context writes to the same record, right after it.
    OutputDebugStringA("caf\xC3\xA9");
    CDumpContext context;
    context << 7 << L" " << 0.5;
    EXPECT_EQ(host::debugOutput(), L"(1.00,2.00,3.00) \ncaf\u00e97 0.5");
}

TEST(SystemArray, GrowsInsertsAndRemovesWithinItsElements) {
    CArray<bool, bool> flags;
    EXPECT_EQ(flags.GetSize(), 0);
    EXPECT_EQ(flags.GetData(), nullptr);
    EXPECT_EQ(flags.Add(true), 0);
    // The array becomes true, false, false, true; removing index 1 leaves the three values checked
    // below.
    flags.InsertAt(3, true);  // beyond the end: false fills the gap
    flags.RemoveAt(1);
    ASSERT_EQ(flags.GetSize(), 3);
    EXPECT_THAT(std::vector<bool>(flags.GetData(), flags.GetData() + 3), ElementsAre(true, false, true));

    CArray<int, int> numbers;
    for (int i = 0; i < 5; ++i) numbers.Add(i);
    // The array grows to 101 elements, and the new ones between the old end and index 100 are
    // zero.
    numbers.SetAtGrow(100, numbers[4]);
    EXPECT_EQ(numbers[100], 4);
    EXPECT_EQ(numbers[50], 0);
    // The count is cut to the 96 elements from index 5 on, leaving 0 to 4. Appending the array to
    // itself then starts at 5.
    numbers.RemoveAt(5, 1000);
    EXPECT_EQ(numbers.Append(numbers), 5);
    numbers.InsertAt(1, 9, 2);
    EXPECT_THAT(std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetSize()),
                ElementsAre(0, 9, 9, 1, 2, 3, 4, 0, 1, 2, 3, 4));
    // Setting past the end is ignored; only the growing form extends the array.
    numbers.SetAt(99, 1);
    EXPECT_EQ(numbers.GetSize(), 12);
    const CArray<int, int> copy(numbers);
    numbers.RemoveAll();
    EXPECT_EQ(copy.GetSize(), 12);
    EXPECT_EQ(copy.GetAt(11), 4);
}

TEST(SystemArray, ArchivesItsCountAndElements) {
    CArray<bool, bool> flags;
    flags.Add(true);
    flags.Add(false);
    flags.Add(true);
    CArray<CString, const CString&> names;
    names.Add(L"IPE");
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        flags.Serialize(archive);
        names.Serialize(archive);
    }
    // Each array starts with its count in two bytes. A bool takes one byte; the string has the
    // mark FF FE FF, its length 3 and two bytes per character.
    EXPECT_THAT(file.Contents(), ElementsAre(3, 0, 1, 0, 1, 1, 0, 0xFF, 0xFE, 0xFF, 3, 'I', 0, 'P', 0, 'E', 0));
    file.Seek(0, CFile::begin);
    CArchive archive(&file, CArchive::load);
    CArray<bool, bool> loadedFlags;
    CArray<CString, const CString&> loadedNames;
    loadedFlags.Serialize(archive);
    loadedNames.Serialize(archive);
    ASSERT_FALSE(archive.HasFailed());
    ASSERT_EQ(loadedFlags.GetSize(), 3);
    EXPECT_FALSE(loadedFlags[1]);
    EXPECT_EQ(loadedNames[0], L"IPE");

    const std::vector<BYTE> cut = {5, 0, 1, 1};  // five promised, two there
    CMemFile cutFile(cut.data(), static_cast<UINT>(cut.size()));
    CArchive cutArchive(&cutFile, CArchive::load);
    // The target still holds the three elements loaded above, which shows whether a failed read
    // touches it.
    loadedFlags.Serialize(cutArchive);
    EXPECT_TRUE(cutArchive.HasFailed());
    EXPECT_EQ(loadedFlags.GetSize(), 3);  // a failed read keeps what was there
}

TEST(SystemMap, MapsTextsToTexts) {
    CMapStringToString map;
    map.SetAt(L"#0", L"a+b");
    map[L"#1"] = L"c";
    CString value(L"kept");
    EXPECT_FALSE(map.Lookup(L"#2", value));
    EXPECT_EQ(value, L"kept");
    EXPECT_TRUE(map.Lookup(L"#0", value));
    EXPECT_EQ(value, L"a+b");
    EXPECT_EQ(map.GetCount(), 2);
    // No table size was set here, and the map reports 17.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
}

}  // namespace

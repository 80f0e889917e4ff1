/*
 * Checks runtime class lookup, object archiving, the text-to-object map and the string array with
 * two small classes registered below. One class can be archived and made by name; the other
 * carries type information only and serves as the class that does not match. The archive tests
 * share the bytes from one helper: they are compared with a fixed layout, read back, and then
 * altered to provoke refusals.
 */
#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <string>

#include "host/system/CArchive.h"
#include "host/system/CMapStringToOb.h"
#include "host/system/CObject.h"
#include "host/system/CStringArray.h"

class SystemTestPoint : public CObject {
    DECLARE_SERIAL(SystemTestPoint)

public:
    // One method serves both directions, so each branch must move the same fields in the same
    // order and type.
    void Serialize(CArchive& archive) override {
        if (archive.IsStoring()) {
            archive << x;
        } else {
            archive >> x;
        }
    }
    int x = 0;
};

class SystemTestPlain : public CObject {
    DECLARE_DYNAMIC(SystemTestPlain)
};

IMPLEMENT_SERIAL(SystemTestPoint, CObject, 1)
IMPLEMENT_DYNAMIC(SystemTestPlain, CObject)

namespace {

TEST(SystemObject, MakesRegisteredClassesByName) {
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(L"SystemTestPoint"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(SystemTestPoint));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(SystemTestPlain)));
    EXPECT_TRUE(made->IsSerializable());
    EXPECT_EQ(CRuntimeClass::FromName("SystemTestPlain"), RUNTIME_CLASS(SystemTestPlain));
    EXPECT_EQ(CRuntimeClass::CreateObject("SystemTestPlain"), nullptr);  // no dynamic creation
    EXPECT_EQ(CRuntimeClass::CreateObject(L"systemtestpoint"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
}

TEST(SystemObject, ALaterRegistrationOfANameAnswersUntilItGoes) {
    // This has the name of a registered class but its own address, so comparing pointers shows
    // which registration answered.
    CRuntimeClass other = {"SystemTestPoint", 0, 1, nullptr, RUNTIME_CLASS(CObject)};
    {
        // The inner scope ends the registration, after which the earlier class answers again. The
        // class it points to is declared outside, so it outlives the registration.
        const CRuntimeClassRegistration registration(&other);
        EXPECT_EQ(CRuntimeClass::FromName("SystemTestPoint"), &other);
    }
    EXPECT_EQ(CRuntimeClass::FromName("SystemTestPoint"), RUNTIME_CLASS(SystemTestPoint));
}

std::vector<BYTE> storedPoints() {
    SystemTestPoint point;
    point.x = 42;
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The second store of the same pointer writes only a reference. The cast gives the null the
    // pointer type that the object operator takes.
    archive << &point << &point << static_cast<const CObject*>(nullptr);
    // The contents are taken while the archive is still open, so this relies on the writes having
    // reached the file already.
    return file.Contents();
}

TEST(SystemObject, ArchivesObjectsWithTheirClass) {
    const std::vector<BYTE> bytes = storedPoints();
    // 0xFFFF announces a new class, then come schema 1 and the name length 15, both low byte
    // first. The class takes number 1 and the point number 2, which is why the second store is
    // just 2, 0.
    const std::vector<BYTE> expected = {0xFF, 0xFF, 1,   0,   15,  0,   'S', 'y', 's', 't', 'e', 'm', 'T', 'e', 's',
                                        't',  'P',  'o', 'i', 'n', 't', 42,  0,   0,   0,   2,   0,   0,   0};
    EXPECT_EQ(bytes, expected);  // new class (schema 1, name), the point's data, a reference to object 2, null

    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    SystemTestPoint* first = nullptr;
    SystemTestPoint* again = nullptr;
    CObject* none = RUNTIME_CLASS(CObject)->CreateObject();
    archive >> first >> again >> none;
    ASSERT_FALSE(archive.HasFailed());
    // Only one pointer gets an owner, because the second load gives the same object and two owners
    // would delete it twice.
    const std::unique_ptr<SystemTestPoint> owned(first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 42);
    EXPECT_EQ(again, first);
    EXPECT_EQ(none, nullptr);
}

TEST(SystemObject, RefusesObjectsOfAnotherSchemaOrClass) {
    std::vector<BYTE> otherSchema = storedPoints();
    // Byte 2 is the low byte of the schema, so the data now claims schema 2 while the class is
    // registered with 1.
    otherSchema[2] = 2;
    std::vector<BYTE> unknownName = storedPoints();
    unknownName[6] = 'X';
    for (const auto& bytes : {otherSchema, unknownName}) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load);
        EXPECT_EQ(archive.ReadObject(nullptr), nullptr);
        EXPECT_TRUE(archive.HasFailed());
    }
    const std::vector<BYTE> bytes = storedPoints();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    // These bytes are unaltered; the refusal comes from asking for a class that the stored point
    // is not.
    EXPECT_EQ(archive.ReadObject(RUNTIME_CLASS(SystemTestPlain)), nullptr);
    EXPECT_TRUE(archive.HasFailed());
}

TEST(SystemObject, MapsTextsToObjectsExactly) {
    CMapStringToOb map;
    EXPECT_EQ(map.GetHashTableSize(), 0u);
    map.InitHashTable(5);
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    SystemTestPoint points[100];
    for (int i = 0; i < 100; ++i) {
        CString key;
        key.Format(L"x%d", i);
        map.SetAt(key, &points[i]);
    }
    // The explicit length keeps the NUL in the key, so this is a new entry beside "x1". With "X1"
    // that makes 100 + 2 = 102, while the assignment to "x1" adds none.
    map.SetAt(CString(L"x1\0", 3), &points[0]);
    map.SetAt(L"X1", &points[0]);
    map[L"x1"] = &points[1];
    EXPECT_EQ(map.GetCount(), 102);

    CObject* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"x99", found));
    EXPECT_EQ(found, &points[99]);
    EXPECT_FALSE(map.Lookup(L"y", found));
    EXPECT_EQ(found, &points[99]);  // a miss leaves the value

    map.InitHashTable(31);  // a new size keeps the entries
    std::set<std::wstring> seen;
    for (POSITION position = map.GetStartPosition(); position;) {
        CString key;
        CObject* value = nullptr;
        map.GetNextAssoc(position, key, value);
        // The set refuses a key seen before, so together with the final size of 102 this shows
        // that the walk meets each entry once.
        EXPECT_TRUE(seen.insert(key.str()).second);
        EXPECT_TRUE(map.Lookup(key, found) && found == value);
    }
    EXPECT_EQ(seen.size(), 102u);

    EXPECT_TRUE(map.RemoveKey(L"x5"));
    EXPECT_FALSE(map.RemoveKey(L"x5"));
    EXPECT_FALSE(map.Lookup(L"x5", found));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(SystemObject, StringArraysStayInsideThemselves) {
    CStringArray texts;
    EXPECT_EQ(texts.Add(L"a"), 0);
    EXPECT_EQ(texts.Add(L"c"), 1);
    texts.InsertAt(1, L"b");
    // Appending the array to itself answers the old size, 3, and gives a b c a b c. Removing 10
    // from index 4 then takes just the two that are there.
    EXPECT_EQ(texts.Append(texts), 3);
    texts.RemoveAt(4, 10);
    ASSERT_EQ(texts.GetSize(), 4);
    EXPECT_EQ(texts[0] + texts[1] + texts[2] + texts[3], L"abca");
    EXPECT_EQ(texts.GetAt(4), L"");
    texts.SetAt(9, L"lost");
    EXPECT_EQ(texts.GetSize(), 4);
    EXPECT_EQ(texts.GetUpperBound(), 3);
}

}  // namespace

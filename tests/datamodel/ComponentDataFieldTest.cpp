/*
 * These tests pin down how ComponentDataField, an ordered list of named and typed fields, answers
 * lookups, takes changes and files itself. Most of them fill a store through its setters or a list
 * of DataField pointers, then check the values and, through namesOf, the order of the names. The
 * filing tests pass an AcDbRecordingFiler between writer and reader and compare its items one by
 * one. Getters report no error, so the defaults checked here are the only sign a caller gets that
 * a name is missing or has another type.
 */
#include <gmock/gmock.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "Records.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/datamodel/ComponentDataField.h"

using namespace records;

namespace {

// Lists the names in slot order, so one comparison checks content, order and count together. Each
// slot below the count must hold a field, because the pointer is followed unchecked.
std::vector<CString> namesOf(const ComponentDataField& store) {
    std::vector<CString> names;
    for (int i = 0; i < store.GetNumberFields(); ++i) names.push_back(store.GetFieldAt(i)->name);
    return names;
}

using testing::ElementsAre;

/// The entry of a virtual operation in its class's table of virtual operations. Under the Itanium C++ ABI a pointer
/// to a virtual member holds one more than the byte offset of the entry.
template <class Member>
std::ptrdiff_t entryOf(Member member) {
    // Mirrors the two words of a member pointer under that ABI: the encoded function, then the
    // adjustment to the object's address.
    struct Representation {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    };
    // The copy below reads exactly this many bytes, so a compiler that lays out member pointers in
    // another size must stop here.
    static_assert(sizeof(Member) == sizeof(Representation));
    Representation representation{};
    std::memcpy(&representation, &member, sizeof representation);
    // With 8-byte pointers the second entry lies at byte 8 and is held as 9, so (9 - 1) / 8 gives
    // 1.
    return (representation.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

}  // namespace

// The application calls these through the table of virtual operations, so their entries are part of the interface;
// the data classes put their own destructor after them.
TEST(ComponentDataField, FilingAndTransformTakeTheFirstEntriesOfTheVirtualTable) {
    EXPECT_EQ(entryOf(&ComponentDataField::dwgInFields), 0);
    EXPECT_EQ(entryOf(&ComponentDataField::dwgOutFields), 1);
    EXPECT_EQ(entryOf(&ComponentDataField::DataTransformBy), 2);
}

TEST(ComponentDataField, MissingNamesAnswerTheDefaults) {
    const ComponentDataField store;
    EXPECT_EQ(store.GetIntegerValueAtField(L"W_TOP"), -1);
    EXPECT_EQ(store.GetDoubleValueAtField(L"TF"), 0.0);
    EXPECT_FALSE(store.GetBoolValueAtField(L"IS_MIRROR"));
    // The default of a missing flag depends on its name: this one answers true where IS_MIRROR
    // answers false.
    EXPECT_TRUE(store.GetBoolValueAtField(L"CALCULATED_FOLLOW_RUNG_SPACING"));
    EXPECT_EQ(store.GetStringValueAtField(L"NAME"), L"");
    EXPECT_TRUE(store.GetPoint3dAtField(L"P").isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_EQ(store.GetRegionAtField(L"R"), nullptr);
    // Both lists start with one element, so that a getter which leaves them alone can be told from
    // one which empties them.
    AcArray<double> doubles{1.0};
    AcArray<int> integers{1};
    store.GetDoubleArrayAtField(L"D", doubles);
    store.GetIntegerArrayAtField(L"I", integers);
    EXPECT_EQ(doubles.length(), 1);  // no field: out stays
    EXPECT_EQ(integers.length(), 1);
    // An index outside the list answers null; in an empty store even 0 is outside.
    EXPECT_EQ(store.GetFieldAt(-1), nullptr);
    EXPECT_EQ(store.GetFieldAt(0), nullptr);
}

TEST(ComponentDataField, AFieldOfAnotherTypeAnswersItsDefault) {
    ComponentDataField store;
    store.SetDoubleValueAtField(L"TF", 2.5);
    // The stored false differs from the true that this name answers when missing, so the check
    // below proves that the field itself is read.
    store.SetBoolValueAtField(L"CALCULATED_FOLLOW_RUNG_SPACING", false);
    // A field of another type answers 0, while a missing name answers -1.
    EXPECT_EQ(store.GetIntegerValueAtField(L"TF"), 0);
    EXPECT_EQ(store.GetStringValueAtField(L"TF"), L"");
    EXPECT_FALSE(store.GetBoolValueAtField(L"CALCULATED_FOLLOW_RUNG_SPACING"));
    AcArray<double> out{1.0};
    store.GetDoubleArrayAtField(L"TF", out);
    EXPECT_TRUE(out.isEmpty());  // found with another type: out emptied
    AcArray<int> integers{1};
    store.GetIntegerArrayAtField(L"TF", integers);
    EXPECT_TRUE(integers.isEmpty());
    CStringArray texts;
    texts.Add(L"kept");
    store.GetStringArrayAtField(L"TF", texts);
    EXPECT_EQ(texts.GetSize(), 1);  // unlike the number lists, the text list stays
}

TEST(ComponentDataField, SettersKeepOneFieldPerNameAndNamesKeepTheirCase) {
    ComponentDataField store;
    store.SetDoubleValueAtField(L"tf", 1.0);
    store.SetDoubleValueAtField(L"TF", 2.0);
    store.SetDoubleValueAtField(L"TF", 3.0);
    store.SetExpressionValueAtField(L"LEN", L"L-20");
    // Setting a string on an expression field replaces its text but keeps its type, as the last
    // two checks show.
    store.SetStringValueAtField(L"LEN", L"L-30");
    // The double field "tf" becomes an integer field in its old slot 0; no second field is added.
    store.SetIntegerValueAtField(L"tf", 4);
    EXPECT_THAT(namesOf(store), ElementsAre(L"tf", L"TF", L"LEN"));
    EXPECT_EQ(store.GetIntegerValueAtField(L"tf"), 4);
    EXPECT_EQ(store.GetFieldAt(0)->type, kFieldInteger);
    EXPECT_EQ(store.GetDoubleValueAtField(L"TF"), 3.0);
    EXPECT_EQ(store.GetFieldAt(2)->type, kFieldExpression);
    EXPECT_EQ(store.GetExpressionValueAtField(L"LEN"), L"L-30");
}

// The setters keep names unique, so the duplicates have to come in through SetDataFields. The two
// "K" fields hold {0} and {1}, and the getter answers {1}.
TEST(ComponentDataField, ListGettersUseTheLastFieldOfAName) {
    ComponentDataField store;
    AcArray<DataField*> fields;
    for (int i = 0; i < 2; ++i) {
        auto* field = new DataField(L"K", kFieldIntegerList);
        field->SetIntegerArrayValue({i});
        fields.append(field);
    }
    auto* first = new DataField(L"C", kFieldCustomData);
    first->SetCustomDatasValue({CustomData(kCustomDouble)});
    fields.append(first);
    // This later "C" has no type and hides the custom data of the first; the getter does not fall
    // back to it.
    fields.append(new DataField(L"C", kFieldNone));
    store.SetDataFields(fields);

    AcArray<int> integers;
    store.GetIntegerArrayAtField(L"K", integers);
    EXPECT_THAT(integers, ElementsAre(1));
    EXPECT_TRUE(store.GetCustomdatasAtField(L"C").empty());  // the last "C" holds nothing
}

TEST(ComponentDataField, AddAndRemoveKeepTheOrder) {
    ComponentDataField store;
    for (const wchar_t* name : {L"A", L"B", L"C"}) EXPECT_TRUE(store.AddDataField(new DataField(name, 1.0)));
    // A refused field stays the caller's, which is why this one can live on the stack.
    DataField duplicate(L"B", 5.0);
    EXPECT_FALSE(store.AddDataField(&duplicate));
    EXPECT_FALSE(store.AddDataField(nullptr));
    EXPECT_EQ(store.GetNumberFields(), 3);
    store.RemoveFieldItem(L"B");
    // Removing an unknown name changes nothing.
    store.RemoveFieldItem(L"X");
    EXPECT_THAT(namesOf(store), ElementsAre(L"A", L"C"));
    EXPECT_TRUE(store.ExistingFieldName(L"C"));
    EXPECT_FALSE(store.ExistingFieldName(L"B"));
}

TEST(ComponentDataField, SetDataFieldsKeepsTheFieldsItIsGiven) {
    ComponentDataField store;
    store.SetDoubleValueAtField(L"A", 1.0);
    store.SetDoubleValueAtField(L"B", 2.0);
    // The list is a separate array, but its pointers are the store's own fields. SetDataFields
    // must therefore keep alive those that come back, here "B", and it drops the null entry.
    AcArray<DataField*> fields = store.get_steel_data();
    fields.removeAt(0);  // "A" goes
    fields.append(nullptr);
    fields.append(new DataField(L"C", 3.0));
    store.SetDataFields(fields);
    EXPECT_THAT(namesOf(store), ElementsAre(L"B", L"C"));
    EXPECT_EQ(fields[0]->GetDoubleValue(), 2.0);  // still alive, still the store's
}

TEST(ComponentDataField, UpdateCopiesIntoAnEmptyStoreAndMergesOnlySimpleTypesOtherwise) {
    DataField point(L"P", kFieldPoint), depth(L"D", 5.0), label(L"N", kFieldString), flag(L"F", kFieldBool);
    point.SetPoint3dValue({1, 2, 3});
    label.SetStringValue(L"new");
    flag.SetBoolValue(true);
    // These fields live on the stack, so the store must copy them and never keep the pointers.
    const AcArray<DataField*> fields{&point, nullptr, &depth, &label, &flag};

    ComponentDataField empty;
    empty.UpdateDataFields(fields);
    EXPECT_THAT(namesOf(empty), ElementsAre(L"P", L"D", L"N", L"F"));
    EXPECT_NE(empty.GetFieldAt(0), &point);
    EXPECT_TRUE(empty.GetPoint3dAtField(L"P").isEqualTo({1, 2, 3}));

    ComponentDataField store;
    store.SetStringValueAtField(L"N", L"old");
    store.UpdateDataFields(fields);
    // "N" is overwritten in its slot, "D" and "F" are appended, and the point is left out because
    // the store already held a field.
    EXPECT_THAT(namesOf(store), ElementsAre(L"N", L"D", L"F"));
    EXPECT_EQ(store.GetStringValueAtField(L"N"), L"new");
    EXPECT_EQ(store.GetDoubleValueAtField(L"D"), 5.0);
    EXPECT_FALSE(store.ExistingFieldName(L"P"));
}

TEST(ComponentDataField, CopiesAreDeepAndTransformsMoveGeometry) {
    ComponentDataField store;
    store.SetPoint3dAtField(L"P", {1, 0, 0});
    store.SetDoubleValueAtField(L"D", 1.0);
    // The copy is made before the move, so its point must stay at z = 0 while the store's goes to
    // 5.
    ComponentDataField copy(store);
    ComponentDataField assigned;
    assigned.SetDoubleValueAtField(L"X", 9.0);
    assigned = store;
    EXPECT_EQ(store.DataTransformBy(AcGeMatrix3d::translation({0, 0, 5})), Acad::eOk);
    EXPECT_TRUE(store.GetPoint3dAtField(L"P").isEqualTo({1, 0, 5}));
    EXPECT_TRUE(copy.GetPoint3dAtField(L"P").isEqualTo({1, 0, 0}));
    EXPECT_THAT(namesOf(assigned), ElementsAre(L"P", L"D"));
    EXPECT_NE(assigned.GetFieldAt(0), store.GetFieldAt(0));
}

TEST(ComponentDataField, RecordIsTheCountThenTypeAndFieldPerSlot) {
    ComponentDataField store;
    store.SetDoubleValueAtField(L"TF", 12.5);
    store.SetStringValueAtField(L"NAME", L"HEA200");
    store.SetIntegerValueAtField(L"POS", 2);
    AcDbRecordingFiler filer;
    EXPECT_EQ(store.dwgOutFields(&filer), Acad::eOk);
    // The count 3 comes first, then type, name and value for each field; the types here are 0 for
    // a double, 1 for a string and 2 for an integer.
    const Items record{int32(3),      int32(0),        text(L"TF"), real(12.5),   int32(1),
                       text(L"NAME"), text(L"HEA200"), int32(2),    text(L"POS"), int32(2)};
    EXPECT_EQ(filer.items(), record);

    ComponentDataField read;
    read.SetDoubleValueAtField(L"GONE", 1.0);
    // The filer stands at its end after writing, so reading must start over.
    filer.rewind();
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_THAT(namesOf(read), ElementsAre(L"TF", L"NAME", L"POS"));
    EXPECT_EQ(read.GetDoubleValueAtField(L"TF"), 12.5);
    EXPECT_EQ(read.GetStringValueAtField(L"NAME"), L"HEA200");
    EXPECT_EQ(read.GetIntegerValueAtField(L"POS"), 2);
}

TEST(ComponentDataField, ReadingSkipsEmptySlotsAndStopsAtTheFirstError) {
    // A type of -1 marks an empty slot with neither name nor value. A count is not checked against
    // the items present: reading runs until they end and keeps what it has, including a field cut
    // off halfway such as "B". A negative count reads as no fields.
    const struct {
        const char* what;
        Items items;
        Acad::ErrorStatus status;
        std::vector<CString> names;
    } cases[] = {
        {"empty slot", {int32(2), int32(-1), int32(4), text(L"B"), boolean(true)}, Acad::eOk, {L"B"}},
        {"wild count", {int32(0x7fffffff), int32(0), text(L"A"), real(1)}, Acad::eEndOfFile, {L"A"}},
        {"cut in a field",
         {int32(2), int32(0), text(L"A"), real(1), int32(3), text(L"B"), int32(5), real(1)},
         Acad::eEndOfFile,
         {L"A", L"B"}},
        {"wrong item", {int32(1), real(0)}, Acad::eWrongItemType, {}},
        {"negative count", {int32(-4)}, Acad::eOk, {}},
        {"nothing", {}, Acad::eEndOfFile, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbRecordingFiler filer;
        fill(filer, c.items);
        ComponentDataField store;
        // "OLD" must be gone in every case, even when the count itself cannot be read.
        store.SetDoubleValueAtField(L"OLD", 1.0);
        EXPECT_EQ(store.dwgInFields(&filer), c.status);
        EXPECT_EQ(namesOf(store), c.names);
    }
}

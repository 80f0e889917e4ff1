/*
 * Pins down how a DataField is filed: its name first, then items whose layout depends on the type
 * code. The code itself is not in the record, so a reader must know it beforehand. The tests
 * compare written items with expected lists, read those lists back into fresh fields, and then
 * feed in records that are cut short, hold a wrong item or announce huge counts. Those must end
 * with an error status and keep what was read up to that point.
 */
#include <gmock/gmock.h>

#include <memory>

#include "Records.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/DataField.h"

using namespace records;

namespace {

// Returned by value, since the filer that recorded the items ends with this function.
Items written(const DataField& field) {
    AcDbRecordingFiler filer;
    EXPECT_EQ(field.dwgOutFields(&filer), Acad::eOk);
    return filer.items();
}

/// A field of the type read from the items, and the status of the read.
struct Read {
    std::unique_ptr<DataField> field;
    Acad::ErrorStatus status;
};

// The type is passed to the constructor because the record does not carry it, while the name is
// left empty for the record to supply. The status is returned unchecked, so that tests of broken
// records can use this too.
Read readBack(int type, const Items& items) {
    AcDbRecordingFiler filer;
    fill(filer, items);
    auto field = std::make_unique<DataField>(CString(), type);
    const Acad::ErrorStatus status = field->dwgInFields(&filer);
    return {std::move(field), status};
}

// The type is set before the setter runs. That matters for kFieldExpression, which shares
// SetStringValue with plain text and keeps its code only if it already has it. The setter is a
// plain function pointer, so only lambdas without captures fit.
DataField with(int type, void (*set)(DataField&)) {
    DataField field(L"K", type);
    set(field);
    return field;
}

}  // namespace

TEST(DataFieldRecord, EachTypeIsWrittenItemByItem) {
    const AcDbObjectId none;
    // One attribute for each of four kinds, plus kind 5. Each files its kind, second integer,
    // first text and second text, and then the value of its kind: an integer, a double, a text, or
    // a text followed by a counted list of choices. So pick ends with "b", 2, "a", "b", while
    // other ends after its second text.
    CustomData number(kCustomInteger), measure(kCustomDouble), label(kCustomText), pick(kCustomChoice), other(5);
    number.intValue = 4;
    measure.doubleValue = 2.5;
    label.textValue = L"x";
    pick.textValue = L"b";
    pick.choices = {L"a", L"b"};
    other.secondInteger = 9;
    other.firstText = L"f";
    other.doubleValue = 1.0;  // kind 5 files none of its values
    const std::vector<CustomData> attributes{number, measure, label, pick, other};

    // Lists file a count before their elements. The pairs nest this: the number of pairs, then for
    // each pair its integer, its point count and its points, so the pair {two points, 7} becomes
    // 7, 2, point, point. Types without a value, and the unknown code 42, file only the name.
    const struct {
        const char* what;
        DataField field;
        Items record;
    } cases[] = {
        {"double", DataField(L"K", 2.5), {real(2.5)}},
        {"text", with(kFieldString, [](DataField& f) { f.SetStringValue(L"HEA"); }), {text(L"HEA")}},
        {"expression", with(kFieldExpression, [](DataField& f) { f.SetStringValue(L"L/2"); }), {text(L"L/2")}},
        {"integer", with(kFieldInteger, [](DataField& f) { f.SetIntValue(-7); }), {int32(-7)}},
        {"doubles",
         with(kFieldDoubleList,
              [](DataField& f) {
                  f.SetDoubleArrayValue({1.5, 2});
              }),
         {int32(2), real(1.5), real(2)}},
        {"bool", with(kFieldBool, [](DataField& f) { f.SetBoolValue(true); }), {boolean(true)}},
        {"texts",
         with(kFieldStringList,
              [](DataField& f) {
                  CStringArray texts;
                  texts.Add(L"a");
                  texts.Add(L"");
                  f.SetStringArrayValue(texts);
              }),
         {int32(2), text(L"a"), text(L"")}},
        {"point",
         with(kFieldPoint,
              [](DataField& f) {
                  f.SetPoint3dValue({1, 2, 3});
              }),
         {point(1, 2, 3)}},
        {"vector",
         with(kFieldVector,
              [](DataField& f) {
                  f.SetVector3dValue({0, 0, -1});
              }),
         {vector(0, 0, -1)}},
        {"points",
         with(kFieldPointList,
              [](DataField& f) {
                  f.SetPoint3dArrayValue({{1, 0, 0}, {0, 1, 0}});
              }),
         {int32(2), point(1, 0, 0), point(0, 1, 0)}},
        {"id", with(kFieldObjectId, [](DataField& f) { f.SetIdValue(AcDbObjectId()); }), {softId(none)}},
        {"ids",
         with(kFieldObjectIdList,
              [](DataField& f) {
                  f.SetIdArrayValue({AcDbObjectId(), AcDbObjectId()});
              }),
         {int32(2), softId(none), softId(none)}},
        {"pairs",
         with(kFieldPointListCollection,
              [](DataField& f) {
                  f.SetPointArrayCollection(
                      {{AcArray<AcGePoint3d>{{1, 1, 0}}, 5}, {{}, 6}, {AcArray<AcGePoint3d>{{2, 0, 0}, {3, 0, 0}}, 7}});
              }),
         {int32(3), int32(5), int32(1), point(1, 1, 0), int32(6), int32(0), int32(7), int32(2), point(2, 0, 0),
          point(3, 0, 0)}},
        {"attributes",
         DataField(L"K", kFieldCustomData),
         {int32(5),  int32(0),   int32(0),   text(L""), text(L""), int32(4),   int32(1),
          int32(0),  text(L""),  text(L""),  real(2.5), int32(2),  int32(0),   text(L""),
          text(L""), text(L"x"), int32(3),   int32(0),  text(L""), text(L""),  text(L"b"),
          int32(2),  text(L"a"), text(L"b"), int32(5),  int32(9),  text(L"f"), text(L"")}},
        {"none", DataField(L"K", kFieldNone), {}},
        {"integers",
         with(kFieldIntegerList,
              [](DataField& f) {
                  f.SetIntegerArrayValue({3, -1});
              }),
         {int32(2), int32(3), int32(-1)}},
        {"unknown code", DataField(L"K", 42), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the cases are const and the attributes are still to be set.
        DataField field = c.field;
        // Filled in here and not in the table, because a lambda that captured the attributes could
        // not be passed to with().
        if (field.type == kFieldCustomData) field.SetCustomDatasValue(attributes);
        const Items record = Items{text(L"K")} + c.record;
        EXPECT_EQ(written(field), record);

        const Read read = readBack(field.type, record);
        EXPECT_EQ(read.status, Acad::eOk);
        EXPECT_EQ(read.field->name, L"K");
        EXPECT_EQ(read.field->type, field.type);
        // Pair 6 has no points, so a second write would start with a count of 2 instead of 3 and
        // could not match the record.
        if (field.type != kFieldPointListCollection) {  // pairs without points are dropped
            EXPECT_EQ(written(*read.field), record);
        }
    }
}

// A field with a type but no value must still write a full record, or the reader would take the
// next items for its value. Scalars write zero, false or an empty text, and the lists, the pairs,
// the attributes and the region write a count of 0.
TEST(DataFieldRecord, AFieldWithoutValueWritesTheDefault) {
    const struct {
        int type;
        Items value;
    } cases[] = {
        {kFieldDouble, {real(0)}},       {kFieldString, {text(L"")}},       {kFieldInteger, {int32(0)}},
        {kFieldDoubleList, {int32(0)}},  {kFieldBool, {boolean(false)}},    {kFieldStringList, {int32(0)}},
        {kFieldPoint, {point(0, 0, 0)}}, {kFieldVector, {vector(0, 0, 0)}}, {kFieldPointList, {int32(0)}},
        {kFieldObjectId, {softId({})}},  {kFieldObjectIdList, {int32(0)}},  {kFieldPointListCollection, {int32(0)}},
        {kFieldCustomData, {int32(0)}},  {kFieldRegion, {int32(0)}},        {kFieldIntegerList, {int32(0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(written(DataField(L"E", c.type)), Items{text(L"E")} + c.value);
    }
    const Read list = readBack(kFieldDoubleList, {text(L"E"), int32(0)});
    // A missing value therefore does not survive a round trip: it is written as count 0 and comes
    // back as an empty list that is held as a value.
    ASSERT_NE(list.field->value, nullptr);  // an empty list is a value
    EXPECT_TRUE(list.field->GetDoubleArrayValue().isEmpty());
}

TEST(DataFieldRecord, ReadingDropsPairsWithoutPointsAndValuesTheKindDoesNotFile) {
    // Of the three pairs only 5 has a point. Pair 6 has a count of 0 and pair 7 a count of -2;
    // both are dropped, and neither makes the read fail.
    const Read pairs = readBack(kFieldPointListCollection, {text(L"C"), int32(3), int32(5), int32(1), point(1, 1, 0),
                                                            int32(6), int32(0), int32(7), int32(-2)});
    EXPECT_EQ(pairs.status, Acad::eOk);
    const PointListCollection kept = pairs.field->GetPointArrayCollection();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, 5);

    // Kind 5 ends after its second text, so four items follow the count. The double and the
    // choices keep their initial values, because there is nothing in the record to read them from.
    const Read attribute =
        readBack(kFieldCustomData, {text(L"A"), int32(1), int32(5), int32(9), text(L"f"), text(L"s")});
    const std::vector<CustomData> read = attribute.field->GetCustomDatasValue();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, 5);
    EXPECT_EQ(read[0].secondInteger, 9);
    EXPECT_EQ(read[0].firstText, L"f");
    EXPECT_EQ(read[0].secondText, L"s");
    EXPECT_EQ(read[0].doubleValue, 0.0);
    EXPECT_TRUE(read[0].choices.empty());
}

// The length of 1 shows that the points read take the place of the old one and are not appended to
// it, and the old name goes too.
TEST(DataFieldRecord, ReadingReplacesTheValueHeld) {
    DataField field(L"old", kFieldPointList);
    field.SetPoint3dArrayValue({{9, 9, 9}});
    AcDbRecordingFiler filer;
    fill(filer, {text(L"new"), int32(1), point(1, 2, 3)});
    EXPECT_EQ(field.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(field.name, L"new");
    ASSERT_EQ(field.GetPoint3dArrayValue().length(), 1);
    EXPECT_TRUE(field.GetPoint3dArrayValue()[0].isEqualTo({1, 2, 3}));
}

// The column kept tells how many elements survive. A count must not be trusted for reserving
// memory: 0x7fffffff points are announced where one follows. A wrong item stops a list just as the
// end of the record does, so 1 followed by a real leaves one integer.
TEST(DataFieldRecord, CutOffRecordsAndWildCountsEndWithTheFilersStatus) {
    const struct {
        const char* what;
        int type;
        Items items;
        int kept;
    } cases[] = {
        {"list cut off", kFieldDoubleList, {text(L"L"), int32(3), real(1), real(2)}, 2},
        {"wild count", kFieldPointList, {text(L"L"), int32(0x7fffffff), point(1, 1, 1)}, 1},
        {"wrong item", kFieldIntegerList, {text(L"L"), int32(2), int32(1), real(2)}, 1},
        {"wild pair count", kFieldPointListCollection, {text(L"L"), int32(1), int32(1), int32(0x7ffffff0)}, 0},
        {"wild choices",
         kFieldCustomData,
         {text(L"L"), int32(1), int32(3), int32(0), text(L""), text(L""), text(L""), int32(0x7fffffff), text(L"a")},
         1},
        {"wild curve count", kFieldRegion, {text(L"L"), int32(0x7fffffff), text(L"AcDbLine"), point(0, 0, 0)}, 0},
        {"no name", kFieldDouble, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read = readBack(c.type, c.items);
        EXPECT_NE(read.status, Acad::eOk);
        // A getter answers only for its own type, so the check has to be picked by type.
        switch (c.type) {
            case kFieldDoubleList: EXPECT_EQ(read.field->GetDoubleArrayValue().length(), c.kept); break;
            case kFieldPointList: EXPECT_EQ(read.field->GetPoint3dArrayValue().length(), c.kept); break;
            case kFieldIntegerList: EXPECT_EQ(read.field->GetIntegerArrayValue().length(), c.kept); break;
            case kFieldPointListCollection:
                // The single pair announces 0x7ffffff0 points and has none, so it is dropped like
                // any pair without points.
                EXPECT_EQ(static_cast<int>(read.field->GetPointArrayCollection().size()), c.kept);
                break;
            case kFieldCustomData: {
                const auto attributes = read.field->GetCustomDatasValue();
                ASSERT_EQ(static_cast<int>(attributes.size()), c.kept);
                // The attribute is kept although its list of choices was cut off, together with
                // the one choice that was read.
                EXPECT_THAT(attributes[0].choices, testing::ElementsAre(L"a"));
                break;
            }
            // The record breaks off inside the first line, after one of its two points. No region
            // is made from part of the curves.
            case kFieldRegion: EXPECT_EQ(read.field->GetRegionValue(), nullptr); break;
            // Reached by the double without even a name: a failed scalar read leaves no value at
            // all.
            default: EXPECT_EQ(read.field->value, nullptr); break;
        }
    }
}

TEST(DataFieldRecord, NullFilerIsAnError) {
    DataField field(L"K", 1.0);
    EXPECT_EQ(field.dwgOutFields(nullptr), Acad::eFilerError);
    EXPECT_EQ(field.dwgInFields(nullptr), Acad::eFilerError);
    // Neither call touched the field, so its value is still there after both errors.
    EXPECT_EQ(field.GetDoubleValue(), 1.0);
}

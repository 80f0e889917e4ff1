/*
 * Exercises DataField in memory, without a filer: a type code together with an untyped pointer to
 * a value that the field owns. The setters change both together, the getters check the code before
 * they answer, and copies, clones and assignments must duplicate the value and not share it.
 * Regions get a test of their own, because the field takes over a raw pointer and must delete it
 * exactly once.
 */
#include <gmock/gmock.h>

#include <memory>

#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/DataField.h"

namespace {

/// A unit square region in the XY plane with one corner at the origin.
std::unique_ptr<AcDbRegion> unitSquare() {
    const AcGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Owns the four edges. The array below holds bare pointers to them, so they have to live until
    // createFromCurves has returned.
    std::vector<std::unique_ptr<AcDbLine>> lines;
    AcDbVoidPtrArray curves, regions;
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline: for i = 3 the edge runs from corner 3 back to corner
        // 0.
        lines.push_back(std::make_unique<AcDbLine>(corners[i], corners[(i + 1) % 4]));
        // The array stores void pointers. Casting to AcDbEntity* first fixes which type the
        // pointer has to be cast back to, and the return statement below takes the same way in
        // reverse.
        curves.append(static_cast<AcDbEntity*>(lines.back().get()));
    }
    EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    EXPECT_EQ(regions.length(), 1);
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(static_cast<AcDbEntity*>(regions[0])));
}

// For results that pass through a rotation or the modeler, where rounding can leave small
// differences.
AcGeTol loose() {
    AcGeTol tol;
    tol.setEqualPoint(1e-9);
    tol.setEqualVector(1e-9);
    return tol;
}

// The least corner of the extents is enough to tell where a region lies after a shift.
AcGePoint3d lowCorner(const AcDbRegion& region) {
    AcDbExtents extents;
    EXPECT_EQ(region.getGeomExtents(extents), Acad::eOk);
    return extents.minPoint();
}

}  // namespace

TEST(DataField, GettersAnswerOnlyTheirOwnType) {
    DataField number(L"D", 3.5);
    EXPECT_EQ(number.GetDoubleValue(), 3.5);
    EXPECT_EQ(number.GetIntValue(), 0);
    EXPECT_EQ(number.GetStringValue(), L"");
    EXPECT_FALSE(number.GetBoolValue());
    EXPECT_EQ(number.GetRegionValue(), nullptr);
    // This getter fills an argument instead of returning a value. On a wrong type it must leave
    // the argument as it was and not clear it.
    CStringArray untouched;
    untouched.Add(L"kept");
    number.GetStringArrayValue(untouched);
    ASSERT_EQ(untouched.GetSize(), 1);
    EXPECT_EQ(untouched[0], L"kept");

    const DataField typedButEmpty(L"I", kFieldInteger);
    EXPECT_EQ(typedButEmpty.GetIntValue(), 0);
    // Reading a field without a value answers 0 but does not create one.
    EXPECT_EQ(typedButEmpty.value, nullptr);
}

TEST(DataField, SettersReplaceAnotherClassAndKeepTheirOwnInPlace) {
    DataField field(L"F", kFieldString);
    field.SetStringValue(L"text");
    EXPECT_EQ(field.type, kFieldString);
    // An equal address after the second call shows that the text was overwritten in place and not
    // allocated anew.
    const void* held = field.value;
    field.SetStringValue(L"again");
    EXPECT_EQ(field.value, held);

    // From here each setter changes the type, so the value held belongs to another class and has
    // to be deleted as that class before the new one is stored.
    field.SetDoubleValue(2.0);
    EXPECT_EQ(field.type, kFieldDouble);
    EXPECT_EQ(field.GetDoubleValue(), 2.0);
    EXPECT_EQ(field.GetStringValue(), L"");

    field.SetPoint3dArrayValue({{1, 2, 3}});
    EXPECT_EQ(field.type, kFieldPointList);
    EXPECT_EQ(field.GetPoint3dArrayValue().length(), 1);
    field.SetIntValue(7);
    EXPECT_EQ(field.type, kFieldInteger);
    EXPECT_EQ(field.GetIntValue(), 7);
}

// Checked twice because the setter takes two routes: the first call creates the value, the second
// finds one to overwrite.
TEST(DataField, AnExpressionStaysAnExpressionUnderTheTextSetter) {
    DataField empty(L"E", kFieldExpression);
    empty.SetStringValue(L"L/2");
    EXPECT_EQ(empty.type, kFieldExpression);
    empty.SetStringValue(L"L/3");
    EXPECT_EQ(empty.type, kFieldExpression);
    EXPECT_EQ(empty.GetStringValue(), L"L/3");
}

TEST(DataField, CopiesOwnTheirValues) {
    auto source = std::make_unique<DataField>(L"P", kFieldCustomData);
    CustomData choice(kCustomChoice);
    choice.choices = {L"a", L"b"};
    source->SetCustomDatasValue({choice});
    const DataField copy(*source);
    const std::unique_ptr<DataField> cloned(source->clone());
    DataField assigned;
    assigned = *source;
    // The reference makes this a self-assignment without the plain form that some compilers warn
    // about. An operator that deleted its value before copying would lose it here.
    DataField& alias = assigned;
    assigned = alias;  // assigning a field to itself keeps its value
    EXPECT_NE(copy.value, source->value);
    // The source goes before the checks, so a copy that shared its value would now read freed
    // memory.
    source.reset();
    // The list type is spelled out because const and non-const pointers are mixed, and a bare
    // braced list could not deduce one element type.
    for (const DataField* field : std::initializer_list<const DataField*>{&copy, cloned.get(), &assigned}) {
        EXPECT_EQ(field->name, L"P");
        EXPECT_EQ(field->type, kFieldCustomData);
        ASSERT_EQ(field->GetCustomDatasValue().size(), 1u);
        EXPECT_THAT(field->GetCustomDatasValue()[0].choices, testing::ElementsAre(L"a", L"b"));
    }
}

TEST(DataField, CloningNothingGivesNothing) {
    const DataField none(L"N", kFieldNone);
    const std::unique_ptr<DataField> copy(none.clone());
    EXPECT_EQ(copy->name, L"N");
    EXPECT_EQ(copy->type, kFieldNone);
    EXPECT_EQ(copy->value, nullptr);

    DataField number(L"D", 1.0);
    EXPECT_EQ(number.CloneValue(0, nullptr), nullptr);
    // CloneValue returns an untyped pointer that the caller owns. It has to be cast to the class
    // that fits the field's type before it is deleted.
    std::unique_ptr<double> value(static_cast<double*>(number.CloneValue(0, number.value)));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 1.0);
}

TEST(DataField, RegionIsAdoptedClonedAndDeletedWithTheField) {
    DataField field(L"R", kFieldRegion);
    // release() gives up ownership, since the field adopts the region in the next call and deletes
    // it later.
    AcDbRegion* square = unitSquare().release();
    field.SetRegionValue(square);
    EXPECT_EQ(field.GetRegionValue(), square);
    // Deleting the old region before storing the new one would leave a dangling pointer here, as
    // both are the same.
    field.SetRegionValue(square);  // the same region stays
    EXPECT_EQ(field.GetRegionValue(), square);

    const std::unique_ptr<DataField> copy(field.clone());
    ASSERT_NE(copy->GetRegionValue(), nullptr);
    EXPECT_NE(copy->GetRegionValue(), square);
    double area = 0;
    EXPECT_EQ(copy->GetRegionValue()->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 1.0, 1e-9);

    field.SetRegionValue(unitSquare().release());  // the first is deleted; the leak check sees it
    EXPECT_NE(field.GetRegionValue(), nullptr);
}

TEST(DataField, TransformMovesPointsVectorsPointListsAndRegionsOnly) {
    const AcGeMatrix3d shift = AcGeMatrix3d::translation({10, 0, 0});
    // Vectors are tested with a rotation because a translation does not change them. A quarter
    // turn about Z takes (1, 0, 0) to (0, 1, 0), only nearly so in floating point, hence the loose
    // tolerance.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);

    DataField point(L"P", kFieldPoint), vector(L"V", kFieldVector), list(L"L", kFieldPointList),
        pairs(L"C", kFieldPointListCollection), region(L"R", kFieldRegion), empty(L"E", kFieldPoint);
    point.SetPoint3dValue({1, 2, 3});
    vector.SetVector3dValue({1, 0, 0});
    list.SetPoint3dArrayValue({{0, 0, 0}, {1, 1, 1}});
    pairs.SetPointArrayCollection({{AcArray<AcGePoint3d>{{1, 1, 1}}, 4}});
    region.SetRegionValue(unitSquare().release());
    // The pairs and the empty field report eOk as well, so the status does not tell whether
    // anything moved.
    for (DataField* field : {&point, &list, &pairs, &region, &empty}) EXPECT_EQ(field->TransformBy(shift), Acad::eOk);
    EXPECT_EQ(vector.TransformBy(turn), Acad::eOk);

    EXPECT_TRUE(point.GetPoint3dValue().isEqualTo({11, 2, 3}));
    EXPECT_TRUE(vector.GetVector3dValue().isEqualTo({0, 1, 0}, loose()));
    EXPECT_TRUE(list.GetPoint3dArrayValue()[1].isEqualTo({11, 1, 1}));
    // Points inside pairs stay at (1, 1, 1), unlike those of a plain point list.
    EXPECT_TRUE(pairs.GetPointArrayCollection()[0].first[0].isEqualTo({1, 1, 1}));
    EXPECT_TRUE(lowCorner(*region.GetRegionValue()).isEqualTo({10, 0, 0}, loose()));
    // Transforming a field without a value must not create one.
    EXPECT_EQ(empty.value, nullptr);
}

TEST(CustomData, StartsEmptyWithItsKind) {
    const CustomData data(kCustomChoice);
    EXPECT_EQ(data.kind, kCustomChoice);
    EXPECT_EQ(data.secondInteger, 0);
    EXPECT_EQ(data.intValue, 0);
    EXPECT_EQ(data.doubleValue, 0.0);
    EXPECT_TRUE(data.firstText.IsEmpty() && data.secondText.IsEmpty() && data.textValue.IsEmpty());
    EXPECT_TRUE(data.choices.empty());
}

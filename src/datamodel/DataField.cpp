#include "vantrel/datamodel/DataField.h"

#include <memory>

#include "DataFieldValues.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDbRegion.h"

using datamodel::valueClassOf;
using datamodel::withValueClass;

namespace {

bool isTextType(int type) {
    return type == kFieldString || type == kFieldExpression;
}

template <class T>
const T* valueIf(const DataField& field, int type) {
    const bool matches = type == kFieldString ? isTextType(field.type) : field.type == type;
    return matches ? static_cast<const T*>(field.value) : nullptr;
}

template <class T>
T valueOr(const DataField& field, int type, T fallback) {
    const T* held = valueIf<T>(field, type);
    return held != nullptr ? *held : fallback;
}

}  // namespace

DataField::DataField(const CString& name, const double& value) : name(name), value(new double(value)) {}

DataField::DataField(const DataField& other)
    : name(other.name), type(other.type), value(other.CloneValue(other.type, other.value)) {}

DataField& DataField::operator=(const DataField& other) {
    if (this == &other) return *this;
    void* copy = other.CloneValue(other.type, other.value);
    destroyValue();
    name = other.name;
    type = other.type;
    value = copy;
    return *this;
}

DataField::~DataField() {
    destroyValue();
}

void DataField::initValues() {
    type = kFieldDouble;
    value = nullptr;
}

DataField* DataField::clone() const {
    return new DataField(*this);
}

void* DataField::CloneValue(const int& /*unused*/, void* gate) const {
    if (gate == nullptr || value == nullptr) return nullptr;
    void* copy = nullptr;
    withValueClass(type, [&](auto valueClass) {
        using T = typename decltype(valueClass)::type;
        if constexpr (std::is_same_v<T, AcDbRegion>) {
            std::unique_ptr<AcRxObject> made(static_cast<const AcDbRegion*>(value)->clone());
            if (AcDbRegion::cast(made.get()) != nullptr) copy = AcDbRegion::cast(made.release());
        } else {
            copy = new T(*static_cast<const T*>(value));
        }
    });
    return copy;
}

void DataField::destroyValue() {
    if (value == nullptr) return;
    withValueClass(type, [&](auto valueClass) {
        using T = typename decltype(valueClass)::type;
        delete static_cast<T*>(value);
    });
    value = nullptr;
}

template <class T>
void DataField::assign(int code, const T& newValue) {
    if (value != nullptr && valueClassOf(type) == valueClassOf(code)) {
        *static_cast<T*>(value) = newValue;
        return;
    }
    auto made = std::make_unique<T>(newValue);
    destroyValue();
    value = made.release();
    if (!(code == kFieldString && type == kFieldExpression)) type = code;
}

Acad::ErrorStatus DataField::TransformBy(const AcGeMatrix3d& transform) {
    if (value == nullptr) return Acad::eOk;
    switch (type) {
        case kFieldPoint: static_cast<AcGePoint3d*>(value)->transformBy(transform); break;
        case kFieldVector: static_cast<AcGeVector3d*>(value)->transformBy(transform); break;
        case kFieldPointList:
            for (AcGePoint3d& point : *static_cast<AcArray<AcGePoint3d>*>(value)) point.transformBy(transform);
            break;
        case kFieldRegion: static_cast<AcDbRegion*>(value)->transformBy(transform); break;
        default: break;
    }
    return Acad::eOk;
}

double DataField::GetDoubleValue() const {
    return valueOr(*this, kFieldDouble, 0.0);
}
CString DataField::GetStringValue() const {
    return valueOr(*this, kFieldString, CString());
}
Adesk::Int32 DataField::GetIntValue() const {
    return valueOr<Adesk::Int32>(*this, kFieldInteger, 0);
}
AcArray<double> DataField::GetDoubleArrayValue() const {
    return valueOr(*this, kFieldDoubleList, AcArray<double>());
}
bool DataField::GetBoolValue() const {
    return valueOr(*this, kFieldBool, false);
}
AcGePoint3d DataField::GetPoint3dValue() const {
    return valueOr(*this, kFieldPoint, AcGePoint3d::kOrigin);
}
AcGeVector3d DataField::GetVector3dValue() const {
    return valueOr(*this, kFieldVector, AcGeVector3d());
}
AcDbObjectId DataField::GetIdValue() const {
    return valueOr(*this, kFieldObjectId, AcDbObjectId::kNull);
}

void DataField::GetStringArrayValue(CStringArray& out) const {
    if (const auto* held = valueIf<CStringArray>(*this, kFieldStringList)) out.Copy(*held);
}

AcArray<AcGePoint3d> DataField::GetPoint3dArrayValue() const {
    return valueOr(*this, kFieldPointList, AcArray<AcGePoint3d>());
}

AcArray<AcDbObjectId> DataField::GetIdArrayValue() const {
    return valueOr(*this, kFieldObjectIdList, AcArray<AcDbObjectId>());
}

PointListCollection DataField::GetPointArrayCollection() const {
    return valueOr(*this, kFieldPointListCollection, PointListCollection());
}

std::vector<CustomData> DataField::GetCustomDatasValue() const {
    return valueOr(*this, kFieldCustomData, std::vector<CustomData>());
}

AcDbRegion* DataField::GetRegionValue() const {
    return type == kFieldRegion ? static_cast<AcDbRegion*>(value) : nullptr;
}

AcArray<int> DataField::GetIntegerArrayValue() const {
    return valueOr(*this, kFieldIntegerList, AcArray<int>());
}

void DataField::SetDoubleValue(const double& newValue) {
    assign(kFieldDouble, newValue);
}
void DataField::SetStringValue(const CString& newValue) {
    assign(kFieldString, newValue);
}
void DataField::SetIntValue(const Adesk::Int32& newValue) {
    assign(kFieldInteger, newValue);
}
void DataField::SetDoubleArrayValue(const AcArray<double>& newValue) {
    assign(kFieldDoubleList, newValue);
}
void DataField::SetBoolValue(const bool& newValue) {
    assign(kFieldBool, newValue);
}
void DataField::SetStringArrayValue(const CStringArray& newValue) {
    assign(kFieldStringList, newValue);
}
void DataField::SetPoint3dValue(const AcGePoint3d& newValue) {
    assign(kFieldPoint, newValue);
}
void DataField::SetVector3dValue(const AcGeVector3d& newValue) {
    assign(kFieldVector, newValue);
}
void DataField::SetPoint3dArrayValue(const AcArray<AcGePoint3d>& newValue) {
    assign(kFieldPointList, newValue);
}
void DataField::SetIdValue(const AcDbObjectId& newValue) {
    assign(kFieldObjectId, newValue);
}
void DataField::SetIdArrayValue(const AcArray<AcDbObjectId>& newValue) {
    assign(kFieldObjectIdList, newValue);
}
void DataField::SetPointArrayCollection(const PointListCollection& newValue) {
    assign(kFieldPointListCollection, newValue);
}
void DataField::SetCustomDatasValue(const std::vector<CustomData>& newValue) {
    assign(kFieldCustomData, newValue);
}
void DataField::SetIntegerArrayValue(const AcArray<int>& newValue) {
    assign(kFieldIntegerList, newValue);
}

void DataField::SetRegionValue(const AcDbRegion* region) {
    auto* adopted = const_cast<AcDbRegion*>(region);
    if (value != nullptr && value == adopted) {
        type = kFieldRegion;
        return;
    }
    destroyValue();
    value = adopted;
    type = kFieldRegion;
}

#include "vantrel/datamodel/ComponentDataField.h"

#include <memory>

#include "Filing.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/modeler/AcDbRegion.h"

ComponentDataField::ComponentDataField(const ComponentDataField& other) {
    for (const DataField* field : other.fields_) {
        if (field != nullptr) fields_.append(field->clone());
    }
}

ComponentDataField& ComponentDataField::operator=(const ComponentDataField& other) {
    if (this == &other) return *this;
    deleteFields();
    for (const DataField* field : other.fields_) {
        if (field != nullptr) fields_.append(field->clone());
    }
    return *this;
}

ComponentDataField::~ComponentDataField() {
    deleteFields();
}

void ComponentDataField::deleteFields() {
    for (DataField* field : fields_) delete field;
    fields_.removeAll();
}

const DataField* ComponentDataField::findFirst(const CString& name) const {
    for (const DataField* field : fields_) {
        if (field != nullptr && field->name == name) return field;
    }
    return nullptr;
}

DataField* ComponentDataField::findFirst(const CString& name) {
    return const_cast<DataField*>(static_cast<const ComponentDataField*>(this)->findFirst(name));
}

const DataField* ComponentDataField::findLast(const CString& name) const {
    const DataField* found = nullptr;
    for (const DataField* field : fields_) {
        if (field != nullptr && field->name == name) found = field;
    }
    return found;
}

DataField& ComponentDataField::fieldFor(const CString& name, int type) {
    if (DataField* field = findFirst(name)) return *field;
    auto* field = new DataField(name, type);
    fields_.append(field);
    return *field;
}

double ComponentDataField::GetDoubleValueAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetDoubleValue() : 0.0;
}

CString ComponentDataField::GetStringValueAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetStringValue() : CString();
}

CString ComponentDataField::GetExpressionValueAtField(const CString& name) const {
    return GetStringValueAtField(name);
}

int ComponentDataField::GetIntegerValueAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetIntValue() : -1;
}

AcArray<double> ComponentDataField::GetListValueAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetDoubleArrayValue() : AcArray<double>();
}

void ComponentDataField::GetDoubleArrayAtField(const CString& name, AcArray<double>& out) const {
    if (const DataField* field = findLast(name)) out = field->GetDoubleArrayValue();
}

bool ComponentDataField::GetBoolValueAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetBoolValue() : name == fieldkey::kFollowRungSpacing;
}

void ComponentDataField::GetStringArrayAtField(const CString& name, CStringArray& out) const {
    if (const DataField* field = findFirst(name)) field->GetStringArrayValue(out);
}

AcGePoint3d ComponentDataField::GetPoint3dAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetPoint3dValue() : AcGePoint3d::kOrigin;
}

AcGeVector3d ComponentDataField::GetVector3dAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetVector3dValue() : AcGeVector3d();
}

AcArray<AcGePoint3d> ComponentDataField::GetPoint3dArrayAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetPoint3dArrayValue() : AcArray<AcGePoint3d>();
}

AcDbObjectId ComponentDataField::GetObjectIdAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetIdValue() : AcDbObjectId::kNull;
}

AcArray<AcDbObjectId> ComponentDataField::GetIdArrayAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetIdArrayValue() : AcArray<AcDbObjectId>();
}

PointListCollection ComponentDataField::GetPointArrayCollectionAtField(const CString& name) const {
    const DataField* field = findLast(name);
    return field != nullptr ? field->GetPointArrayCollection() : PointListCollection();
}

std::vector<CustomData> ComponentDataField::GetCustomdatasAtField(const CString& name) const {
    const DataField* field = findLast(name);
    return field != nullptr ? field->GetCustomDatasValue() : std::vector<CustomData>();
}

AcDbRegion* ComponentDataField::GetRegionAtField(const CString& name) const {
    const DataField* field = findFirst(name);
    return field != nullptr ? field->GetRegionValue() : nullptr;
}

void ComponentDataField::GetIntegerArrayAtField(const CString& name, AcArray<int>& out) const {
    if (const DataField* field = findLast(name)) out = field->GetIntegerArrayValue();
}

void ComponentDataField::SetDoubleValueAtField(const CString& name, const double& value) {
    fieldFor(name, kFieldDouble).SetDoubleValue(value);
}

void ComponentDataField::SetStringValueAtField(const CString& name, const CString& value) {
    fieldFor(name, kFieldString).SetStringValue(value);
}

void ComponentDataField::SetIntegerValueAtField(const CString& name, const int& value) {
    fieldFor(name, kFieldInteger).SetIntValue(value);
}

void ComponentDataField::SetListValueAtField(const CString& name, const AcArray<double>& value) {
    fieldFor(name, kFieldDoubleList).SetDoubleArrayValue(value);
}

void ComponentDataField::SetDoubleArrayAtField(const CString& name, const AcArray<double>& value) {
    fieldFor(name, kFieldDoubleList).SetDoubleArrayValue(value);
}

void ComponentDataField::SetBoolValueAtField(const CString& name, const bool& value) {
    fieldFor(name, kFieldBool).SetBoolValue(value);
}

void ComponentDataField::SetExpressionValueAtField(const CString& name, const CString& value) {
    fieldFor(name, kFieldExpression).SetStringValue(value);
}

void ComponentDataField::SetStringArrayAtField(const CString& name, const CStringArray& value) {
    fieldFor(name, kFieldStringList).SetStringArrayValue(value);
}

void ComponentDataField::SetPoint3dAtField(const CString& name, const AcGePoint3d& value) {
    fieldFor(name, kFieldPoint).SetPoint3dValue(value);
}

void ComponentDataField::SetVector3dAtField(const CString& name, const AcGeVector3d& value) {
    fieldFor(name, kFieldVector).SetVector3dValue(value);
}

void ComponentDataField::SetPoint3dArrayAtField(const CString& name, const AcArray<AcGePoint3d>& value) {
    fieldFor(name, kFieldPointList).SetPoint3dArrayValue(value);
}

void ComponentDataField::SetObjectIdAtField(const CString& name, const AcDbObjectId& value) {
    fieldFor(name, kFieldObjectId).SetIdValue(value);
}

void ComponentDataField::SetIdArrayAtField(const CString& name, const AcArray<AcDbObjectId>& value) {
    fieldFor(name, kFieldObjectIdList).SetIdArrayValue(value);
}

void ComponentDataField::SetPointArrayCollectionAtField(const CString& name, const PointListCollection& value) {
    fieldFor(name, kFieldPointListCollection).SetPointArrayCollection(value);
}

void ComponentDataField::SetCustomdatasAtField(const CString& name, const std::vector<CustomData>& value) {
    fieldFor(name, kFieldCustomData).SetCustomDatasValue(value);
}

void ComponentDataField::SetRegionAtField(const CString& name, const AcDbRegion* region) {
    fieldFor(name, kFieldRegion).SetRegionValue(region);
}

void ComponentDataField::SetIntegerArrayAtField(const CString& name, const AcArray<int>& value) {
    fieldFor(name, kFieldIntegerList).SetIntegerArrayValue(value);
}

bool ComponentDataField::ExistingFieldName(const CString& name) const {
    return findFirst(name) != nullptr;
}

bool ComponentDataField::AddDataField(DataField* field) {
    if (field == nullptr || ExistingFieldName(field->name)) return false;
    fields_.append(field);
    return true;
}

void ComponentDataField::RemoveFieldItem(const CString& name) {
    for (int i = 0; i < fields_.length(); ++i) {
        if (fields_[i] != nullptr && fields_[i]->name == name) {
            const std::unique_ptr<DataField> removed(fields_[i]);
            fields_.removeAt(i);
            return;
        }
    }
}

void ComponentDataField::SetDataFields(const AcArray<DataField*>& fields) {
    AcArray<DataField*> adopted;
    for (DataField* field : fields) {
        if (field != nullptr && !adopted.contains(field)) adopted.append(field);
    }
    for (DataField* field : fields_) {
        if (field != nullptr && !adopted.contains(field)) delete field;
    }
    fields_ = adopted;
}

void ComponentDataField::UpdateDataFields(const AcArray<DataField*>& fields) {
    if (fields_.isEmpty()) {
        for (const DataField* field : fields) {
            if (field != nullptr) fields_.append(field->clone());
        }
        return;
    }
    for (const DataField* field : fields) {
        if (field == nullptr) continue;
        switch (field->type) {
            case kFieldDouble: SetDoubleValueAtField(field->name, field->GetDoubleValue()); break;
            case kFieldString: SetStringValueAtField(field->name, field->GetStringValue()); break;
            case kFieldDoubleList: SetListValueAtField(field->name, field->GetDoubleArrayValue()); break;
            case kFieldBool: SetBoolValueAtField(field->name, field->GetBoolValue()); break;
            case kFieldExpression: SetExpressionValueAtField(field->name, field->GetStringValue()); break;
            default: break;
        }
    }
}

Acad::ErrorStatus ComponentDataField::DataTransformBy(const AcGeMatrix3d& transform) {
    for (DataField* field : fields_) {
        if (field != nullptr) field->TransformBy(transform);
    }
    return Acad::eOk;
}

Acad::ErrorStatus ComponentDataField::dwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    filer->writeInt32(fields_.length());
    for (const DataField* field : fields_) {
        if (field == nullptr) {
            filer->writeInt32(kEmptySlot);
        } else {
            filer->writeInt32(field->type);
            field->dwgOutFields(filer);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus ComponentDataField::dwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    const Adesk::Int32 count = filing::readCount(filer);
    deleteFields();
    filing::readEach(filer, count, [&] {
        Adesk::Int32 type = kEmptySlot;
        if (filer->readInt32(&type) != Acad::eOk) return false;
        if (type == kEmptySlot) return true;
        auto field = std::make_unique<DataField>(CString(), type);
        field->dwgInFields(filer);
        fields_.append(field.release());
        return true;
    });
    return filer->filerStatus();
}

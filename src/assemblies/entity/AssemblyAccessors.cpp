// The entity's forwarding accessors: each reads or writes one value of its data.

#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr Adesk::Int32 kNoDataCentreLineColour = 192;

}  // namespace

CString ProxyAssemblyComponent::GetAssemblyGUID() const {
    assertReadEnabled();
    return data_ == nullptr ? DbxUtils::GenerateGUID() : data_->GetAssemblyGUID();
}

void ProxyAssemblyComponent::SetAssemblyGUID(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetAssemblyGUID(value);
}

AcDbObjectId ProxyAssemblyComponent::GetAssemblyId() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_assembly_id();
}

bool ProxyAssemblyComponent::SetAssemblyID(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_assembly_id(id);
    return true;
}

CString ProxyAssemblyComponent::GetDescription() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetDescription();
}

void ProxyAssemblyComponent::SetDescription(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetDescription(value);
}

CString ProxyAssemblyComponent::GetLongAnnotation() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetLongAnnotation();
}

void ProxyAssemblyComponent::SetLongAnnotation(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetLongAnnotation(value);
}

CString ProxyAssemblyComponent::GetShortAnnotation() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetShortAnnotation();
}

void ProxyAssemblyComponent::SetShortAnnotation(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetShortAnnotation(value);
}

CString ProxyAssemblyComponent::GetPartNumber() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetPartNumber();
}

void ProxyAssemblyComponent::SetPartNumber(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetPartNumber(value);
}

CString ProxyAssemblyComponent::GetTagFiled() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetTagField();
}

void ProxyAssemblyComponent::SetTagFiled(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetTagField(value);
}

CString ProxyAssemblyComponent::get_assem_group_name() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_assem_group_name();
}

void ProxyAssemblyComponent::set_assem_group_name(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_assem_group_name(value);
}

CString ProxyAssemblyComponent::GetAssemTemplateName() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_assem_template_name();
}

void ProxyAssemblyComponent::SetAssemTemplateName(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_assem_template_name(value);
}

CString ProxyAssemblyComponent::getLibraryName() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_library_name();
}

void ProxyAssemblyComponent::setLibaryName(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_library_name(value);
}

CString ProxyAssemblyComponent::get_specification_GUID() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_library_GUID();
}

void ProxyAssemblyComponent::set_specification_GUID(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_library_GUID(value);
}

CString ProxyAssemblyComponent::getModified() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_modified_time();
}

void ProxyAssemblyComponent::setModified(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_modified_time(value);
}

AcDbObjectId ProxyAssemblyComponent::GetCenterLayer() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_center_layer();
}

void ProxyAssemblyComponent::SetCenterLayer(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_layer(id);
}

AcDbObjectId ProxyAssemblyComponent::GetCenterLineType() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_center_line_type();
}

void ProxyAssemblyComponent::SetCenterLineType(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_line_type(id);
}

Adesk::Int32 ProxyAssemblyComponent::GetCenterLineColor() const {
    assertReadEnabled();
    return data_ == nullptr ? kNoDataCentreLineColour : data_->get_center_line_color();
}

void ProxyAssemblyComponent::SetCenterLineColor(const Adesk::Int32& colour) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_line_color(colour);
}

AcGePoint3d ProxyAssemblyComponent::GetStartPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d::kOrigin : data_->get_start_point();
}

void ProxyAssemblyComponent::SetStartPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_start_point(point);
}

AcGePoint3d ProxyAssemblyComponent::GetEndPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d::kOrigin : data_->get_end_point();
}

void ProxyAssemblyComponent::SetEndPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_end_point(point);
}

AcGeVector3d ProxyAssemblyComponent::GetDirection() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d::kXAxis : data_->get_v_direct();
}

void ProxyAssemblyComponent::SetDirection(const AcGeVector3d& vector) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_v_direct(vector);
}

AcGeVector3d ProxyAssemblyComponent::getNormal() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d::kZAxis : data_->get_v_normal();
}

void ProxyAssemblyComponent::SetNormal(const AcGeVector3d& vector) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_v_normal(vector);
}

AcGeVector3d ProxyAssemblyComponent::GetVecSide() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d::kYAxis : data_->get_v_side();
}

void ProxyAssemblyComponent::SetVecSide(const AcGeVector3d& vector) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_v_side(vector);
}

double ProxyAssemblyComponent::GetRotateAngle() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_rotate_angle();
}

void ProxyAssemblyComponent::setRotateAngle(const double& angle) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_rotate_angle(angle);
}

bool ProxyAssemblyComponent::GetBoolValueAtField(const CString& key) const {
    assertReadEnabled();
    return data_ != nullptr && data_->GetBoolValueAtField(key);
}

void ProxyAssemblyComponent::SetBoolValueAtField(const CString& key, const bool& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetBoolValueAtField(key, value);
}

double ProxyAssemblyComponent::GetDoubleDataValueAtField(const CString& key) const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->GetDoubleValueAtField(key);
}

void ProxyAssemblyComponent::SetDoubleDataValueAtField(const CString& key, const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetDoubleValueAtField(key, value);
}

int ProxyAssemblyComponent::GetIntegerValueAtField(const CString& key) const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->GetIntegerValueAtField(key);
}

void ProxyAssemblyComponent::SetIntegerValueAtField(const CString& key, const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetIntegerValueAtField(key, value);
}

CString ProxyAssemblyComponent::GetStringValueAtField(const CString& key) const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->GetStringValueAtField(key);
}

void ProxyAssemblyComponent::SetStringValueAtField(const CString& key, const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetStringValueAtField(key, value);
}

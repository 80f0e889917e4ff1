// The member's delegations to its section data: without data a getter answers its neutral default and a setter
// does nothing.

#include "host/curves/AcDbCurve.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CDoubleAngleSection.h"
#include "vantrel/profiles/CWideFlangeSection.h"

namespace {

const CString kLeftNeighbour = L"LEFT_NEIGHBOUR_ID";
const CString kRightNeighbour = L"RIGHT_NEIGHBOUR_ID";

}  // namespace

CString VantrelSteelComponent::GetMaterial() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_material();
}

CString VantrelSteelComponent::getMemberSize() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_member();
}

CString VantrelSteelComponent::getModified() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_modified_time();
}

CString VantrelSteelComponent::getSpecification() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_specification_name();
}

CString VantrelSteelComponent::get_specification_GUID() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_specification_GUID();
}

CString VantrelSteelComponent::get_long_description_format() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_long_description_format();
}

CString VantrelSteelComponent::get_short_description_format() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_short_description_format();
}

CString VantrelSteelComponent::get_part_number_format() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_part_number_format();
}

CString VantrelSteelComponent::get_tag_description_format() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_tag_description_format();
}

CString VantrelSteelComponent::getDataTableName() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->get_table_name();
}

CString VantrelSteelComponent::getSteelGroup() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->getSteelGroup();
}

CString VantrelSteelComponent::getUserGroup() const {
    assertReadEnabled();
    return data_ == nullptr ? CString() : data_->getUserGroup();
}

CString VantrelSteelComponent::GetMemberGUID() const {
    assertReadEnabled();
    return data_ == nullptr ? DbxUtils::GenerateGUID() : data_->get_member_GUID();
}

int VantrelSteelComponent::getSectionType() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_section_type();
}

int VantrelSteelComponent::getComponentID() const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->get_component_id();
}

int VantrelSteelComponent::getDataUnit() const {
    assertReadEnabled();
    return data_ == nullptr ? 1 : data_->get_data_unit();
}

int VantrelSteelComponent::getSystemMeasure() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_system_mesure();
}

int VantrelSteelComponent::getCenterColor() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_center_line_color();
}

int VantrelSteelComponent::getCenterLinePosition() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_center_line_pos();
}

int VantrelSteelComponent::getInsertLocation() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_pick_location();
}

int VantrelSteelComponent::GetSteelMemberType() const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->get_steel_member_type();
}

int VantrelSteelComponent::GetBracingType() const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->get_bracing_type();
}

int VantrelSteelComponent::GetBracingTypeByPlane() const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->get_bracing_type_by_plane();
}

int VantrelSteelComponent::getSteelType() const {
    assertReadEnabled();
    return data_ == nullptr ? -1 : data_->get_section_type();
}

int VantrelSteelComponent::getNeutralAxisFlag() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->get_neutral_axis_flag();
}

int VantrelSteelComponent::getProgramCode() const {
    assertReadEnabled();
    return data_ == nullptr ? 0 : data_->getProgramCode();
}

bool VantrelSteelComponent::getMinnor() const {
    assertReadEnabled();
    return data_ == nullptr ? false : data_->get_is_mirror();
}

bool VantrelSteelComponent::getIsFireProtection() const {
    assertReadEnabled();
    return data_ == nullptr ? false : data_->get_is_fire_protection();
}

bool VantrelSteelComponent::getIsSymbolMode() const {
    assertReadEnabled();
    return data_ == nullptr ? false : data_->get_is_symbol_model();
}

bool VantrelSteelComponent::HasSymbolModel() const {
    assertReadEnabled();
    return data_ == nullptr ? true : data_->get_is_symbol_model();
}

double VantrelSteelComponent::GetDepthSteel() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getDepthSteel();
}

double VantrelSteelComponent::GetXbarSteel() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getXbarSteel();
}

double VantrelSteelComponent::GetYbarSteel() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getYbarSteel();
}

double VantrelSteelComponent::getPlateThickVal() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getPlateThickness();
}

double VantrelSteelComponent::GetPerimeter() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_perimeter();
}

double VantrelSteelComponent::GetPlateArea() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_platearea();
}

double VantrelSteelComponent::getLength() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getLength();
}

double VantrelSteelComponent::getWidth() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getWidth();
}

double VantrelSteelComponent::getRotateAngle() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_rotate_angle();
}

double VantrelSteelComponent::getOffsetX() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_offset_x();
}

double VantrelSteelComponent::getOffsetY() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_offset_y();
}

double VantrelSteelComponent::GetDensityMaterial() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_density_material();
}

double VantrelSteelComponent::getThickValue() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getThickValue();
}

double VantrelSteelComponent::GetHeightCompOfFooting() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getHeightComponentOfFooting();
}

double VantrelSteelComponent::GetStartWPoffsetBracing() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_start_WPoffset_bracing();
}

double VantrelSteelComponent::GetEndWPoffsetBracing() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_end_WPoffset_bracing();
}

double VantrelSteelComponent::get_trim_start_length() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_trim_start();
}

double VantrelSteelComponent::get_trim_end_length() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_trim_end();
}

double VantrelSteelComponent::get_trim_middle_length() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->get_trim_middle();
}

double VantrelSteelComponent::MaxDistanceInPoints() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->MaxDistanceInPoints();
}

double VantrelSteelComponent::GetWidthSteel() const {
    assertReadEnabled();
    return data_ == nullptr ? 0.0 : data_->getWidthSteel();
}

AcGePoint3d VantrelSteelComponent::getStartPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->getConnectionPoint(0);
}

AcGePoint3d VantrelSteelComponent::getEndPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->getConnectionPoint(2);
}

AcGePoint3d VantrelSteelComponent::getMiddlePoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->getMiddlePoint();
}

AcGePoint3d VantrelSteelComponent::getInsertionPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->get_insertion_point();
}

AcGePoint3d VantrelSteelComponent::GetBasePointToDrawFromInsertPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->getBasePointToDrawFromInsertPoint();
}

AcGePoint3d VantrelSteelComponent::get_trim_middle_point() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGePoint3d() : data_->get_trim_middle_pt();
}

AcGeVector3d VantrelSteelComponent::getNormal() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d() : data_->get_normal();
}

AcGeVector3d VantrelSteelComponent::getDirection() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d::kXAxis : data_->getDirection();
}

AcGeVector3d VantrelSteelComponent::getVVertical() const {
    assertReadEnabled();
    return data_ == nullptr ? AcGeVector3d() : data_->getVertical();
}

AcDbCurve* VantrelSteelComponent::getExtrudePath() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_extrude();
}

AcDbCurve* VantrelSteelComponent::GetPathExtrude() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_extrude();
}

AcDbCurve* VantrelSteelComponent::GetPathExtrudeTransToBottom() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_extrude_trans_to_bottom();
}

AcDbCurve* VantrelSteelComponent::GetPathExtrudeTransToTop() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_extrude_trans_to_top();
}

AcDbCurve* VantrelSteelComponent::getPathExtrudeTransToBaseDrawPt() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_at_base_pt();
}

AcDbCurve* VantrelSteelComponent::GetPathExtrudeTransToTopByCardinalPoint() const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : data_->get_path_extrude_trans_to_top_by_cardinal_point();
}

AcDbObjectId VantrelSteelComponent::get_assembly_id() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_assembly_id();
}

AcArray<AcDbObjectId> VantrelSteelComponent::get_connection_ids() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_connection_ids();
}

AcArray<AcDbObjectId> VantrelSteelComponent::get_bracing_connection_ids() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_bracing_connection_ids();
}

AcArray<AcDbObjectId> VantrelSteelComponent::GetConstraintIds() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_constraint_ids();
}

AcArray<AcDbObjectId> VantrelSteelComponent::GetBracingConstraintIds() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_bracing_constraint_ids();
}

AcArray<AcDbObjectId> VantrelSteelComponent::getFeatureIds() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_feature_ids();
}

AcArray<AcDbObjectId> VantrelSteelComponent::GetGussetObjectList() const {
    assertReadEnabled();
    return data_ == nullptr ? AcArray<AcDbObjectId>() : data_->get_gusset_ids();
}

AcDbObjectId VantrelSteelComponent::GetMemberIdBracingAttach(const int& end) const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_member_id_bracing_attach(end);
}

AcDbObjectId VantrelSteelComponent::GetMemberIdFromBracing(const int& position) const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_member_id_from_bracing(objectId(), position);
}

AcDbObjectId VantrelSteelComponent::getCenterLayer() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_center_layer();
}

AcDbObjectId VantrelSteelComponent::getCenterLineType() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->get_center_line_type();
}

std::vector<CustomData> VantrelSteelComponent::GetCustomDatas() const {
    assertReadEnabled();
    return data_ == nullptr ? std::vector<CustomData>() : data_->GetCustomDatas();
}

AcDbObjectId VantrelSteelComponent::GetLeftIdNeighbour() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->GetObjectIdAtField(kLeftNeighbour);
}

AcDbObjectId VantrelSteelComponent::GetRightIdNeighbour() const {
    assertReadEnabled();
    return data_ == nullptr ? AcDbObjectId() : data_->GetObjectIdAtField(kRightNeighbour);
}

void VantrelSteelComponent::SetMaterial(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_material(value);
}

void VantrelSteelComponent::setMemberSize(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_member(value);
}

void VantrelSteelComponent::setModified(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_modified_time(value);
}

void VantrelSteelComponent::setSpecification(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_specification_name(value);
}

void VantrelSteelComponent::set_specification_GUID(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_specification_GUID(value);
}

void VantrelSteelComponent::set_long_description_format(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_long_description_format(value);
}

void VantrelSteelComponent::set_short_description_format(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_short_description_format(value);
}

void VantrelSteelComponent::set_part_number_format(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_part_number_format(value);
}

void VantrelSteelComponent::set_tag_description_format(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_tag_description_format(value);
}

void VantrelSteelComponent::setDataTableName(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_table_name(value);
}

void VantrelSteelComponent::setSteelGroup(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->setSteelGroup(value);
}

void VantrelSteelComponent::setUserGroup(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->setUserGroup(value);
}

void VantrelSteelComponent::SetMemberGUID(const CString& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_member_GUID(value);
}

void VantrelSteelComponent::setSectionType(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_section_type(value);
}

void VantrelSteelComponent::setComponentID(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_component_id(value);
}

void VantrelSteelComponent::setDataUnit(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_data_unit(value);
}

void VantrelSteelComponent::setSystemMeasure(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_system_mesure(value);
}

void VantrelSteelComponent::setCenterColor(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_line_color(value);
}

void VantrelSteelComponent::setCenterLinePosition(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_line_pos(value);
}

void VantrelSteelComponent::setInsertLocation(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_pick_location(value);
}

void VantrelSteelComponent::SetSteelMemberType(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_steel_member_type(value);
}

void VantrelSteelComponent::SetBracingType(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_bracing_type(value);
}

void VantrelSteelComponent::SetBracingTypeByPlane(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_bracing_type_by_plane(value);
}

void VantrelSteelComponent::setComponentVersion(const int& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_component_version(value);
}

void VantrelSteelComponent::setMinnor(const bool& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_is_mirror(value);
}

void VantrelSteelComponent::setIsFireProtection(const bool& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_is_fire_protection(value);
}

void VantrelSteelComponent::setIsSymbolMode(const bool& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_is_symbol_model(value);
}

void VantrelSteelComponent::SetDepthSteel(double value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->setDepthSteel(value);
}

void VantrelSteelComponent::SetWidthSteel(double value, int side) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->setSteelWidth(value, side);
}

void VantrelSteelComponent::setRotateAngle(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_rotate_angle(value);
}

void VantrelSteelComponent::setOffsetX(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_offset_x(value);
}

void VantrelSteelComponent::setOffsetY(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_offset_y(value);
}

void VantrelSteelComponent::SetDensityMaterial(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_density_material(value);
}

void VantrelSteelComponent::setThickValue(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->setThickValue(value);
}

void VantrelSteelComponent::SetStartWPOffset(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_start_WPoffset_bracing(value);
}

void VantrelSteelComponent::SetEndWPOffset(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_end_WPoffset_bracing(value);
}

void VantrelSteelComponent::set_trim_start_length(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_trim_start(value);
}

void VantrelSteelComponent::set_trim_end_length(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_trim_end(value);
}

void VantrelSteelComponent::set_trim_middle_length(const double& value) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_trim_middle(value);
}

void VantrelSteelComponent::setInsertionPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_insertion_point(point);
}

void VantrelSteelComponent::set_trim_middle_point(const AcGePoint3d& point) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_trim_middle_pt(point);
}

void VantrelSteelComponent::setNormal(const AcGeVector3d& normal) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_normal(normal);
}

void VantrelSteelComponent::setExtrudePath(AcDbCurve* curve) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_path_extrude(curve, true);
}

void VantrelSteelComponent::set_assembly_id(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_assembly_id(id);
}

void VantrelSteelComponent::assignIntoConnection(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->assignIntoConnection(id);
}

void VantrelSteelComponent::RemoveConnectionId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveConnectionId(id);
}

void VantrelSteelComponent::AddConstraintId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->AddConstraint(id);
}

void VantrelSteelComponent::RemoveConstraintId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveConstraint(id);
}

void VantrelSteelComponent::AddBracingConstraint(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->add_bracing_constraint(id);
}

void VantrelSteelComponent::RemoveBracingConstraint(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->remove_bracing_constraint(id);
}

void VantrelSteelComponent::RemoveGussetObject(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->remove_gusset_id(id);
}

void VantrelSteelComponent::RemoveAllConnectionIds() {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveAllConnectionIds();
}

void VantrelSteelComponent::RemoveAllConstraint() {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveAllConstraintIds();
}

void VantrelSteelComponent::RemoveBracingConstraints() {
    assertWriteEnabled();
    if (data_ != nullptr) data_->remove_bracing_constraints();
}

void VantrelSteelComponent::removeAllFeatureIds() {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveAllFeatureIds();
}

void VantrelSteelComponent::AddBracingConstraints(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->add_bracing_constraints(ids);
}

void VantrelSteelComponent::setFeatureIds(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_feature_ids(ids);
}

void VantrelSteelComponent::SetGussetObjectList(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_gusset_ids(ids);
}

void VantrelSteelComponent::SetMemberIdBracingAttach(const int& end, const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_member_id_bracing_attach(end, id);
}

void VantrelSteelComponent::AddMemberIdToBracing(const int& end, const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->add_member_id_to_bracing(end, id);
}

void VantrelSteelComponent::RemoveMemberIdFromBracing(const int& end) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->remove_member_id_to_bracing(end);
}

void VantrelSteelComponent::setCenterLayer(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_layer(id);
}

void VantrelSteelComponent::setCenterLineType(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_center_line_type(id);
}

void VantrelSteelComponent::SetCustomDatas(const std::vector<CustomData>& data) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetCustomDatas(data);
}

void VantrelSteelComponent::SetLeftIdNeighbour(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetObjectIdAtField(kLeftNeighbour, id);
}

void VantrelSteelComponent::SetRightIdNeighbour(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->SetObjectIdAtField(kRightNeighbour, id);
}
SteelComponentData* VantrelSteelComponent::get_steel_data_for_read() const {
    assertReadEnabled();
    return data_;
}

SteelComponentData* VantrelSteelComponent::get_steel_data_for_write() {
    assertWriteEnabled();
    return data_;
}

double VantrelSteelComponent::getGeoDataValueAt(const int& /*index*/) const {
    assertReadEnabled();
    return 0.0;
}

AcGeVector3d VantrelSteelComponent::getVside() const {
    assertReadEnabled();
    return AcGeVector3d::kXAxis;
}

void VantrelSteelComponent::getBoundingProfile(AcGePoint3d& lower, AcGePoint3d& upper) const {
    assertReadEnabled();
    if (data_ != nullptr) data_->getBoundingProfile(lower, upper);
}

void VantrelSteelComponent::GetCenterLineBottomPoint(AcGePoint3d& start, AcGePoint3d& end) const {
    assertReadEnabled();
    if (data_ != nullptr) data_->GetCenterLineBottomPoint(start, end);
}

void VantrelSteelComponent::getCenterLinePointFromBaseDrawPoint(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid,
                                                                const bool& byConnection) const {
    assertReadEnabled();
    if (data_ != nullptr) data_->calculateCenterLinePointFromBaseDrawPoint(start, end, mid, byConnection);
}

void VantrelSteelComponent::GetStartEndBaseDrawPt(AcGePoint3d& start, AcGePoint3d& end) const {
    assertReadEnabled();
    if (data_ == nullptr) return;
    const AcGePoint3dArray points = data_->GetStartEndBaseDrawPt();
    if (points.isEmpty()) return;
    start = points.first();
    end = points.last();
}

void VantrelSteelComponent::set_connection_ids(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ == nullptr) return;
    AcArray<AcDbObjectId> ids = data_->get_connection_ids();
    ids.append(id);
    data_->set_connection_ids(ids);
}

bool VantrelSteelComponent::addFeatureId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->AddFeatureId(id);
    return true;
}

bool VantrelSteelComponent::removeFeatureId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->RemoveFeatureId(id);
    return true;
}

void VantrelSteelComponent::AddGussetObjectIntoList(AcDbObjectId id) {
    assertWriteEnabled();
    if (data_ != nullptr && id.isValid()) data_->add_gusset_id(id);
}

void VantrelSteelComponent::setDwgUserShape(const CString& file) {
    assertWriteEnabled();
    if (data_ != nullptr && data_->get_section_type() == kUserShape) data_->SetStringValueAtField(L"DRAWINGFILE", file);
}

CString VantrelSteelComponent::getDwgUserShape() const {
    assertReadEnabled();
    if (data_ == nullptr || data_->get_section_type() != kUserShape) return CString();
    return data_->GetStringValueAtField(L"DRAWINGFILE");
}

CString VantrelSteelComponent::getSubDirecUserShape() const {
    assertReadEnabled();
    return CString();
}

void VantrelSteelComponent::setSubDirectUserShape(const CString& /*folder*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::setJigEntitiesForUserShape(AcArray<AcDbEntity*> /*entities*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::setRegionForUserShape(AcArray<AcDbRegion*> /*regions*/) {
    assertWriteEnabled();
}

double VantrelSteelComponent::GetFlgThk() const {
    assertReadEnabled();
    const auto* flange = data_ != nullptr && data_->get_section_type() == kWideFlange
                             ? dynamic_cast<const CWideFlangeSection*>(data_)
                             : nullptr;
    return flange == nullptr ? 0.0 : flange->getFlgThickness();
}

double VantrelSteelComponent::GetWebThk() const {
    assertReadEnabled();
    const auto* flange = data_ != nullptr && data_->get_section_type() == kWideFlange
                             ? dynamic_cast<const CWideFlangeSection*>(data_)
                             : nullptr;
    return flange == nullptr ? 0.0 : flange->getWebThickness();
}

double VantrelSteelComponent::GetGap() const {
    assertReadEnabled();
    const auto* angles = data_ != nullptr && data_->get_section_type() == kDoubleAngle
                             ? dynamic_cast<const CDoubleAngleSection*>(data_)
                             : nullptr;
    return angles == nullptr ? 0.0 : angles->getGap();
}

/*
 * Holds the data of one steel member in two ways: plain members, copied one by one in copyMembers,
 * and keyed fields, which the accessors at the end read and write through the ComponentDataField
 * base. The direction and vertical vectors are derived from the normal, the rotation and the
 * mirror flag, and are renewed by the setters of those three. The object owns its extrusion path,
 * while connections, features and constraints are lists of ids. Many of the section queries give
 * neutral answers here, such as 0.0 or an empty list.
 */
#include <cmath>

#include "SectionDataShared.h"
#include "host/curves/AcDbCurve.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace key = sectionkey;

// A newly made object gets a fresh GUID in its keyed fields. The copy constructor makes none.
SteelComponentData::SteelComponentData() {
    SetStringValueAtField(key::kGuid, DbxUtils::GenerateGUID());
}

SteelComponentData::SteelComponentData(const SteelComponentData& other) : ComponentDataField(other) {
    copyMembers(other);
}

SteelComponentData& SteelComponentData::operator=(const SteelComponentData& other) {
    if (this == &other) return *this;
    ComponentDataField::operator=(other);
    copyMembers(other);
    return *this;
}

// Frees the path, which this object owns. Clearing the lists drops ids and does not touch the
// objects they refer to.
SteelComponentData::~SteelComponentData() {
    connection_ids.removeAll();
    feature_ids.removeAll();
    constraint_ids.removeAll();
    delete path_extrude;
}

// Shared by the copy constructor and the assignment, after the base part has been copied. A new
// plain member has to be added here, or copies will lack it.
void SteelComponentData::copyMembers(const SteelComponentData& other) {
    // Remembered so that it can be freed at the end. In the copy constructor this is the initial
    // value of path_extrude, which therefore has to be null by then.
    AcDbCurve* const ownPath = path_extrude;
    component_version = other.component_version;
    section_type = other.section_type;
    system_mesure = other.system_mesure;
    data_unit = other.data_unit;
    normal = other.normal;
    direction = other.direction;
    vertical = other.vertical;
    center_line_color = other.center_line_color;
    center_layer = other.center_layer;
    center_line_type = other.center_line_type;
    member = other.member;
    specification_name = other.specification_name;
    table_name = other.table_name;
    component_id = other.component_id;
    project_name = other.project_name;
    specification_GUID = other.specification_GUID;
    long_description_format = other.long_description_format;
    short_description_format = other.short_description_format;
    tag_description_format = other.tag_description_format;
    part_number_format = other.part_number_format;
    pick_location = other.pick_location;
    center_line_pos = other.center_line_pos;
    insertion_point = other.insertion_point;
    thefirst_insertion_point = other.thefirst_insertion_point;
    rotate_angle = other.rotate_angle;
    is_mirror = other.is_mirror;
    offset_x = other.offset_x;
    offset_y = other.offset_y;
    neutral_axis_flag = other.neutral_axis_flag;
    // The copy refers to the same connections as the original; the ids are copied, not the
    // connections.
    connection_ids = other.connection_ids;
    is_insect_with = other.is_insect_with;
    feature_ids = other.feature_ids;
    constraint_ids = other.constraint_ids;
    assembly_id = other.assembly_id;
    part_type_in_assembly = other.part_type_in_assembly;
    TransformData = other.TransformData;
    // Each object needs a path of its own, since both destructors delete theirs. The old path goes
    // only after the new one is in place, so path_extrude does not point to a freed curve in
    // between.
    path_extrude = section::copyOf(other.path_extrude).release();
    delete ownPath;
}

// Compares the section type and the member alone; position, rotation and keyed fields play no
// part. A null argument is never equal.
bool SteelComponentData::Equal(SteelComponentData* other) {
    return other != nullptr && other->section_type == section_type && other->member == member;
}

// Members and the frame.

void SteelComponentData::set_normal(const AcGeVector3d& value) {
    // Changing the normal, angle or mirror flag makes direction and vertical out of date, so the
    // three setters recompute both. Code that assigns these members directly must do the same.
    normal = value;
    CalculatedVectorForComponent();
}

void SteelComponentData::set_rotate_angle(const double& value) {
    rotate_angle = value;
    CalculatedVectorForComponent();
}

void SteelComponentData::set_is_mirror(const bool& value) {
    is_mirror = value;
    CalculatedVectorForComponent();
}

// Starts from the reversed perpendicular of the normal, turns it about the normal by the angle in
// radians, and takes the vertical from the cross product. Mirroring reverses the direction but not
// the vertical. With normal (0,0,1), angle 0 and a perpendicular of (1,0,0), direction is (-1,0,0)
// and vertical (0,1,0); mirrored, direction is (1,0,0) and vertical is still (0,1,0).
void SteelComponentData::CalculatedVectorForComponent() {
    AcGeVector3d d = -normal.perpVector();
    if (is_mirror) d = -d;
    d.rotateBy(rotate_angle, normal);
    direction = d;
    AcGeVector3d v = d.crossProduct(normal);
    // The mirrored direction has already reversed the cross product, so this second reversal
    // brings the vertical back.
    if (is_mirror) v = -v;
    vertical = v;
}

// Takes ownership of the curve, so the caller must not delete it afterwards. With deleteOld false
// the former path is not freed, and the caller needs its own pointer to it. A null curve clears
// the path.
void SteelComponentData::set_path_extrude(AcDbCurve* curve, const bool& deleteOld) {
    // Without this check, setting the same curve with deleteOld would free it and then keep the
    // dangling pointer.
    if (curve == path_extrude) return;
    if (deleteOld) delete path_extrude;
    path_extrude = curve;
}

// The frame vectors do not depend on the position, so nothing is recomputed.
void SteelComponentData::set_insertion_point(const AcGePoint3d& point) {
    insertion_point = point;
}

void SteelComponentData::set_thefirst_insertion_point(const AcGePoint3d& point) {
    thefirst_insertion_point = point;
}

// What the section classes answer.

double SteelComponentData::getDepthSteel() const {
    return 0.0;
}
// Discards the value, so getDepthSteel still answers 0.0 afterwards.
void SteelComponentData::setDepthSteel(double /*depth*/) {}
// Unlike the depth and width, this thickness comes from a keyed field, as does the plate thickness
// below.
double SteelComponentData::getWebThickSteel() const {
    return GetDoubleValueAtField(key::kWebThickness);
}
double SteelComponentData::getYbarSteel() const {
    return 0.0;
}
double SteelComponentData::getXbarSteel() const {
    return 0.0;
}
double SteelComponentData::getWidthSteel() const {
    return 0.0;
}
void SteelComponentData::setSteelWidth(double /*width*/, int /*side*/) {}
double SteelComponentData::getPlateThickness() const {
    return GetDoubleValueAtField(key::kThickness);
}

// Adds no planes and leaves `nearFirst` as passed, so the caller has to initialise it.
void SteelComponentData::GetPlaneCutWhenCoping(const AcGePoint3d& /*start*/, const AcGePoint3d& /*end*/,
                                               bool& /*nearFirst*/, AcArray<AcGePlane>& /*planes*/) {}

bool SteelComponentData::GetPlaneIntersectWithLine(const AcGePoint3d& /*start*/, const AcGePoint3d& /*end*/,
                                                   AcGePlane& /*plane*/, AcGePoint3d& /*point*/) {
    return true;
}

void SteelComponentData::set_pick_location(const int& location) {
    pick_location = location;
}
int SteelComponentData::get_pick_location() const {
    return pick_location;
}
// The list is empty here, so callers must check its length before indexing.
AcArray<double> SteelComponentData::CalculateHalfFlg() {
    return {};
}

// This and the following solid operations leave the solid as it is.
void SteelComponentData::CustomCutting(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::CylinderCutting(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::CylinderCutting2(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::PolygonCutting(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::MiterTwoSolid(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::processShapeCutting(AcDb3dSolid* /*solid*/) {}
void SteelComponentData::GetCenterLinePointHasMitter(AcGePoint3d& /*start*/, AcGePoint3d& /*end*/) {}
bool SteelComponentData::drawArcWhenJiging(AcGiWorldDraw* /*draw*/) {
    return true;
}

// Keyed fields.

CString SteelComponentData::get_member_GUID() const {
    return GetStringValueAtField(key::kGuid);
}
// Replaces the GUID given by the default constructor; uniqueness is up to the caller.
void SteelComponentData::set_member_GUID(const CString& guid) {
    SetStringValueAtField(key::kGuid, guid);
}
// Writes a keyed field, which is separate from the component_version member that copyMembers
// copies.
void SteelComponentData::set_version_comp(const int& version) {
    SetIntegerValueAtField(key::kDataVersion, version);
}
// Returns a copy of the list, so a change to it takes effect only when passed back to
// SetCustomDatas, which replaces the whole list.
std::vector<CustomData> SteelComponentData::GetCustomDatas() const {
    return GetCustomdatasAtField(key::kCustomData);
}
void SteelComponentData::SetCustomDatas(const std::vector<CustomData>& data) {
    SetCustomdatasAtField(key::kCustomData, data);
}
CString SteelComponentData::getSteelGroup() const {
    return GetStringValueAtField(key::kSteelGroup);
}
void SteelComponentData::setSteelGroup(const CString& group) {
    SetStringValueAtField(key::kSteelGroup, group);
}
CString SteelComponentData::getUserGroup() const {
    return GetStringValueAtField(key::kUserGroup);
}
void SteelComponentData::setUserGroup(const CString& group) {
    SetStringValueAtField(key::kUserGroup, group);
}
CString SteelComponentData::get_material() const {
    return GetStringValueAtField(key::kMaterial);
}
void SteelComponentData::set_material(const CString& material) {
    SetStringValueAtField(key::kMaterial, material);
}
CString SteelComponentData::get_modified_time() const {
    return GetStringValueAtField(key::kModified);
}
// The time is stored as given text. No other setter here updates it, so whoever changes the data
// has to record the time too.
void SteelComponentData::set_modified_time(const CString& time) {
    SetStringValueAtField(key::kModified, time);
}
bool SteelComponentData::get_is_fire_protection() const {
    return GetBoolValueAtField(key::kFireProtection);
}
// The flag and the thickness set by setThickValue are stored apart; switching the flag off leaves
// the thickness in place.
void SteelComponentData::set_is_fire_protection(const bool& value) {
    SetBoolValueAtField(key::kFireProtection, value);
}
double SteelComponentData::getThickValue() const {
    return GetDoubleValueAtField(key::kProtectionThickness);
}
void SteelComponentData::setThickValue(const double& value) {
    SetDoubleValueAtField(key::kProtectionThickness, value);
}
bool SteelComponentData::get_is_symbol_model() const {
    return GetBoolValueAtField(key::kSymbolModel);
}
void SteelComponentData::set_is_symbol_model(const bool& value) {
    SetBoolValueAtField(key::kSymbolModel, value);
}
double SteelComponentData::get_density_material() const {
    return GetDoubleValueAtField(key::kDensity);
}
void SteelComponentData::set_density_material(const double& value) {
    SetDoubleValueAtField(key::kDensity, value);
}
// The member type, the bracing type and the bracing type by plane have a key each, and setting one
// does not adjust the others.
int SteelComponentData::get_steel_member_type() const {
    return GetIntegerValueAtField(key::kMemberType);
}
void SteelComponentData::set_steel_member_type(const int& type) {
    SetIntegerValueAtField(key::kMemberType, type);
}
int SteelComponentData::get_bracing_type() const {
    return GetIntegerValueAtField(key::kBracingType);
}
void SteelComponentData::set_bracing_type(const int& type) {
    SetIntegerValueAtField(key::kBracingType, type);
}
int SteelComponentData::get_bracing_type_by_plane() const {
    return GetIntegerValueAtField(key::kBracingTypeByPlane);
}
void SteelComponentData::set_bracing_type_by_plane(const int& type) {
    SetIntegerValueAtField(key::kBracingTypeByPlane, type);
}
double SteelComponentData::get_start_WPoffset_bracing() const {
    return GetDoubleValueAtField(key::kWorkPointStart);
}
// Stored without a check of sign or range, like the end offset and the trims below.
void SteelComponentData::set_start_WPoffset_bracing(const double& offset) {
    SetDoubleValueAtField(key::kWorkPointStart, offset);
}
double SteelComponentData::get_end_WPoffset_bracing() const {
    return GetDoubleValueAtField(key::kWorkPointEnd);
}
void SteelComponentData::set_end_WPoffset_bracing(const double& offset) {
    SetDoubleValueAtField(key::kWorkPointEnd, offset);
}
double SteelComponentData::get_trim_start() const {
    return GetDoubleValueAtField(key::kTrimStart);
}
void SteelComponentData::set_trim_start(const double& trim) {
    SetDoubleValueAtField(key::kTrimStart, trim);
}
double SteelComponentData::get_trim_end() const {
    return GetDoubleValueAtField(key::kTrimEnd);
}
void SteelComponentData::set_trim_end(const double& trim) {
    SetDoubleValueAtField(key::kTrimEnd, trim);
}
double SteelComponentData::get_trim_middle() const {
    return GetDoubleValueAtField(key::kTrimMiddle);
}
// The middle trim consists of this length and the point from set_trim_middle_pt. They are stored
// under two keys, so a caller that moves the trim must set both as needed.
void SteelComponentData::set_trim_middle(const double& length) {
    SetDoubleValueAtField(key::kTrimMiddle, length);
}
AcGePoint3d SteelComponentData::get_trim_middle_pt() const {
    return GetPoint3dAtField(key::kTrimMiddlePoint);
}
void SteelComponentData::set_trim_middle_pt(const AcGePoint3d& point) {
    SetPoint3dAtField(key::kTrimMiddlePoint, point);
}

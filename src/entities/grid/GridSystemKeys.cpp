/*
 * Gives typed access to the grid settings that the base class stores under keys. A getter asserts
 * read access and a setter asserts write access, then each passes a single key to the base class.
 * A setter changes the stored value alone: the axes, the outline and the axes outline follow only
 * when the layout methods such as UpdateAxis or SetAxisInfo run. Rotation and elevation have only
 * their getters here, because setting them also moves geometry.
 */
#include "entities/grid/GridKeys.h"
#include "vantrel/entities/VTLGridSystemEntity.h"

namespace key = vantrel::grid::key;

CString VTLGridSystemEntity::GetName() const {
    assertReadEnabled();
    return GetStringDataField(key::kName);
}

void VTLGridSystemEntity::SetName(const CString& value) {
    // The assertion has to come before the change: it checks that the object is open for write and
    // lets the host record the old state for undo. The other setters keep the same order.
    assertWriteEnabled();
    SetStringDataField(key::kName, value);
}

// A grid made by the default constructor already has a generated GUID here.
CString VTLGridSystemEntity::GetUID() const {
    assertReadEnabled();
    return GetStringDataField(key::kUid);
}

// The value replaces the generated one and is not checked for being unique.
void VTLGridSystemEntity::SetUID(const CString& value) {
    assertWriteEnabled();
    SetStringDataField(key::kUid, value);
}

// UpdateAxis sends this value to the axes as their bubble type; a new grid starts with 2.
int VTLGridSystemEntity::GetTypeLableColumns() const {
    assertReadEnabled();
    return GetIntegerDataField(key::kLabelColumns);
}

void VTLGridSystemEntity::SetTypeLableColumns(const int& value) {
    assertWriteEnabled();
    SetIntegerDataField(key::kLabelColumns, value);
}

// UpdateAxis sends this value to the axes as their label position; a new grid starts with 1.
int VTLGridSystemEntity::GetTypeLableRows() const {
    assertReadEnabled();
    return GetIntegerDataField(key::kLabelRows);
}

void VTLGridSystemEntity::SetTypeLableRows(const int& value) {
    assertWriteEnabled();
    SetIntegerDataField(key::kLabelRows, value);
}

double VTLGridSystemEntity::GetCircleSize() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kBubbleSize);
}

// Axes keep their present circle size until UpdateAxis passes the new one on.
void VTLGridSystemEntity::SetCircleSize(const double& value) {
    assertWriteEnabled();
    SetDoubleDataField(key::kBubbleSize, value);
}

// Used twice: SetAxisInfo takes it as the margin around the outline's extents, and UpdateAxis sets
// it as the extension length of each axis.
double VTLGridSystemEntity::GetExtensionLength() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kExtension);
}

// After a change, both SetAxisInfo and UpdateAxis must run for the axes outline and the axes to
// agree with it.
void VTLGridSystemEntity::SetExtensionLength(const double& value) {
    assertWriteEnabled();
    SetDoubleDataField(key::kExtension, value);
}

// SetGridRotation writes this angle and turns the outline by the difference from the old one, so
// writing the key directly would leave the curve behind.
double VTLGridSystemEntity::GetGridRotation() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kRotation);
}

bool VTLGridSystemEntity::GetGroundLevel() const {
    assertReadEnabled();
    return GetBoolDataField(key::kGroundLevel);
}

// SetAxisInfo builds an axes outline only while this is true. Turning it off does not clear an
// existing one until SetAxisInfo runs again.
void VTLGridSystemEntity::SetGroundLevel(const bool& value) {
    assertWriteEnabled();
    SetBoolDataField(key::kGroundLevel, value);
}

int VTLGridSystemEntity::GetBubbleShape() const {
    assertReadEnabled();
    return GetIntegerDataField(key::kBubbleShape);
}

// UpdateAxis does not pass the shape on, so it stays a value of the grid; the same goes for the
// visible type, group and layer below.
void VTLGridSystemEntity::SetBubbleShape(const int& value) {
    assertWriteEnabled();
    SetIntegerDataField(key::kBubbleShape, value);
}

int VTLGridSystemEntity::GetBubbleVisibleType() const {
    assertReadEnabled();
    return GetIntegerDataField(key::kBubbleVisible);
}

void VTLGridSystemEntity::SetBubbleVisibleType(const int& value) {
    assertWriteEnabled();
    SetIntegerDataField(key::kBubbleVisible, value);
}

CString VTLGridSystemEntity::GetBubbleGroup() const {
    assertReadEnabled();
    return GetStringDataField(key::kBubbleGroup);
}

void VTLGridSystemEntity::SetBubbleGroup(const CString& value) {
    assertWriteEnabled();
    SetStringDataField(key::kBubbleGroup, value);
}

CString VTLGridSystemEntity::GetBubbleLayer() const {
    assertReadEnabled();
    return GetStringDataField(key::kBubbleLayer);
}

void VTLGridSystemEntity::SetBubbleLayer(const CString& value) {
    assertWriteEnabled();
    SetStringDataField(key::kBubbleLayer, value);
}

CString VTLGridSystemEntity::GetLineGroup() const {
    assertReadEnabled();
    return GetStringDataField(key::kLineGroup);
}

void VTLGridSystemEntity::SetLineGroup(const CString& value) {
    assertWriteEnabled();
    SetStringDataField(key::kLineGroup, value);
}

AcArray<AcDbObjectId> VTLGridSystemEntity::GetColumnId() const {
    assertReadEnabled();
    return GetIdArrayAtField(key::kColumns);
}

// Replaces the whole list under the key; to add one id, read the list, append to it and set it
// again.
void VTLGridSystemEntity::SetColumnIds(const AcArray<AcDbObjectId>& value) {
    assertWriteEnabled();
    SetIdArrayAtField(key::kColumns, value);
}

AcArray<AcDbObjectId> VTLGridSystemEntity::GetFloorIds() const {
    assertReadEnabled();
    return GetIdArrayAtField(key::kFloorIds);
}

void VTLGridSystemEntity::SetFloorIds(const AcArray<AcDbObjectId>& value) {
    assertWriteEnabled();
    SetIdArrayAtField(key::kFloorIds, value);
}

// Names and elevations of the floors are two separate lists under two keys, so a caller that pairs
// them by index must change both.
void VTLGridSystemEntity::GetElevationName(CStringArray& names) const {
    assertReadEnabled();
    GetStringArrayAtField(key::kFloorNames, names);
}

void VTLGridSystemEntity::SetElevationName(const CStringArray& value) {
    assertWriteEnabled();
    SetStringArrayAtField(key::kFloorNames, value);
}

AcArray<double> VTLGridSystemEntity::GetElevations() const {
    assertReadEnabled();
    return GetListValueAtField(key::kFloorElevations);
}

// The length is not compared with that of the floor names, and these values are independent of the
// grid's own elevation.
void VTLGridSystemEntity::SetElevations(const AcArray<double>& value) {
    assertWriteEnabled();
    SetListValueAtField(key::kFloorElevations, value);
}

void VTLGridSystemEntity::GetHorizontalNames(CStringArray& names) const {
    assertReadEnabled();
    GetStringArrayAtField(key::kHorizontalNames, names);
}

// Stored apart from the horizontal spacings, with no check that the two lists match in length.
void VTLGridSystemEntity::SetHorizontalNames(const CStringArray& value) {
    assertWriteEnabled();
    SetStringArrayAtField(key::kHorizontalNames, value);
}

AcArray<double> VTLGridSystemEntity::GetHorizontalSpacings() const {
    assertReadEnabled();
    return GetListValueAtField(key::kHorizontalSpacings);
}

void VTLGridSystemEntity::SetHorizontalSpacings(const AcArray<double>& value) {
    assertWriteEnabled();
    SetListValueAtField(key::kHorizontalSpacings, value);
}

void VTLGridSystemEntity::GetVerticalNames(CStringArray& names) const {
    assertReadEnabled();
    GetStringArrayAtField(key::kVerticalNames, names);
}

void VTLGridSystemEntity::SetVerticalNames(const CStringArray& value) {
    assertWriteEnabled();
    SetStringArrayAtField(key::kVerticalNames, value);
}

AcArray<double> VTLGridSystemEntity::GetVerticalSpacings() const {
    assertReadEnabled();
    return GetListValueAtField(key::kVerticalSpacings);
}

// Only the list is stored; no axis is moved, added or removed to fit the new spacings.
void VTLGridSystemEntity::SetVerticalSpacings(const AcArray<double>& value) {
    assertWriteEnabled();
    SetListValueAtField(key::kVerticalSpacings, value);
}

double VTLGridSystemEntity::GetWidth() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kWidth);
}

// The outline curve is not resized to the new width.
void VTLGridSystemEntity::SetWidth(const double& value) {
    assertWriteEnabled();
    SetDoubleDataField(key::kWidth, value);
}

// Draws nothing itself: it returns the flag that subWorldDraw tests before drawing the outline.
// getGridRoot also chooses its method by this flag, so changing it can move the reported root.
bool VTLGridSystemEntity::DrawBoundary() const {
    assertReadEnabled();
    return GetBoolDataField(key::kShowOutline);
}

void VTLGridSystemEntity::SetDrawBoundary(const bool& value) {
    assertWriteEnabled();
    SetBoolDataField(key::kShowOutline, value);
}

// setElevation is the counterpart that also shifts the outline by the difference.
double VTLGridSystemEntity::getElevation() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kElevation);
}

double VTLGridSystemEntity::getHeight() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kHeight);
}

// Has no effect on the outline's Z, which follows the elevation.
void VTLGridSystemEntity::setHeight(const double& value) {
    assertWriteEnabled();
    SetDoubleDataField(key::kHeight, value);
}

double VTLGridSystemEntity::getSlabThickness() const {
    assertReadEnabled();
    return GetDoubleDataField(key::kSlab);
}

void VTLGridSystemEntity::setSlabThickness(const double& value) {
    assertWriteEnabled();
    SetDoubleDataField(key::kSlab, value);
}

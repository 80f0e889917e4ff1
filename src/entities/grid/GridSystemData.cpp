/*
 * Holds a grid's own data and files it to the drawing: the outline curve, its points, the axes
 * outline, and the ids and names of the axes. Values kept under keys belong to the base class,
 * which is copied and filed before these members. Accessors assert read or write access before
 * they touch a member. The extended and actual segments are working results that are neither filed
 * nor copied, so they have to be computed again after a load or a copy.
 */
#include "entities/grid/GridKeys.h"
#include "entities/grid/GridNotices.h"
#include "entities/grid/GridShared.h"
#include "frame/ClassRegistration.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/geometry/DbxUtils.h"

VANTREL_DEFINE_MEMBERS(VTLGridSystemEntity, VTLCurveEntity, L"VTLGRIDSYSTEMENTITY",
                       VANTREL_GRID_NOTICE(L"VANTRELSTRUCTURE", L"|Product Desc:     Grid System Entity",
                                           L"|Company:          Quennard"))

const Adesk::UInt32 VTLGridSystemEntity::kCurrentVersionNumber = 1;

namespace grid = vantrel::grid;

namespace {

// UpdateAxis hands the column label field to the axes as their bubble type and the row label field
// as their label position, which is why the constructor puts a bubble type in one and a mask in
// the other.
enum DefaultLabels { kDefaultBubbleType = 2, kDefaultLabelMask = 1 };

}  // namespace

VTLGridSystemEntity::VTLGridSystemEntity() {
    SetIntegerDataField(grid::key::kLabelColumns, kDefaultBubbleType);
    SetIntegerDataField(grid::key::kLabelRows, kDefaultLabelMask);
    SetStringDataField(grid::key::kUid, DbxUtils::GenerateGUID());
}

// The outline is cloned, so each grid owns its curve; it becomes null when copyOutline cannot make
// the class by name. The axis ids are copied as they are, so both grids refer to the same axis
// entities.
VTLGridSystemEntity::VTLGridSystemEntity(const VTLGridSystemEntity& other)
    : VTLCurveEntity(other),
      outlinePoints_(other.outlinePoints_),
      axesOutlinePoints_(other.axesOutlinePoints_),
      axisIds_(other.axisIds_),
      axesNames_(other.axesNames_),
      outline_(grid::copyOutline(other.outline_.get())) {}

VTLGridSystemEntity& VTLGridSystemEntity::operator=(const VTLGridSystemEntity& other) {
    if (this == &other) return *this;
    VTLCurveEntity::operator=(other);
    outlinePoints_ = other.outlinePoints_;
    axesOutlinePoints_ = other.axesOutlinePoints_;
    axisIds_ = other.axisIds_;
    axesNames_ = other.axesNames_;
    outline_ = grid::copyOutline(other.outline_.get());
    // These segments were computed from the axes held before the assignment. They stay empty until
    // GetAxesLineSegArray and then SetActualAxesSegArray run again.
    extendedSegments_.removeAll();
    actualSegments_.removeAll();
    return *this;
}

VTLGridSystemEntity::~VTLGridSystemEntity() = default;

AcArray<AcGePoint3d> VTLGridSystemEntity::getOutlinePointArray() const {
    assertReadEnabled();
    return outlinePoints_;
}

// Replaces the points alone; the outline curve keeps its shape. SetOutlineCurve is the call that
// sets both.
Acad::ErrorStatus VTLGridSystemEntity::setOutlinePointArray(const AcArray<AcGePoint3d>& points) {
    assertWriteEnabled();
    outlinePoints_ = points;
    return Acad::eOk;
}

AcArray<AcGePoint3d> VTLGridSystemEntity::GetAxesOutlinePtArray() const {
    assertReadEnabled();
    return axesOutlinePoints_;
}

void VTLGridSystemEntity::SetAxesOutlinePtArray(const AcArray<AcGePoint3d>& points) {
    assertWriteEnabled();
    axesOutlinePoints_ = points;
}

// The list is overwritten even when the grid has no axes; false then means that it came back
// empty.
bool VTLGridSystemEntity::getAxisIdArray(AcArray<AcDbObjectId>& ids) const {
    assertReadEnabled();
    ids = axisIds_;
    return !ids.isEmpty();
}

// Takes the list as given, duplicates included, whereas AppendAxisToObjectIdArray skips an id that
// is already held and still returns eOk.
Acad::ErrorStatus VTLGridSystemEntity::setAxisIdArray(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    axisIds_ = ids;
    return Acad::eOk;
}

Acad::ErrorStatus VTLGridSystemEntity::AppendAxisToObjectIdArray(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (!axisIds_.contains(id)) axisIds_.append(id);
    return Acad::eOk;
}

// Only the reference goes; the axis entity stays in the drawing.
void VTLGridSystemEntity::RemoveAxisLineId(const AcDbObjectId& id) {
    assertWriteEnabled();
    axisIds_.remove(id);
}

bool VTLGridSystemEntity::GetAxesNamesArray(CStringArray& names) const {
    assertReadEnabled();
    names.RemoveAll();
    for (INT_PTR i = 0; i < axesNames_.GetSize(); ++i) names.Add(axesNames_.GetAt(i));
    return names.GetSize() > 0;
}

void VTLGridSystemEntity::SetAxesNamesArray(const CStringArray& names) {
    assertWriteEnabled();
    axesNames_.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) axesNames_.Add(names.GetAt(i));
}

VTLAxisEntity* VTLGridSystemEntity::ReadAxisLine(const AcDbObjectId& id) const {
    VTLAxisEntity* axis = nullptr;
    if (acdbOpenObject(axis, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    axis->close();
    return axis;
}

CString VTLGridSystemEntity::GetAxesName(const AcArray<AcArray<AcGePoint3d>>& /*pointLists*/,
                                         const CStringArray& /*names*/, const AcGePoint3d& /*point*/) const {
    return {};
}

bool VTLGridSystemEntity::SetAxesIntersectionPoints() {
    assertWriteEnabled();
    return true;
}

bool VTLGridSystemEntity::GetAllAxesIntersectionPoints(AcArray<AcGePoint3d>& points) const {
    return grid::readAxesIntersections(axisIds_, points);
}

// The grid keeps ownership, so the caller must not delete the curve. The pointer is null without
// an outline and dangles once SetOutlineCurve, an assignment or a load replaces the curve.
AcDbCurve* VTLGridSystemEntity::GetOutlineCurve() const {
    assertReadEnabled();
    return outline_.get();
}

Acad::ErrorStatus VTLGridSystemEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = VTLCurveEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // The version precedes the grid's own fields so that a reader can judge them first. A change
    // to the fields or their order below needs a new number and a matching change in dwgInFields.
    filer->writeUInt32(kCurrentVersionNumber);
    grid::writePoints(filer, outlinePoints_);
    grid::writePoints(filer, axesOutlinePoints_);
    grid::writeSoftIds(filer, axisIds_);
    grid::writeTexts(filer, axesNames_);
    grid::writeOutline(filer, outline_.get());
    // The helpers return no status, so an error in one of them shows up only here.
    return filer->filerStatus();
}

Acad::ErrorStatus VTLGridSystemEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = VTLCurveEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    // With current version 1, a record of version 2 becomes a proxy, which lets the host preserve
    // data this code cannot read. Version 0 stops at the next line and leaves the members as they
    // were.
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    grid::readPoints(filer, outlinePoints_);
    grid::readPoints(filer, axesOutlinePoints_);
    grid::readSoftIds(filer, axisIds_);
    grid::readTexts(filer, axesNames_);
    // The outline has to come last: when its class is unknown, the reader cannot tell where its
    // fields end, so nothing after it could be read. The eMakeMeProxy set in that case reaches the
    // caller through the status returned below.
    grid::readOutline(filer, outline_);
    return filer->filerStatus();
}

// Nothing here erases the axes along with the grid.
Acad::ErrorStatus VTLGridSystemEntity::subErase(Adesk::Boolean erasing) {
    return AcDbObject::subErase(erasing);
}

void VTLGridSystemEntity::subViewportDraw(AcGiViewportDraw* mode) {
    AcDbEntity::subViewportDraw(mode);
}

void VTLGridSystemEntity::subList() const {
    AcDbEntity::subList();
}

// Success with no points added means that this class offers no grips of its own.
Acad::ErrorStatus VTLGridSystemEntity::subGetGripPoints(AcArray<AcGePoint3d>& /*gripPoints*/,
                                                        AcDbIntArray& /*osnapModes*/,
                                                        AcDbIntArray& /*geometryIds*/) const {
    return Acad::eOk;
}

Acad::ErrorStatus VTLGridSystemEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

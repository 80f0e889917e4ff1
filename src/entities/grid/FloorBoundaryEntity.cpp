#include "entities/grid/GridLayout.h"
#include "entities/grid/GridNotices.h"
#include "entities/grid/GridShared.h"
#include "frame/ClassRegistration.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"
#include "vantrel/utility/zorvUtils.h"

VANTREL_DEFINE_MEMBERS(VTLFloorBoundaryEntity, AcDbCurve, L"VTLFLOORBOUNDARYENTITY",
                       VANTREL_GRID_NOTICE(L"VANTRELSTRUCTURE", L"|Product Desc:     Floor Boundary Entity",
                                           L"|Company:          Quennard"))

const Adesk::UInt32 VTLFloorBoundaryEntity::kCurrentVersionNumber = 1;

namespace grid = vantrel::grid;

namespace {

constexpr Adesk::UInt16 kOutlineColor = 34;
const CString kFloorLayer = L"FloorBoundary";
const CString kHiddenAxesLayer = L"FloorGridAxses_Outline";

}  // namespace

VTLFloorBoundaryEntity::VTLFloorBoundaryEntity() = default;

VTLFloorBoundaryEntity::VTLFloorBoundaryEntity(const VTLFloorBoundaryEntity& other)
    : AcDbCurve(other),
      width_(other.width_),
      height_(other.height_),
      slabThickness_(other.slabThickness_),
      elevation_(other.elevation_),
      outlinePoints_(other.outlinePoints_),
      axesOutlinePoints_(other.axesOutlinePoints_),
      axisIds_(other.axisIds_),
      layerId_(other.layerId_),
      frameId_(other.frameId_),
      uid_(other.uid_),
      axesNames_(other.axesNames_),
      outline_(grid::copyOutline(other.outline_.get())),
      hideAxes_(other.hideAxes_),
      circleSize_(other.circleSize_),
      typeLabelColumns_(other.typeLabelColumns_),
      typeLabelRows_(other.typeLabelRows_),
      extensionLength_(other.extensionLength_),
      name_(other.name_),
      groundLevel_(other.groundLevel_) {}

VTLFloorBoundaryEntity& VTLFloorBoundaryEntity::operator=(const VTLFloorBoundaryEntity& other) {
    if (this == &other) return *this;
    VTLFloorBoundaryEntity copy(other);
    AcDbCurve::operator=(other);
    width_ = copy.width_;
    height_ = copy.height_;
    slabThickness_ = copy.slabThickness_;
    elevation_ = copy.elevation_;
    outlinePoints_ = copy.outlinePoints_;
    axesOutlinePoints_ = copy.axesOutlinePoints_;
    axisIds_ = copy.axisIds_;
    layerId_ = copy.layerId_;
    frameId_ = copy.frameId_;
    uid_ = copy.uid_;
    axesNames_.RemoveAll();
    for (INT_PTR i = 0; i < copy.axesNames_.GetSize(); ++i) axesNames_.Add(copy.axesNames_.GetAt(i));
    outline_ = std::move(copy.outline_);
    hideAxes_ = copy.hideAxes_;
    circleSize_ = copy.circleSize_;
    typeLabelColumns_ = copy.typeLabelColumns_;
    typeLabelRows_ = copy.typeLabelRows_;
    extensionLength_ = copy.extensionLength_;
    name_ = copy.name_;
    groundLevel_ = copy.groundLevel_;
    return *this;
}

VTLFloorBoundaryEntity::~VTLFloorBoundaryEntity() = default;

// clang-format off
double VTLFloorBoundaryEntity::GetWidth() const { assertReadEnabled(); return width_; }
void VTLFloorBoundaryEntity::SetWidth(const double& width) { assertWriteEnabled(); width_ = width; }
double VTLFloorBoundaryEntity::getHeight() const { assertReadEnabled(); return height_; }
void VTLFloorBoundaryEntity::setHeight(const double& height) { assertWriteEnabled(); height_ = height; }
double VTLFloorBoundaryEntity::getSlabThickness() const { assertReadEnabled(); return slabThickness_; }
void VTLFloorBoundaryEntity::setSlabThickness(const double& thickness) { assertWriteEnabled(); slabThickness_ = thickness; }
double VTLFloorBoundaryEntity::getElevation() const { assertReadEnabled(); return elevation_; }
AcArray<AcGePoint3d> VTLFloorBoundaryEntity::getOutlinePointArray() const { assertReadEnabled(); return outlinePoints_; }
AcArray<AcGePoint3d> VTLFloorBoundaryEntity::GetAxesOutlinePtArray() const { assertReadEnabled(); return axesOutlinePoints_; }
void VTLFloorBoundaryEntity::SetAxesOutlinePtArray(const AcArray<AcGePoint3d>& points) { assertWriteEnabled(); axesOutlinePoints_ = points; }
AcDbObjectId VTLFloorBoundaryEntity::GetLayerId() const { assertReadEnabled(); return layerId_; }
AcDbObjectId VTLFloorBoundaryEntity::GetFrameId() const { assertReadEnabled(); return frameId_; }
void VTLFloorBoundaryEntity::SetFrameId(const AcDbObjectId& id) { assertWriteEnabled(); frameId_ = id; }
CString VTLFloorBoundaryEntity::GetUID() const { assertReadEnabled(); return uid_; }
AcDbCurve* VTLFloorBoundaryEntity::GetOutlineCurve() const { assertReadEnabled(); return outline_.get(); }
double VTLFloorBoundaryEntity::GetCircleSize() const { assertReadEnabled(); return circleSize_; }
void VTLFloorBoundaryEntity::SetCircleSize(const double& size) { assertWriteEnabled(); circleSize_ = size; }
int VTLFloorBoundaryEntity::GetTypeLableColumns() const { assertReadEnabled(); return typeLabelColumns_; }
void VTLFloorBoundaryEntity::SetTypeLableColumns(const int& type) { assertWriteEnabled(); typeLabelColumns_ = type; }
int VTLFloorBoundaryEntity::GetTypeLableRows() const { assertReadEnabled(); return typeLabelRows_; }
void VTLFloorBoundaryEntity::SetTypeLableRows(const int& mask) { assertWriteEnabled(); typeLabelRows_ = mask; }
double VTLFloorBoundaryEntity::GetExtensionLength() const { assertReadEnabled(); return extensionLength_; }
void VTLFloorBoundaryEntity::SetExtensionLength(const double& length) { assertWriteEnabled(); extensionLength_ = length; }
CString VTLFloorBoundaryEntity::GetName() const { assertReadEnabled(); return name_; }
void VTLFloorBoundaryEntity::SetName(const CString& name) { assertWriteEnabled(); name_ = name; }
bool VTLFloorBoundaryEntity::GetGroundLevel() const { assertReadEnabled(); return groundLevel_; }
void VTLFloorBoundaryEntity::SetGroundLevel(const bool& on) { assertWriteEnabled(); groundLevel_ = on; }
// clang-format on

Acad::ErrorStatus VTLFloorBoundaryEntity::setOutlinePointArray(const AcArray<AcGePoint3d>& points) {
    assertWriteEnabled();
    outlinePoints_ = points;
    return Acad::eOk;
}

bool VTLFloorBoundaryEntity::getAxisIdArray(AcArray<AcDbObjectId>& ids) const {
    assertReadEnabled();
    ids = axisIds_;
    return !ids.isEmpty();
}

Acad::ErrorStatus VTLFloorBoundaryEntity::setAxisIdArray(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    axisIds_ = ids;
    return Acad::eOk;
}

Acad::ErrorStatus VTLFloorBoundaryEntity::AppendAxisToObjectIdArray(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (!axisIds_.contains(id)) axisIds_.append(id);
    return Acad::eOk;
}

void VTLFloorBoundaryEntity::SetLayerId(const AcDbObjectId& id) {
    assertWriteEnabled();
    layerId_ = id;
    setLayer(id, true, false);
}

void VTLFloorBoundaryEntity::SetUID(const CString& uid) {
    assertWriteEnabled();
    zorvUtils::GetLayerIdFromName(layerId_, kFloorLayer);
    uid_ = uid;
    setLayer(layerId_, true, false);
}

bool VTLFloorBoundaryEntity::GetAxesNamesArray(CStringArray& names) const {
    assertReadEnabled();
    names.RemoveAll();
    for (INT_PTR i = 0; i < axesNames_.GetSize(); ++i) names.Add(axesNames_.GetAt(i));
    return names.GetSize() > 0;
}

void VTLFloorBoundaryEntity::SetAxesNamesArray(const CStringArray& names) {
    assertWriteEnabled();
    axesNames_.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) axesNames_.Add(names.GetAt(i));
}

void VTLFloorBoundaryEntity::SetOutlineCurve(const AcDbCurve* curve) {
    assertWriteEnabled();
    std::unique_ptr<AcDbCurve> copy = grid::copyOutline(curve);
    if (copy == nullptr) return;
    outline_ = std::move(copy);
    zorvUtils::GetPointsFromCurve(outlinePoints_, outline_.get());
}

VTLAxisEntity* VTLFloorBoundaryEntity::ReadAxisLine(const AcDbObjectId& id) const {
    VTLAxisEntity* axis = nullptr;
    if (acdbOpenObject(axis, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    axis->close();
    return axis;
}

CString VTLFloorBoundaryEntity::GetAxesName(const AcArray<AcArray<AcGePoint3d>>& /*pointLists*/,
                                            const CStringArray& /*names*/, const AcGePoint3d& /*point*/) const {
    return {};
}

bool VTLFloorBoundaryEntity::SetAxesIntersectionPoints() {
    assertWriteEnabled();
    return true;
}

bool VTLFloorBoundaryEntity::GetAllAxesIntersectionPoints(AcArray<AcGePoint3d>& points) const {
    return grid::readAxesIntersections(axisIds_, points);
}

void VTLFloorBoundaryEntity::SetAxisInfo() {
    assertWriteEnabled();
    axesOutlinePoints_.removeAll();
    if (groundLevel_) axesOutlinePoints_ = grid::axesOutline(outline_.get(), extensionLength_);
}

bool VTLFloorBoundaryEntity::UpdateAxis() {
    assertWriteEnabled();
    grid::updateAxes(axisIds_, {elevation_, typeLabelColumns_, typeLabelRows_, circleSize_, extensionLength_});
    return true;
}

void VTLFloorBoundaryEntity::HideAllChildrenObjects(const bool& hide) {
    assertWriteEnabled();
    hideAxes_ = hide;
    grid::setAxesVisible(axisIds_, !hide);
}

void VTLFloorBoundaryEntity::ToggleHideAxisLines() {
    assertWriteEnabled();
    hideAxes_ = !hideAxes_;
}

void VTLFloorBoundaryEntity::HideAxesLines(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    for (const AcDbObjectId& id : ids) zorvUtils::FreezeAndMoveToLayer(kHiddenAxesLayer, id);
}

Acad::ErrorStatus VTLFloorBoundaryEntity::setElevation(const double& elevation) {
    assertWriteEnabled();
    const double previous = elevation_;
    elevation_ = elevation;
    if (outline_ != nullptr) {
        grid::transformOutline(outline_.get(), outlinePoints_, axesOutlinePoints_,
                               AcGeMatrix3d::translation(AcGeVector3d(0, 0, elevation - previous)));
    }
    return Acad::eOk;
}

AcGePoint3d VTLFloorBoundaryEntity::getMaxExtents() const {
    assertReadEnabled();
    return grid::flatExtentsCorner(outlinePoints_, 0.0, true);
}

AcGePoint3d VTLFloorBoundaryEntity::getMinExtents() const {
    assertReadEnabled();
    return grid::flatExtentsCorner(outlinePoints_, 0.0, false);
}

bool VTLFloorBoundaryEntity::EraseAllObjects() {
    assertWriteEnabled();
    return true;
}

void VTLFloorBoundaryEntity::DoTheTransform(const AcGeMatrix3d& transform) {
    grid::transformOutline(outline_.get(), outlinePoints_, axesOutlinePoints_, transform);
}

void VTLFloorBoundaryEntity::subViewportDraw(AcGiViewportDraw* mode) {
    AcDbEntity::subViewportDraw(mode);
}

// The width goes to a copy of a lightweight polyline, so that drawing never changes the filed outline; other
// curves have no width to take.
Adesk::Boolean VTLFloorBoundaryEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    mode->subEntityTraits().setColor(kOutlineColor);
    if (outline_ == nullptr) return Adesk::kFalse;
    if (AcDbPolyline::cast(outline_.get()) != nullptr) {
        std::unique_ptr<AcRxObject> copy(outline_->clone());
        if (auto* widened = AcDbPolyline::cast(copy.get())) {
            widened->setConstantWidth(width_);
            widened->worldDraw(mode);
        }
        return Adesk::kFalse;
    }
    outline_->worldDraw(mode);
    return Adesk::kFalse;
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subErase(Adesk::Boolean erasing) {
    return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    DoTheTransform(transform);
    return AcDbEntity::subTransformBy(transform);
}

void VTLFloorBoundaryEntity::subList() const {
    AcDbEntity::subList();
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subIntersectWith(const AcDbEntity* other, AcDb::Intersect /*type*/,
                                                           AcGePoint3dArray& /*points*/, Adesk::GsMarker /*thisMarker*/,
                                                           Adesk::GsMarker /*otherMarker*/) const {
    return other == nullptr ? Acad::eNullEntityPointer : Acad::eOk;
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                            const AcGeMatrix3d& viewTransform,
                                                            AcGePoint3dArray& snapPoints,
                                                            AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    if (outline_ != nullptr) {
        outline_->getOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
    }
    grid::chainSnapPoints(axesOutlinePoints_, mode, pickPoint, lastPoint, viewTransform, snapPoints);
    return AcDbEntity::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subGetGripPoints(AcArray<AcGePoint3d>& /*gripPoints*/,
                                                           AcDbIntArray& /*osnapModes*/,
                                                           AcDbIntArray& /*geometryIds*/) const {
    return Acad::eOk;
}

Acad::ErrorStatus VTLFloorBoundaryEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

#include <memory>

#include "entities/grid/GridNotices.h"
#include "entities/grid/GridShared.h"
#include "frame/ClassRegistration.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/utility/zorvUtils.h"

VANTREL_DEFINE_MEMBERS(VTLAxisEntity, VTLCurveEntity, L"VTLAXISENTITY",
                       VANTREL_GRID_NOTICE(L"VANTRELSTRUCTURE", L"|Product Desc:     Axis Line Entity",
                                           L"|Company:          quennard"))

const Adesk::UInt32 VTLAxisEntity::kCurrentVersionNumber = 1;

namespace {

const CString kBubbleGroup = L"BUBBLE_GROUP";
const CString kLineGroup = L"LINE_GROUP";
const CString kGridCoordinate = L"AXIS_COOR";

AcGePoint3d atHeight(const AcGePoint3d& point, double z) {
    return {point.x, point.y, z};
}

}  // namespace

VTLAxisEntity::VTLAxisEntity() : uid_(DbxUtils::GenerateGUID()) {}
VTLAxisEntity::VTLAxisEntity(const VTLAxisEntity& other) = default;
VTLAxisEntity& VTLAxisEntity::operator=(const VTLAxisEntity& other) = default;
VTLAxisEntity::~VTLAxisEntity() = default;

void VTLAxisEntity::deriveEndPoints() {
    extStart_ = start_;
    extEnd_ = end_;
    zorvUtils::ExpandLine(extStart_, extEnd_, extensionLength_);
    startCentre_ = start_;
    endCentre_ = end_;
    zorvUtils::ExpandLine(startCentre_, endCentre_, circleSize_ + extensionLength_);
}

void VTLAxisEntity::set(const AcGePoint3d& start, const AcGePoint3d& end, const double& elevation, const CString& label,
                        const CString& /*unused*/, const AcDbObjectId& floorId) {
    assertWriteEnabled();
    start_ = atHeight(start, elevation);
    end_ = atHeight(end, elevation);
    label_ = label;
    elevation_ = elevation;
    floorId_ = floorId;
    deriveEndPoints();
}

// clang-format off
CString VTLAxisEntity::GetStartAnnotation() const { assertReadEnabled(); return label_; }
void VTLAxisEntity::SetStartAnnotation(const CString& label) { assertWriteEnabled(); label_ = label; }
AcGePoint3d VTLAxisEntity::GetCenterStartPt() const { assertReadEnabled(); return startCentre_; }
AcGePoint3d VTLAxisEntity::GetCenterEndPt() const { assertReadEnabled(); return endCentre_; }
AcGePoint3d VTLAxisEntity::GetExtStartPt() const { assertReadEnabled(); return extStart_; }
void VTLAxisEntity::SetExtStartPt(const AcGePoint3d& point) { assertWriteEnabled(); extStart_ = point; }
AcGePoint3d VTLAxisEntity::GetExtEndPt() const { assertReadEnabled(); return extEnd_; }
void VTLAxisEntity::SetExtEndPt(const AcGePoint3d& point) { assertWriteEnabled(); extEnd_ = point; }
AcGePoint3d VTLAxisEntity::GetStartPoint() const { assertReadEnabled(); return start_; }
void VTLAxisEntity::SetStartPoint(const AcGePoint3d& point) { assertWriteEnabled(); start_ = point; }
AcGePoint3d VTLAxisEntity::GetEndPoint() const { assertReadEnabled(); return end_; }
void VTLAxisEntity::SetEndPoint(const AcGePoint3d& point) { assertWriteEnabled(); end_ = point; }
AcDbObjectId VTLAxisEntity::GetFloorId() const { assertReadEnabled(); return floorId_; }
void VTLAxisEntity::SetFloorId(const AcDbObjectId& id) { assertWriteEnabled(); floorId_ = id; }
AcDbObjectId VTLAxisEntity::GetBubbleLayerId() const { assertReadEnabled(); return bubbleLayerId_; }
void VTLAxisEntity::SetBubbleLayerId(const AcDbObjectId& id) { assertWriteEnabled(); bubbleLayerId_ = id; }
AcDbObjectId VTLAxisEntity::GetBubbleTextStyleId() const { assertReadEnabled(); return bubbleTextStyleId_; }
void VTLAxisEntity::SetBubbleTextStyleId(const AcDbObjectId& id) { assertWriteEnabled(); bubbleTextStyleId_ = id; }
double VTLAxisEntity::GetElevation() const { assertReadEnabled(); return elevation_; }
int VTLAxisEntity::GetTypeBubble() const { assertReadEnabled(); return bubbleType_; }
void VTLAxisEntity::SetTypeBubble(const int& type) { assertWriteEnabled(); bubbleType_ = type; }
int VTLAxisEntity::GetLablePosition() const { assertReadEnabled(); return labelPosition_; }
void VTLAxisEntity::SetLablePosition(const int& mask) { assertWriteEnabled(); labelPosition_ = mask; }
double VTLAxisEntity::GetCircleSize() const { assertReadEnabled(); return circleSize_; }
void VTLAxisEntity::SetCircleSize(const double& size) { assertWriteEnabled(); circleSize_ = size; }
double VTLAxisEntity::GetExtensionLength() const { assertReadEnabled(); return extensionLength_; }
int VTLAxisEntity::GetInsertionType() const { assertReadEnabled(); return insertionType_; }
void VTLAxisEntity::SetInsertionType(const int& type) { assertWriteEnabled(); insertionType_ = type; }
void VTLAxisEntity::SetDrawAnnotation(const bool& draw) { drawAnnotation_ = draw; }
CString VTLAxisEntity::GetUID() const { assertReadEnabled(); return uid_; }
void VTLAxisEntity::SetUID(const CString& uid) { assertWriteEnabled(); uid_ = uid; }
CString VTLAxisEntity::GetBubbleGroup() const { assertReadEnabled(); return GetStringDataField(kBubbleGroup); }
void VTLAxisEntity::SetBubbleGroup(const CString& group) { assertWriteEnabled(); SetStringDataField(kBubbleGroup, group); }
CString VTLAxisEntity::GetLineGroup() const { assertReadEnabled(); return GetStringDataField(kLineGroup); }
void VTLAxisEntity::SetLineGroup(const CString& group) { assertWriteEnabled(); SetStringDataField(kLineGroup, group); }
double VTLAxisEntity::GetGridCoordinate() const { assertReadEnabled(); return GetDoubleDataField(kGridCoordinate); }
void VTLAxisEntity::SetGridCoordinate(const double& coordinate) { assertWriteEnabled(); SetDoubleDataField(kGridCoordinate, coordinate); }
// clang-format on

void VTLAxisEntity::SetElevation(const double& elevation) {
    assertWriteEnabled();
    elevation_ = elevation;
    for (AcGePoint3d* point : {&start_, &end_, &extStart_, &extEnd_, &startCentre_, &endCentre_}) point->z = elevation;
}

void VTLAxisEntity::SetExtensionLength(const double& length) {
    assertWriteEnabled();
    extensionLength_ = length;
    deriveEndPoints();
}

bool VTLAxisEntity::IntersectWith(const VTLAxisEntity* other, AcGePoint3d& point) const {
    if (other == nullptr) return false;
    other->assertReadEnabled();
    return IntersectWithAxis(point, other->start_, other->end_);
}

bool VTLAxisEntity::IntersectWithAxis(AcGePoint3d& point, const AcGePoint3d& a, const AcGePoint3d& b) const {
    return AcGeLineSeg3d(start_, end_).intersectWith(AcGeLineSeg3d(a, b), point);
}

void VTLAxisEntity::HideChildrenObjects(const AcArray<AcDbObjectId>& ids, const bool& hide) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity) entity->setVisibility(hide ? AcDb::kInvisible : AcDb::kVisible, true);
    }
}

void VTLAxisEntity::HideAllChildrenObjects(const bool& /*hide*/) {}

bool VTLAxisEntity::FindPositionLable(const int& mask, const int& bit) const {
    return (mask & bit) == bit;
}

Adesk::UInt32 VTLAxisEntity::subSetAttributes(AcGiDrawableTraits* traits) {
    return AcDbEntity::subSetAttributes(traits);
}

void VTLAxisEntity::subViewportDraw(AcGiViewportDraw* mode) {
    AcDbEntity::subViewportDraw(mode);
}

Acad::ErrorStatus VTLAxisEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = VTLCurveEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    status = filer->writeUInt32(kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(start_);
    filer->writePoint3d(end_);
    vantrel::grid::writeText(filer, label_);
    filer->writeSoftPointerId(AcDbSoftPointerId(floorId_));
    filer->writeDouble(elevation_);
    filer->writePoint3d(startCentre_);
    filer->writePoint3d(endCentre_);
    filer->writePoint3d(extStart_);
    filer->writePoint3d(extEnd_);
    filer->writeInt32(bubbleType_);
    filer->writeInt32(labelPosition_);
    filer->writeInt32(insertionType_);
    filer->writeDouble(circleSize_);
    filer->writeDouble(extensionLength_);
    filer->writeHardPointerId(AcDbHardPointerId(bubbleLayerId_));
    filer->writeHardPointerId(AcDbHardPointerId(bubbleTextStyleId_));
    vantrel::grid::writeText(filer, uid_);
    filer->writeBool(drawAnnotation_);
    return filer->filerStatus();
}

Acad::ErrorStatus VTLAxisEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = VTLCurveEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::UInt32 version = 0;
    status = filer->readUInt32(&version);
    if (status != Acad::eOk) return status;
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    filer->readPoint3d(&start_);
    filer->readPoint3d(&end_);
    label_ = vantrel::grid::readText(filer);
    AcDbSoftPointerId floor;
    if (filer->readSoftPointerId(&floor) == Acad::eOk) floorId_ = floor;
    filer->readDouble(&elevation_);
    filer->readPoint3d(&startCentre_);
    filer->readPoint3d(&endCentre_);
    filer->readPoint3d(&extStart_);
    filer->readPoint3d(&extEnd_);
    bubbleType_ = vantrel::grid::readInteger(filer);
    labelPosition_ = vantrel::grid::readInteger(filer);
    insertionType_ = vantrel::grid::readInteger(filer);
    filer->readDouble(&circleSize_);
    filer->readDouble(&extensionLength_);
    AcDbHardPointerId layer, style;
    if (filer->readHardPointerId(&layer) == Acad::eOk) bubbleLayerId_ = layer;
    if (filer->readHardPointerId(&style) == Acad::eOk) bubbleTextStyleId_ = style;
    uid_ = vantrel::grid::readText(filer);
    Adesk::Boolean draw = drawAnnotation_;
    if (filer->readBool(&draw) == Acad::eOk) drawAnnotation_ = draw;
    return filer->filerStatus();
}

Acad::ErrorStatus VTLAxisEntity::subErase(Adesk::Boolean erasing) {
    return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus VTLAxisEntity::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (dataStore() != nullptr) dataStore()->DataTransformBy(transform);
    for (AcGePoint3d* point : {&start_, &end_, &extStart_, &extEnd_, &startCentre_, &endCentre_}) {
        point->transformBy(transform);
    }
    return Acad::eOk;
}

void VTLAxisEntity::subList() const {
    VTLCurveEntity::subList();
}

Acad::ErrorStatus VTLAxisEntity::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                  Adesk::GsMarker otherMarker) const {
    if (other == nullptr) return Acad::eNullEntityPointer;
    const AcDbLine line(start_, end_);
    return line.intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus VTLAxisEntity::subGetGeomExtents(AcDbExtents& extents) const {
    extents.addPoint(extStart_);
    extents.addPoint(extEnd_);
    return Acad::eOk;
}

Acad::ErrorStatus VTLAxisEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    switch (mode) {
        case AcDb::kOsModeEnd:
            for (const AcGePoint3d& point : {start_, end_, extStart_, extEnd_}) snapPoints.append(point);
            break;
        case AcDb::kOsModeMid:
        case AcDb::kOsModePerp:
        case AcDb::kOsModeNear:
            vantrel::grid::chainSnapPoints({start_, end_}, mode, pickPoint, lastPoint, viewTransform, snapPoints);
            break;
        case AcDb::kOsModeNode: break;
        default: return Acad::eOk;
    }
    const AcDbLine line(start_, end_);
    return line.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
}

Acad::ErrorStatus VTLAxisEntity::subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                                  AcDbIntArray& geometryIds) const {
    return AcDbEntity::subGetGripPoints(gripPoints, osnapModes, geometryIds);
}

Acad::ErrorStatus VTLAxisEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus VTLAxisEntity::getEndPoint(AcGePoint3d& point) const {
    assertReadEnabled();
    point = endCentre_;
    return Acad::eOk;
}

Acad::ErrorStatus VTLAxisEntity::subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                                  Adesk::Int64 gripSize, const AcGeVector3d& viewDirection,
                                                  Adesk::Int64 flags) const {
    return AcDbEntity::subGetGripPoints(grips, viewUnitSize, static_cast<int>(gripSize), viewDirection,
                                        static_cast<int>(flags));
}

Acad::ErrorStatus VTLAxisEntity::subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                     Adesk::Int64 flags) {
    return AcDbEntity::subMoveGripPointsAt(appData, offset, static_cast<int>(flags));
}

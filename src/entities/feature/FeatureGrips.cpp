#include "entities/member/SiblingCommands.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbExtents.h"
#include "host/graphics/AcDbGripData.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/geometry/DbxUtils.h"

AcArray<grip_data> StructureFeature::msAppDataFeature;

namespace {

/// True from the request for grips until a drag has been handed to the application.
bool featureGripsOffered = false;
COMP_GRIP_INFOR featureGripRecord;

constexpr int kCentreGrip = 0;
constexpr int kOpenModeWithoutGrip = 0;
constexpr int kOpenModeErasedByStretch = 2;
constexpr int kNoRegionType = -1;
constexpr int kFeatureSectionType = -1;
constexpr int kFeatureGripSubMode = 3;
constexpr int kNoElementIndex = -1;

bool isFree(const grip_data& record) {
    return record.gripCode == -1 && record.objectId.isNull();
}

int recordsInUse() {
    const AcArray<grip_data>& pool = StructureFeature::msAppDataFeature;
    int count = 0;
    while (count < pool.length() && !isFree(pool[count])) ++count;
    return count;
}

AcGeTol gripTolerance() {
    AcGeTol tolerance;
    tolerance.setEqualPoint(0.0001);
    tolerance.setEqualVector(0.0001);
    return tolerance;
}

void invokeFeatureGripCommand(const COMP_GRIP_INFOR& info) {
    vantrel::callSiblingExport(vantrel::kStructureLibrary, "MoveGripPointCMD", [&](FARPROC function) {
        reinterpret_cast<vantrel::MoveGripPointCommand>(function)(info.firstId, info.sectionType, info.mode,
                                                                  info.subMode, info.point, info.flag, kNoElementIndex);
    });
}

}  // namespace

grip_data* StructureFeature::currentAppData() {
    const int used = recordsInUse();
    return used < msAppDataFeature.length() ? &msAppDataFeature[used] : nullptr;
}

void StructureFeature::deleteAppData() {
    for (grip_data& record : msAppDataFeature) record = grip_data();
}

void StructureFeature::getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record) {
    record = nullptr;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        if (msAppDataFeature[i].gripPoint.isEqualTo(point, DbxUtils::m_tol)) {
            record = &msAppDataFeature[i];
            return;
        }
    }
}

void StructureFeature::getGripAppDataForMoving(const AcArray<void*>& /*appData*/, grip_data*& record) {
    record = nullptr;
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        if (msAppDataFeature[i].isHot) {
            record = &msAppDataFeature[i];
            return;
        }
    }
}

void StructureFeature::addGripPoint(const AcDbObject* object, AcArray<AcDbGripData*>& grips, const AcGePoint3d& point,
                                    const AcGeVector3d& direction, const int& code, const AcGePoint3d& reference,
                                    const bool& drawMarker, int /*tag*/) {
    if (StructureFeature::cast(object) == nullptr || !object->objectId().isValid()) return;
    grip_data* record = currentAppData();
    if (record == nullptr) {
        msAppDataFeature.append(grip_data());
        record = &msAppDataFeature.last();
    }
    record->gripCode = code;
    record->objectId = object->objectId();
    record->viewDirection = direction;
    record->referencePoint = reference;
    record->gripPoint = point;
    grips.append(new AcDbGripData(point, nullptr, &StructureFeature::hotGripfunc,
                                  drawMarker ? &StructureFeature::gripWorldDraw : nullptr));
}

AcDbGripOperations::ReturnValue StructureFeature::hotGripfunc(AcDbGripData* grip, const AcDbObjectId& /*entityId*/,
                                                              int /*contextFlags*/) {
    if (grip == nullptr) return AcDbGripOperations::eOk;
    const AcGeTol tolerance = gripTolerance();
    const int used = recordsInUse();
    for (int i = 0; i < used; ++i) {
        msAppDataFeature[i].isHot = msAppDataFeature[i].gripPoint.isEqualTo(grip->gripPoint(), tolerance);
    }
    return AcDbGripOperations::eOk;
}

bool StructureFeature::gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& /*entityId*/,
                                     AcDbGripOperations::DrawType /*type*/, AcGePoint3d* /*imageGripPoint*/,
                                     double gripSize) {
    if (grip == nullptr) return true;
    grip_data* record = nullptr;
    getGripAppDataForGripWorldDraw(grip->gripPoint(), record);
    if (record == nullptr) return true;
    const AcGeVector3d& direction = record->viewDirection;
    DbxUtils::CreateSquareAtPoint(record->gripPoint, direction.perpVector(), direction, gripSize, draw);
    return true;
}

Acad::ErrorStatus StructureFeature::subGetGripPoints(AcArray<AcDbGripData*>& grips, double /*viewUnitSize*/,
                                                     int /*gripSize*/, const AcGeVector3d& viewDirection,
                                                     int /*flags*/) const {
    assertReadEnabled();
    featureGripsOffered = true;
    const int openMode = GetOpenMode();
    if (curves_.isEmpty() || openMode == kOpenModeWithoutGrip) return Acad::eOk;
    if (openMode == kOpenModeErasedByStretch || GetOpenRegionType() == kNoRegionType || curves_.last() == nullptr)
        return Acad::eOk;
    AcDbExtents extents;
    curves_.last()->getGeomExtents(extents);
    const AcGePoint3d middle = DbxUtils::GetMiddlePoint(extents.maxPoint(), extents.minPoint());
    addGripPoint(this, grips, middle, viewDirection, kCentreGrip, middle, true, 0);
    return Acad::eOk;
}

int StructureFeature::moveGripPointsAt(AcDbObject* object, const AcArray<void*>& appData,
                                       const AcGeVector3d& /*offset*/, int /*flags*/, COMP_GRIP_INFOR& info) {
    grip_data* record = nullptr;
    getGripAppDataForMoving(appData, record);
    if (record == nullptr || StructureFeature::cast(object) == nullptr) return kGripMoveWhole;
    info.firstId = record->objectId;
    info.sectionType = kFeatureSectionType;
    info.point = record->referencePoint;
    if (record->gripCode != kCentreGrip) return kGripMoveWhole;
    info.mode = 0;
    info.subMode = kFeatureGripSubMode;
    return kGripMoveByCommand;
}

Acad::ErrorStatus StructureFeature::moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int flags) {
    featureGripRecord.flag = 1;
    featureGripRecord.firstId = AcDbObjectId();
    const int answer = moveGripPointsAt(this, appData, offset, flags, featureGripRecord);
    if (answer == kGripMoveByCommand) {
        featureGripsOffered = false;
        invokeFeatureGripCommand(featureGripRecord);
        return Acad::eOk;
    }
    featureGripRecord.flag = 0;
    if (answer == kGripMoveWhole) {
        AcGeMatrix3d move;
        move.setToTranslation(offset);
        subTransformBy(move);
    }
    return Acad::eOk;
}

Acad::ErrorStatus StructureFeature::subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                        int flags) {
    assertWriteEnabled();
    if (!featureGripsOffered || appData.isEmpty() || !store_) return Acad::eOk;
    return moveGrip(appData, offset, flags);
}

Acad::ErrorStatus StructureFeature::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (!featureGripsOffered || indices.isEmpty() || !store_) return Acad::eOk;
    return moveGrip(AcDbVoidPtrArray(), offset, indices.first());
}

void StructureFeature::subGripStatus(AcDb::GripStat status) {
    if (status == AcDb::kGripsDone) deleteAppData();
}

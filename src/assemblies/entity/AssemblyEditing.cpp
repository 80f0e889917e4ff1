// How the assembly entity answers the host's editing: transform, erase, explode, grips and stretch.

#include "assemblies/entity/EntitySupport.h"
#include "entities/member/SiblingCommands.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// The application's notice that an assembly grip move starts.
using GripPointsStartedCommand = void (*)(int code, bool flag, AcGePoint3d first, AcGePoint3d second, AcDbObjectId id);
/// The managed wrapper's grip command for landings.
using LandingGripCommand = void (*)(AcDbObjectId id, AcGePoint3d point, int mode);

const AcGePoint3d kNoGripPoint(-1000, -1000, -1000);

// Shared by all assembly entities: the host runs one grip edit at a time, on its own thread.
bool assemblyGripsComputed = false;
COMP_GRIP_INFOR assemblyGripRecord;

void notifyGripMoveStarts() {
    vantrel::callSiblingExport(vantrel::kStructureLibrary, "GripPointsStartedAsm", [](FARPROC function) {
        reinterpret_cast<GripPointsStartedCommand>(function)(0, false, kNoGripPoint, kNoGripPoint, AcDbObjectId());
    });
}

void handOverGripMove(long assemblyType, const COMP_GRIP_INFOR& info) {
    const AcDbObjectId id = info.firstId;
    const AcGePoint3d point = info.point;
    const int mode = info.mode;
    if (assemblyType == kAssemblyLanding) {
        vantrel::callSiblingExport(vantrel::kWrapperLibrary, "GripPointLandingInvoke", [&](FARPROC function) {
            reinterpret_cast<LandingGripCommand>(function)(id, point, mode);
        });
        return;
    }
    const int sectionType = info.sectionType, subMode = info.subMode, flag = info.flag, elementIndex = info.tail;
    vantrel::callSiblingExport(vantrel::kStructureLibrary, "MoveGripPointCMD", [&](FARPROC function) {
        reinterpret_cast<vantrel::MoveGripPointCommand>(function)(id, sectionType, mode, subMode, point, flag,
                                                                  elementIndex);
    });
}

}  // namespace

Acad::ErrorStatus ProxyAssemblyComponent::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (data_ == nullptr) return Acad::eOk;
    data_->set_modified_time(DbxUtils::GenerateGUID());
    if (!vantrel::isPlainConnection(data_)) data_->transformBy(transform);
    return Acad::eOk;
}

Acad::ErrorStatus ProxyAssemblyComponent::subErase(Adesk::Boolean erasing) {
    assertWriteEnabled();
    if (data_ != nullptr && eraseMembers_) data_->subErase(erasing);
    return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus ProxyAssemblyComponent::subExplode(AcDbVoidPtrArray& /*entities*/) const {
    assertReadEnabled();
    return Acad::eOk;
}

void ProxyAssemblyComponent::subGripStatus(AcDb::GripStat status) {
    if (status == AcDb::kGripsDone) SteelAssemblyComponentData::deleteAppData();
}

Acad::ErrorStatus ProxyAssemblyComponent::subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                                           int gripSize, const AcGeVector3d& viewDirection,
                                                           int flags) const {
    assertReadEnabled();
    assemblyGripsComputed = true;
    if (data_ != nullptr) data_->getGripPoints(this, grips, viewUnitSize, gripSize, viewDirection, flags);
    return Acad::eOk;
}

AcGePoint3dArray ProxyAssemblyComponent::GetGripPointsProxy() const {
    return AcGePoint3dArray();
}

Acad::ErrorStatus ProxyAssemblyComponent::moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                   int selector) {
    notifyGripMoveStarts();
    assemblyGripRecord.flag = 1;
    assemblyGripRecord.firstId = AcDbObjectId();
    const int answer = static_cast<int>(data_->moveGripPointsAt(this, appData, offset, selector, assemblyGripRecord));
    if (answer == kGripMoveByCommand) {
        assemblyGripsComputed = false;
        handOverGripMove(data_->get_assembly_type(), assemblyGripRecord);
        return Acad::eOk;
    }
    assemblyGripRecord.flag = 0;
    if (answer == kGripMoveWhole) {
        AcGeMatrix3d move;
        move.setToTranslation(offset);
        subTransformBy(move);
    }
    return Acad::eOk;
}

Acad::ErrorStatus ProxyAssemblyComponent::subMoveGripPointsAt(const AcDbVoidPtrArray& appData,
                                                              const AcGeVector3d& offset, int flags) {
    assertWriteEnabled();
    if (!assemblyGripsComputed || appData.isEmpty() || data_ == nullptr) return Acad::eOk;
    return moveGrip(appData, offset, flags);
}

Acad::ErrorStatus ProxyAssemblyComponent::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (!assemblyGripsComputed || indices.isEmpty() || data_ == nullptr) return Acad::eOk;
    return moveGrip(AcDbVoidPtrArray(), offset, indices.first());
}

Acad::ErrorStatus ProxyAssemblyComponent::subGetStretchPoints(AcArray<AcGePoint3d>& points) const {
    assertReadEnabled();
    return data_ == nullptr ? Acad::eOk : data_->GetStretchPoints(points);
}

Acad::ErrorStatus ProxyAssemblyComponent::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                                 const AcGeVector3d& offset) {
    assertWriteEnabled();
    if (data_ == nullptr || pFnUpdate == nullptr) return Acad::eOk;
    const Acad::ErrorStatus status = data_->MoveStretchPointsAt(indices, offset);
    pFnUpdate(this, offset);
    return status;
}

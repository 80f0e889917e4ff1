// The functions that the application finds by their plain names.

#include "vantrel/assemblies/PlainFunctions.h"

#include <initializer_list>

#include "assemblies/entity/EntitySupport.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/SteelJoint.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

using Assembly = AcDbObjectPointer<ProxyAssemblyComponent>;

/// The data of an assembly that opened, when its type is one of the codes and the data is of that code's class.
const SteelAssemblyComponentData* dataOfType(const Assembly& assembly, std::initializer_list<long> types) {
    if (!assembly) return nullptr;
    const SteelAssemblyComponentData* data = assembly->get_steel_data_for_read();
    const long type = assembly->getAssemblyType();
    for (const long wanted : types) {
        if (type == wanted && vantrel::holdsClassOfType(data, type)) return data;
    }
    return nullptr;
}

/// The shared-bolt partner records of the assembly, in list order.
AcArray<AssemblyConnection> sharedBoltRecords(const Assembly& assembly) {
    return assembly->GetConnectionAt(kConnectionSharedBolt);
}

void appendOnce(AcArray<AcDbObjectId>& ids, const AcDbObjectId& id) {
    if (id.isValid() && !ids.contains(id)) ids.append(id);
}

}  // namespace

AcDbObjectId GetAssemblyId(AcDbObject* object) {
    const VantrelSteelComponent* member = VantrelSteelComponent::cast(object);
    return member == nullptr ? AcDbObjectId() : member->get_assembly_id();
}

int GetAssemblyType(AcDbObjectId memberId, AcDbObjectId& assemblyId) {
    {
        AcDbObjectPointer<VantrelSteelComponent> member(memberId, AcDb::kForRead);
        if (!member) return kAssemblyNone;
        assemblyId = member->get_assembly_id();
    }
    const Assembly assembly(assemblyId, AcDb::kForRead);
    return assembly ? static_cast<int>(assembly->getAssemblyType()) : kAssemblyNone;
}

int Get_AssemblyType(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    return assembly ? static_cast<int>(assembly->getAssemblyType()) : kAssemblyNone;
}

AcArray<AcDbObjectId> GetListAssemblyIds(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    return assembly ? assembly->allElementIds() : AcArray<AcDbObjectId>();
}

CString GetLongDescriptionGroup(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    return assembly ? assembly->GetLongAnnotation() : CString();
}

bool GetGridPoint(AcDbObjectId axisId, AcGePoint3d& point) {
    const AcDbObjectPointer<VTLAxisEntity> axis(axisId, AcDb::kForRead);
    if (!axis) return false;
    const AcDbObjectId floorId = axis->GetFloorId();
    if (!floorId.isValid()) return false;
    const AcDbObjectPointer<VTLGridSystemEntity> grid(floorId, AcDb::kForRead);
    if (!grid) return false;
    point = grid->getGridRoot();
    return true;
}

AcDbObjectId GetClipAngleConnectionShareBolt(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    if (dataOfType(assembly, {kAssemblyClipAngle}) == nullptr) return AcDbObjectId();
    const AcArray<AssemblyConnection> records = sharedBoltRecords(assembly);
    for (const AssemblyConnection& record : records) {
        if (record.get_object_id().isValid()) return record.get_object_id();
    }
    return records.isEmpty() ? AcDbObjectId() : records.last().get_object_id();
}

AcArray<AcDbObjectId> GetShareBoltConnection(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    if (dataOfType(assembly, {kAssemblyClipAngle, kAssemblyShear, kAssemblyStraightBolt}) == nullptr) {
        return AcArray<AcDbObjectId>();
    }
    for (const AssemblyConnection& record : sharedBoltRecords(assembly)) {
        if (!record.get_object_id().isValid()) continue;
        const Assembly partner(record.get_object_id(), AcDb::kForRead);
        return partner ? partner->allElementIds() : AcArray<AcDbObjectId>();
    }
    return AcArray<AcDbObjectId>();
}

AcArray<AcDbObjectId> GetNeightbourIdsInConnection(const AcDbObjectId& assemblyId) {
    const Assembly assembly(assemblyId, AcDb::kForRead);
    const auto* connection = dynamic_cast<const SteelConnection*>(
        dataOfType(assembly, {kAssemblyClipAngle, kAssemblySplice, kAssemblyStiffener, kAssemblyAnchorBolt,
                              kAssemblyShear, kAssemblyStraightBolt}));
    AcArray<AcDbObjectId> ids;
    if (connection == nullptr) return ids;
    for (const SteelJoint* joint : connection->get_joints()) {
        appendOnce(ids, joint->get_primary_id());
        appendOnce(ids, joint->get_secondary_id());
    }
    return ids;
}

bool GetGratingInformation(AcDbObjectId gratingId, int /*metric*/, wchar_t* /*longDescription*/,
                           wchar_t* /*shortDescription*/, wchar_t* /*partNumber*/, wchar_t* /*tag*/, double* /*out*/) {
    // TODO(#8): with the grating area's class, copy its texts, and compute the area of its offset boundary less
    // its openings, the weight and the extents. Until then no assembly is a grating area.
    const Assembly assembly(gratingId, AcDb::kForRead);
    return dataOfType(assembly, {kAssemblyGrating}) != nullptr;
}

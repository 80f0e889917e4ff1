// The functions that the application finds by their plain names.

#include "vantrel/assemblies/PlainFunctions.h"

#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <memory>

#include "assemblies/entity/EntitySupport.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/assemblies/GratingComponent.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/SteelJoint.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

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

constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;
constexpr double kSquareInchesPerSquareFoot = 144.0;

/// Copies the text with its terminator; nothing for a null buffer.
void copyText(const CString& text, wchar_t* buffer) {
    if (buffer == nullptr) return;
    const ACHAR* chars = text;
    std::wcscpy(buffer, chars);
}

/// The area of the offset outline less the openings, both in the grating's true plane: the flat outline is turned
/// by the grating's tilt frame first, since the openings keep their true position. False when no region results or
/// its area cannot be had. The opening curves stay their owners'.
bool netAreaInTruePlane(const ProxyAssemblyComponent& assembly, const GratingComponent& grating, const AcDbCurve& flat,
                        double& area) {
    std::unique_ptr<AcRxObject> copy(flat.clone());
    AcDbCurve* outline = AcDbCurve::cast(copy.get());
    if (outline == nullptr) return false;
    outline->transformBy(AcGeMatrix3d::rotation(grating.GetRotateAngleForGrating(),
                                                grating.GetVAxisRotationForGrating(),
                                                grating.GetPointRotationForGrating()));
    AcDbRegion* made = nullptr;
    DbxUtils::CreateRegionsFormCurves(outline, made);
    const std::unique_ptr<AcDbRegion> region(made);
    if (region == nullptr) return false;
    AcGePlane plane;
    region->getPlane(plane);
    AcArray<AcDbCurve*> openings = assembly.GetOpeningRegionFromFeature();
    if (openings.isEmpty()) openings = grating.get_open_grating_list();
    for (AcDbCurve* opening : openings) {
        if (opening == nullptr) continue;
        const std::unique_ptr<AcDbCurve> projected(DbxUtils::GetProjectedCurveOnPlane(opening, plane, plane.normal()));
        if (projected == nullptr) continue;
        AcDbRegion* hole = nullptr;
        DbxUtils::CreateRegionsFormCurves(projected.get(), hole);
        if (hole == nullptr) continue;
        region->booleanOper(AcDb::kBoolSubtract, hole);
        delete hole;
    }
    return region->getArea(area) == Acad::eOk;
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

bool GetGratingInformation(AcDbObjectId gratingId, int metric, wchar_t* longDescription, wchar_t* shortDescription,
                           wchar_t* partNumber, wchar_t* tag, double* out) {
    const Assembly assembly(gratingId, AcDb::kForRead);
    const auto* grating = dynamic_cast<const GratingComponent*>(dataOfType(assembly, {kAssemblyGrating}));
    if (grating == nullptr) return false;
    copyText(grating->GetLongAnnotation(), longDescription);
    copyText(grating->GetShortAnnotation(), shortDescription);
    copyText(grating->GetPartNumber(), partNumber);
    copyText(grating->GetTagField(), tag);

    AcDbCurve* made = nullptr;
    if (!DbxUtils::GetOffsetCurveFromClosedCurve(grating->get_grating_boundary_path(), grating->GetBoundaryOffset(),
                                                 made) ||
        made == nullptr) {
        delete made;
        return true;
    }
    const std::unique_ptr<AcDbCurve> flat(made);
    if (out == nullptr) return true;
    double area = 0.0;
    if (netAreaInTruePlane(*assembly, *grating, *flat, area)) {
        out[0] = metric != 0 ? area / kSquareMillimetresPerSquareMetre : area / kSquareInchesPerSquareFoot;
        out[1] = out[0] * grating->GetUnitWeight();
    }
    AcDbExtents extents;
    if (flat->getGeomExtents(extents) == Acad::eOk) {
        out[2] = std::abs(extents.maxPoint().y - extents.minPoint().y);
        out[3] = std::abs(extents.maxPoint().x - extents.minPoint().x);
    }
    return true;
}

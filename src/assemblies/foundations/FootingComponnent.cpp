#include "vantrel/assemblies/FootingComponnent.h"

#include "assemblies/AssemblyKeys.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/entities/VantrelSteelComponent.h"

FootingComponnent::FootingComponnent() {
    assembly_type = kAssemblyFooting;
}

Acad::ErrorStatus FootingComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}

Acad::ErrorStatus FootingComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}

int FootingComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int FootingComponnent::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus FootingComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    const AcArray<AcDbObjectId> grouts = elementIds(kGrout), piers = elementIds(kPier), slabs = elementIds(kSlab);
    const AcArray<AcDbObjectId>& withData = grouts.isEmpty() ? piers : grouts;
    if (!withData.isEmpty()) {
        for (const AcDbObjectId& id : withData) {
            AcDbObjectPointer<VantrelSteelComponent> member(id);
            if (member && member->get_steel_data_for_read() != nullptr) points.append(member->getStartPoint());
        }
        return Acad::eOk;
    }
    if (!slabs.isEmpty()) {
        AcDbObjectPointer<VantrelSteelComponent> slab(slabs.first());
        if (slab) points.append(slab->getStartPoint());
    }
    return Acad::eOk;
}

Acad::ErrorStatus FootingComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/, const AcGeVector3d& offset) {
    SteelAssemblyComponentData::transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
}

bool FootingComponnent::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus FootingComponnent::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* FootingComponnent::duplicate() const {
    return new FootingComponnent(*this);
}

#include "vantrel/assemblies/PileSystemComponnent.h"

#include "assemblies/AssemblyKeys.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGeMatrix3d.h"

PileSystemComponnent::PileSystemComponnent() {
    assembly_type = kAssemblyPileSystem;
}

Acad::ErrorStatus PileSystemComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}

Acad::ErrorStatus PileSystemComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    return status != Acad::eOk ? status : filer->filerStatus();
}

int PileSystemComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int PileSystemComponnent::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus PileSystemComponnent::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                      double /*viewUnitSize*/, int /*gripSize*/,
                                                      const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus PileSystemComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    points.append(start_point);
    return Acad::eOk;
}

Acad::ErrorStatus PileSystemComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                            const AcGeVector3d& offset) {
    transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
}

bool PileSystemComponnent::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus PileSystemComponnent::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* PileSystemComponnent::duplicate() const {
    return new PileSystemComponnent(*this);
}

#include "vantrel/assemblies/StraightBoltConnection.h"

namespace {

constexpr int kBoltSlot = 0;

}  // namespace

StraightBoltConnection::StraightBoltConnection() {
    assembly_type = kAssemblyStraightBolt;
}

Acad::ErrorStatus StraightBoltConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus StraightBoltConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

int StraightBoltConnection::get_assembly_comp_version() const {
    return SteelConnection::get_assembly_comp_version();
}

int StraightBoltConnection::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus StraightBoltConnection::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                        double /*viewUnitSize*/, int /*gripSize*/,
                                                        const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus StraightBoltConnection::GetStretchPoints(AcGePoint3dArray& /*points*/) {
    return Acad::eOk;
}

Acad::ErrorStatus StraightBoltConnection::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                              const AcGeVector3d& offset) {
    SteelAssemblyComponentData::transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
}

bool StraightBoltConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus StraightBoltConnection::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* StraightBoltConnection::duplicate() const {
    return new StraightBoltConnection(*this);
}

SteelComponentData* StraightBoltConnection::GetStraightBoltData() const {
    return getMemberDataAt(kBoltSlot);
}

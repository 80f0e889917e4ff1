#include "vantrel/assemblies/AnchorBoltConnection.h"

namespace {

constexpr int kBoltSlot = 0;

}  // namespace

AnchorBoltConnection::AnchorBoltConnection() {
    assembly_type = kAssemblyAnchorBolt;
}

Acad::ErrorStatus AnchorBoltConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus AnchorBoltConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

int AnchorBoltConnection::get_assembly_comp_version() const {
    return SteelConnection::get_assembly_comp_version();
}

int AnchorBoltConnection::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus AnchorBoltConnection::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                      double /*viewUnitSize*/, int /*gripSize*/,
                                                      const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus AnchorBoltConnection::GetStretchPoints(AcGePoint3dArray& /*points*/) {
    return Acad::eOk;
}

Acad::ErrorStatus AnchorBoltConnection::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                            const AcGeVector3d& offset) {
    SteelAssemblyComponentData::transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
}

bool AnchorBoltConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus AnchorBoltConnection::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

SteelAssemblyComponentData* AnchorBoltConnection::duplicate() const {
    return new AnchorBoltConnection(*this);
}

SteelComponentData* AnchorBoltConnection::GetAnchorBoltData() const {
    return getMemberDataAt(kBoltSlot);
}

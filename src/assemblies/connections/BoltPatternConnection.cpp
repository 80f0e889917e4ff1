/*
 * Keeps a bolt member in a fixed slot and leaves storage to SteelConnection. It offers no grips or
 * stretch points, and CreateElements succeeds without touching the assembly.
 */
#include "vantrel/assemblies/BoltPatternConnection.h"

namespace {

// Readers of the bolt data depend on this slot number; ClipAngleConnection keeps its bolt in slot
// 1 instead.
constexpr int kBoltSlot = 0;

}  // namespace

Acad::ErrorStatus BoltPatternConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus BoltPatternConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

int BoltPatternConnection::get_assembly_comp_version() const {
    return SteelConnection::get_assembly_comp_version();
}

int BoltPatternConnection::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus BoltPatternConnection::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                       double /*viewUnitSize*/, int /*gripSize*/,
                                                       const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus BoltPatternConnection::GetStretchPoints(AcGePoint3dArray& /*points*/) {
    return Acad::eOk;
}

// As GetStretchPoints supplies no points, the indices select nothing and the offset moves the
// connection as a whole, through the base transform.
Acad::ErrorStatus BoltPatternConnection::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                             const AcGeVector3d& offset) {
    SteelAssemblyComponentData::transformBy(AcGeMatrix3d::translation(offset));
    return Acad::eOk;
}

bool BoltPatternConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus BoltPatternConnection::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    return Acad::eOk;
}

// Looks the member up on each call, so no pointer is kept here that could go stale.
SteelComponentData* BoltPatternConnection::boltData() const {
    return getMemberDataAt(kBoltSlot);
}

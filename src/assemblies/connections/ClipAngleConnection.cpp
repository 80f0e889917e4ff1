/*
 * Describes a clip angle connection with one joint and two members, the angle and its bolt, and
 * leaves storage to SteelConnection.
 */
#include "vantrel/assemblies/ClipAngleConnection.h"

#include "assemblies/connections/ConnectionSupport.h"

namespace {

// The angle comes first and the bolt second; swapping the numbers would make each getter return
// the other's data.
constexpr int kClipAngleSlot = 0;
constexpr int kBoltSlot = 1;

}  // namespace

ClipAngleConnection::ClipAngleConnection() {
    assembly_type = kAssemblyClipAngle;
}

Acad::ErrorStatus ClipAngleConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus ClipAngleConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

bool ClipAngleConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

SteelAssemblyComponentData* ClipAngleConnection::duplicate() const {
    return new ClipAngleConnection(*this);
}

// The list has exactly one entry even when steel_joint is null, so callers must check the id.
AcArray<AcDbObjectId> ClipAngleConnection::getJoints() const {
    return connection::oneJoint(steel_joint);
}

SteelComponentData* ClipAngleConnection::get_clipangle_data() const {
    return getMemberDataAt(kClipAngleSlot);
}

SteelComponentData* ClipAngleConnection::get_bolt_data() const {
    return getMemberDataAt(kBoltSlot);
}

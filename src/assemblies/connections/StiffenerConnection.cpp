#include "vantrel/assemblies/StiffenerConnection.h"

#include "assemblies/connections/ConnectionSupport.h"

StiffenerConnection::StiffenerConnection() {
    assembly_type = kAssemblyStiffener;
}

Acad::ErrorStatus StiffenerConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus StiffenerConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

bool StiffenerConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

SteelAssemblyComponentData* StiffenerConnection::duplicate() const {
    return new StiffenerConnection(*this);
}

AcArray<AcDbObjectId> StiffenerConnection::getJoints() const {
    return connection::oneJoint(steel_joint);
}

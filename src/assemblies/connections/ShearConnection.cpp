#include "vantrel/assemblies/ShearConnection.h"

#include "assemblies/connections/ConnectionSupport.h"

ShearConnection::ShearConnection() {
    assembly_type = kAssemblyShear;
}

Acad::ErrorStatus ShearConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus ShearConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

bool ShearConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

SteelAssemblyComponentData* ShearConnection::duplicate() const {
    return new ShearConnection(*this);
}

AcArray<AcDbObjectId> ShearConnection::getJoints() const {
    return connection::oneJoint(steel_joint);
}

int ShearConnection::GetBoltColumnCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kBoltColumnCount));
}

void ShearConnection::SetBoltColumnCount(const int& count) {
    SetDoubleValueAtField(connkey::kBoltColumnCount, count);
}

int ShearConnection::GetBoltRowCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kBoltRowCount));
}

void ShearConnection::SetBoltRowCount(const int& count) {
    SetDoubleValueAtField(connkey::kBoltRowCount, count);
}

int ShearConnection::GetConnectionPlace() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kConnectionPlace));
}

void ShearConnection::SetConnectionPlace(const int& place) {
    SetDoubleValueAtField(connkey::kConnectionPlace, place);
}

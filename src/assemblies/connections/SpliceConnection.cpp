#include "vantrel/assemblies/SpliceConnection.h"

#include "assemblies/connections/ConnectionSupport.h"

SpliceConnection::SpliceConnection() {
    assembly_type = kAssemblySplice;
}

Acad::ErrorStatus SpliceConnection::dwgIn(AcDbDwgFiler* filer) {
    return SteelConnection::dwgIn(filer);
}

Acad::ErrorStatus SpliceConnection::dwgOut(AcDbDwgFiler* filer) const {
    return SteelConnection::dwgOut(filer);
}

bool SpliceConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

SteelAssemblyComponentData* SpliceConnection::duplicate() const {
    return new SpliceConnection(*this);
}

AcArray<AcDbObjectId> SpliceConnection::getJoints() const {
    return connection::oneJoint(steel_joint);
}

int SpliceConnection::GetFlangeColumnCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kFlangeColumnCount));
}

void SpliceConnection::SetFlangeColumnCount(const int& count) {
    SetDoubleValueAtField(connkey::kFlangeColumnCount, count);
}

int SpliceConnection::GetFlangeRowCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kFlangeRowCount));
}

void SpliceConnection::SetFlangeRowCount(const int& count) {
    SetDoubleValueAtField(connkey::kFlangeRowCount, count);
}

int SpliceConnection::GetWebColumnCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kWebColumnCount));
}

void SpliceConnection::SetWebColumnCount(const int& count) {
    SetDoubleValueAtField(connkey::kWebColumnCount, count);
}

int SpliceConnection::GetWebRowCount() const {
    return connection::countFromStored(GetDoubleValueAtField(connkey::kWebRowCount));
}

void SpliceConnection::SetWebRowCount(const int& count) {
    SetDoubleValueAtField(connkey::kWebRowCount, count);
}

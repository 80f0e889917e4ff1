#include "vantrel/entities/StructureDataTable.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

VANTREL_DEFINE_MEMBERS(StructureDataTable, AcDbTable, L"STRUCTUREDATATABLE", vantrel::drawing::kNoticeB)

StructureDataTable::StructureDataTable() = default;

StructureDataTable::~StructureDataTable() = default;

int StructureDataTable::GetBOMType() const {
    assertReadEnabled();
    return 0;
}
void StructureDataTable::SetBOMType(const int& /*type*/) {
    assertWriteEnabled();
}
int StructureDataTable::GetTagType() const {
    assertReadEnabled();
    return 0;
}
void StructureDataTable::SetTagType(const int& /*type*/) {
    assertWriteEnabled();
}
AcArray<AcDbObjectId> StructureDataTable::GetComponentIds() const {
    assertReadEnabled();
    return {};
}
void StructureDataTable::SetComponentIds(const AcArray<AcDbObjectId>& /*ids*/) {
    assertWriteEnabled();
}
AcArray<AcDbObjectId> StructureDataTable::GetTagIds() const {
    assertReadEnabled();
    return {};
}
void StructureDataTable::SetTagIds(const AcArray<AcDbObjectId>& /*ids*/) {
    assertWriteEnabled();
}
void StructureDataTable::GetComponenttModifyIds(CStringArray& /*stamps*/) const {
    assertReadEnabled();
}
void StructureDataTable::SetComponentModifyIds(const CStringArray& /*stamps*/) {
    assertWriteEnabled();
}

void StructureDataTable::subViewportDraw(AcGiViewportDraw* mode) {
    AcDbEntity::subViewportDraw(mode);
}

Adesk::Boolean StructureDataTable::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDbTable::subWorldDraw(mode);
}

Acad::ErrorStatus StructureDataTable::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbTable::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
}

Acad::ErrorStatus StructureDataTable::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbTable::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return filer->writeUInt32(kCurrentVersionNumber);
}

Acad::ErrorStatus StructureDataTable::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    return AcDbTable::subTransformBy(transform);
}

Acad::ErrorStatus StructureDataTable::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbTable::subExplode(entities);
}

void StructureDataTable::subList() const {
    assertReadEnabled();
    AcDbTable::subList();
}

Acad::ErrorStatus StructureDataTable::subGetGripPoints(AcArray<AcDbGripData*>& /*grips*/, double /*viewUnitSize*/,
                                                       int /*gripSize*/, const AcGeVector3d& /*viewDirection*/,
                                                       int /*flags*/) const {
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus StructureDataTable::subGetOsnapPoints(
    AcDb::OsnapMode /*mode*/, int /*marker*/, const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
    const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& /*snapPoints*/, AcDbIntArray& /*geometryIds*/,
    const AcGeMatrix3d& /*insertionTransform*/) const {
    return Acad::eOk;
}

#include "vantrel/entities/StructureViewBox.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbViewport.h"
#include "host/graphics/AcGiViewportDraw.h"

VANTREL_DEFINE_MEMBERS(StructureViewBox, AcDb3dSolid, L"STRUCTUREVIEWBOX", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

const CString kStart(L"ST_PT");
const CString kEnd(L"EN_PT");
const CString kElevation(L"ELV");
const CString kNegativeOffset(L"NEG_OFS");
// Stored drawings keep the positive offset under this key.
const CString kPositiveOffset(L"NEG_PSI");
const CString kType(L"VOLTYPE");
const CString kName(L"VIEWNAME");
const CString kDetails(L"IDS");

/// True when the viewport being drawn is a layout viewport entity.
bool isLayoutViewport(const AcGiViewportDraw& mode) {
    const AcDbObjectId viewport = mode.viewportObjectId();
    if (!viewport.isValid()) return false;
    const AcDbObjectPointer<AcDbViewport> opened(viewport, AcDb::kForRead);
    return opened.openStatus() == Acad::eOk;
}

}  // namespace

StructureViewBox::StructureViewBox() : store_(std::make_unique<ComponentDataField>()) {}

StructureViewBox::~StructureViewBox() = default;

AcGePoint3d StructureViewBox::GetStartPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kStart, AcGePoint3d::kOrigin);
}
void StructureViewBox::SetStartPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kStart, point);
}
AcGePoint3d StructureViewBox::GetEndPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kEnd, AcGePoint3d::kOrigin);
}
void StructureViewBox::SetEndPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kEnd, point);
}
double StructureViewBox::GetElevation() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kElevation, 0.0);
}
void StructureViewBox::SetElevation(const double& elevation) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kElevation, elevation);
}
double StructureViewBox::GetNegativeOffset() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kNegativeOffset, 0.0);
}
void StructureViewBox::SetNegativeOffset(const double& offset) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kNegativeOffset, offset);
}
double StructureViewBox::GetPositiveOffset() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kPositiveOffset, 0.0);
}
void StructureViewBox::SetPositiveOffset(const double& offset) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kPositiveOffset, offset);
}
int StructureViewBox::GetType() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kType, -1);
}
void StructureViewBox::SetType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kType, type);
}
CString StructureViewBox::GetViewBoxName() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kName, CString());
}
void StructureViewBox::SetViewBoxName(const CString& name) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kName, name);
}
AcArray<AcDbObjectId> StructureViewBox::GetDetailIds() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIdArrayAtField, kDetails, AcArray<AcDbObjectId>());
}
void StructureViewBox::SetDetails(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    assign(store_, &Store::SetIdArrayAtField, kDetails, ids);
}

void StructureViewBox::subViewportDraw(AcGiViewportDraw* mode) {
    if (mode == nullptr || isLayoutViewport(*mode)) return;
    const AcGePoint3d s = GetStartPoint();
    const AcGePoint3d e = GetEndPoint();
    const AcGeVector3d d = e - s;
    const AcGePoint3d a = s + AcGeVector3d::kXAxis * d.x;
    const AcGePoint3d b = a + AcGeVector3d::kYAxis * d.y;
    const AcGePoint3d c = s + AcGeVector3d::kYAxis * d.y;
    const AcGePoint3d up = a + AcGeVector3d::kZAxis * d.z;
    const AcGePoint3d f = s + AcGeVector3d::kZAxis * d.z;
    const AcGePoint3d g = c + AcGeVector3d::kZAxis * d.z;
    const AcGePoint3d edges[12][2] = {{s, a}, {a, b},  {b, c}, {s, c},  {up, e}, {e, g},
                                      {g, f}, {up, f}, {s, f}, {a, up}, {b, e},  {c, g}};
    for (const auto& edge : edges) mode->geometry().worldLine(edge);
}

Adesk::Boolean StructureViewBox::subWorldDraw(AcGiWorldDraw* mode) {
    AcDb3dSolid::subWorldDraw(mode);
    return false;
}

Acad::ErrorStatus StructureViewBox::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureViewBox::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureViewBox::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_) store_->DataTransformBy(transform);
    return AcDbEntity::subTransformBy(transform);
}

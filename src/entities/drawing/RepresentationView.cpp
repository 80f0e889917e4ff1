/*
 * Keeps a drawing view's frame, scale, name and item ids in a keyed store, and draws the view's
 * name as a caption below it. Accessors assert the open mode and reach the store through shared
 * helpers, while adding an item id reads, extends and writes back the stored list. The caption is
 * rebuilt from the store at each draw, so a changed value shows at the next one. The file record
 * is the base entity followed directly by the store, with no version number between them.
 */
#include "vantrel/entities/RepresentationView.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcGiWorldDraw.h"

VANTREL_DEFINE_MEMBERS(RepresentationView, AcDbEntity, L"REPRESENTATIONVIEW", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

// These strings are the lookup keys inside saved drawings and must keep their spelling; two values
// under the same key would overwrite each other.
const CString kOrigin(L"ORIGIN");
const CString kWidth(L"WID");
const CString kHeight(L"HEI");
const CString kScale(L"SCL");
const CString kTextHeight(L"TEXT_HEI");
const CString kOrientation(L"ORIENT");
const CString kName(L"NAME");
const CString kDirection(L"DIR");
const CString kViewBox(L"VB_ID");
const CString kItemIds(L"IDS");
const CString kMinimum(L"MIN_PT");

}  // namespace

// Gives a new view an empty store at once, because the setters silently do nothing without one.
RepresentationView::RepresentationView() : store_(std::make_unique<ComponentDataField>()) {}

RepresentationView::~RepresentationView() = default;

AcGePoint3d RepresentationView::GetOrigin() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kOrigin, AcGePoint3d::kOrigin);
}
void RepresentationView::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kOrigin, origin);
}
double RepresentationView::GetWidth() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kWidth, 0.0);
}
void RepresentationView::SetWidth(const double& width) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kWidth, width);
}
double RepresentationView::GetHeight() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kHeight, 0.0);
}
void RepresentationView::SetHeight(const double& height) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kHeight, height);
}
double RepresentationView::GetScale() const {
    assertReadEnabled();
    // The fallback of 1.0 keeps a view without a store at its plain width when the caption is
    // placed; a zero would pull the caption to the left edge.
    return valueOr(store_, &Store::GetDoubleValueAtField, kScale, 1.0);
}
void RepresentationView::SetScale(const double& scale) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kScale, scale);
}
double RepresentationView::GetTextHeight() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kTextHeight, 0.0);
}
void RepresentationView::SetTextHeight(const double& height) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kTextHeight, height);
}
int RepresentationView::GetType() const {
    assertReadEnabled();
    // The type is saved under the orientation key, so look for ORIENT when searching a stored
    // record. Without a store the answer is -1.
    return valueOr(store_, &Store::GetIntegerValueAtField, kOrientation, -1);
}
void RepresentationView::SetType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kOrientation, type);
}
CString RepresentationView::GetViewName() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kName, CString());
}
void RepresentationView::SetViewName(const CString& name) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kName, name);
}
AcGeVector3d RepresentationView::GetProjectDirection() const {
    assertReadEnabled();
    // For a vector, kIdentity is the zero vector, so a caller should test the length before
    // normalising the answer.
    return valueOr(store_, &Store::GetVector3dAtField, kDirection, AcGeVector3d::kIdentity);
}
void RepresentationView::SetProjectDirection(const AcGeVector3d& direction) {
    assertWriteEnabled();
    assign(store_, &Store::SetVector3dAtField, kDirection, direction);
}
AcDbObjectId RepresentationView::GetViewBoxId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kViewBox, AcDbObjectId::kNull);
}
void RepresentationView::SetViewBoxId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kViewBox, id);
}
AcArray<AcDbObjectId> RepresentationView::GetRepItemIds() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIdArrayAtField, kItemIds, AcArray<AcDbObjectId>());
}
// Keeps the id list free of invalid ids and duplicates: adding B to a list of A and B leaves it as
// it was, and adding C appends it at the end.
void RepresentationView::AddRepresentationId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (!id.isValid() || !store_) return;
    // This is a working copy, so the append below reaches the store only through the final set
    // call.
    AcArray<AcDbObjectId> ids = store_->GetIdArrayAtField(kItemIds);
    if (ids.contains(id)) return;
    ids.append(id);
    store_->SetIdArrayAtField(kItemIds, ids);
}
AcGePoint3d RepresentationView::GetMinpoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kMinimum, AcGePoint3d::kOrigin);
}
void RepresentationView::SetMinPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kMinimum, point);
}

// Takes a pointer without taking ownership: the class does not delete it, and drawing the caption
// does not use it.
void RepresentationView::AddEntity(AcDbEntity* entity) {
    if (entity != nullptr) entities_.append(entity);
}

Adesk::Boolean RepresentationView::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode != nullptr) {
        // Serves both as the letter height and as the measure of the gap below the origin, so
        // larger text also hangs lower.
        const double textHeight = GetTextHeight();
        // Centred under the view's width, two text heights below its origin.
        const AcGePoint3d location = GetOrigin() + AcGeVector3d::kXAxis * (GetWidth() * 0.5 * GetScale()) -
                                     AcGeVector3d::kYAxis * (2.0 * textHeight);
        // The caption is a temporary that never enters the database. For an origin of (0, 0),
        // width 100, scale 2 and text height 5 it lands at (100, -10).
        AcDbMText name;
        name.setContents(GetViewName().GetString());
        name.setNormal(AcGeVector3d::kZAxis);
        name.setRotation(0.0);
        name.setLocation(location);
        // Bottom centre makes the location the middle of the text's lower edge, which keeps names
        // of different lengths centred under the view.
        name.setAttachment(AcDbMText::kBottomCenter);
        name.setTextHeight(textHeight);
        // A temporary text does not inherit from the view, so the view's colour is handed over
        // explicitly.
        name.setColorIndex(colorIndex());
        name.worldDraw(mode);
    }
    return AcDbEntity::subWorldDraw(mode);
}

// The store begins right after the base entity's data. Adding a version number here would make
// existing drawings unreadable unless they could be told apart.
Acad::ErrorStatus RepresentationView::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus RepresentationView::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    // A failed base record ends the write here, so no store record follows an incomplete one.
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus RepresentationView::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // Moves the stored geometry with the view, so the caption, which is placed from the stored
    // origin, follows at the next draw.
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}

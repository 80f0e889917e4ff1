/*
 * Keeps a drawn representation's links and location in a keyed store, and files that store behind
 * a version number. The accessors assert the matching open mode and then go through the shared
 * helpers, which cope with an absent store. Reading a drawing replaces the whole store, so values
 * set before it do not survive. Entities added by pointer live beside the store and are neither
 * filed nor transformed here.
 */
#include "vantrel/entities/RepresentationEntity.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"
#include "host/graphics/AcGiWorldDraw.h"

// Drawings identify the class by this DXF name, so changing it would cut existing drawings off
// from the class.
VANTREL_DEFINE_MEMBERS(RepresentationEntity, AcDbEntity, L"REPRESENTATIONENTITY", vantrel::drawing::kNoticeB)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

// The keys are written into drawings with the store. Renaming one makes the value saved under the
// old key unreachable.
const CString kComponent(L"COMP");
const CString kView(L"VIEW");
const CString kLocation(L"LC");
const CString kEntityIds(L"IDS");
const CString kModifyId(L"MOID");

}  // namespace

// The store exists from construction, so the setters take effect on a new entity before anything
// has been read from a file.
RepresentationEntity::RepresentationEntity() : store_(std::make_unique<ComponentDataField>()) {}

RepresentationEntity::~RepresentationEntity() = default;

AcDbObjectId RepresentationEntity::GetComponentId() const {
    assertReadEnabled();
    // The null id is the answer without a store; with one, a missing key gives whatever the store
    // itself returns.
    return valueOr(store_, &Store::GetObjectIdAtField, kComponent, AcDbObjectId::kNull);
}
void RepresentationEntity::SetComponentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kComponent, id);
}
AcDbObjectId RepresentationEntity::GetViewId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kView, AcDbObjectId::kNull);
}
void RepresentationEntity::SetViewId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kView, id);
}
AcGePoint3d RepresentationEntity::GetLocation() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kLocation, AcGePoint3d::kOrigin);
}
void RepresentationEntity::SetLocation(const AcGePoint3d& location) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kLocation, location);
}
AcArray<AcDbObjectId> RepresentationEntity::GetEntityIds() const {
    assertReadEnabled();
    // The array is returned by value, so a caller that changes it must pass it to SetEntityIds for
    // the change to be kept.
    return valueOr(store_, &Store::GetIdArrayAtField, kEntityIds, AcArray<AcDbObjectId>());
}
void RepresentationEntity::SetEntityIds(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    assign(store_, &Store::SetIdArrayAtField, kEntityIds, ids);
}
CString RepresentationEntity::GetModifyId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kModifyId, CString());
}
void RepresentationEntity::SetModifyId(const CString& stamp) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kModifyId, stamp);
}

// Null is ignored and duplicates are accepted. The list holds bare pointers that this class does
// not delete, so they must stay valid for as long as GetEntities may hand them out.
void RepresentationEntity::AddEntity(AcDbEntity* entity) {
    if (entity != nullptr) entities_.append(entity);
}

// Copies the list but not the entities: both copies point at the same objects.
AcArray<AcDbEntity*> RepresentationEntity::GetEntities() const {
    return entities_;
}

Adesk::Boolean RepresentationEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode != nullptr) {
        const AcGePoint3d location = GetLocation();
        // Both corners are the same point, so the polygon shrinks to a dot that marks the
        // location.
        const AcGePoint3d dot[2] = {location, location};
        mode->geometry().polygon(2, dot);
    }
    return AcDbEntity::subWorldDraw(mode);
}

// Reads in the order dwgOutFields writes: base entity, version, store. A changed order would make
// every later value be read from the wrong place.
Acad::ErrorStatus RepresentationEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    // A version newer than this class knows stops the read with eMakeMeProxy before the present
    // store is replaced.
    status = vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus RepresentationEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // Raise the version number whenever the record's layout changes, so that older modules turn
    // the entity into a proxy instead of misreading it.
    status = filer->writeUInt32(kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus RepresentationEntity::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // Points held in the store are not known to the base class, so the store has to be transformed
    // as well or the location would stay behind.
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}

Acad::ErrorStatus RepresentationEntity::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void RepresentationEntity::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

// Leaves the caller's extents as they came in and still reports success.
Acad::ErrorStatus RepresentationEntity::subGetGeomExtents(AcDbExtents& /*extents*/) const {
    assertReadEnabled();
    return Acad::eOk;
}

// Success with no points added means the entity offers nothing to snap to. The overload with an
// insertion transform answers the same way.
Acad::ErrorStatus RepresentationEntity::subGetOsnapPoints(AcDb::OsnapMode /*mode*/, Adesk::GsMarker /*marker*/,
                                                          const AcGePoint3d& /*pickPoint*/,
                                                          const AcGePoint3d& /*lastPoint*/,
                                                          const AcGeMatrix3d& /*viewTransform*/,
                                                          AcArray<AcGePoint3d>& /*snapPoints*/,
                                                          AcDbIntArray& /*geometryIds*/) const {
    return Acad::eOk;
}

Acad::ErrorStatus RepresentationEntity::subGetOsnapPoints(
    AcDb::OsnapMode /*mode*/, int /*marker*/, const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
    const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& /*snapPoints*/, AcDbIntArray& /*geometryIds*/,
    const AcGeMatrix3d& /*insertionTransform*/) const {
    return Acad::eOk;
}

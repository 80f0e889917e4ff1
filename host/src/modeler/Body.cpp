/*
 * Implements a database entity that wraps one modeler body. The entity handles access checks, base
 * class fields and status codes, while filing, transforming, measuring, exploding and drawing are
 * passed to the shared modeler functions. Those functions work on body_, the single piece of state
 * here.
 */
#include <TopExp_Explorer.hxx>

#include "host/database/AcDbDwgFiler.h"
#include "host/modeler/AcDbBody.h"
#include "modeler/Shape.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBody, AcDbEntity, 0, 0, 0, BODY, Host)
HOST_REGISTER_CLASS(AcDbBody);

using namespace modeler;

AcDbBody::AcDbBody() = default;
AcDbBody::AcDbBody(const AcDbBody& other) = default;
AcDbBody& AcDbBody::operator=(const AcDbBody& other) = default;
AcDbBody::~AcDbBody() = default;

bool AcDbBody::isNull() const {
    assertReadEnabled();
    // A body with edges but no face also counts as null. The first test must come first, so that a
    // null body is not explored.
    return body_.isNull() || !TopExp_Explorer(shapeOf(body_), TopAbs_FACE).More();
}

void AcDbBody::setBody(const ModelerBody& body) {
    assertWriteEnabled();
    body_ = body;
}

Acad::ErrorStatus AcDbBody::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    // Read into a local so that a failed read leaves the current body in place. The base class
    // fields come first, matching dwgOutFields.
    ModelerBody read;
    if (const Acad::ErrorStatus status = readBody(filer, read); status != Acad::eOk) return status;
    body_ = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBody::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    return writeBody(filer, body_);
}

Acad::ErrorStatus AcDbBody::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return guarded([&] {
        appendFaceEntities(body_, *this, entities);
        return Acad::eOk;
    });
}

Acad::ErrorStatus AcDbBody::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // Source and result may be the same body, because transformBody assigns the result only once
    // it has succeeded.
    return transformBody(body_, transform, body_);
}

Acad::ErrorStatus AcDbBody::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return bodyExtents(body_, extents);
}

void AcDbBody::copyHostFields(const AcDbObject& source) {
    AcDbEntity::copyHostFields(source);
    // A source of another class gives a null cast, and then just the entity fields are copied.
    if (const AcDbBody* other = AcDbBody::cast(&source)) body_ = other->body_;
}

Adesk::Boolean AcDbBody::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return drawBody(body_, mode);
}

/*
 * Makes surfaces out of regions, solids or profile entities, then unites, measures, files,
 * explodes, transforms and draws them. The methods share one field, `body_`, which they open with
 * `shapeOf` and fill with `bodyOf`. A surface carries faces rather than a solid: `createFrom`
 * strips a solid to its faces, while `setBody` and `dwgInFields` turn away a body that contains
 * one. Faces taken from a solid also remember where they came from, and `booleanUnion` uses that
 * to avoid the kernel's Boolean.
 */
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "host/database/AcDbDwgFiler.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "modeler/Shape.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSurface, AcDbEntity, 0, 0, 0, SURFACE, Host)
HOST_REGISTER_CLASS(AcDbSurface);

using namespace modeler;

AcDbSurface::AcDbSurface() = default;
AcDbSurface::AcDbSurface(const AcDbSurface& other) = default;
AcDbSurface& AcDbSurface::operator=(const AcDbSurface& other) = default;
AcDbSurface::~AcDbSurface() = default;

// `newSurface` is written only on success, and the caller then owns the object; on an error it
// keeps its old value.
Acad::ErrorStatus AcDbSurface::createFrom(const AcDbEntity* fromEntity, AcDbSurface*& newSurface) {
    if (fromEntity == nullptr) return Acad::eNullEntityPointer;
    ModelerBody body;
    if (const AcDbRegion* region = AcDbRegion::cast(fromEntity)) {
        if (region->isNull()) return Acad::eInvalidInput;
        body = region->body();
    } else if (const AcDb3dSolid* solid = AcDb3dSolid::cast(fromEntity)) {
        if (solid->isNull()) return Acad::eInvalidInput;
        const TopoDS_Shape& whole = shapeOf(solid->body());
        const TopoDS_Shape faces = facesOf(whole);
        // The origin is recorded only where the shape really contains a solid; otherwise an empty
        // one is stored.
        body = bodyOf(faces, TopExp_Explorer(whole, TopAbs_SOLID).More() ? FacesOfSolid{whole, faces} : FacesOfSolid{});
    } else {
        TopoDS_Face face;
        if (const Acad::ErrorStatus status = profileFace(fromEntity, face); status != Acad::eOk) return status;
        body = bodyOf(face);
    }
    // The `unique_ptr` frees the surface if a later step throws, until `release` hands it over.
    auto surface = std::make_unique<AcDbSurface>();
    surface->setPropertiesFrom(fromEntity);
    surface->body_ = body;
    newSurface = surface.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSurface::booleanUnion(const AcDbSurface* otherSurface, AcDbSurface*& newSurface) const {
    assertReadEnabled();
    if (otherSurface == nullptr) return Acad::eNullEntityPointer;
    if (isNull() || otherSurface->isNull()) return Acad::eInvalidInput;
    // Faces of one solid need no Boolean: the kernel's Boolean met each new lofted face of a cope's cutter afresh
    // along the edges it shares with those before, and uniting seventeen such faces one by one took twenty seconds.
    if (const std::optional<UnitedFaces> faces =
            unitedFacesOfSolid(body_.shape().origin, otherSurface->body_.shape().origin)) {
        auto surface = std::make_unique<AcDbSurface>();
        surface->setPropertiesFrom(this);
        // The origin is passed on with the united faces, so a further union of the result can try
        // the same short way.
        surface->body_ = bodyOf(faces->copy, faces->origin);
        newSurface = surface.release();
        return Acad::eOk;
    }
    TopoDS_Shape united;
    const Acad::ErrorStatus status = boolean(BoolOp::unite, shapeOf(body_), shapeOf(otherSurface->body_), united);
    if (status != Acad::eOk) return status;
    // An `eOk` status alone is not enough: a null shape is reported as a failure, not wrapped in a
    // surface.
    if (united.IsNull()) return Acad::eGeneralModelingFailure;
    auto surface = std::make_unique<AcDbSurface>();
    surface->setPropertiesFrom(this);
    surface->body_ = bodyOf(united);
    newSurface = surface.release();
    return Acad::eOk;
}

bool AcDbSurface::isNull() const {
    assertReadEnabled();
    // A body whose shape has no face counts as null too. `subExplode` relies on this when it takes
    // the first face without checking.
    return body_.isNull() || !TopExp_Explorer(shapeOf(body_), TopAbs_FACE).More();
}

Acad::ErrorStatus AcDbSurface::getArea(double& area) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return modeler::area(shapeOf(body_), area);
}

Acad::ErrorStatus AcDbSurface::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    // The body is read into a local, so a failed read or a solid leaves `body_` as it was.
    ModelerBody read;
    if (const Acad::ErrorStatus status = readBody(filer, read); status != Acad::eOk) return status;
    if (!read.isNull() && TopExp_Explorer(shapeOf(read), TopAbs_SOLID).More())
        return filer->setFilerStatus(Acad::eFilerError), Acad::eFilerError;
    body_ = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSurface::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    return writeBody(filer, body_);
}

Acad::ErrorStatus AcDbSurface::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return guarded([&] {
        // One call goes down one level: a surface of six faces yields face entities, a surface of
        // one face yields its edges.
        if (countFaces(shapeOf(body_)) > 1)
            appendFaceEntities(body_, *this, entities);
        else
            appendEdgeEntities(TopoDS::Face(TopExp_Explorer(shapeOf(body_), TopAbs_FACE).Current()), *this, entities);
        return Acad::eOk;
    });
}

Acad::ErrorStatus AcDbSurface::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    return transformBody(body_, transform, body_);
}

Acad::ErrorStatus AcDbSurface::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return bodyExtents(body_, extents);
}

Acad::ErrorStatus AcDbSurface::setBody(const ModelerBody& body) {
    // The check comes before `assertWriteEnabled`, so a refused body does not mark the object as
    // modified. A null body is accepted and empties the surface.
    if (!body.isNull() && TopExp_Explorer(shapeOf(body), TopAbs_SOLID).More()) return Acad::eInvalidInput;
    assertWriteEnabled();
    body_ = body;
    return Acad::eOk;
}

void AcDbSurface::copyHostFields(const AcDbObject& source) {
    AcDbEntity::copyHostFields(source);
    // A source of another class casts to null, and `body_` then stays unchanged.
    if (const AcDbSurface* other = AcDbSurface::cast(&source)) body_ = other->body_;
}

Adesk::Boolean AcDbSurface::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return drawBody(body_, mode);
}

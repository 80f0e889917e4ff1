#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "host/database/AcDbDwgFiler.h"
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

Acad::ErrorStatus AcDbSurface::createFrom(const AcDbEntity* fromEntity, AcDbSurface*& newSurface) {
    if (fromEntity == nullptr) return Acad::eNullEntityPointer;
    ModelerBody body;
    if (const AcDbRegion* region = AcDbRegion::cast(fromEntity)) {
        if (region->isNull()) return Acad::eInvalidInput;
        body = region->body();
    } else {
        TopoDS_Face face;
        if (const Acad::ErrorStatus status = profileFace(fromEntity, face); status != Acad::eOk) return status;
        body = bodyOf(face);
    }
    auto surface = std::make_unique<AcDbSurface>();
    surface->setPropertiesFrom(fromEntity);
    surface->body_ = body;
    newSurface = surface.release();
    return Acad::eOk;
}

bool AcDbSurface::isNull() const {
    assertReadEnabled();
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
        appendFaceEntities(shapeOf(body_), *this, entities);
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
    if (!body.isNull() && TopExp_Explorer(shapeOf(body), TopAbs_SOLID).More()) return Acad::eInvalidInput;
    assertWriteEnabled();
    body_ = body;
    return Acad::eOk;
}

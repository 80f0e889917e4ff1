#pragma once

#include "host/database/AcDbEntity.h"
#include "host/modeler/ModelerBody.h"

/// A sheet body: faces that enclose no volume. A new surface is empty (`isNull`).
class HOST_API AcDbSurface : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbSurface);

    AcDbSurface();
    AcDbSurface(const AcDbSurface& other);
    AcDbSurface& operator=(const AcDbSurface& other);
    ~AcDbSurface() override;

    /// A new surface (owned by the caller) from a region, or from a closed planar curve as its face; the source is
    /// left as it is. `eInvalidInput` for anything else, with `newSurface` untouched.
    static Acad::ErrorStatus createFrom(const AcDbEntity* fromEntity, AcDbSurface*& newSurface);

    bool isNull() const;
    Acad::ErrorStatus getArea(double& area) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Each face as a region (planar) or a surface (curved); one planar face gives one region.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    const ModelerBody& body() const { return body_; }
    /// Replaces the body; `eInvalidInput` when it holds a solid.
    Acad::ErrorStatus setBody(const ModelerBody& body);

private:
    ModelerBody body_;
};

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

    /// A new surface (owned by the caller) from a region, from a closed planar curve as its face, or from a solid as
    /// all its faces; the source is left as it is. `eInvalidInput` for anything else, with `newSurface` untouched.
    static Acad::ErrorStatus createFrom(const AcDbEntity* fromEntity, AcDbSurface*& newSurface);

    /// A new surface (owned by the caller) holding the faces of both, split where they cross; both are left as
    /// they are.
    Acad::ErrorStatus booleanUnion(const AcDbSurface* otherSurface, AcDbSurface*& newSurface) const;

    bool isNull() const;
    Acad::ErrorStatus getArea(double& area) const;

    /// Draws the body's edges.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Several faces give regions (planar) and surfaces (curved); one face gives its edges as lines, arcs, circles
    /// and ellipses, outer loop first, head to tail.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    const ModelerBody& body() const { return body_; }
    /// Replaces the body; `eInvalidInput` when it holds a solid.
    Acad::ErrorStatus setBody(const ModelerBody& body);

protected:
    /// The body, so that it is copied even when a derived class does not file it.
    void copyHostFields(const AcDbObject& source) override;

private:
    ModelerBody body_;
};

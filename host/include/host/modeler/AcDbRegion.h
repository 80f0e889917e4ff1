#pragma once

#include "host/database/AcDbEntity.h"
#include "host/modeler/ModelerBody.h"

class AcGePlane;
class AcGeVector3d;

/// A bounded planar area: one face of the modeler, possibly with holes. A new region is empty (`isNull`).
class HOST_API AcDbRegion : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegion);

    AcDbRegion();
    AcDbRegion(const AcDbRegion& other);
    AcDbRegion& operator=(const AcDbRegion& other);
    ~AcDbRegion() override;

    /// Appends one new region (owned by the caller) for each closed loop that the curves form, in any order and
    /// sense. Nested loops do not become holes; a network of curves that share pieces gives its enclosed areas.
    /// Open, non-planar, self-crossing and zero-area loops give no region. A region made from one circle,
    /// ellipse or lightweight polyline has that curve's normal; any other has the normal whose first non-zero
    /// component among z, y, x is positive. Fails, appending nothing, when no region results.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions);

    bool isNull() const;
    /// The plane of the region, its normal that of the region; `eInvalidInput` for an empty region.
    Acad::ErrorStatus getPlane(AcGePlane& plane) const;
    Acad::ErrorStatus getNormal(AcGeVector3d& normal) const;
    Acad::ErrorStatus getArea(double& area) const;
    Acad::ErrorStatus getPerimeter(double& perimeter) const;

    /// Combines the other region into this one and empties the other, which the caller still deletes. On
    /// failure both stay as they were. Regions united in one plane merge into one face.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion);

    /// Draws the body's edges.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Several faces give regions; one face gives its edges as lines, arcs, circles and ellipses, outer loop
    /// first, head to tail.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    /// Rigid motions, mirrors and uniform scaling; others are `eCannotScaleNonUniformly`.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    const ModelerBody& body() const { return body_; }
    /// Replaces the body; `eInvalidInput` unless it is empty or planar faces.
    Acad::ErrorStatus setBody(const ModelerBody& body);

protected:
    /// The body, so that it is copied even when a derived class does not file it.
    void copyHostFields(const AcDbObject& source) override;

private:
    ModelerBody body_;
};

#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/modeler/ModelerBody.h"

class AcDbCurve;
class AcDbExtents;
class AcDbLoftOptions;
class AcDbRegion;
class AcDbSurface;
class AcDbSweepOptions;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;

/// A solid body of the modeler; several disjoint lumps are one solid. A new solid is empty (`isNull`).
///
/// Every builder replaces the body on success, leaves it as it was on failure, and never changes its inputs.
/// Distances are in drawing units, angles in radians.
class HOST_API AcDb3dSolid : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dSolid);

    AcDb3dSolid();
    AcDb3dSolid(const AcDb3dSolid& other);
    AcDb3dSolid& operator=(const AcDb3dSolid& other);
    ~AcDb3dSolid() override;

    /// A box centred on the origin, its edges along the axes.
    Acad::ErrorStatus createBox(double xLen, double yLen, double zLen);
    /// A sphere about the origin.
    Acad::ErrorStatus createSphere(double radius);
    /// A frustum about the z axis centred on the origin: elliptic base of radii x and y at -height/2, top at
    /// +height/2 with x radius `topXRadius` (0 for a cone) and the base's proportions.
    Acad::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);

    /// The region moved along its normal by the height (negative: the other way); a taper draws the outline in.
    Acad::ErrorStatus extrude(const AcDbRegion* region, double height, double taperAngle = 0.0);
    /// The region turned about the axis, right-handed, by the angle (at most a full turn).
    Acad::ErrorStatus revolve(const AcDbRegion* region, const AcGePoint3d& axisPoint, const AcGeVector3d& axisDir,
                              double angleOfRevolution);
    /// The region swept along the whole path, wherever along it the region lies. The region keeps its orientation,
    /// tilt and sideways offset; corners are mitred; nothing twists; closed paths work. Only taper 0 is possible
    /// along a path that is not a line.
    Acad::ErrorStatus extrudeAlongPath(const AcDbRegion* region, const AcDbCurve* path, double taperAngle = 0.0);
    /// A region or closed planar curve moved along the direction.
    Acad::ErrorStatus createExtrudedSolid(AcDbEntity* sweepEntity, const AcGeVector3d& directionVec,
                                          AcDbSweepOptions& sweepOptions);
    /// A region or closed planar curve swept along the path from the path's start, placed as the options say.
    Acad::ErrorStatus createSweptSolid(AcDbEntity* sweepEntity, AcDbEntity* pathEntity, AcDbSweepOptions& sweepOptions);
    /// A ruled loft through closed cross sections (curves or regions), vertex i to vertex i; circles have their
    /// seams aligned. With a path curve the loft follows it: ruled along a straight path, blended from section to
    /// section along any other. Guides are not supported and must be empty; sections in one plane fail.
    Acad::ErrorStatus createLoftedSolid(AcArray<AcDbEntity*>& crossSections, AcArray<AcDbEntity*>& guides,
                                        AcDbEntity* pathCurve, AcDbLoftOptions& loftOptions);

    /// Combines the other solid into this one and empties the other, which the caller still deletes. On failure
    /// both stay as they were. Empty operands are fine; uniting into an empty solid adopts the other body.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid);

    /// Whether the bodies share volume (touching is not enough). With `createNewSolid` the shared part becomes a
    /// new solid owned by the caller (null when they do not interfere). Neither solid changes.
    Acad::ErrorStatus checkInterference(const AcDb3dSolid* otherSolid, Adesk::Boolean createNewSolid,
                                        Adesk::Boolean& solidsInterfere, AcDb3dSolid*& commonVolumeSolid) const;

    /// Keeps the part on the side the plane's normal points to. With `getNegHalfToo` the other part becomes a new
    /// solid owned by the caller (null when there is none). A plane that misses the kept side changes nothing.
    Acad::ErrorStatus getSlice(const AcGePlane& plane, Adesk::Boolean getNegHalfToo, AcDb3dSolid*& negHalfSolid);
    /// As by a plane, cut only where the bounded surface reaches through the body, the side that its normal points
    /// to kept.
    Acad::ErrorStatus getSlice(AcDbSurface* surface, bool getNegHalfToo, AcDb3dSolid*& negHalfSolid);
    /// A new region (owned by the caller) where the plane cuts the body, adjoining pieces merged into one face,
    /// with the plane's normal. When the plane misses, the region is empty.
    Acad::ErrorStatus getSection(const AcGePlane& plane, AcDbRegion*& sectionRegion) const;

    /// Splits the body into its disjoint lumps: this solid keeps the first, and each other becomes a new solid, owned
    /// by the caller and appended to `newSolids`. A body of one lump, or an empty one, stays as it is.
    Acad::ErrorStatus separateBody(AcArray<AcDb3dSolid*>& newSolids);

    /// Moves every face outward (inward for a negative distance) with sharp corners; 0 succeeds unchanged.
    Acad::ErrorStatus offsetBody(double offsetDistance);
    /// Merges faces that lie on one surface; never empties the body. A body that merging would leave invalid, of
    /// another number of solids or of another volume stays as it was.
    Acad::ErrorStatus cleanBody();

    /// Volume, centroid, moments and products of inertia about the world axes (unit density), the principal
    /// moments and axes about the centroid, the radii of gyration about the world axes and the extents.
    Acad::ErrorStatus getMassProp(double& volume, AcGePoint3d& centroid, double momInertia[3], double prodInertia[3],
                                  double prinMoments[3], AcGeVector3d prinAxes[3], double radiiGyration[3],
                                  AcDbExtents& extents) const;
    /// The area of all faces.
    Acad::ErrorStatus getArea(double& area) const;
    bool isNull() const;

    /// Draws the body's edges.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Faces as regions (planar) and surfaces (curved).
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    /// Rigid motions move the body by location; mirrors and uniform scaling rebuild it, keeping its volume
    /// positive; other transforms are `eCannotScaleNonUniformly`.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    const ModelerBody& body() const { return body_; }
    /// Replaces the body; `eInvalidInput` unless it is empty or holds solids only.
    Acad::ErrorStatus setBody(const ModelerBody& body);

protected:
    /// The body, so that it is copied even when a derived class does not file it.
    void copyHostFields(const AcDbObject& source) override;
    /// The corners of the body's edges.
    void getBodySnapPoints(AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                           AcArray<AcGePoint3d>& snapPoints) const override;

private:
    ModelerBody body_;
};

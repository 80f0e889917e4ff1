#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeSurface.h"
#include "host/geometry/AcGeVector3d.h"

class AcGeLinearEnt3d;
class AcGeLine3d;

/// An unbounded plane through an origin, spanned by two axes; its normal is unit(u x v). A plane whose axes are
/// parallel or zero has no normal: it lies on nothing and meets nothing.
class HOST_API AcGePlane : public AcGeSurface {
public:
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    /// The XY plane.
    AcGePlane();
    /// The axes are u = perpVector(normal) and v = unit(normal) x u, so that u x v is the normal.
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    AcGePlane* copy() const override { return new AcGePlane(*this); }
    AcGePlane& transformBy(const AcGeMatrix3d& matrix) override;
    /// Within the point tolerance of the plane.
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;

    /// unit(u x v); the zero vector for a degenerate plane.
    AcGeVector3d normal() const;
    AcGePoint3d pointOnPlane() const { return origin_; }
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const;
    /// Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& point) const;
    /// Swaps the side the normal points to, keeping the u axis.
    AcGePlane& reverseNormal();

    /// The point where the line (a segment within its ends) crosses the plane. False, with point untouched, when they
    /// are parallel, the line lies in the plane or either is degenerate.
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    /// The line where two planes meet, running along this normal x the other's, through the point of it nearest this
    /// plane's origin. False, with line untouched, for parallel or degenerate planes.
    bool intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    /// The same set of points, whichever way the normals point.
    bool isCoplanarTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d origin_;
    AcGeVector3d uAxis_{1, 0, 0};
    AcGeVector3d vAxis_{0, 1, 0};
};

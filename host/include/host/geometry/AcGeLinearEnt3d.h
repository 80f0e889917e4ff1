#pragma once

#include "host/Export.h"
#include "host/geometry/AcGeCurve3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcGePlane;
class AcGeCircArc3d;

/// A straight line or a piece of one: the points origin + t * vector. A linear entity whose vector is zero is
/// degenerate: it meets, and is parallel to, nothing.
class HOST_API AcGeLinearEnt3d : public AcGeCurve3d {
public:
    AcGeLinearEnt3d* copy() const override = 0;
    AcGeLinearEnt3d& transformBy(const AcGeMatrix3d& matrix) override;
    /// Within the point tolerance of the line, and for a bounded entity of its part, ends included.
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    /// True when the whole line lies in the plane.
    bool isOn(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint3d evalPoint(double param) const override { return origin_ + vector_ * param; }
    double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;

    AcGePoint3d pointOnLine() const { return origin_; }
    /// The unit direction; zero for a degenerate entity.
    AcGeVector3d direction() const { return vector_.normal(); }

    /// The one point that both share, within their bounds. False, with point untouched, for parallel, collinear or
    /// skew lines and for degenerate ones.
    bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGePlane& plane, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    /// On one unbounded line.
    bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

protected:
    // Both test a hit by its parameter on the line, which rounding cannot push off the line.
    friend class AcGePlane;
    friend class AcGeCircArc3d;

    AcGeLinearEnt3d() = default;
    AcGeLinearEnt3d(const AcGePoint3d& origin, const AcGeVector3d& vector) : origin_(origin), vector_(vector) {}
    AcGeLinearEnt3d(const AcGeLinearEnt3d&) = default;
    AcGeLinearEnt3d& operator=(const AcGeLinearEnt3d&) = default;

    /// Whether the parameter lies within the entity's bounds, widened by the point tolerance.
    virtual bool withinBounds(double param, const AcGeTol& tol) const = 0;
    /// The parameter limited to the entity's bounds.
    virtual double clampParam(double param) const = 0;

    AcGePoint3d origin_;
    AcGeVector3d vector_{1, 0, 0};
};

#pragma once

#include <numbers>

#include "host/Export.h"
#include "host/geometry/AcGeCurve3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcGeLinearEnt3d;
class AcGePlane;

/// A circular arc, or a whole circle: centre + radius * (cos a * ref + sin a * (normal x ref)) for the angle a from
/// the start to the end angle, anticlockwise about the unit normal. The parameter is the angle.
class HOST_API AcGeCircArc3d : public AcGeCurve3d {
public:
    /// The unit circle about the z axis.
    AcGeCircArc3d() = default;
    /// A whole circle; the reference vector is perpVector(normal).
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    /// The reference vector is made perpendicular to the normal. An end angle below the start angle is taken a
    /// whole turn later; a sweep is at most a whole turn.
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec, double radius,
                  double startAngle = 0, double endAngle = 2 * std::numbers::pi);
    /// The arc from start through the middle point to end, anticlockwise about its normal, with the reference vector
    /// perpVector(normal). Points on one line give a degenerate arc of radius 0 at start (`isDegenerate`).
    AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);

    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec, double radius,
                       double startAngle, double endAngle);
    AcGeCircArc3d& set(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);
    AcGeCircArc3d& setCenter(const AcGePoint3d& center);
    AcGeCircArc3d& setRadius(double radius);
    AcGeCircArc3d& setAngles(double startAngle, double endAngle);
    /// The reference vector is made perpendicular to the normal; one parallel to it is replaced by perpVector(normal).
    /// A zero normal leaves the axes as they are.
    AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);

    AcGePoint3d center() const { return center_; }
    AcGeVector3d normal() const { return normal_; }
    AcGeVector3d refVec() const { return refVec_; }
    double radius() const { return radius_; }
    double startAng() const { return startAngle_; }
    double endAng() const { return endAngle_; }
    AcGePoint3d startPoint() const { return evalPoint(startAngle_); }
    AcGePoint3d endPoint() const { return evalPoint(endAngle_); }
    /// The plane of the arc, through its centre, with its normal.
    AcGePlane getPlane() const;
    /// Radius 0 (within the point tolerance).
    bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const { return radius_ <= tol.equalPoint(); }

    AcGeCircArc3d* copy() const override { return new AcGeCircArc3d(*this); }
    /// Rigid motions, mirrors and uniform scales keep it an arc: a mirror flips the normal and keeps the angles.
    /// Any other transform is applied to the centre, the axes and the radius as if it were uniform.
    AcGeCircArc3d& transformBy(const AcGeMatrix3d& matrix) override;
    /// In the plane, on the circle and within the sweep, ends included.
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d evalPoint(double angle) const override;
    /// The angle of the point's projection, in [startAng, startAng + 2pi); for a point outside the sweep, that of
    /// the nearer end when the projection lies beyond it.
    double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(AcGePoint3d& point) const override;
    bool hasEndPoint(AcGePoint3d& point) const override;
    /// A whole turn.
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

    /// The points where the line (a segment within its ends) meets the arc, in order along the line: count is 0, 1
    /// or 2. A line in another plane meets the arc only where it crosses that plane.
    bool intersectWith(const AcGeLinearEnt3d& line, int& count, AcGePoint3d& first, AcGePoint3d& second,
                       const AcGeTol& tol = AcGeContext::gTol) const;

private:
    /// The angle of a direction in the arc's plane, in [startAng, startAng + 2pi).
    double angleOf(const AcGeVector3d& direction) const;
    /// Whether a direction from the centre, in the arc's plane, lies within the sweep widened at each end by the point
    /// tolerance along the arc.
    bool withinSweep(const AcGeVector3d& inPlane, const AcGeTol& tol) const;

    AcGePoint3d center_;
    AcGeVector3d normal_{0, 0, 1};
    AcGeVector3d refVec_{1, 0, 0};
    double radius_ = 1;
    double startAngle_ = 0;
    double endAngle_ = 2 * std::numbers::pi;
};

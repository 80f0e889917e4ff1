#pragma once

#include "host/Export.h"
#include "host/geometry/AcGeLinearEnt3d.h"

/// The segment from a start to an end point, parameter 0 at the start and 1 at the end.
class HOST_API AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    /// From the origin to (1, 0, 0).
    AcGeLineSeg3d() = default;
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start), end_(end) {}

    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end);

    AcGeLineSeg3d* copy() const override { return new AcGeLineSeg3d(*this); }
    bool hasStartPoint(AcGePoint3d& point) const override;
    bool hasEndPoint(AcGePoint3d& point) const override;
    bool isClosed(const AcGeTol& = AcGeContext::gTol) const override { return false; }
    using AcGeLinearEnt3d::length;
    /// Parameters 0 and 1 give the ends exactly.
    AcGePoint3d evalPoint(double param) const override;

    AcGePoint3d startPoint() const { return origin_; }
    /// Exactly the end point it was given.
    AcGePoint3d endPoint() const { return end_; }
    AcGePoint3d midPoint() const;
    double length() const { return vector_.length(); }
    /// The point of the segment nearest to `point` as seen along `projectDirection`: both are projected onto a plane
    /// normal to it first. The start point for a segment seen end on.
    AcGePoint3d projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeLineSeg3d& transformBy(const AcGeMatrix3d& matrix) override;

protected:
    bool withinBounds(double param, const AcGeTol& tol) const override;
    double clampParam(double param) const override;

private:
    AcGePoint3d end_ = {1, 0, 0};
};

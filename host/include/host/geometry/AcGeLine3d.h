/*
 * Gives the straight-line base its unbounded form: the bounds hooks let every parameter through,
 * and there are no ends to report.
 */
#pragma once

#include "host/Export.h"
#include "host/geometry/AcGeLinearEnt3d.h"

/// An unbounded line, origin + t * vector.
class HOST_API AcGeLine3d : public AcGeLinearEnt3d {
public:
    /// The x axis.
    AcGeLine3d() = default;
    AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& vector) : AcGeLinearEnt3d(point, vector) {}
    // The vector keeps the full distance between the points, so parameter 0 is first and 1 is
    // second; coincident points give a degenerate line.
    AcGeLine3d(const AcGePoint3d& first, const AcGePoint3d& second) : AcGeLinearEnt3d(first, second - first) {}

    AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& vector);
    AcGeLine3d& set(const AcGePoint3d& first, const AcGePoint3d& second) { return set(first, second - first); }

    AcGeLine3d* copy() const override { return new AcGeLine3d(*this); }
    bool hasStartPoint(AcGePoint3d&) const override { return false; }
    bool hasEndPoint(AcGePoint3d&) const override { return false; }
    bool isClosed(const AcGeTol& = AcGeContext::gTol) const override { return false; }

protected:
    bool withinBounds(double, const AcGeTol&) const override { return true; }
    // Returned unchanged, as there is no end to stop at: -5 stays -5.
    double clampParam(double param) const override { return param; }
};

#pragma once

// Path work shared by the cope operations.

#include <memory>

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcDb3dSolid;
class AcDbCurve;

namespace cope {

/// Lengthens the curve in place by the length d at the ends asked for: a line along itself, an arc by d / radius
/// (short of a full turn), a polyline along its end segment, any other curve by the parameter d. True when one
/// end was lengthened; d = 0 changes nothing and answers true.
bool extendByLength(AcDbCurve* curve, double d, bool atStart, bool atEnd);

/// The point of the segment from `from` to `to` nearest the path: where a straight member meets a curved one. The
/// middle of the segment for a line, or for a path that cannot be measured.
AcGePoint3d nearestOnSegment(const AcDbCurve& path, const AcGePoint3d& from, const AcGePoint3d& to);

/// The rigid motion that carries the path's cross-section at the point nearest `near` onto its cross-section at the
/// start, as a sweep along the path carries a section without twisting it: the tangent there turns onto the start
/// tangent (about an arc's normal), that point onto the start point. The identity for a line, or for a path that
/// cannot be measured there.
AcGeMatrix3d sectionToStart(const AcDbCurve& path, const AcGePoint3d& near);

/// The rigid motion that carries the path's start section onto its section at the point nearest `near`, as a member's
/// stations are laid out: along the path without twist, then turned about that point onto `sectionNormal` by the
/// least turn, where that is not zero. The identity for a line, or for a path that cannot be measured there.
AcGeMatrix3d startToSection(const AcDbCurve& path, const AcGePoint3d& near, const AcGeVector3d& sectionNormal);

/// The unit normal of the plane that the points lie in, turning with them about their mean; zero for points in one
/// line.
AcGeVector3d normalOfPoints(const AcGePoint3dArray& points);

/// The mean of the points; the origin for none.
AcGePoint3d meanOfPoints(const AcGePoint3dArray& points);

/// The loft between two closed chains of points along the path, so that it follows the path as a member's body does
/// where the path is curved (any path, or none, for a straight loft); null when it cannot be made.
std::unique_ptr<AcDb3dSolid> loftAlong(const AcGePoint3dArray& first, const AcGePoint3dArray& second, AcDbCurve* path);

}  // namespace cope

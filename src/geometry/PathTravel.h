#pragma once

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcDbCurve;

/// How a section that stands square to a path travels along it without twisting about it.
namespace path_travel {

/// The rigid motion that carries a section standing square to the path at its start to stand square to it
/// `distance` along it: along a line a translation, about an arc's axis by the angle swept, along a polyline piece by
/// piece, turned at each corner about the corner by the least turn from one leg onto the next, and along any other
/// curve by the least turns between its tangents a small step apart. False outside the path, or where it gives no
/// point or tangent.
bool motionTo(const AcDbCurve& path, double distance, AcGeMatrix3d& motion);

/// The same motion to the path's end.
bool motionToEnd(const AcDbCurve& path, AcGeMatrix3d& motion);

/// The rotation about `about` that turns the unit direction `from` onto `to` by the smaller angle; half a turn about
/// a perpendicular for opposite directions.
AcGeMatrix3d turnOnto(const AcGeVector3d& from, const AcGeVector3d& to, const AcGePoint3d& about);

}  // namespace path_travel

// Path and body helpers shared by the member-end operations: extension by length, copies, the member's frame at a
// moved start, and keeping a body to put back when a cut fails.

#pragma once

#include <memory>

#include "host/curves/AcDbCurve.h"
#include "host/geometry/AcGeTol.h"
#include "host/modeler/AcDb3dSolid.h"

class VantrelSteelComponent;

namespace joining {

/// Equal-point and equal-vector tolerance of 0.01, for joints and faces.
AcGeTol jointTolerance();

/// A copy of the curve as the same class, or null.
std::unique_ptr<AcDbCurve> copyCurve(const AcDbCurve* curve);

/// Lengthens the curve in place by the length d at the ends asked for: a line by d, an arc by d / radius (short
/// of a full turn), a polyline along its end segment. True when one extension held.
bool extendByLength(AcDbCurve* curve, double d, bool atStart, bool atEnd);

/// The unit tangent at the start of the curve, into it; the zero vector when there is none.
AcGeVector3d startTangent(const AcDbCurve& curve);

/// Hands the path to the member (which deletes the old one). When the start moved, the insertion point goes to
/// the new start and, on a path other than a line, the normal to the new start tangent (level for walls), the
/// section turned about it as the path carries it there without twist.
void adoptPath(VantrelSteelComponent& member, std::unique_ptr<AcDbCurve> path, bool startMoved);

/// A new solid with the member's layer and colour index.
std::unique_ptr<AcDb3dSolid> solidLike(const VantrelSteelComponent& member);

}  // namespace joining

#pragma once

// Path work shared by the cope operations.

class AcDbCurve;

namespace cope {

/// Lengthens the curve in place by the length d at the ends asked for: a line along itself, an arc by d / radius
/// (short of a full turn), a polyline along its end segment, any other curve by the parameter d. True when one
/// end was lengthened; d = 0 changes nothing and answers true.
bool extendByLength(AcDbCurve* curve, double d, bool atStart, bool atEnd);

}  // namespace cope

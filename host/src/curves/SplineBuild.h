#pragma once

#include <functional>

#include "curves/SplineMath.h"
#include "host/curves/AcDbSpline.h"

namespace curves {

/// A new spline along the curve with the common properties of `source`, without fit data; owned by the caller.
AcDbSpline* newSpline(const AcDbEntity& source, const Nurbs& spline);

/// The projection of straight and circular pieces as the exact rational spline through the projected control
/// points; a projection is affine, so the weights stay.
AcDbSpline* projectedSpline(const AcDbEntity& source, const std::vector<Piece>& pieces,
                            const std::function<Vec(const Vec&)>& project);

}  // namespace curves

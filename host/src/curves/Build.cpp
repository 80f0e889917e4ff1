/*
 * Finds the scale by sending the three unit axes through the matrix: their images must be equally
 * long and mutually perpendicular, and that common length is the answer, positive even for a
 * mirror.
 */
#include "curves/Build.h"

namespace curves {

std::optional<double> uniformScale(const AcGeMatrix3d& matrix) {
    const Vec x = transformVector(matrix, {1, 0, 0}), y = transformVector(matrix, {0, 1, 0}),
              z = transformVector(matrix, {0, 0, 1});
    const double scale = norm(x);
    const double slack = 1e-9 * std::max(1.0, scale);
    if (scale <= kZero || std::fabs(norm(y) - scale) > slack || std::fabs(norm(z) - scale) > slack) return std::nullopt;
    const double square = scale * scale;
    if (std::fabs(dot(x, y)) > slack * square || std::fabs(dot(y, z)) > slack * square ||
        std::fabs(dot(x, z)) > slack * square) {
        return std::nullopt;
    }
    return scale;
}

}  // namespace curves

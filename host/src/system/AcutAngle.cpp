/*
 * Measures the counter-clockwise XY direction between points; atan2's -π/2 becomes 3π/2.
 */
#include "host/system/AcutAngle.h"

#include <cmath>
#include <numbers>

double acutAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

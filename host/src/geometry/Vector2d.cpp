#include <cmath>
#include <numbers>

#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGeVector2d.h"

const AcGeVector2d AcGeVector2d::kIdentity{0, 0};
const AcGeVector2d AcGeVector2d::kXAxis{1, 0};
const AcGeVector2d AcGeVector2d::kYAxis{0, 1};
const AcGePoint2d AcGePoint2d::kOrigin{0, 0};

namespace {

double fullTurn(double angle) {
    constexpr double kTurn = 2 * std::numbers::pi;
    if (angle < 0) angle += kTurn;
    return angle >= kTurn ? 0.0 : angle;
}

}  // namespace

double AcGeVector2d::length() const {
    return std::hypot(x, y);
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
    const double size = length();
    return size <= tol.equalVector() ? *this : *this / size;
}

double AcGeVector2d::angle() const {
    return fullTurn(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
    const double cross = x * v.y - y * v.x;
    return fullTurn(std::atan2(cross, dotProduct(v)));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    const AcGeVector2d a = normal(tol), b = v.normal(tol);
    return (a - b).length() <= tol.equalVector() || (a + b).length() <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

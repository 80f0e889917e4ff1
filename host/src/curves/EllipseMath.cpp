/*
 * Reduces an ellipse given by two conjugate vectors to its perpendicular axes, and divides
 * elliptical arcs for sampling.
 */
#include "curves/EllipseMath.h"

namespace curves {

std::optional<Principal> principalAxes(const Vec& u, const Vec& v) {
    const Vec normal = unit(cross(u, v));
    if (norm(cross(u, v)) <= kZero) return std::nullopt;
    const double t0 = 0.5 * std::atan2(2 * dot(u, v), dot(u, u) - dot(v, v));
    Vec a = u * std::cos(t0) + v * std::sin(t0), b = v * std::cos(t0) - u * std::sin(t0);
    double shift = t0;
    // Swapping the axes moves the parameter by a quarter turn; negating the old major vector keeps
    // the direction of travel.
    if (norm(b) > norm(a)) {
        const Vec major = b;
        b = a * -1;
        a = major;
        shift += kPi / 2;
    }
    return Principal{a, normal, norm(b) / norm(a), shift};
}

std::vector<double> EllipseShape::breaks() const {
    // Quarter turns keep the sampling of long arcs fine enough for the numerical queries.
    std::vector<double> result{from_};
    // The small subtraction stops rounding from adding a part: 3 pi / 2 gives 3.
    const int quarters = std::max(1, static_cast<int>(std::ceil((to_ - from_) / (kPi / 2) - 1e-9)));
    for (int k = 1; k < quarters; ++k) result.push_back(from_ + (to_ - from_) * k / quarters);
    result.push_back(to_);
    return result;
}

}  // namespace curves

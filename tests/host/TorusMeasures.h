#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RandomMotion.h"

/// What lies beyond the plane x = d of a torus of radius R about Z with a tube of radius r, for d < R + r, and its
/// moment about the plane x = 0.
struct TorusBeyond {
    double volume = 0, moment = 0;
};

/// The ring of radius rho = R + r sin(phi) reaches past x = d over the angle 2 acos(d / rho), on a chord 2 r cos(phi)
/// high: the volume is the integral over phi of 4 acos(d / rho) rho r^2 cos^2(phi) and the moment that of
/// 4 sqrt(1 - (d / rho)^2) rho^2 r^2 cos^2(phi), from where rho first reaches d to pi/2, taken by Simpson's rule with
/// phi running as the square of its parameter from the lower end, which leaves them smooth integrands.
inline TorusBeyond torusBeyond(double bigR, double r, double d) {
    constexpr double kPi = std::numbers::pi;
    const double from = d <= bigR - r ? -kPi / 2 : std::asin((d - bigR) / r), span = kPi / 2 - from;
    constexpr int kSteps = 8192;
    TorusBeyond sum;
    for (int i = 0; i <= kSteps; ++i) {
        const double w = static_cast<double>(i) / kSteps, phi = from + span * w * w, rho = bigR + r * std::sin(phi);
        const double q = std::min(1.0, d / rho), weight = i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2;
        const double slab = weight * 4 * r * r * std::cos(phi) * std::cos(phi) * 2 * span * w;
        sum.volume += slab * std::acos(q) * rho;
        sum.moment += slab * std::sqrt(1 - q * q) * rho * rho;
    }
    return {sum.volume / kSteps / 3, sum.moment / kSteps / 3};
}

#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

/// The area of the disc of radius rho about the origin that lies at x > c.
inline double discBeyond(double rho, double c) {
    if (!(rho > 0) || c >= rho) return 0;
    if (c <= -rho) return std::numbers::pi * rho * rho;
    const double half = std::sqrt((rho - c) * (rho + c)), angle = std::atan2(half, c);
    return rho * rho * angle - c * half;
}

/// Tanh-sinh quadrature of f over [a, b], which takes algebraic singularities at the ends in its stride: the step is
/// halved until two estimates agree to a few roundings.
template <typename F>
double tanhSinh(const F& f, double a, double b) {
    constexpr double kHalfPi = std::numbers::pi / 2;
    const double middle = (a + b) / 2, half = (b - a) / 2;
    if (!(half > 0)) return 0;
    const auto term = [&](double s) {
        const double inner = kHalfPi * std::sinh(s), c = std::cosh(inner);
        const double x = std::tanh(inner), weight = kHalfPi * std::cosh(s) / (c * c);
        return weight * (f(middle - half * x) + f(middle + half * x));
    };
    double step = 0.5, sum = f(middle) * kHalfPi;
    for (int k = 1; k * step <= 3.5; ++k) sum += term(k * step);
    double estimate = sum * step * half;
    for (int level = 0; level < 12; ++level) {
        step /= 2;
        for (int k = 1; k * step <= 3.5; k += 2) sum += term(k * step);
        const double finer = sum * step * half;
        const bool settled = std::abs(finer - estimate) <= 1e-14 * std::abs(finer) + 1e-300;
        estimate = finer;
        if (settled && level >= 2) break;
    }
    return estimate;
}

/// What lies beyond the plane through (d, 0, 0) whose normal (cos lean, 0, sin lean) leans from x toward the axis Z, of
/// a torus of radius R about Z with a tube of radius r, |lean| < pi / 2. At height z = r sin(phi) the torus is the
/// annulus between R -+ r cos(phi), and the plane the line x = d - z tan(lean): the slice beyond the line is the part
/// of the outer disc beyond it less that of the inner. The slices are integrated over phi, with the ends of each piece
/// where the line touches one of the annulus's circles, at which the area has a kink.
inline double torusBeyondLeaning(double bigR, double r, double d, double lean) {
    constexpr double kHalfPi = std::numbers::pi / 2;
    const double t = std::tan(lean);
    const auto slice = [&](double phi) {
        const double z = r * std::sin(phi), w = r * std::cos(phi), c = d - z * t;
        return (discBeyond(bigR + w, c) - discBeyond(bigR - w, c)) * w;
    };
    std::vector<double> breaks{-kHalfPi, kHalfPi};
    // Where x = c meets a circle of radius R + w or R - w, or their images at -c: (c -+ R)^2 + z^2 = r^2.
    for (const double centre : {bigR, -bigR}) {
        const double e = d - centre;
        const double a = 1 + t * t, b = -2 * e * t, k = e * e - r * r, discriminant = b * b - 4 * a * k;
        if (!(discriminant >= 0)) continue;
        for (const double sign : {-1.0, 1.0}) {
            const double z = (-b + sign * std::sqrt(discriminant)) / (2 * a);
            if (std::abs(z) < r) breaks.push_back(std::asin(z / r));
        }
    }
    std::sort(breaks.begin(), breaks.end());
    double volume = 0;
    for (size_t i = 0; i + 1 < breaks.size(); ++i) volume += tanhSinh(slice, breaks[i], breaks[i + 1]);
    return volume;
}

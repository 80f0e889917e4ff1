#pragma once

#include "curves/Shape.h"

namespace curves {

/// The principal axes of an ellipse given by two conjugate semi-diameters, the point at a being
/// centre + cos a * u + sin a * v. The same point lies at parameter a - shift on the principal form.
struct Principal {
    Vec major, normal;
    double ratio = 1, shift = 0;
};
std::optional<Principal> principalAxes(const Vec& u, const Vec& v);

/// An ellipse or elliptical arc.
class EllipseShape : public Shape {
public:
    EllipseShape(const Vec& center, const Vec& major, const Vec& minor, double from, double to)
        : center_(center), major_(major), minor_(minor), from_(from), to_(to) {}
    double startParam() const override { return from_; }
    double endParam() const override { return to_; }
    bool closed() const override { return to_ - from_ >= kTwoPi - 1e-12; }
    Vec pointAt(double t) const override { return center_ + major_ * std::cos(t) + minor_ * std::sin(t); }
    Vec firstDeriv(double t) const override { return minor_ * std::cos(t) - major_ * std::sin(t); }
    Vec secondDeriv(double t) const override { return (major_ * std::cos(t) + minor_ * std::sin(t)) * -1; }
    std::vector<double> breaks() const override;
    bool extendable() const override { return !closed(); }

private:
    Vec center_, major_, minor_;
    double from_, to_;
};

}  // namespace curves

#pragma once

#include "curves/Shape.h"

namespace curves {

/// A clamped B-spline; weights are empty for a non-rational one.
struct Nurbs {
    int degree = 3;
    std::vector<Vec> points;
    std::vector<double> weights, knots;

    double startParam() const { return knots[degree]; }
    double endParam() const { return knots[points.size()]; }
    /// Whether the counts and the knot order make a curve.
    bool valid() const;
};

/// The point and its first two derivatives.
void evaluate(const Nurbs& spline, double param, Vec result[3]);
/// The cubic (or lower) spline through the points, with chord-length parameters and averaged knots; none when
/// the system is singular (a repeated point). Time and memory grow as the count of points times the degree squared.
std::optional<Nurbs> interpolate(const std::vector<Vec>& points, int degree);
/// The pieces between the cuts, which lie strictly inside the parameter range in ascending order; a cut within
/// 1e-12 of the range from a knot is made at the knot.
std::vector<Nurbs> splitNurbs(const Nurbs& spline, const std::vector<double>& cuts);
Nurbs reversedNurbs(const Nurbs& spline);
/// The exact rational quadratic spline along straight and circular pieces, with a knot at every joint.
Nurbs nurbsOfPieces(const std::vector<Piece>& pieces);

class SplineShape : public Shape {
public:
    SplineShape(Nurbs spline, bool closed) : spline_(std::move(spline)), closed_(closed) {}
    double startParam() const override { return spline_.startParam(); }
    double endParam() const override { return spline_.endParam(); }
    bool closed() const override { return closed_; }
    Vec pointAt(double param) const override;
    Vec firstDeriv(double param) const override;
    Vec secondDeriv(double param) const override;
    std::vector<double> breaks() const override;

private:
    Nurbs spline_;
    bool closed_;
};

}  // namespace curves

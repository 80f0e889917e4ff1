#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "curves/CurveMath.h"

namespace curves {

/// A parametric curve as the curve entities' queries see it. The smooth kinds (ellipse, spline) answer lengths,
/// nearest points, bounds and crossings numerically from their points and derivatives; chains answer exactly.
class Shape {
public:
    virtual ~Shape() = default;

    virtual double startParam() const = 0;
    virtual double endParam() const = 0;
    virtual bool closed() const = 0;
    /// Points and derivatives; a parameter beyond the ends continues the curve where it can.
    virtual Vec pointAt(double param) const = 0;
    virtual Vec firstDeriv(double param) const = 0;
    virtual Vec secondDeriv(double param) const = 0;

    virtual double distAt(double param) const;
    virtual std::optional<double> paramAtDist(double dist) const;
    /// The parameter of the nearest point; with `extend` an open curve runs on beyond its ends where it can.
    virtual double nearestParam(const Vec& point, bool extend) const;
    /// The parameter of a point within `kOnCurve` of the curve, vertices and ends exactly.
    virtual std::optional<double> paramAtPoint(const Vec& point) const;
    virtual void bounds(Vec& low, Vec& high) const;
    /// The parameters where the curve's pieces meet or where it changes smoothly, for sampling.
    virtual std::vector<double> breaks() const;
    /// Whether the curve can run on beyond its ends (lines, arcs and elliptical arcs can).
    virtual bool extendable() const { return false; }

    double length() const { return distAt(endParam()); }
    Vec startPoint() const { return pointAt(startParam()); }
    Vec endPoint() const { return closed() ? pointAt(startParam()) : pointAt(endParam()); }
    /// Samples at `perSpan` equal steps between breaks.
    std::vector<double> sampleParams(int perSpan) const;
};

/// A chain of straight and circular pieces.
class ChainShape : public Shape {
public:
    explicit ChainShape(Chain chain) : chain_(std::move(chain)) {}
    const Chain& chain() const { return chain_; }

    double startParam() const override { return chain_.startParam(); }
    double endParam() const override { return chain_.endParam(); }
    bool closed() const override { return chain_.closed; }
    Vec pointAt(double param) const override;
    Vec firstDeriv(double param) const override;
    Vec secondDeriv(double param) const override;
    double distAt(double param) const override;
    std::optional<double> paramAtDist(double dist) const override;
    double nearestParam(const Vec& point, bool extend) const override;
    std::optional<double> paramAtPoint(const Vec& point) const override;
    void bounds(Vec& low, Vec& high) const override;
    std::vector<double> breaks() const override;
    bool extendable() const override { return !chain_.closed; }

private:
    /// The span and fraction of a parameter, continuing the first and last pieces beyond the ends.
    Location reach(double param) const;
    Chain chain_;
};

/// The points where two curves meet within `kOnCurve`, in order along `a`, each as its parameter on `a`.
/// `extendA` and `extendB` let an extendable curve run on beyond its ends. Coincident stretches give no points.
std::vector<std::pair<double, Vec>> intersectShapes(const Shape& a, const Shape& b, bool extendA, bool extendB);

}  // namespace curves

/*
 * Answers length, position, nearest-point and extent queries for curves. The `Shape` defaults know
 * a curve through its points and derivatives: they cut it into small steps with `sampleParams`,
 * then refine within a step by quadrature, bisection or Newton's method. `ChainShape` instead
 * hands the queries to its chain, and its work is mostly translating between a parameter and a
 * span with a fraction. Nothing is cached, so each numeric query samples the curve again.
 */
#include "curves/Shape.h"

#include <algorithm>
#include <array>

namespace curves {
namespace {

// Shared by the length, nearest-point and bounds queries. `distAt` and `paramAtDist` need the same
// steps so that a distance and its parameter convert back into each other. A lower count makes it
// easier to miss a close approach or an extreme that falls inside one step.
constexpr int kStepsPerSpan = 32;

/// Eight-point Gauss-Legendre rule on [-1, 1].
constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                          0.9602898564975363};
// Each weight serves a node and its mirror image. The four add up to 1, so the pair sums cover the
// interval's length of 2.
constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                            0.1012285362903763};

// The length of the curve between two parameters, as the integral of the derivative's norm.
// Multiplying by `half` scales the rule from [-1, 1] to the actual interval, and an empty interval
// gives 0.
double speedIntegral(const Shape& shape, double from, double to) {
    const double half = (to - from) / 2, middle = (from + to) / 2;
    double sum = 0;
    for (size_t i = 0; i < kNodes.size(); ++i) {
        sum += kWeights[i] * (norm(shape.firstDeriv(middle - half * kNodes[i])) +
                              norm(shape.firstDeriv(middle + half * kNodes[i])));
    }
    return sum * half;
}

/// The parameter within [low, high] where f, increasing, reaches zero.
template <class F>
double solveIncreasing(F f, double low, double high) {
    // Halving needs nothing but the sign of f, and from a width of 1 it takes about 50 rounds to
    // reach the limit. If f has no zero inside, the result closes in on one end.
    for (int i = 0; i < 100 && high - low > 1e-15 * std::max(1.0, std::fabs(high)); ++i) {
        const double middle = (low + high) / 2;
        (f(middle) < 0 ? low : high) = middle;
    }
    return (low + high) / 2;
}

/// Newton steps towards the nearest point from a starting parameter.
double refineNearest(const Shape& shape, const Vec& point, double param, double low, double high) {
    for (int i = 0; i < 50; ++i) {
        const Vec gap = shape.pointAt(param) - point, first = shape.firstDeriv(param);
        // Derivative of dot(gap, first), which is zero where the gap stands square to the curve.
        // Where it is not positive, a Newton step could head for a farthest point, so the loop
        // stops and keeps what it has.
        const double slope = dot(first, first) + dot(gap, shape.secondDeriv(param));
        if (slope <= kZero) break;
        // The clamp holds the search inside the caller's interval, so a long step cannot jump to
        // another part of the curve.
        const double next = std::clamp(param - dot(gap, first) / slope, low, high);
        if (std::fabs(next - param) <= 1e-15 * std::max(1.0, std::fabs(param))) return next;
        param = next;
    }
    return param;
}

void include(Vec& low, Vec& high, const Vec& p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
}

}  // namespace

std::vector<double> Shape::breaks() const { return {startParam(), endParam()}; }

// A break shared by two spans appears once, as the start of the later one. Breaks 0, 1, 3 with two
// steps give 0, 0.5, 1, 2, 3. `breaks` must return at least one value, because the last is read
// unconditionally.
std::vector<double> Shape::sampleParams(int perSpan) const {
    const std::vector<double> marks = breaks();
    std::vector<double> result;
    for (size_t i = 0; i + 1 < marks.size(); ++i) {
        for (int k = 0; k < perSpan; ++k) result.push_back(marks[i] + (marks[i + 1] - marks[i]) * k / perSpan);
    }
    result.push_back(marks.back());
    return result;
}

// Adds whole steps and cuts the last one at `param`. A parameter before the start gives 0 and one
// past the end gives the full length.
double Shape::distAt(double param) const {
    const std::vector<double> samples = sampleParams(kStepsPerSpan);
    double total = 0;
    for (size_t i = 0; i + 1 < samples.size() && samples[i] < param; ++i) {
        total += speedIntegral(*this, samples[i], std::min(samples[i + 1], param));
    }
    return total;
}

std::optional<double> Shape::paramAtDist(double dist) const {
    const double total = length();
    // Distances that miss the range by rounding snap to an end; anything further out has no
    // parameter.
    const double slack = 1e-9 * std::max(1.0, total);
    if (dist < -slack || dist > total + slack) return std::nullopt;
    if (dist <= 0) return startParam();
    if (dist >= total) return endParam();
    const std::vector<double> samples = sampleParams(kStepsPerSpan);
    double before = 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const double piece = speedIntegral(*this, samples[i], samples[i + 1]);
        // The running sum finds the step that contains the distance, and bisection then works in
        // that step alone. The sum cannot decrease with t, as the solver requires.
        if (before + piece >= dist) {
            const double from = samples[i];
            return solveIncreasing([&](double t) { return before + speedIntegral(*this, from, t) - dist; }, from,
                                   samples[i + 1]);
        }
        before += piece;
    }
    return endParam();
}

double Shape::nearestParam(const Vec& point, bool extend) const {
    const bool onward = extend && extendable();
    const double span = endParam() - startParam();
    double low = startParam(), high = endParam();
    if (onward) {
        // The search range grows by the span plus 1 on both sides: parameters 0 to 2 become -3 to
        // 5.
        low -= span + 1;
        high += span + 1;
    }
    const std::vector<double> samples = sampleParams(kStepsPerSpan);
    double best = samples.front(), bestGap = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Every sample starts its own search between its neighbours, so a curve with several near
        // approaches has them compared and not just the first one found. The end samples may go
        // outward when the curve runs on.
        const double stepLow = i > 0 ? samples[i - 1] : (onward ? low : samples[i]);
        const double stepHigh = i + 1 < samples.size() ? samples[i + 1] : (onward ? high : samples[i]);
        const double param = refineNearest(*this, point, samples[i], stepLow, stepHigh);
        const double gap = distance(point, pointAt(param));
        if (bestGap < 0 || gap < bestGap) {
            bestGap = gap;
            best = param;
        }
    }
    return best;
}

std::optional<double> Shape::paramAtPoint(const Vec& point) const {
    // The ends are tested first so that they return their exact parameters. On a closed curve the
    // start and end are the same point, which is reported as the start.
    if (distance(point, startPoint()) <= kZero) return startParam();
    if (!closed() && distance(point, pointAt(endParam())) <= kZero) return endParam();
    const double param = nearestParam(point, false);
    if (distance(point, pointAt(param)) > kOnCurve) return std::nullopt;
    return param;
}

void Shape::bounds(Vec& low, Vec& high) const {
    const std::vector<double> samples = sampleParams(kStepsPerSpan);
    low = high = pointAt(samples.front());
    for (double param : samples) include(low, high, pointAt(param));
    // A coordinate is extreme where its derivative changes sign between two samples.
    for (int axis = 0; axis < 3; ++axis) {
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            const double a = component(firstDeriv(samples[i]), axis), b = component(firstDeriv(samples[i + 1]), axis);
            // No sign change means no extreme is looked for in this step. A derivative of exactly
            // zero at a sample needs no search, since the sample's own point is already in the
            // box.
            if ((a > 0) == (b > 0) || a == 0 || b == 0) continue;
            // At a minimum the derivative rises through zero, at a maximum it falls; flipping the
            // sign there gives the solver an increasing function in both cases.
            const double sign = a < 0 ? 1 : -1;
            const double param = solveIncreasing(
                [&](double t) { return sign * component(firstDeriv(t), axis); }, samples[i], samples[i + 1]);
            include(low, high, pointAt(param));
        }
    }
}

// Beyond the ends the fraction leaves 0 to 1. With a first span that starts at 0 and is 1 wide,
// parameter -0.5 gives span 0 and fraction -0.5. The chain needs at least one span, and `locate`
// must succeed for parameters within the range.
Location ChainShape::reach(double param) const {
    if (param < chain_.startParam()) {
        const Span& first = chain_.spans.front();
        return Location{0, (param - first.param0) / first.paramSpan};
    }
    if (param > chain_.endParam()) {
        const Span& last = chain_.spans.back();
        return Location{static_cast<int>(chain_.spans.size()) - 1, (param - last.param0) / last.paramSpan};
    }
    return *chain_.locate(param);
}

Vec ChainShape::pointAt(double param) const {
    // The end of a closed chain returns the very start point, so the seam carries no rounding
    // difference.
    if (chain_.closed && param >= chain_.endParam()) return chain_.startPoint();
    const Location where = reach(param);
    const Piece& piece = chain_.spans[where.span].piece;
    // Joints return the stored ends of the piece instead of recomputing them, which for an arc
    // could differ in the last digits.
    if (where.fraction == 0) return piece.start;
    if (where.fraction == 1) return piece.end;
    return chain_.pointAt(where);
}

Vec ChainShape::firstDeriv(double param) const { return chain_.firstDeriv(reach(param)); }
Vec ChainShape::secondDeriv(double param) const { return chain_.secondDeriv(reach(param)); }

double ChainShape::distAt(double param) const {
    // Clamping first keeps the lookup within the chain, so parameters outside it measure as the
    // nearer end.
    return chain_.distAt(*chain_.locate(std::clamp(param, startParam(), endParam())));
}

std::optional<double> ChainShape::paramAtDist(double dist) const {
    const std::optional<Location> where = chain_.locateDist(dist);
    if (!where) return std::nullopt;
    return chain_.paramAt(*where);
}

double ChainShape::nearestParam(const Vec& point, bool extend) const {
    return chain_.paramAt(chain_.nearest(point, extend));
}

std::optional<double> ChainShape::paramAtPoint(const Vec& point) const {
    const std::optional<Location> where = chain_.locatePoint(point);
    if (!where) return std::nullopt;
    return chain_.paramAt(*where);
}

void ChainShape::bounds(Vec& low, Vec& high) const {
    // The box starts from a point of the chain; starting from zero would pull the origin into it.
    low = high = chain_.startPoint();
    for (const Span& span : chain_.spans) extendBounds(span.piece, low, high);
}

std::vector<double> ChainShape::breaks() const {
    std::vector<double> result;
    for (const Span& span : chain_.spans) result.push_back(span.param0);
    result.push_back(chain_.endParam());
    return result;
}

}  // namespace curves

/*
 * Computes on lines and circular arcs in one common form: a Piece is addressed by a fraction of
 * its length, and a Chain turns a parameter, distance or point into a Location, from which points
 * and derivatives follow. Arc code relies on a positive sweep and on yAxis being normal x xAxis,
 * so a clockwise arc is stored with its normal reversed. splitChain needs ascending parameters
 * with both ends; cutParams supplies the inner ones sorted.
 */
#include "curves/CurveMath.h"

#include <algorithm>

namespace curves {

// A normal close to the z axis is crossed with y instead of z, because z x n would shrink towards
// zero there. For (0, 0, 1) the result is (1, 0, 0). A zero normal gives a zero vector. Moving the
// threshold would turn the x axis of curves whose normals fall between the old and new limits.
Vec perpendicular(const Vec& normal) {
    const Vec n = unit(normal);
    if (norm(n) <= kZero) return {};
    constexpr double kArbitrary = 1.0 / 64;
    if (std::fabs(n.x) < kArbitrary && std::fabs(n.y) < kArbitrary) return unit(cross(Vec{0, 1, 0}, n));
    return unit(cross(Vec{0, 0, 1}, n));
}

double positiveAngle(double angle) {
    double result = std::fmod(angle, kTwoPi);
    if (result < 0) result += kTwoPi;
    // Adding a full turn to a tiny negative remainder such as -1e-20 rounds to exactly kTwoPi,
    // which has to become 0 to keep the range half open.
    if (result >= kTwoPi) result = 0;
    return result;
}

Vec Piece::pointAt(double fraction) const {
    if (!arc) return start + (end - start) * fraction;
    const double angle = angle0 + sweep * fraction;
    return center + xAxis * (radius * std::cos(angle)) + yAxis * (radius * std::sin(angle));
}

Vec Piece::firstDeriv(double fraction) const {
    if (!arc) return end - start;
    const double angle = angle0 + sweep * fraction;
    // The factor radius * sweep is the arc's length, so the derivative by fraction is as long as
    // the piece, just as for a line.
    return (yAxis * std::cos(angle) - xAxis * std::sin(angle)) * (radius * sweep);
}

Vec Piece::secondDeriv(double fraction) const {
    if (!arc) return {};
    const double angle = angle0 + sweep * fraction;
    return (xAxis * std::cos(angle) + yAxis * std::sin(angle)) * (-radius * sweep * sweep);
}

double Piece::nearestFraction(const Vec& point, double lowest, double highest) const {
    const double length = this->length();
    // Returns before the divisions by length and sweep below, whatever the limits are.
    if (length <= kZero) return 0;
    if (!arc) return std::clamp(dot(point - start, end - start) / (length * length), lowest, highest);
    const Vec local = point - center;
    // Measured from the arc's start and never negative, so a point just before the start shows up
    // as almost a full turn past it.
    const double along = positiveAngle(std::atan2(dot(local, yAxis), dot(local, xAxis)) - angle0);
    double fraction = along / sweep;
    if (fraction <= 1) return std::clamp(fraction, lowest, highest);
    // Past the end: the same point of the circle is reached forward or backward, whichever the limits allow.
    const double after = fraction, before = (along - kTwoPi) / sweep;
    const bool forward = highest > 1, backward = lowest < 0;
    // On a quarter arc, a point 270 degrees past the start has after = 3 and before = -1. It lies
    // 2 beyond the end but only 1 before the start, so with both ends open -1 is taken.
    if (forward && backward) {
        fraction = after - 1 < -before ? after : before;
    } else if (forward) {
        fraction = after;
    } else if (backward) {
        fraction = before;
    } else {
        fraction = distance(point, end) <= distance(point, start) ? 1 : 0;
    }
    return std::clamp(fraction, lowest, highest);
}

Piece Piece::trimmed(double from, double to) const {
    if (!arc) return makeLine(pointAt(from), pointAt(to));
    // Keeps the axes and moves only the start angle, so `to` must not be below `from` or the sweep
    // turns negative.
    return makeArc(center, normal, xAxis, radius, angle0 + sweep * from, sweep * (to - from));
}

// Reversing the normal lets the sweep stay positive while travel turns round. Angles are measured
// afresh from the old end, hence the start angle of 0.
Piece Piece::reversed() const {
    if (!arc) return makeLine(end, start);
    const Vec flipped = -normal;
    const Vec axis = unit(end - center);
    return makeArc(center, flipped, axis, radius, 0, sweep);
}

Piece makeLine(const Vec& start, const Vec& end) {
    Piece piece;
    piece.start = start;
    piece.end = end;
    return piece;
}

Piece makeArc(const Vec& center, const Vec& normal, const Vec& xAxis, double radius, double angle0, double sweep) {
    Piece piece;
    piece.arc = true;
    piece.center = center;
    piece.normal = unit(normal);
    piece.xAxis = unit(xAxis);
    piece.yAxis = cross(piece.normal, piece.xAxis);
    piece.radius = radius;
    piece.angle0 = angle0;
    piece.sweep = sweep;
    // pointAt reads the axes, radius and angles, so the end points can only be computed once those
    // are set.
    piece.start = piece.pointAt(0);
    piece.end = piece.pointAt(1);
    return piece;
}

// A negative bulge flips the normal, which keeps the sweep positive. With bulge 1 the sweep is 4 *
// atan(1) = pi, the radius is half the chord and the centre is the chord's midpoint. Above half a
// turn the cosine is negative and moves the centre across the chord.
Piece makeBulged(const Vec& a, const Vec& b, double bulge, const Vec& normal) {
    const double chord = distance(a, b);
    if (std::fabs(bulge) <= kZero || chord <= kZero) return makeLine(a, b);
    const double sweep = 4 * std::atan(std::fabs(bulge));
    const Vec arcNormal = bulge > 0 ? unit(normal) : -unit(normal);
    const double radius = chord / (2 * std::sin(sweep / 2));
    const Vec direction = (b - a) * (1 / chord);
    const Vec center = (a + b) * 0.5 + cross(arcNormal, direction) * (radius * std::cos(sweep / 2));
    Piece piece = makeArc(center, arcNormal, unit(a - center), radius, 0, sweep);
    piece.start = a;  // vertices come back exactly
    piece.end = b;
    return piece;
}

// Undoes makeBulged: the tangent of a quarter of the sweep, negative when the arc's own normal
// points away from the given one.
double bulgeOf(const Piece& piece, const Vec& normal) {
    if (!piece.arc) return 0;
    const double magnitude = std::tan(piece.sweep / 4);
    return dot(piece.normal, normal) >= 0 ? magnitude : -magnitude;
}

double Chain::length() const {
    double total = 0;
    for (const Span& span : spans) total += span.piece.length();
    return total;
}

std::optional<Location> Chain::locate(double param, double slack) const {
    if (spans.empty()) return std::nullopt;
    const double low = startParam(), high = endParam();
    if (param < low - slack || param > high + slack) return std::nullopt;
    param = std::clamp(param, low, high);
    const int count = static_cast<int>(spans.size());
    // Moves on while the next span starts at or before the parameter, so of several spans with the
    // same start the last is taken.
    int index = 0;
    while (index + 1 < count && param >= spans[index + 1].param0) ++index;
    const Span& span = spans[index];
    Location where{index, span.paramSpan > 0 ? std::clamp((param - span.param0) / span.paramSpan, 0.0, 1.0) : 0};
    // At a vertex the derivatives are those of the next piece that has a length, else of the last one before.
    if (!span.piece.degenerate() || (where.fraction != 0 && where.fraction != 1)) return where;
    // Fraction 0 of a later piece, or 1 of an earlier one, is the side facing the joint, so the
    // point stays put while the derivative gets a direction.
    for (int next = index + 1; next < count; ++next) {
        if (!spans[next].piece.degenerate()) return Location{next, 0};
    }
    for (int previous = index - 1; previous >= 0; --previous) {
        if (!spans[previous].piece.degenerate()) return Location{previous, 1};
    }
    return where;
}

double Chain::paramAt(const Location& where) const {
    const Span& span = spans[where.span];
    return span.param0 + where.fraction * span.paramSpan;
}

double Chain::distAt(const Location& where) const {
    double total = 0;
    for (int i = 0; i < where.span; ++i) total += spans[i].piece.length();
    return total + where.fraction * spans[where.span].piece.length();
}

std::optional<Location> Chain::locateDist(double dist) const {
    if (spans.empty()) return std::nullopt;
    const double total = length();
    const double slack = 1e-9 * std::max(1.0, total);
    if (dist < -slack || dist > total + slack) return std::nullopt;
    dist = std::clamp(dist, 0.0, total);
    double before = 0;
    const int count = static_cast<int>(spans.size());
    for (int i = 0; i < count; ++i) {
        const double length = spans[i].piece.length();
        if (length <= kZero) continue;
        // A distance that falls on a joint belongs to the earlier span, whereas locate gives a
        // joint to the later one. With lengths 3 and 4, distance 3 is span 0 at fraction 1 and
        // distance 5 is span 1 at 0.5.
        if (dist <= before + length || i + 1 == count) return Location{i, std::clamp((dist - before) / length, 0.0, 1.0)};
        before += length;
    }
    // A chain of no length: its start.
    return Location{0, 0};
}

// Converts from fraction to parameter by the chain rule: a paramSpan of 2 halves the first
// derivative and quarters the second. A span without parameter width yields zero.
Vec Chain::firstDeriv(const Location& where) const {
    const Span& span = spans[where.span];
    return span.piece.firstDeriv(where.fraction) * (span.paramSpan > 0 ? 1 / span.paramSpan : 0);
}

Vec Chain::secondDeriv(const Location& where) const {
    const Span& span = spans[where.span];
    const double scale = span.paramSpan > 0 ? 1 / (span.paramSpan * span.paramSpan) : 0;
    return span.piece.secondDeriv(where.fraction) * scale;
}

Location Chain::nearest(const Vec& point, bool extend) const {
    Location best;
    double bestDistance = -1;
    const int count = static_cast<int>(spans.size());
    constexpr double kEndless = 1e300;
    for (int i = 0; i < count; ++i) {
        const Piece& piece = spans[i].piece;
        // Only the outer ends of an open chain may run on; inner joints stay limited to [0, 1]. A
        // single span can run on both ways.
        const double lowest = extend && !closed && i == 0 ? -kEndless : 0;
        const double highest = extend && !closed && i + 1 == count ? kEndless : 1;
        const double fraction = piece.nearestFraction(point, lowest, highest);
        const double gap = distance(point, piece.pointAt(fraction));
        // A later span must be closer by more than kZero, so a tie at a shared vertex stays with
        // the earlier span.
        if (bestDistance < 0 || gap < bestDistance - kZero) {
            bestDistance = gap;
            best = Location{i, fraction};
        }
    }
    return best;
}

std::optional<Location> Chain::locatePoint(const Vec& point) const {
    if (spans.empty()) return std::nullopt;
    Location where = nearest(point, false);
    const Piece& piece = spans[where.span].piece;
    if (distance(point, pointAt(where)) > kOnCurve) return std::nullopt;
    // A point on a vertex answers the vertex's own parameter.
    if (distance(point, piece.start) <= kZero) where.fraction = 0;
    if (distance(point, piece.end) <= kZero) where.fraction = 1;
    // Hands the end of a span to the start of the next, and on a closed chain the final end to the
    // first start, so each joint has one answer and the closing vertex gives startParam, not
    // endParam.
    if (where.fraction == 1 && where.span + 1 < static_cast<int>(spans.size())) where = Location{where.span + 1, 0};
    if (closed && where.fraction == 1 && where.span + 1 == static_cast<int>(spans.size())) where = Location{0, 0};
    return where;
}

std::vector<double> cutParams(const Chain& chain, std::vector<double> params) {
    return cutParams(chain.startParam(), chain.endParam(), std::move(params));
}

std::vector<double> cutParams(double low, double high, std::vector<double> params) {
    // Sorting comes first because a repeat is recognised only against the last value kept. Between
    // 0 and 4, the input {3, 1, 1, 4} becomes {1, 3}.
    std::sort(params.begin(), params.end());
    std::vector<double> result;
    const double slack = 1e-12 * std::max(1.0, high - low);
    for (double param : params) {
        if (param <= low + slack || param >= high - slack) continue;
        if (!result.empty() && param - result.back() <= slack) continue;
        result.push_back(param);
    }
    return result;
}

// Intersects each parameter interval with each span. Two spans of width 1 with params {0, 1.5, 2}
// give the pieces 0 to 1 and 1 to 1.5, then 1.5 to 2. Fewer than two params give no result.
std::vector<std::vector<Piece>> splitChain(const Chain& chain, const std::vector<double>& params) {
    std::vector<std::vector<Piece>> result;
    const int count = static_cast<int>(chain.spans.size());
    for (size_t k = 0; k + 1 < params.size(); ++k) {
        const double from = params[k], to = params[k + 1];
        std::vector<Piece> pieces;
        for (int i = 0; i < count; ++i) {
            const Span& span = chain.spans[i];
            const double low = std::max(from, span.param0), high = std::min(to, span.paramEnd());
            // Leaves out spans that the interval misses or merely touches at a joint; a span
            // without parameter width passes and is kept whole.
            if (high < low || (high == low && span.paramSpan > 0)) continue;
            const double f0 = span.paramSpan > 0 ? (low - span.param0) / span.paramSpan : 0;
            const double f1 = span.paramSpan > 0 ? (high - span.param0) / span.paramSpan : 1;
            Piece piece = span.piece.trimmed(f0, f1);
            // Cuts at a joint keep the vertices exactly.
            if (f0 == 0) piece.start = span.piece.start;
            if (f1 == 1) piece.end = span.piece.end;
            pieces.push_back(piece);
        }
        result.push_back(std::move(pieces));
    }
    return result;
}

// Only widens low and high, so several pieces can be gathered in one box, and the caller must
// provide its starting values.
void extendBounds(const Piece& piece, Vec& low, Vec& high) {
    auto include = [&](const Vec& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    };
    include(piece.start);
    include(piece.end);
    if (!piece.arc) return;
    // A coordinate of an arc is extreme where its derivative vanishes: at angle atan2(y_k, x_k) and opposite.
    for (int axis = 0; axis < 3; ++axis) {
        const double along = std::atan2(component(piece.yAxis, axis), component(piece.xAxis, axis));
        for (double angle : {along, along + kPi}) {
            // For a half circle from angle 0 about z, y is extreme at pi/2, fraction 0.5, which is
            // included; the opposite angle gives 1.5 and is left out.
            const double fraction = positiveAngle(angle - piece.angle0) / piece.sweep;
            if (fraction <= 1) include(piece.pointAt(fraction));
        }
    }
}

std::optional<Vec> planeNormal(const std::vector<Vec>& points) {
    if (points.size() < 3) return std::nullopt;
    // Newell's normal is sound for any polygon; a straight run has none.
    Vec sum;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec& a = points[i];
        const Vec& b = points[(i + 1) % count];
        // Each edge adds its share of twice the enclosed area: a unit square in the xy plane sums
        // to (0, 0, 2), or (0, 0, -2) when run clockwise. The sign is settled at the end.
        sum = sum + Vec{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    Vec normal = unit(sum);
    // unit returns a vector this short unscaled, so a cancelled sum is still recognised here.
    if (norm(normal) <= kZero) {
        // A folded or symmetric outline can cancel out: take the widest cross product from the first point.
        double widest = 0;
        for (size_t i = 1; i < count; ++i) {
            for (size_t j = i + 1; j < count; ++j) {
                const Vec candidate = cross(points[i] - points[0], points[j] - points[0]);
                if (norm(candidate) > widest) {
                    widest = norm(candidate);
                    normal = unit(candidate);
                }
            }
        }
        if (widest <= kZero) return std::nullopt;
    }
    // Both ways of finding the normal yield a direction even for points out of plane, so each
    // point is checked against it.
    for (const Vec& p : points) {
        if (std::fabs(dot(p - points[0], normal)) > kOnCurve) return std::nullopt;
    }
    const double leading = std::fabs(normal.z) > kZero ? normal.z : std::fabs(normal.y) > kZero ? normal.y : normal.x;
    return leading < 0 ? -normal : normal;
}

}  // namespace curves

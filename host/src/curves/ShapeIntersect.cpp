/*
 * Collects the crossings of two curves, then sorts them along the first and drops repeated points.
 * Two chains are solved piece against piece from their exact supports. Any other pair goes through
 * an iteration started from many samples of the first curve, so the same crossing usually turns up
 * several times before `intersectShapes` thins the list. Both routes produce a parameter on the
 * first curve together with the point.
 */
#include <algorithm>

#include "curves/Shape.h"

namespace curves {
namespace {

using Hit = std::pair<double, Vec>;

std::vector<Hit> chainHits(const Chain& a, const Chain& b, bool extendA, bool extendB) {
    std::vector<Hit> hits;
    const int countA = static_cast<int>(a.spans.size()), countB = static_cast<int>(b.spans.size());
    for (int i = 0; i < countA; ++i) {
        const Span& spanA = a.spans[i];
        // The first piece of an open chain may run backwards and the last forwards; a chain of one
        // piece may do both. Inner pieces stay within their ends, as do those of closed chains.
        const bool backA = extendA && !a.closed && i == 0, forwardA = extendA && !a.closed && i + 1 == countA;
        for (int j = 0; j < countB; ++j) {
            const Piece& pieceB = b.spans[j].piece;
            const bool backB = extendB && !b.closed && j == 0, forwardB = extendB && !b.closed && j + 1 == countB;
            for (const Vec& point : meetSupports(spanA.piece, pieceB)) {
                if (!admits(spanA.piece, point, backA, forwardA) || !admits(pieceB, point, backB, forwardB)) continue;
                const double fraction = fractionOf(spanA.piece, point, backA, forwardA);
                // A span starting at parameter 2 and 1 wide turns fraction 0.25 into 2.25. On an
                // extended end the fraction lies outside 0 to 1, and the parameter follows it
                // beyond the chain's range.
                hits.emplace_back(spanA.param0 + fraction * spanA.paramSpan, point);
            }
        }
    }
    return hits;
}

/// Gauss-Newton on a(s) - b(t) from a starting pair; the pair and the remaining gap.
std::pair<std::pair<double, double>, double> converge(const Shape& a, const Shape& b, double s, double t) {
    for (int i = 0; i < 60; ++i) {
        const Vec gap = a.pointAt(s) - b.pointAt(t);
        const Vec da = a.firstDeriv(s), db = b.firstDeriv(t) * -1;
        // Three coordinates of the gap face two unknowns, so the step solves the 2 by 2 normal
        // equations of the least-squares problem.
        const double m11 = dot(da, da), m12 = dot(da, db), m22 = dot(db, db);
        const double r1 = -dot(da, gap), r2 = -dot(db, gap);
        const double determinant = m11 * m22 - m12 * m12;
        // Parallel tangents make the system singular, so the search ends with the pair reached so
        // far. The returned gap lets the caller judge whether that pair is a crossing.
        if (std::fabs(determinant) <= 1e-30 * std::max(1.0, m11 * m22)) break;
        const double ds = (r1 * m22 - r2 * m12) / determinant, dt = (m11 * r2 - m12 * r1) / determinant;
        s += ds;
        t += dt;
        if (std::fabs(ds) + std::fabs(dt) <= 1e-15 * (1 + std::fabs(s) + std::fabs(t))) break;
    }
    return {{s, t}, distance(a.pointAt(s), b.pointAt(t))};
}

// The iteration is free to leave a curve's range, so its results are checked here, with a slack
// that grows with the range so that crossings at an end survive rounding.
bool within(const Shape& shape, double param, bool extend) {
    if (extend && shape.extendable()) return true;
    const double slack = 1e-9 * std::max(1.0, shape.endParam() - shape.startParam());
    return param >= shape.startParam() - slack && param <= shape.endParam() + slack;
}

std::vector<Hit> numericHits(const Shape& a, const Shape& b, bool extendA, bool extendB) {
    const bool onwardA = extendA && a.extendable();
    std::vector<double> samples = a.sampleParams(48);
    if (onwardA) {
        // An extendable smooth curve runs on to its full period; a chain runs on along its end pieces.
        const double span = a.endParam() - a.startParam();
        // A span of 2 is searched 8 beyond both ends, in 48 steps of 1/6 on either side.
        const double reach = std::max(span, 1.0) * 4;
        for (int k = 1; k <= 48; ++k) {
            samples.push_back(a.endParam() + reach * k / 48);
            samples.push_back(a.startParam() - reach * k / 48);
        }
    }
    std::vector<Hit> hits;
    for (double s : samples) {
        // Starting from the nearest point of b gives the iteration a pair that is already close
        // together.
        const double t = b.nearestParam(a.pointAt(s), extendB);
        const auto [pair, gap] = converge(a, b, s, t);
        if (gap > kOnCurve || !within(a, pair.first, extendA) || !within(b, pair.second, extendB)) continue;
        double param = pair.first;
        // Takes back the slack that `within` allowed. The point is computed from the clamped
        // parameter, so the two agree.
        if (!onwardA) param = std::clamp(param, a.startParam(), a.endParam());
        hits.emplace_back(param, a.pointAt(param));
    }
    return hits;
}

}  // namespace

std::vector<std::pair<double, Vec>> intersectShapes(const Shape& a, const Shape& b, bool extendA, bool extendB) {
    // Both curves must be chains for the exact route; a chain against a smooth curve is solved
    // numerically.
    const auto* chainA = dynamic_cast<const ChainShape*>(&a);
    const auto* chainB = dynamic_cast<const ChainShape*>(&b);
    std::vector<Hit> hits = chainA && chainB ? chainHits(chainA->chain(), chainB->chain(), extendA, extendB)
                                             : numericHits(a, b, extendA, extendB);
    // Sorting comes before thinning, so of several hits at one place the one with the lowest
    // parameter stays and the result keeps its order.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.first < y.first; });
    std::vector<Hit> result;
    for (const Hit& hit : hits) {
        // Hits are compared by position, not by parameter. A crossing at the seam of a closed
        // curve, found at both its start and end parameter, is therefore reported once, at the
        // start.
        const bool known = std::any_of(result.begin(), result.end(),
                                       [&](const Hit& seen) { return distance(seen.second, hit.second) <= kOnCurve; });
        if (!known) result.push_back(hit);
    }
    return result;
}

}  // namespace curves

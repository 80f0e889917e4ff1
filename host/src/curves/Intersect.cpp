/*
 * Finds where two pieces cross by working on their unbounded supports, the whole line or the whole
 * circle, and decides separately whether a crossing lies on the pieces themselves. `meetSupports`
 * picks the routine for the pair of kinds and returns bare points. `admits` then tests such a
 * point against a piece's ends, and `fractionOf` turns it into a position along the piece. The
 * last two expect a point already on the support, since they look at its place along the piece and
 * not at its distance from it.
 */
#include <algorithm>

#include "curves/CurveMath.h"

namespace curves {
namespace {

// Compared with the sine of an angle between directions. Where a squared sine turns up, as in
// `lineLine`, the constant is squared too.
constexpr double kParallel = 1e-9;

void addDistinct(std::vector<Vec>& points, const Vec& point) {
    for (const Vec& known : points) {
        if (distance(known, point) <= kOnCurve) return;
    }
    points.push_back(point);
}

// Solves for the closest points of two lines in space. With a from (0,0,0) to (2,0,0) and b from
// (1,-1,0) to (1,1,0), the denominator is 16, s = 8/16 and t = 8/16, and both points are (1,0,0).
// Skew lines leave a gap between the two points and give nothing.
std::vector<Vec> lineLine(const Piece& a, const Piece& b) {
    const Vec u = a.end - a.start, v = b.end - b.start, w = a.start - b.start;
    const double uu = dot(u, u), uv = dot(u, v), vv = dot(v, v), uw = dot(u, w), vw = dot(v, w);
    const double denominator = uu * vv - uv * uv;
    // The denominator equals uu * vv times the squared sine of the angle, so the limit is scaled
    // by uu * vv to make the test independent of the lengths. Coincident lines end here too.
    if (uu <= kZero || vv <= kZero || denominator <= kParallel * kParallel * uu * vv) return {};
    const double s = (uv * vw - vv * uw) / denominator, t = (uu * vw - uv * uw) / denominator;
    const Vec onA = a.start + u * s, onB = b.start + v * t;
    if (distance(onA, onB) > kOnCurve) return {};
    return {onA};
}

/// A line through `origin` along `direction` meets a circle.
std::vector<Vec> lineCircle(const Vec& origin, const Vec& direction, const Piece& circle) {
    const Vec u = unit(direction);
    if (norm(u) <= kZero) return {};
    const double height = dot(origin - circle.center, circle.normal);
    std::vector<Vec> result;
    // A line that leaves the circle's plane can touch the circle at its one piercing point; a line
    // lying in the plane goes on to the chord below.
    if (std::fabs(dot(u, circle.normal)) > kParallel || std::fabs(height) > kOnCurve) {
        const double across = dot(u, circle.normal);
        if (std::fabs(across) <= kParallel) return {};
        const Vec point = origin - u * (height / across);
        if (std::fabs(distance(point, circle.center) - circle.radius) <= kOnCurve) result.push_back(point);
        return result;
    }
    const Vec foot = origin + u * dot(circle.center - origin, u);
    const double gap = distance(foot, circle.center);
    if (gap > circle.radius + kOnCurve) return {};
    // Half the chord by Pythagoras: radius 5 and gap 3 give 4. The gap may exceed the radius by up
    // to `kOnCurve`, and the clamp to zero then keeps the root from becoming NaN. The two ends
    // coincide for a tangent, which `addDistinct` reduces to one point.
    const double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - gap * gap));
    addDistinct(result, foot - u * half);
    addDistinct(result, foot + u * half);
    return result;
}

std::vector<Vec> circleCircle(const Piece& a, const Piece& b) {
    const Vec across = cross(a.normal, b.normal);
    if (norm(across) > kParallel) {
        // The planes meet in a line that holds every common point.
        const Vec direction = unit(across);
        const double da = dot(a.normal, a.center), db = dot(b.normal, b.center);
        // The point shared by both planes that has no component along `direction`. The divisor is
        // the length of the normals' cross product, which the test above keeps away from zero.
        const Vec origin = (cross(b.normal, direction) * da + cross(direction, a.normal) * db) *
                           (1 / dot(cross(a.normal, b.normal), direction));
        std::vector<Vec> result;
        for (const Vec& point : lineCircle(origin, direction, a)) {
            if (std::fabs(distance(point, b.center) - b.radius) <= kOnCurve) result.push_back(point);
        }
        return result;
    }
    if (std::fabs(dot(b.center - a.center, a.normal)) > kOnCurve) return {};
    const double gap = distance(a.center, b.center);
    // Circles with a common centre either coincide or stay apart, so they have no isolated
    // crossing, and the gap is a divisor below.
    if (gap <= kOnCurve) return {};
    if (gap > a.radius + b.radius + kOnCurve || gap < std::fabs(a.radius - b.radius) - kOnCurve) return {};
    const Vec toward = (b.center - a.center) * (1 / gap);
    // Distance from a's centre to the common chord. Two radii of 5 with centres 6 apart give 36 /
    // 12 = 3, and then half a chord of 4.
    const double along = (gap * gap + a.radius * a.radius - b.radius * b.radius) / (2 * gap);
    const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const Vec base = a.center + toward * along, side = cross(a.normal, toward);
    std::vector<Vec> result;
    addDistinct(result, base + side * half);
    addDistinct(result, base - side * half);
    return result;
}

// Measured from the arc's start in the direction of its sweep. A point just before the start comes
// out close to a full turn instead of slightly negative, which both callers below allow for.
double angleOnArc(const Piece& arc, const Vec& point) {
    const Vec local = point - arc.center;
    return positiveAngle(std::atan2(dot(local, arc.yAxis), dot(local, arc.xAxis)) - arc.angle0);
}

}  // namespace

std::vector<Vec> meetSupports(const Piece& a, const Piece& b) {
    if (a.degenerate() || b.degenerate()) return {};
    if (!a.arc && !b.arc) return lineLine(a, b);
    if (!a.arc) return lineCircle(a.start, a.end - a.start, b);
    if (!b.arc) return lineCircle(b.start, b.end - b.start, a);
    return circleCircle(a, b);
}

// `back` lifts the limit at the start and `forward` the one at the end. An arc that may run on
// either way covers its whole circle, so any point of the support passes.
bool admits(const Piece& piece, const Vec& point, bool back, bool forward) {
    if (!piece.arc) {
        const double length = piece.length();
        const double along = dot(point - piece.start, piece.end - piece.start) / length;
        return (back || along >= -kOnCurve) && (forward || along <= length + kOnCurve);
    }
    if (back || forward) return true;
    // Turns the length tolerance into an angle, so that the leeway along the arc is the same for
    // small and large radii.
    const double slack = kOnCurve / piece.radius;
    const double angle = angleOnArc(piece, point);
    return angle <= piece.sweep + slack || angle >= kTwoPi - slack;
}

double fractionOf(const Piece& piece, const Vec& point, bool back, bool forward) {
    if (!piece.arc) {
        const double length = piece.length();
        return length <= kZero ? 0 : dot(point - piece.start, piece.end - piece.start) / (length * length);
    }
    const double slack = kOnCurve / piece.radius;
    const double angle = angleOnArc(piece, point);
    if (angle <= piece.sweep + slack) return std::min(angle / piece.sweep, 1.0);
    if (angle >= kTwoPi - slack) return 0;
    // A point off the arc can be reached by running on past the end or back from the start. With a
    // sweep of 90 degrees and a point at 135, `after` is 1.5 and `before` is -2.5; when both ways
    // are open the shorter overrun wins, here 1.5.
    const double after = angle / piece.sweep, before = (angle - kTwoPi) / piece.sweep;
    if (forward && (!back || after - 1 < -before)) return after;
    return before;
}

}  // namespace curves

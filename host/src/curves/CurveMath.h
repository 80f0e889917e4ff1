#pragma once

#include <cmath>
#include <optional>
#include <vector>

// The curve mathematics behind the curve entities: straight and circular pieces in space, chains of them with a
// parameter that is linear in length along each piece, and the queries, splits, offsets and intersections on them.
namespace curves {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
/// A point this far from a curve is not on it.
constexpr double kOnCurve = 1e-6;
/// Lengths and vector norms at or below this are zero.
constexpr double kZero = 1e-10;

struct Vec {
    double x = 0, y = 0, z = 0;
};

inline Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator-(const Vec& a) { return {-a.x, -a.y, -a.z}; }
inline Vec operator*(const Vec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec operator*(double s, const Vec& a) { return a * s; }
inline double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const Vec& a) { return std::sqrt(dot(a, a)); }
inline double distance(const Vec& a, const Vec& b) { return norm(a - b); }
/// The unit vector; a vector of zero length stays as it is.
inline Vec unit(const Vec& a) {
    const double length = norm(a);
    return length <= kZero ? a : a * (1 / length);
}
inline double component(const Vec& a, int axis) { return axis == 0 ? a.x : axis == 1 ? a.y : a.z; }
/// The same direction rule as the geometry library's perpendicular: the own x axis of planar curves.
Vec perpendicular(const Vec& normal);
/// The angle that takes 0 to `angle` anticlockwise, in [0, 2 pi).
double positiveAngle(double angle);

/// A straight piece or a circular arc that runs anticlockwise about its normal from `start` to `end`.
/// A point at fraction f lies at f times the piece's length from the start; fractions outside [0, 1]
/// continue the line or the circle.
struct Piece {
    bool arc = false;
    Vec start, end;
    Vec center, normal, xAxis, yAxis;
    double radius = 0, angle0 = 0, sweep = 0;

    double length() const { return arc ? radius * sweep : distance(start, end); }
    bool degenerate() const { return length() <= kZero; }
    Vec pointAt(double fraction) const;
    /// Derivatives with respect to the fraction.
    Vec firstDeriv(double fraction) const;
    Vec secondDeriv(double fraction) const;
    /// The fraction of the nearest point, limited to [lowest, highest].
    double nearestFraction(const Vec& point, double lowest, double highest) const;
    Piece trimmed(double from, double to) const;
    Piece reversed() const;
};

Piece makeLine(const Vec& start, const Vec& end);
/// The arc about `normal`, its angles measured from `xAxis` (a unit vector in the plane).
Piece makeArc(const Vec& center, const Vec& normal, const Vec& xAxis, double radius, double angle0, double sweep);
/// The segment from a to b with a bulge (tan of a quarter of the sweep, positive anticlockwise about `normal`).
Piece makeBulged(const Vec& a, const Vec& b, double bulge, const Vec& normal);
/// The bulge of a piece seen from `normal`: 0 for a straight piece.
double bulgeOf(const Piece& piece, const Vec& normal);

/// A piece with the parameters it spans on its curve.
struct Span {
    Piece piece;
    double param0 = 0, paramSpan = 1;
    double paramEnd() const { return param0 + paramSpan; }
};

/// Where a parameter or a point lies: the span and the fraction within it.
struct Location {
    int span = 0;
    double fraction = 0;
};

struct Chain {
    std::vector<Span> spans;
    bool closed = false;

    bool empty() const { return spans.empty(); }
    double startParam() const { return spans.front().param0; }
    double endParam() const { return spans.back().paramEnd(); }
    double length() const;
    Vec startPoint() const { return spans.front().piece.start; }
    Vec endPoint() const { return closed ? spans.front().piece.start : spans.back().piece.end; }

    /// The span of a parameter; at a joint, the next span that has a length. Empty outside the range
    /// (beyond it by `slack` is accepted).
    std::optional<Location> locate(double param, double slack = 0) const;
    double paramAt(const Location& where) const;
    Vec pointAt(const Location& where) const { return spans[where.span].piece.pointAt(where.fraction); }
    double distAt(const Location& where) const;
    std::optional<Location> locateDist(double dist) const;
    Vec firstDeriv(const Location& where) const;
    Vec secondDeriv(const Location& where) const;
    /// The nearest location; an open chain may continue beyond its ends when `extend` is set.
    Location nearest(const Vec& point, bool extend) const;
    /// The location of a point on the chain, vertices exactly; empty when the point lies more than `kOnCurve` off.
    std::optional<Location> locatePoint(const Vec& point) const;
};

/// The pieces between successive parameters: `params` holds the ends and the cuts in ascending order.
std::vector<std::vector<Piece>> splitChain(const Chain& chain, const std::vector<double>& params);
/// Sorts cut parameters, drops those at or outside the ends and repeats.
std::vector<double> cutParams(const Chain& chain, std::vector<double> params);
std::vector<double> cutParams(double low, double high, std::vector<double> params);

/// The pieces offset by `offset` to the right of travel seen from `normal`, mitred at the joints. Pieces of
/// no length stay in place as pieces of no length at their offset vertex. Empty when the outline collapses.
std::optional<std::vector<Piece>> offsetPieces(const std::vector<Piece>& pieces, bool closed, const Vec& normal,
                                               double offset);

/// The points where the endless line or the full circle of two pieces meet within `kOnCurve`. Coincident lines
/// and circles give no points.
std::vector<Vec> meetSupports(const Piece& a, const Piece& b);
/// Whether a point of the piece's line or circle counts as on the piece: beyond the start only with `back`,
/// beyond the end only with `forward`; an arc with either runs on as its full circle.
bool admits(const Piece& piece, const Vec& point, bool back, bool forward);
/// The fraction of a point on the piece's line or circle, continuing beyond the ends as `admits` allows.
double fractionOf(const Piece& piece, const Vec& point, bool back, bool forward);

/// Tight bounds of a piece.
void extendBounds(const Piece& piece, Vec& low, Vec& high);

/// The normal of the plane that holds all points, oriented with the first non-zero component among z, y, x
/// positive; empty when they are not coplanar within `kOnCurve` or all lie on one line.
std::optional<Vec> planeNormal(const std::vector<Vec>& points);

}  // namespace curves

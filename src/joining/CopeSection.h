#pragma once

// Points and polygons in the cutting member's cross-section, where a cope judges its cuts, and the verdict on a set
// of cuts.

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "joining/CopeWork.h"

class SteelComponentData;

namespace cope {

struct Point2 {
    double x = 0.0, y = 0.0;
};

inline Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point2 operator*(Point2 a, double k) {
    return {a.x * k, a.y * k};
}
inline double cross(Point2 a, Point2 b) {
    return a.x * b.y - a.y * b.x;
}
inline double length(Point2 a) {
    return std::hypot(a.x, a.y);
}

/// Whether the segment from a along `along` and that from b along `other` cross, ends included, and where; segments
/// that run parallel never do.
inline bool segmentsCross(Point2 a, Point2 along, Point2 b, Point2 other, Point2& at) {
    const double denominator = cross(along, other);
    if (denominator == 0.0) return false;
    const double t = cross(b - a, other) / denominator, u = cross(b - a, along) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    at = a + along * t;
    return true;
}

using Polygon = std::vector<Point2>;

/// Coordinates along b's direction and vertical, in the section where the chains are drawn.
struct SectionFrame {
    AcGePoint3d origin;
    AcGeVector3d d, v;

    Point2 of(const AcGePoint3d& p) const { return {(p - origin).dotProduct(d), (p - origin).dotProduct(v)}; }
    Point2 of(const AcGeVector3d& u) const { return {u.dotProduct(d), u.dotProduct(v)}; }
};

/// The corners of the polygon that a round member is judged by, about its circle.
constexpr int kRoundCorners = 48;

/// Whether the member's body is round: its loops are polygons inside its circles, which bulge past their edges.
bool isRoundSection(int type);

/// The wall of a hollow round member, a pipe or a tapered or haunched tube; 0 for a solid one and for any other
/// member.
double roundWallOf(const SteelComponentData* data);

/// The circle through the corners of a loop of a round section: the middle of its corners, the farthest of them
/// from it and the normal of their plane. False for fewer than three corners or corners in one line.
struct LoopCircle {
    AcGePoint3d centre;
    AcGeVector3d normal;
    double radius = 0.0;
};
bool circleOf(const AcGePoint3dArray& loop, LoopCircle& circle);

double signedArea(const Polygon& polygon);

/// The convex hull of the points, anticlockwise, without points that lie on its edges.
Polygon convexHull(Polygon points);

/// The stretches of the line from p along the unit vector f inside the union of the regions (each read by the
/// even-odd rule), as distances along it, in order, those that touch merged.
std::vector<std::pair<double, double>> inside(const std::vector<Polygon>& regions, Point2 p, Point2 f, double touch);

/// Whether a corner of what the regions leave free, narrower than a half turn, lies in a tube's wall between its bore
/// and the polygon about the bore at the joined end, and runs from there into the bore as the member goes on. The
/// polygons are seen in b's section as a's ring is judged: `bore` at the joined end, `boreOn` farther along the member
/// (kRoundCorners corners about each circle, the same corners in the same order), the bore between them its end's
/// grown or shrunk about a centre that moves straight on. The ring judged holds no steel between the circle and its
/// polygon, so that it holds none of the bore; a splinter of the wall there, held off the wall judged by the cut, is
/// left apart at the end face unseen. One that leaves the polygon first runs on into the wall judged, which shows it.
/// `tolerance` counts a corner on the circle or on the polygon as inside.
bool cornerInUnseenWall(const std::vector<Polygon>& regions, const Polygon& bore, const Polygon& boreOn,
                        double tolerance);

/// How a set of cases leaves a: whether in one piece cut from its joined end only, and how far along a it cuts.
struct Verdict {
    bool clear = false;       // the cut takes all of b out of a
    bool pastMiddle = false;  // it cuts a fibre of a past a's middle
    bool apart = false;       // it leaves a piece of a apart
    double reach = 0.0;       // how far along a from its joined end it cuts

    bool sound() const { return clear && !pastMiddle && !apart; }
};

/// A tapered or haunched round member as the ruled loft of its station circles, each circle seen in b's section as
/// the polygon about it. Between two stations its body is convex, and corner k of one station runs straight to
/// corner k of the next. A tube's bore at each station is seen as the polygon about its circle, its corners at the
/// outside corners' angles, so that no part of the bore is taken for wall: between two stations the wall judged from
/// one spoke to the next is the hull of its corners.
struct StationBody {
    std::vector<double> at;         // each station's distance from a's joined end along its axis, increasing
    std::vector<Polygon> outlines;  // each station's polygon in b's section
    std::vector<Polygon> bores;     // each station's bore in b's section; none for a solid member
    double length = 0.0;            // a's length along its axis
};

/// The stations of a tapered or haunched round a, joined at `end`; none for any other member, or when fewer than two
/// stations are found.
std::optional<StationBody> stationBodyOf(const CopeWork& work, const SectionFrame& frame, int end);

/// What the regions (b's cuts grown by the gap, as its prisms cover b's section) do to a member of stations, with
/// b's own loops as `cutter`; `scale` sets the tolerances. Each convex stretch between two stations is cut in pieces
/// as its shadow in b's section is by the regions, since every line along b meets it in one stretch; two stretches
/// hang together where they share a part of the station between them. A tube is judged so too, taken as solid, and
/// what is left of its wall must also hang together: the wall between two stations is cut spoke by spoke into
/// convex pieces, judged alike, neighbours hanging together where they share a part of their common face; and no
/// corner of the cut may leave a splinter apart in the sliver of wall about its bore at the joined end.
Verdict judgeStations(const StationBody& body, const std::vector<Polygon>& regions, const std::vector<Polygon>& cutter,
                      double scale);

/// Whether a cut made by prisms that run another way than b, whose regions are seen in `across` as the stations are,
/// takes every part of a's sides that lies in b (seen in `inB`). Judged along lines of a's sides, from each station
/// to the next, no farther apart than `spacing`.
bool coversCutter(const StationBody& inB, const StationBody& across, const std::vector<Polygon>& cutter,
                  const std::vector<Polygon>& regions, double spacing, double scale);

}  // namespace cope

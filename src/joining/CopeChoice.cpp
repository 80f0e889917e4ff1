// Which cases a cope cuts with, judged from the coped member's body in the cutter's cross-section.
//
// Every cope solid is a prism along b, so whether a point of a is cut depends only on where it lies in b's
// cross-section. A fibre of a (a line along its axis from a point of its joined end face) crosses that section
// along a straight line. A case is sound when its cut takes in every stretch of every fibre that lies in b, no fibre
// is cut past a's middle, and what is left hangs together. A fibre that leaves the cut and meets it again may leave a
// piece of a standing apart, a corner poking out of b's far side, the part of a slotted under a flange that it
// reached through, or a sliver where it crosses a notch of the cut's corner. A tapered or haunched round member is no
// prism: its cuts are judged on its stations instead (CopeStations.cpp).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "joining/CopeSection.h"
#include "joining/CopeWork.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace cope {
namespace {

/// The polygon with every edge moved outward by the distance and the corners mitred, as a cope solid grows its
/// prism. Edges that run on in one line keep their vertex where it was, moved out square.
Polygon grown(Polygon polygon, double distance) {
    polygon.erase(std::unique(polygon.begin(), polygon.end(), [](Point2 a, Point2 b) { return length(a - b) < 1e-9; }),
                  polygon.end());
    if (distance <= 0.0 || polygon.size() < 3) return polygon;
    const double outward = signedArea(polygon) > 0 ? 1.0 : -1.0;
    const size_t n = polygon.size();
    std::vector<Point2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const Point2 edge = polygon[(i + 1) % n] - polygon[i];
        const double l = length(edge);
        normals[i] = l > 0 ? Point2{edge.y / l * outward, -edge.x / l * outward} : Point2{};
    }
    Polygon result(n);
    for (size_t i = 0; i < n; ++i) {
        const Point2 before = normals[(i + n - 1) % n], after = normals[i];
        // The mitre of two edges lies along the sum of their normals, at distance / cos(half the turn).
        const double cosine = before.x * after.x + before.y * after.y;
        result[i] = 1 + cosine > 1e-6 ? polygon[i] + (before + after) * (distance / (1 + cosine))
                                      : polygon[i] + after * distance;
    }
    return result;
}

/// a's section in its own plane, and where its points lie in b's section at the joined end: the image of (x, y) is
/// origin + x * across + y * up. Its loops are a section with holes (even-odd), or with `united` pieces that
/// together cover a's body, overlapping where they will. A pipe's loop is its outside, and its bore is kept apart:
/// its wall is judged as a ring where what a cut leaves must hang together.
struct SectionOfA {
    std::vector<Polygon> loops;
    bool united = false;
    Polygon bore;
    Point2 origin, across, up;
    Point2 imageOf(Point2 q) const { return origin + across * q.x + up * q.y; }
};

/// a's fibres seen in b's section: where they start on the joined end face, the unit direction in which they run
/// toward a's far end, how far they run in the section, and the section's length per length of a.
struct Fibres {
    SectionOfA section;
    std::vector<Point2> starts;
    Point2 along;
    double run = 0.0;
    double perLength = 0.0;
};

/// Whether the loops of a non-round member are its sections at stations along it rather than one section.
bool hasStations(int type) {
    return type == kTaperedWideFlange || type == kHaunchWideFlange || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

/// The middle of the loop's corners and the farthest of them from it: the circle through the corners of a round
/// section's outline.
void circleThrough(const Polygon& loop, Point2& centre, double& radius) {
    // The outline closes on a repeat of its first corner, which would pull the middle toward it.
    std::vector<Point2> corners;
    for (const Point2& q : loop) {
        const bool repeated = std::any_of(corners.begin(), corners.end(),
                                          [&](Point2 kept) { return length(q - kept) <= 1e-9 * (1 + length(q)); });
        if (!repeated) corners.push_back(q);
    }
    centre = Point2{};
    for (const Point2& q : corners) centre = centre + q * (1.0 / corners.size());
    radius = 0.0;
    for (const Point2& q : corners) radius = std::max(radius, length(q - centre));
}

Polygon roundPolygon(Point2 centre, double reach) {
    constexpr double kPi = 3.14159265358979323846;
    Polygon polygon;
    for (int k = 0; k < kRoundCorners; ++k) {
        const double angle = 2 * kPi * k / kRoundCorners;
        polygon.push_back(centre + Point2{std::cos(angle), std::sin(angle)} * reach);
    }
    return polygon;
}

/// The polygon about the circle through the loop's corners. A round section's outline is a polygon inside its
/// circle, and its body is the circle itself, which bulges past the outline's edges by about 2 percent of its radius.
Polygon aboutCircle(const Polygon& loop) {
    constexpr double kPi = 3.14159265358979323846;
    Point2 centre;
    double radius = 0.0;
    circleThrough(loop, centre, radius);
    return roundPolygon(centre, radius / std::cos(kPi / kRoundCorners));
}

/// The polygon about the bore of a tube whose outline is the loop, its edges touching the bore's circle, so that the
/// ring judged holds no part of the bore: steel judged where there is none could hold together the pieces of a cut
/// wall. Empty where the wall fills the tube.
Polygon boreAbout(const Polygon& loop, double wall) {
    constexpr double kPi = 3.14159265358979323846;
    Point2 centre;
    double radius = 0.0;
    circleThrough(loop, centre, radius);
    if (wall <= 0.0 || radius - wall <= 0.0) return {};
    return roundPolygon(centre, (radius - wall) / std::cos(kPi / kRoundCorners));
}

/// What a body lofted corner to corner from one station outline to the next sweeps over, seen along its axis: both
/// outlines, and the hull of each pair of matching edges, over which that edge moves. Outlines of different corner
/// counts are taken by the hull of all their corners.
std::vector<Polygon> sweptBetween(const Polygon& from, const Polygon& to, double scale) {
    const auto holds = [&](const Polygon& polygon) { return std::abs(signedArea(polygon)) > 1e-12 * scale * scale; };
    std::vector<Polygon> pieces{from, to};
    if (from.size() != to.size()) {
        Polygon corners = from;
        corners.insert(corners.end(), to.begin(), to.end());
        pieces.push_back(convexHull(std::move(corners)));
    } else {
        for (size_t i = 0; i < from.size(); ++i) {
            const size_t j = (i + 1) % from.size();
            Polygon band = convexHull({from[i], from[j], to[i], to[j]});
            if (band.size() >= 3 && holds(band)) pieces.push_back(std::move(band));
        }
    }
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [&](const Polygon& piece) { return !holds(piece); }),
                 pieces.end());
    return pieces;
}

/// The station outlines and what the body sweeps over between each and the next, without repeats.
std::vector<Polygon> stationPieces(const std::vector<Polygon>& stations, double scale) {
    std::vector<Polygon> pieces;
    const auto same = [&](const Polygon& p, const Polygon& q) {
        if (p.size() != q.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            if (length(p[i] - q[i]) > 1e-9 * scale) return false;
        }
        return true;
    };
    const auto add = [&](Polygon piece) {
        if (std::none_of(pieces.begin(), pieces.end(), [&](const Polygon& kept) { return same(kept, piece); }))
            pieces.push_back(std::move(piece));
    };
    if (stations.size() == 1) add(stations.front());
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        if (same(stations[i], stations[i + 1])) {
            add(stations[i]);
            continue;
        }
        for (Polygon& piece : sweptBetween(stations[i], stations[i + 1], scale)) add(std::move(piece));
    }
    return pieces;
}

/// a's section about its axis, in its own direction and vertical: the loops of its section data, as a's body is
/// judged. A round a is judged by the polygon about its circle, so that every fibre of its body lies within the
/// outline judged. The loops of a tapered or haunched round member are its stations, not a ring and its bore: its
/// body, lofted from circle to circle, lies within the hull of their circles, which is judged in their place. The
/// stations of the other tapered, haunched and wall members are judged together with what their body sweeps over
/// between them, all of it taken for a's section along its whole length. A pipe's bore is the polygon about it.
struct OwnSection {
    std::vector<Polygon> loops;
    bool united = false;
    Polygon bore;
};

OwnSection ownSection(const CopeWork& work) {
    OwnSection section;
    SteelComponentData* data = work.coped->get_steel_data_for_read();
    if (data == nullptr) return section;
    const AcGePoint3d start = work.coped->getStartPoint();
    const AcGeVector3d across = work.coped->getDirection().normal(), up = work.coped->getVVertical().normal();
    const int loops = data->getNumberCollectionMesh();
    const bool round = isRoundSection(work.coped->getSectionType());
    const bool pipe = work.coped->getSectionType() == kStructuralPipe;
    std::vector<Polygon>& owns = section.loops;
    for (int loop = 0; loop < loops; ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.length() < 3) continue;
        Polygon own;
        for (const AcGePoint3d& point : points) {
            const AcGeVector3d offset = point - start;
            own.push_back({offset.dotProduct(across), offset.dotProduct(up)});
        }
        if (pipe && owns.empty()) section.bore = boreAbout(own, roundWallOf(data));
        owns.push_back(round ? aboutCircle(own) : std::move(own));
    }
    if (round && !owns.empty()) {
        Polygon corners;
        for (const Polygon& own : owns) corners.insert(corners.end(), own.begin(), own.end());
        owns.assign(1, convexHull(std::move(corners)));
    } else if (hasStations(work.coped->getSectionType()) && !owns.empty()) {
        owns = stationPieces(owns, std::max(work.size, 1.0));
        section.united = true;
    }
    return section;
}

/// The fibres of a, from its section carried to the joined end; none when a runs along b's axis or has no outline.
std::optional<Fibres> fibresOf(const CopeWork& work, const SectionFrame& frame, int end) {
    const AcGeMatrix3d toSection = work.startToStation.inverse();
    const AcGePoint3d start = work.coped->getStartPoint(), finish = work.coped->getEndPoint();
    const AcGePoint3d joined = end == 0 ? start : finish, far = end == 0 ? finish : start;
    const AcGeVector3d axis = AcGeVector3d(far - joined).transformBy(toSection);
    const AcGeVector3d across = work.coped->getDirection().normal(), up = work.coped->getVVertical().normal();
    Fibres fibres;
    const Point2 along = frame.of(axis);
    const double axisLength = axis.length();
    fibres.run = length(along);
    if (axisLength <= 0.0 || fibres.run < 1e-3 * axisLength || across.isZeroLength() || up.isZeroLength()) {
        return std::nullopt;
    }
    fibres.along = along * (1 / fibres.run);
    fibres.perLength = fibres.run / axisLength;
    SectionOfA& section = fibres.section;
    section.origin = frame.of(toSection * joined);
    section.across = frame.of(AcGeVector3d(across).transformBy(toSection));
    section.up = frame.of(AcGeVector3d(up).transformBy(toSection));
    OwnSection own = ownSection(work);
    section.united = own.united;
    section.bore = std::move(own.bore);
    // Close enough that no fibre passes a corner of the cut unseen between two neighbours.
    const double step = std::max(work.size / 64, 1e-3);
    for (Polygon& loop : own.loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point2 a = section.imageOf(loop[i]), b = section.imageOf(loop[(i + 1) % loop.size()]);
            const int pieces = std::min(256, std::max(1, static_cast<int>(std::ceil(length(b - a) / step))));
            for (int k = 0; k < pieces; ++k) fibres.starts.push_back(a + (b - a) * (static_cast<double>(k) / pieces));
        }
        section.loops.push_back(std::move(loop));
    }
    if (fibres.starts.empty()) return std::nullopt;
    return fibres;
}

/// A quantity that runs linearly across a slab: its values on the slab's lower and upper line.
struct Linear {
    double low = 0.0, high = 0.0;
};

Linear operator+(Linear a, Linear b) {
    return {a.low + b.low, a.high + b.high};
}
Linear operator-(Linear a, Linear b) {
    return {a.low - b.low, a.high - b.high};
}
Linear operator*(Linear a, double k) {
    return {a.low * k, a.high * k};
}
Linear operator+(Linear a, double k) {
    return {a.low + k, a.high + k};
}

/// Narrows the range (from, to) of the slab's parameter, 0 on its lower line and 1 on its upper, to where the
/// quantity exceeds `least`.
void narrow(Linear quantity, double least, double& from, double& to) {
    const double low = quantity.low - least, high = quantity.high - least;
    if (low > 0 && high > 0) return;
    if (low <= 0 && high <= 0) {
        to = from;
        return;
    }
    const double t = low / (low - high);
    if (low > 0) {
        to = std::min(to, t);
    } else {
        from = std::max(from, t);
    }
}

/// The slabs' frame. Across the fibres, at y, a point of a's section q lies on a line of a's section along k, at
/// alpha = k . q; at its distance s along its fibre it lies in b's section at x = c(y) + m alpha + s along them.
struct SlabFrame {
    Point2 f, h;       // along and across the fibres in b's section
    Point2 lambda, k;  // y = y0 + lambda . q, and the unit vector square to lambda
    Point2 mu;         // x = x0 + mu . q + s
    double y0 = 0.0, x0 = 0.0, m = 0.0;
    double run = 0.0;    // the fibres' length
    double touch = 0.0;  // parts thinner than this do not count

    double yOf(Point2 q) const { return y0 + lambda.x * q.x + lambda.y * q.y; }
    double c(double y) const {
        return x0 + (mu.x * lambda.x + mu.y * lambda.y) * (y - y0) / (lambda.x * lambda.x + lambda.y * lambda.y);
    }
};

/// A part of a over one slab: the points whose alpha lies in [a, b] and whose x lies in the stretch [l, r] of the
/// fibre line, one that the cut leaves free or one that it takes. It is convex, since all four move linearly across
/// the slab.
struct Piece {
    Linear a, b, l, r;
    int node = -1;
};

constexpr double kFree = 1e30;  // the end of a free stretch that runs on past every region

/// The least x of a's points on the line across the section at s = 0, over the slab; with `greatest`, the greatest.
Linear endOf(const SlabFrame& frame, const Piece& piece, Linear c, bool greatest) {
    return (frame.m >= 0) != greatest ? c + piece.a * frame.m : c + piece.b * frame.m;
}

/// Where across the slab (0 to 1) the piece holds more than a sliver thinner than `touch`; with `farFace`, on a's
/// far end face, s = run. `c` is c(y) over the slab. Empty (from >= to) where it holds nothing.
std::pair<double, double> partOf(const SlabFrame& frame, const Piece& piece, Linear c, bool farFace) {
    const Linear least = endOf(frame, piece, c, false), most = endOf(frame, piece, c, true);
    double from = 0, to = 1;
    narrow(piece.b - piece.a, frame.touch, from, to);
    narrow(piece.r - piece.l, frame.touch, from, to);
    narrow(piece.r - (farFace ? least + frame.run : least), frame.touch, from, to);
    narrow(most + frame.run - piece.l, frame.touch, from, to);
    return {from, to};
}

bool hasPart(const SlabFrame& frame, const Piece& piece, Linear c, bool farFace) {
    const auto [from, to] = partOf(frame, piece, c, farFace);
    return to > from;
}

/// The stretches of the slab's middle line inside the loops (even-odd), in order along it, each end carried to the
/// slab's two lines along the edge it lies on. `measure` gives a point's place along the line and across it.
template <typename Measure>
std::vector<std::pair<Linear, Linear>> stretchesAcross(const std::vector<Polygon>& loops, double lowY, double highY,
                                                       const Measure& measure) {
    const double middle = (lowY + highY) / 2;
    std::vector<std::pair<double, Linear>> ends;
    for (const Polygon& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const std::pair<double, double> from = measure(loop[i]), to = measure(loop[(i + 1) % loop.size()]);
            if ((from.second > middle) == (to.second > middle)) continue;
            const auto at = [&](double y) {
                return from.first + (to.first - from.first) * ((y - from.second) / (to.second - from.second));
            };
            ends.emplace_back(at(middle), Linear{at(lowY), at(highY)});
        }
    }
    std::sort(ends.begin(), ends.end(), [](const auto& e1, const auto& e2) { return e1.first < e2.first; });
    std::vector<std::pair<Linear, Linear>> stretches;
    for (size_t i = 0; i + 1 < ends.size(); i += 2) stretches.emplace_back(ends[i].second, ends[i + 1].second);
    return stretches;
}

/// The stretches of the slab's middle line inside any of the loops, each loop taken by itself, in order along it
/// and those that overlap or touch merged. No two edges may cross inside the slab, so that the order on the middle
/// line holds across it.
template <typename Measure>
std::vector<std::pair<Linear, Linear>> stretchesInAny(const std::vector<Polygon>& loops, double lowY, double highY,
                                                      const Measure& measure) {
    std::vector<std::pair<Linear, Linear>> inside;
    for (const Polygon& loop : loops) {
        const auto stretches = stretchesAcross({loop}, lowY, highY, measure);
        inside.insert(inside.end(), stretches.begin(), stretches.end());
    }
    const auto middle = [](Linear v) { return (v.low + v.high) / 2; };
    std::sort(inside.begin(), inside.end(),
              [&](const auto& s1, const auto& s2) { return middle(s1.first) < middle(s2.first); });
    std::vector<std::pair<Linear, Linear>> merged;
    for (size_t i = 0; i < inside.size();) {
        const Linear from = inside[i].first;
        Linear to = inside[i].second;
        for (++i; i < inside.size() && middle(inside[i].first) <= middle(to); ++i) {
            if (middle(inside[i].second) > middle(to)) to = inside[i].second;
        }
        merged.emplace_back(from, to);
    }
    return merged;
}

/// The fibre line's stretches outside every region over the slab, in order, from -kFree to kFree.
std::vector<std::pair<Linear, Linear>> freeStretches(const SlabFrame& frame, const std::vector<Polygon>& regions,
                                                     double lowY, double highY) {
    const auto measure = [&](Point2 u) {
        return std::pair<double, double>{u.x * frame.f.x + u.y * frame.f.y, u.x * frame.h.x + u.y * frame.h.y};
    };
    std::vector<std::pair<Linear, Linear>> free;
    Linear from{-kFree, -kFree};
    for (const auto& [first, second] : stretchesInAny(regions, lowY, highY, measure)) {
        free.emplace_back(from, first);
        from = second;
    }
    free.emplace_back(from, Linear{kFree, kFree});
    return free;
}

/// Where the edges of two of the polygons cross, as places across the fibres.
template <typename Across>
void crossingLines(const std::vector<Polygon>& polygons, const Across& across, std::vector<double>& lines) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        const Polygon& first = polygons[i];
        for (size_t j = i + 1; j < polygons.size(); ++j) {
            const Polygon& second = polygons[j];
            for (size_t e = 0; e < first.size(); ++e) {
                const Point2 p = first[e], r = first[(e + 1) % first.size()] - p;
                for (size_t g = 0; g < second.size(); ++g) {
                    const Point2 q = second[g];
                    Point2 at;
                    if (segmentsCross(p, r, q, second[(g + 1) % second.size()] - q, at)) lines.push_back(across(at));
                }
            }
        }
    }
}

/// Where one slab meets the next, across a's reach: the lines through the corners of a's section and of the
/// regions, and through the points where edges of two regions cross.
std::vector<double> slabLines(const SlabFrame& frame, const SectionOfA& section, const std::vector<Polygon>& regions) {
    std::vector<double> lines;
    for (const Polygon& loop : section.loops) {
        for (const Point2& q : loop) lines.push_back(frame.yOf(q));
    }
    if (lines.empty()) return lines;
    const auto [lowest, highest] = std::minmax_element(lines.begin(), lines.end());
    const double bottom = *lowest, top = *highest;
    // Loops taken together are merged stretch by stretch, which needs their edges not to cross inside a slab.
    if (section.united)
        crossingLines(
            section.loops, [&](Point2 q) { return frame.yOf(q); }, lines);
    const auto across = [&](Point2 u) { return u.x * frame.h.x + u.y * frame.h.y; };
    for (const Polygon& region : regions) {
        for (const Point2& u : region) lines.push_back(across(u));
    }
    crossingLines(regions, across, lines);
    std::sort(lines.begin(), lines.end());
    std::vector<double> kept;
    for (const double y : lines) {
        if (y < bottom || y > top) continue;
        if (kept.empty() || y - kept.back() > 1e-3 * frame.touch) kept.push_back(y);
    }
    return kept;
}

int rootOf(std::vector<int>& parents, int node) {
    while (parents[node] != node) node = parents[node] = parents[parents[node]];
    return node;
}

/// What the regions do to a, worked out exactly, slab by slab across the fibres.
struct Cut {
    bool hangsTogether = true;  // every kept part hangs together with a's far end, where they share a face
    double reach = 0.0;         // how far along its fibre, in b's section, the cut takes a point of a
};

/// How far along its fibre the cut piece takes a point of a: the most of r - x at s = 0, up to the fibres' length.
double reachOf(const SlabFrame& frame, const Piece& cut, Linear c) {
    const auto [from, to] = partOf(frame, cut, c, false);
    if (to <= from) return 0.0;
    const Linear reach = cut.r - endOf(frame, cut, c, false);
    const auto at = [&](double t) { return reach.low + (reach.high - reach.low) * t; };
    return std::min(frame.run, std::max(at(from), at(to)));
}

/// What the regions do to a's section, the fibres' own or another. Its kept parts are taken apart, and two hang
/// together only where they share a face thicker than `touch`.
Cut cutOfSection(const Fibres& fibres, const SectionOfA& section, const std::vector<Polygon>& regions, double touch) {
    const auto dot = [](Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; };
    SlabFrame frame;
    frame.f = fibres.along;
    frame.h = {-fibres.along.y, fibres.along.x};
    frame.lambda = {dot(frame.h, section.across), dot(frame.h, section.up)};
    frame.mu = {dot(frame.f, section.across), dot(frame.f, section.up)};
    frame.y0 = dot(frame.h, section.origin);
    frame.x0 = dot(frame.f, section.origin);
    // Seen along b, a's section always spans across its fibres (square to them where a runs square to b); should it
    // not, nothing is judged.
    const double lambdaLength = length(frame.lambda);
    Cut cut;
    if (lambdaLength < 1e-12) return cut;
    frame.k = {-frame.lambda.y / lambdaLength, frame.lambda.x / lambdaLength};
    frame.m = dot(frame.mu, frame.k);
    frame.run = fibres.run;
    frame.touch = touch;
    const auto onSection = [&](Point2 q) { return std::pair<double, double>{dot(frame.k, q), frame.yOf(q)}; };
    // Two pieces either side of a slab line meet where both hold the same part of it.
    const auto shared = [](Linear below, Linear above, bool larger) {
        const double value = larger ? std::max(below.high, above.low) : std::min(below.high, above.low);
        return Linear{value, value};
    };
    const std::vector<double> lines = slabLines(frame, section, regions);
    std::vector<int> parents;
    std::vector<bool> reachesFarEnd;
    std::vector<Piece> previous;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const double lowY = lines[i], highY = lines[i + 1];
        const Linear c{frame.c(lowY), frame.c(highY)};
        const auto free = freeStretches(frame, regions, lowY, highY);
        std::vector<Piece> pieces;
        const auto stretches = section.united ? stretchesInAny(section.loops, lowY, highY, onSection)
                                              : stretchesAcross(section.loops, lowY, highY, onSection);
        for (const auto& [a, b] : stretches) {
            // Between two free stretches the fibre line lies in the regions.
            for (size_t k = 0; k + 1 < free.size(); ++k) {
                cut.reach = std::max(cut.reach, reachOf(frame, Piece{a, b, free[k].second, free[k + 1].first}, c));
            }
            for (const auto& [l, r] : free) {
                Piece piece{a, b, l, r};
                if (!hasPart(frame, piece, c, false)) continue;
                piece.node = static_cast<int>(parents.size());
                parents.push_back(piece.node);
                reachesFarEnd.push_back(hasPart(frame, piece, c, true));
                pieces.push_back(piece);
            }
        }
        const Linear onLine{c.low, c.low};
        for (const Piece& below : previous) {
            for (const Piece& above : pieces) {
                const Piece both{shared(below.a, above.a, true), shared(below.b, above.b, false),
                                 shared(below.l, above.l, true), shared(below.r, above.r, false)};
                if (hasPart(frame, both, onLine, false))
                    parents[rootOf(parents, below.node)] = rootOf(parents, above.node);
            }
        }
        previous = std::move(pieces);
    }
    std::vector<bool> held(parents.size(), false);
    for (size_t node = 0; node < parents.size(); ++node) {
        if (reachesFarEnd[node]) held[rootOf(parents, static_cast<int>(node))] = true;
    }
    for (size_t node = 0; node < parents.size(); ++node) {
        if (!held[rootOf(parents, static_cast<int>(node))]) cut.hangsTogether = false;
    }
    return cut;
}

/// What the regions do to a. A pipe's wall can fall apart where its bore would hold a solid member together: what
/// is left of its ring must hang together too, while how far the cut reaches is the solid's, no shorter. The ring
/// judged leaves out the sliver of wall between the bore and the polygon about it, where a corner of the cut at the
/// end face leaves a splinter apart.
Cut cutOf(const Fibres& fibres, const std::vector<Polygon>& regions, double touch) {
    Cut cut = cutOfSection(fibres, fibres.section, regions, touch);
    if (fibres.section.bore.empty() || !cut.hangsTogether) return cut;
    SectionOfA ring = fibres.section;
    ring.loops.push_back(ring.bore);
    cut.hangsTogether = cutOfSection(fibres, ring, regions, touch).hangsTogether;
    Polygon atEnd, atFarEnd;
    for (const Point2& q : ring.bore) {
        atEnd.push_back(ring.imageOf(q));
        atFarEnd.push_back(atEnd.back() + fibres.along * fibres.run);
    }
    if (cut.hangsTogether && cornerInUnseenWall(regions, atEnd, atFarEnd, touch)) cut.hangsTogether = false;
    return cut;
}

/// Whether every stretch of the first list within [0, upTo] lies within one of the second.
bool covered(const std::vector<std::pair<double, double>>& inner, const std::vector<std::pair<double, double>>& outer,
             double upTo, double touch) {
    for (const auto& [from, to] : inner) {
        const double low = std::max(from, 0.0), high = std::min(to, upTo);
        if (high <= low + touch) continue;
        const bool held = std::any_of(outer.begin(), outer.end(), [&](const std::pair<double, double>& stretch) {
            return stretch.first <= low + touch && stretch.second >= high - touch;
        });
        if (!held) return false;
    }
    return true;
}

Verdict judge(const Fibres& fibres, const std::vector<Polygon>& regions, const std::vector<Polygon>& cutter,
              double scale) {
    const double touch = 1e-9 * scale;
    Verdict verdict{true, false, false, 0.0};
    for (const Point2& start : fibres.starts) {
        const auto stretches = inside(regions, start, fibres.along, touch);
        if (!covered(inside(cutter, start, fibres.along, touch), stretches, fibres.run, 1e-6 * scale)) {
            verdict.clear = false;
            break;
        }
    }
    const Cut cut = cutOf(fibres, regions, touch);
    verdict.pastMiddle = cut.reach >= fibres.run / 2;
    verdict.reach = cut.reach / fibres.perLength;
    verdict.apart = !cut.hangsTogether;
    return verdict;
}

/// The regions that the prisms of the chains built for the flags cover, grown by the gap, as the prism tail makes
/// them. Empty when a chain was fitted to a's flanges: its prism runs along a, not b.
struct Regions {
    std::vector<Polygon> polygons;
    bool fitted = false;
    bool any = false;
};

Polygon regionOf(const AcGePoint3dArray& closed, const SectionFrame& frame, double gap) {
    Polygon polygon;
    for (const AcGePoint3d& point : closed) polygon.push_back(frame.of(point));
    return grown(std::move(polygon), gap);
}

void clearOutlines(CopeWork& work) {
    work.minusSideOutline.setLogicalLength(0);
    work.plusSideOutline.setLogicalLength(0);
    work.firstFaceOutline.setLogicalLength(0);
    work.secondFaceOutline.setLogicalLength(0);
    work.sideFitted = work.faceFitted = false;
    work.flags.fitted = work.flags.setbackMoved = work.flags.setbackHeld = false;
}

Regions regionsFor(CopeWork& work, const CopeFlags& flags, const SectionFrame& frame) {
    clearOutlines(work);
    work.flags = flags;
    buildOutlines(work);
    Regions regions;
    regions.fitted = work.flags.fitted;
    const auto add = [&](const AcGePoint3dArray& chain, const AcGeVector3d& e, bool fitted) {
        if (chain.isEmpty()) return;
        regions.any = true;
        regions.polygons.push_back(regionOf(closedChain(work, chain, e, fitted), frame, work.gap));
    };
    add(work.minusSideOutline.isEmpty() ? work.plusSideOutline : work.minusSideOutline, sideCutDirection(work),
        work.sideFitted);
    add(work.firstFaceOutline.isEmpty() ? work.secondFaceOutline : work.firstFaceOutline, faceCutDirection(work),
        work.faceFitted);
    return regions;
}

/// What a prism fitted to a's flanges does to a, and the length of a's fibres seen square to the prism.
struct FittedCut {
    Cut cut;
    double run = 0.0;
};

/// What the prism of a chain fitted to a's flanges, closed and grown by the gap, does to a; nothing where a's fibres
/// cannot be followed through it. The prism runs along `run`, so whether a point of a is cut depends only on where it
/// lies in the plane square to `run`, where a's fibres are judged as they are in b's section for the prisms along b.
/// A member a little off square crosses the prism's faces aslant: a fibre far out to its side is cut farther along a
/// than its axis, and one that runs on deep into b drifts out of the prism's side.
std::optional<FittedCut> fittedCutOf(const CopeWork& work, const AcGePoint3dArray& closed, const AcGeVector3d& run) {
    const AcGeMatrix3d toSection = work.startToStation.inverse();
    const AcGeVector3d along = AcGeVector3d(run).transformBy(toSection).normal();
    if (along.isZeroLength() || closed.length() < 3) return std::nullopt;
    const AcGeVector3d d = along.perpVector().normal();
    const SectionFrame frame{toSection * closed.first(), d, along.crossProduct(d).normal()};
    const std::optional<Fibres> fibres = fibresOf(work, frame, work.end);
    if (!fibres) return std::nullopt;
    Polygon outline;
    for (const AcGePoint3d& point : closed) outline.push_back(frame.of(toSection * point));
    const std::vector<Polygon> regions{grown(std::move(outline), work.gap)};
    const double touch = 1e-9 * (work.size + work.depthB + work.widthB);
    return FittedCut{cutOf(*fibres, regions, touch), fibres->run};
}

const AcGePoint3dArray& sideChain(const CopeWork& work) {
    return work.minusSideOutline.isEmpty() ? work.plusSideOutline : work.minusSideOutline;
}

const AcGePoint3dArray& faceChain(const CopeWork& work) {
    return work.firstFaceOutline.isEmpty() ? work.secondFaceOutline : work.firstFaceOutline;
}

/// The least first coordinate of the polygons' edges at the second coordinate `level`, or with `most` the greatest;
/// none where no edge reaches the level.
std::optional<double> extremeAt(const std::vector<Polygon>& polygons, double level, bool most) {
    std::optional<double> extreme;
    const auto take = [&](double x) {
        if (!extreme || (most ? x > *extreme : x < *extreme)) extreme = x;
    };
    for (const Polygon& polygon : polygons) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Point2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (level < std::min(a.y, b.y) || level > std::max(a.y, b.y)) continue;
            if (a.y == b.y) {
                take(a.x);
                take(b.x);
            } else {
                take(a.x + (b.x - a.x) * ((level - a.y) / (b.y - a.y)));
            }
        }
    }
    return extreme;
}

/// Whether the prisms of the chains fitted to a's flanges, grown by the gap, reach from a's joined end to its middle
/// or past it. Such a prism runs along a's width line, which leans along a's axis where a meets the chain's plane a
/// little off square. Seen along that line, a's section moves along the seen axis as a point goes along a, and the
/// prism takes it as far as the farthest point of its outline at the same level: of the chain itself where it closes
/// away from a, of the closure where a reaches back across b and the prism closes toward a's far end. The farthest
/// reach at a level changes linearly between the corners' levels and is convex there, so the corners' levels bound it.
/// Its fibres are followed through the prism too, where one far out to a's side is cut farther along a than
/// its axis.
bool fittedReachesMiddle(const CopeWork& work) {
    const AcGePoint3d start = work.coped->getStartPoint(), finish = work.coped->getEndPoint();
    const AcGePoint3d joined = work.end == 0 ? start : finish, far = work.end == 0 ? finish : start;
    const double length = joined.distanceTo(far);
    if (length <= 0.0) return false;
    const AcGeVector3d axis = (far - joined) / length;
    const AcGeVector3d across = work.coped->getDirection().normal(), up = work.coped->getVVertical().normal();
    const OwnSection own = ownSection(work);
    const auto reaches = [&](const AcGePoint3dArray& chain, const AcGeVector3d& e, const AcGeVector3d& fittedRun) {
        const AcGePoint3dArray closed = closedChain(work, chain, e, true);
        const std::optional<FittedCut> fitted = fittedCutOf(work, closed, fittedRun);
        if (fitted && fitted->cut.reach >= fitted->run / 2) return true;
        const AcGeVector3d run = fittedRun.normal();
        // The axis seen along the run, and the level square to both.
        AcGeVector3d seen = axis - run * axis.dotProduct(run);
        const double rate = seen.length();
        // A prism running along a's axis would take it all; fitted chains never run so.
        if (run.isZeroLength() || rate < 1e-6) return true;
        seen = seen / rate;
        const AcGeVector3d level = run.crossProduct(seen);
        std::vector<Polygon> outline(1), section;
        for (const AcGePoint3d& point : closed) {
            outline.front().push_back({(point - joined).dotProduct(seen), (point - joined).dotProduct(level)});
        }
        for (const Polygon& loop : own.loops) {
            Polygon seenLoop;
            for (const Point2& q : loop) {
                const AcGeVector3d offset = across * q.x + up * q.y;
                seenLoop.push_back({offset.dotProduct(seen), offset.dotProduct(level)});
            }
            section.push_back(std::move(seenLoop));
        }
        std::vector<double> levels;
        double low = -1e300, high = 1e300;
        for (const std::vector<Polygon>* polygons : {&outline, &section}) {
            double least = 1e300, most = -1e300;
            for (const Polygon& polygon : *polygons) {
                for (const Point2& q : polygon) {
                    levels.push_back(q.y);
                    least = std::min(least, q.y);
                    most = std::max(most, q.y);
                }
            }
            low = std::max(low, least);
            high = std::min(high, most);
        }
        if (low > high) return false;
        levels.push_back(low);
        levels.push_back(high);
        return std::any_of(levels.begin(), levels.end(), [&](double y) {
            if (y < low || y > high) return false;
            const std::optional<double> farthest = extremeAt(outline, y, true), nearest = extremeAt(section, y, false);
            return farthest && nearest && (*farthest - *nearest + work.gap) / rate >= length / 2;
        });
    };
    return (work.sideFitted && reaches(sideChain(work), sideCutDirection(work), work.sideFittedRun)) ||
           (work.faceFitted && reaches(faceChain(work), faceCutDirection(work), work.faceFittedRun));
}

/// Whether the one chain built, fitted to a's flanges, leaves a piece of a apart. Beside a chain along b the two
/// prisms run different ways and are not judged together.
bool fittedLeavesPieceApart(const CopeWork& work) {
    const AcGePoint3dArray &side = sideChain(work), &face = faceChain(work);
    if (!side.isEmpty() && !face.isEmpty()) return false;
    const bool onSide = !side.isEmpty();
    if (!(onSide ? work.sideFitted : work.faceFitted)) return false;
    const AcGePoint3dArray closed =
        closedChain(work, onSide ? side : face, onSide ? sideCutDirection(work) : faceCutDirection(work), true);
    const std::optional<FittedCut> fitted = fittedCutOf(work, closed, onSide ? work.sideFittedRun : work.faceFittedRun);
    return fitted && !fitted->cut.hangsTogether;
}

/// Whether the chain fitted to the flanges of a member of stations takes all of b grown by the clearance out of it,
/// leaves it in one piece and stops short of its middle. The fitted rules take the member's depth at its start, where
/// its body may be wider: what lies beyond the prism's sides stays where it was, and must lie clear of b by the gap,
/// or by the setback where that is smaller. Its prism runs across a, so a is judged in the section square to that
/// run; a chain that runs along b beside it cannot be judged with it, and the pair is not sound.
bool fittedHoldsOnStations(const CopeWork& work, const SectionFrame& frame, const std::vector<Polygon>& cutter,
                           double scale) {
    const AcGePoint3dArray& side = work.minusSideOutline.isEmpty() ? work.plusSideOutline : work.minusSideOutline;
    const AcGePoint3dArray& face = work.firstFaceOutline.isEmpty() ? work.secondFaceOutline : work.firstFaceOutline;
    if (!side.isEmpty() && !face.isEmpty()) return false;
    const bool onSide = !side.isEmpty();
    if (onSide ? !work.sideFitted : !work.faceFitted) return false;
    const AcGeVector3d run = (onSide ? work.sideFittedRun : work.faceFittedRun).normal();
    if (run.isZeroLength()) return false;
    const AcGeVector3d first = run.perpVector().normal();
    const SectionFrame across{frame.origin, first, run.crossProduct(first).normal()};
    const std::optional<StationBody> inB = stationBodyOf(work, frame, work.end);
    const std::optional<StationBody> inRun = stationBodyOf(work, across, work.end);
    if (!inB || !inRun || inB->at.size() != inRun->at.size()) return false;
    const AcGePoint3dArray& chain = onSide ? side : face;
    const std::vector<Polygon> regions{regionOf(
        closedChain(work, chain, onSide ? sideCutDirection(work) : faceCutDirection(work), true), across, work.gap)};
    if (!judgeStations(*inRun, regions, {}, scale).sound()) return false;
    const double clearance = work.setback > 0.0 ? std::min(work.gap, work.setback) : work.gap;
    std::vector<Polygon> clear;
    for (const Polygon& loop : cutter) clear.push_back(grown(loop, clearance));
    return coversCutter(*inB, *inRun, clear, regions, std::max(work.size / 64, 1e-3), scale);
}

/// Whether b's section, where the cuts are judged as prisms running on along b without end, may take them to cut a
/// farther along it than they do. The prisms stop at the ends of the copy's straight path, grown by the gap: a member
/// whose axis runs on past one of them is cut no farther than there. A level-top wall's prisms are cut level at its
/// top, and take nothing above it that the section sees them take along the rising or falling path.
bool overstatesReach(const CopeWork& work) {
    if (work.levelTop) return true;
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    if (line == nullptr) return false;
    const AcGePoint3d from = line->startPoint();
    const AcGeVector3d run = line->endPoint() - from;
    const double length = run.length();
    if (!(length > 0.0)) return false;
    for (const AcGePoint3d& point : {work.coped->getStartPoint(), work.coped->getEndPoint()}) {
        const double at = (point - from).dotProduct(run) / length;
        if (at < 0.0 || at > length) return true;
    }
    return false;
}

enum Candidate { kFaceAlone, kSideAndFarFace, kSideAlone, kCandidates };

CopeFlags flagsOf(Candidate candidate, bool above, bool plus) {
    CopeFlags flags;
    flags.sideCut = candidate != kFaceAlone;
    flags.faceCut = candidate != kSideAlone;
    flags.plusSide = plus;
    flags.minusSide = !plus;
    // Beside a side cut the face cut lies beyond b, on the face away from a.
    const bool firstFace = candidate == kFaceAlone ? above : !above;
    flags.firstFace = flags.faceCut && firstFace;
    flags.secondFace = flags.faceCut && !firstFace;
    return flags;
}

/// Which candidate the approach analysis chose, where it is one of them.
std::optional<Candidate> candidateOf(const CopeFlags& flags) {
    if (!flags.sideCut && flags.faceCut) return kFaceAlone;
    if (flags.sideCut && !flags.faceCut) return kSideAlone;
    if (flags.sideCut && flags.faceCut) return kSideAndFarFace;
    return std::nullopt;
}

/// The candidate whose verdict is sound, the analysis's own first: a sound cope stays as it was. Otherwise the face
/// cut beyond b trims the end of a side cut; where it reaches further along a than a's own size past the side cut, it
/// cuts along a, and the side cut goes alone; and the face cut alone is taken where it reaches less far than that.
std::optional<Candidate> soundPick(const Verdict (&verdicts)[kCandidates], const bool (&judged)[kCandidates],
                                   Candidate own, double size) {
    const auto sound = [&](int c) { return judged[c] && verdicts[c].sound(); };
    if (sound(own)) return own;
    std::optional<Candidate> side;
    if (sound(kSideAndFarFace) &&
        (!sound(kSideAlone) || verdicts[kSideAndFarFace].reach <= verdicts[kSideAlone].reach + size)) {
        side = kSideAndFarFace;
    } else if (sound(kSideAlone)) {
        side = kSideAlone;
    }
    if (sound(kFaceAlone) && (!side || verdicts[kFaceAlone].reach < verdicts[*side].reach)) return kFaceAlone;
    return side;
}

/// The cutter's outlines in b's section frame, against which the candidate cuts are judged.
std::vector<Polygon> cutterOutlines(const CopeWork& work, const SectionFrame& frame) {
    std::vector<Polygon> cutter;
    SteelComponentData* data = work.cutterCopy->get_steel_data_for_read();
    // A rectangular wall on a level line has for its body its start outline carried along the line. Its end outline is
    // placed by its height alone, and a wall storing a top at or below zero centres its start outline half its "DEPTH"
    // from the path: where the two differ, the end outline is not the body's section and judges the cuts wrongly.
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    const bool startOutlineOnly = work.sectionType == kWallRectangle && line != nullptr &&
                                  std::abs(line->endPoint().z - line->startPoint().z) <=
                                      1e-9 * std::max(1.0, line->startPoint().distanceTo(line->endPoint()));
    const int loops = startOutlineOnly ? std::min(1, data->getNumberCollectionMesh()) : data->getNumberCollectionMesh();
    for (int loop = 0; loop < loops; ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.length() < 3) continue;
        Polygon outline;
        for (const AcGePoint3d& point : points) outline.push_back(frame.of(point));
        cutter.push_back(std::move(outline));
    }
    return cutter;
}

}  // namespace

void chooseCuts(CopeWork& work) {
    const CopeFlags chosen = work.flags;
    if (!usesPrismTail(work.sectionType) || work.meeting == Meeting::kHinted) {
        buildOutlines(work);
        return;
    }
    // b's section along its rising or falling path does not show the level top that a leaves b through.
    if (work.leavesThroughTop) {
        work.judgedOnBody = true;
        buildOutlines(work);
        return;
    }
    const SectionFrame frame{work.baseB, work.direction.normal(), work.vertical.normal()};
    const std::optional<Fibres> fibres =
        work.meeting == Meeting::kAlongAxis ? std::nullopt : fibresOf(work, frame, work.end);
    const std::optional<Candidate> own = candidateOf(chosen);
    // A tapered or haunched round member narrows along its length, so a prism of one outline misjudges it.
    const std::optional<StationBody> stations = fibres ? stationBodyOf(work, frame, work.end) : std::nullopt;
    if (!fibres || !own) {
        // A member seen end on in b's section, along b's axis or all but, lies along the prisms: how far they cut it
        // is told by its body alone.
        work.judgedOnBody = !fibres;
        work.seenEndOn = !fibres;
        work.flags = chosen;
        buildOutlines(work);
        return;
    }
    const std::vector<Polygon> cutter = cutterOutlines(work, frame);
    const bool plus = work.approachSide.isCodirectionalTo(work.direction, work.coarse);
    const double scale = work.size + work.depthB + work.widthB;
    Verdict verdicts[kCandidates];
    bool judged[kCandidates] = {};
    // The analysis's own choice is judged first: where it is sound, the others are not needed.
    const int order[kCandidates] = {*own, *own == kFaceAlone ? kSideAndFarFace : kFaceAlone,
                                    *own == kSideAlone ? kSideAndFarFace : kSideAlone};
    for (const int c : order) {
        if (c != *own && judged[*own] && verdicts[*own].sound()) break;
        const CopeFlags flags = c == *own ? chosen : flagsOf(static_cast<Candidate>(c), work.above, plus);
        const Regions regions = regionsFor(work, flags, frame);
        if (regions.fitted) {
            // The analysis's own choice stands where its chain follows a's flanges, unless it cuts a to its middle or
            // leaves a piece of it apart.
            if (c == *own) {
                work.flags = chosen;
                clearOutlines(work);
                buildOutlines(work);
                if (fittedReachesMiddle(work) || fittedLeavesPieceApart(work) ||
                    (stations && !fittedHoldsOnStations(work, frame, cutter, scale))) {
                    clearOutlines(work);
                    work.flags = chosen;
                }
                return;
            }
            continue;
        }
        if (!regions.any) continue;
        judged[c] = true;
        verdicts[c] = stations ? judgeStations(*stations, regions.polygons, cutter, scale)
                               : judge(*fibres, regions.polygons, cutter, scale);
    }
    std::optional<Candidate> pick = soundPick(verdicts, judged, *own, work.size);
    // Where the section overstates how far the cuts reach along a, the analysis's own choice stands if it takes all of
    // b out of a and leaves no piece apart there, and the cope stands or falls by what it leaves of a's body.
    if (!pick && overstatesReach(work) && judged[*own] && verdicts[*own].clear && !verdicts[*own].apart) {
        pick = *own;
        work.judgedOnBody = true;
    }
    // Some outline rules leave steel of b inside a by design: where no case is found sound, the analysis's own choice
    // stands, unless it leaves a piece of a apart or cuts a past its middle, where the cope is not made.
    if (!pick && !(judged[*own] && (verdicts[*own].pastMiddle || verdicts[*own].apart))) pick = *own;
    if (!pick) {
        clearOutlines(work);
        work.flags = chosen;
        return;
    }
    clearOutlines(work);
    work.flags = *pick == *own ? chosen : flagsOf(*pick, work.above, plus);
    buildOutlines(work);
}

}  // namespace cope

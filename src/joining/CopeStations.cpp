// Cuts of a tapered or haunched round member, judged on its own body.
//
// Between two stations the member is the ruled loft of two circles in parallel planes, a convex body, so every line
// along b meets it in one stretch. The cuts are prisms along b: what they leave of that body falls apart exactly as
// its shadow in b's section falls apart where the regions cover it, and it reaches b where the shadow meets b's
// section. The shadow is the hull of the two station polygons. Its parts are worked out in slabs across the section,
// whose lines pass through every corner and every crossing of two edges, so that inside a slab each part is a
// trapezoid between two edges.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "joining/CopeSection.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace cope {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// One part of a slab between two neighbouring edges: its ends on the slab's lower and upper line.
struct Cell {
    double lowLeft = 0.0, highLeft = 0.0, lowRight = 0.0, highRight = 0.0;
    bool free = false;      // outside every region
    bool inCutter = false;  // inside b's section
    int node = -1;          // its part of a, for a free cell thicker than the tolerance

    double widest() const { return std::max(lowRight - lowLeft, highRight - highLeft); }
};

struct Slab {
    double low = 0.0, high = 0.0;
    std::vector<Cell> cells;  // in order along the slab, from the shadow's one side to its other
};

struct Edge {
    Point2 a, b;
    int group = 0;  // 0 the shadow, 1 to n the regions, n + 1 b's section
};

void addEdges(const Polygon& polygon, int group, std::vector<Edge>& edges) {
    for (size_t i = 0; i < polygon.size(); ++i) edges.push_back({polygon[i], polygon[(i + 1) % polygon.size()], group});
}

/// Where the two edges cross, if they do.
bool crossingOf(const Edge& first, const Edge& second, Point2& at) {
    return segmentsCross(first.a, first.b - first.a, second.a, second.b - second.a, at);
}

double xAt(const Edge& edge, double y) {
    return edge.a.x + (edge.b.x - edge.a.x) * ((y - edge.a.y) / (edge.b.y - edge.a.y));
}

/// The convex shadow cut into slabs by its own edges, the regions' and, when given, those of b's section.
std::vector<Slab> slabsOf(const Polygon& shadow, const std::vector<Polygon>& regions,
                          const std::vector<Polygon>* cutter, double touch) {
    std::vector<Slab> slabs;
    if (shadow.size() < 3) return slabs;
    std::vector<Edge> edges;
    addEdges(shadow, 0, edges);
    for (size_t r = 0; r < regions.size(); ++r) addEdges(regions[r], static_cast<int>(r) + 1, edges);
    const int cutterGroup = static_cast<int>(regions.size()) + 1;
    if (cutter != nullptr) {
        for (const Polygon& loop : *cutter) addEdges(loop, cutterGroup, edges);
    }
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const Point2& q : shadow) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        bottom = std::min(bottom, q.y);
        top = std::max(top, q.y);
    }
    // Only edges that reach into the shadow's box can cross inside it; the others still count for what lies inside,
    // and every corner bounds a slab, so that no edge ends inside one.
    std::vector<size_t> near;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        if (std::max(e.a.x, e.b.x) >= left && std::min(e.a.x, e.b.x) <= right && std::max(e.a.y, e.b.y) >= bottom &&
            std::min(e.a.y, e.b.y) <= top) {
            near.push_back(i);
        }
    }
    std::vector<double> lines;
    for (const Edge& e : edges) lines.push_back(e.a.y);
    for (const size_t i : near) {
        for (const size_t j : near) {
            Point2 at;
            if (j > i && crossingOf(edges[i], edges[j], at)) lines.push_back(at.y);
        }
    }
    std::sort(lines.begin(), lines.end());
    std::vector<double> kept;
    for (const double y : lines) {
        if (y < bottom || y > top) continue;
        if (kept.empty() || y - kept.back() > 1e-3 * touch) kept.push_back(y);
    }
    struct Crossing {
        double middle, low, high;
        int group;
    };
    std::vector<Crossing> crossings;
    std::vector<int> parity(regions.size() + 2, 0);
    for (size_t s = 0; s + 1 < kept.size(); ++s) {
        Slab slab{kept[s], kept[s + 1], {}};
        const double middle = (slab.low + slab.high) / 2;
        crossings.clear();
        for (const Edge& e : edges) {
            if ((e.a.y > middle) == (e.b.y > middle)) continue;
            crossings.push_back({xAt(e, middle), xAt(e, slab.low), xAt(e, slab.high), e.group});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& c1, const Crossing& c2) { return c1.middle < c2.middle; });
        std::fill(parity.begin(), parity.end(), 0);
        int regionsIn = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            const int group = crossings[k].group;
            parity[group] ^= 1;
            if (group >= 1 && group < cutterGroup) regionsIn += parity[group] ? 1 : -1;
            if (!parity[0]) continue;
            Cell cell;
            cell.lowLeft = crossings[k].low;
            cell.highLeft = crossings[k].high;
            cell.lowRight = crossings[k + 1].low;
            cell.highRight = crossings[k + 1].high;
            cell.free = regionsIn == 0;
            cell.inCutter = parity[cutterGroup] != 0;
            slab.cells.push_back(cell);
        }
        slabs.push_back(std::move(slab));
    }
    return slabs;
}

int rootOf(std::vector<int>& parents, int node) {
    while (parents[node] != node) node = parents[node] = parents[parents[node]];
    return node;
}

void join(std::vector<int>& parents, int first, int second) {
    parents[rootOf(parents, first)] = rootOf(parents, second);
}

/// Numbers the free cells thicker than `touch` and joins those that share an edge or a stretch of a slab line.
void numberParts(std::vector<Slab>& slabs, std::vector<int>& parents, double touch) {
    const Slab* below = nullptr;
    for (Slab& slab : slabs) {
        int last = -1;
        for (Cell& cell : slab.cells) {
            if (cell.widest() <= touch) continue;
            if (!cell.free) {
                last = -1;
                continue;
            }
            cell.node = static_cast<int>(parents.size());
            parents.push_back(cell.node);
            if (last >= 0) join(parents, last, cell.node);
            last = cell.node;
        }
        if (below != nullptr) {
            for (const Cell& lower : below->cells) {
                if (lower.node < 0) continue;
                for (const Cell& upper : slab.cells) {
                    if (upper.node < 0) continue;
                    const double shared =
                        std::min(lower.highRight, upper.lowRight) - std::max(lower.highLeft, upper.lowLeft);
                    if (shared > touch) join(parents, lower.node, upper.node);
                }
            }
        }
        below = &slab;
    }
}

/// The free part of the slabs at the point, to within the tolerance; -1 where none is.
int partAt(const std::vector<Slab>& slabs, Point2 point, double tolerance) {
    for (const Slab& slab : slabs) {
        if (point.y < slab.low - tolerance || point.y > slab.high + tolerance) continue;
        const double height = slab.high - slab.low;
        const double t = height > 0 ? std::clamp((point.y - slab.low) / height, 0.0, 1.0) : 0.5;
        for (const Cell& cell : slab.cells) {
            if (cell.node < 0) continue;
            const double from = cell.lowLeft + (cell.highLeft - cell.lowLeft) * t;
            const double to = cell.lowRight + (cell.highRight - cell.lowRight) * t;
            if (point.x >= from - tolerance && point.x <= to + tolerance) return cell.node;
        }
    }
    return -1;
}

Point2 centroidOf(const Polygon& polygon) {
    const double area = signedArea(polygon);
    Point2 sum;
    if (std::abs(area) <= 0.0) {
        for (const Point2& q : polygon) sum = sum + q * (1.0 / polygon.size());
        return sum;
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        sum = sum + (p + q) * cross(p, q);
    }
    return sum * (1 / (6 * area));
}

/// The station polygon a share t of the way from station i to station i + 1, corner by corner.
Polygon between(const StationBody& body, size_t i, double t) {
    Polygon polygon(body.outlines[i].size());
    for (size_t k = 0; k < polygon.size(); ++k) {
        polygon[k] = body.outlines[i][k] + (body.outlines[i + 1][k] - body.outlines[i][k]) * t;
    }
    return polygon;
}

/// The shadow of the stretch from station i to station i + 1, from the share t of the way on.
Polygon shadowOf(const StationBody& body, size_t i, double t) {
    Polygon corners = t > 0 ? between(body, i, t) : body.outlines[i];
    corners.insert(corners.end(), body.outlines[i + 1].begin(), body.outlines[i + 1].end());
    return convexHull(std::move(corners));
}

double shareAt(const StationBody& body, size_t i, double distance) {
    return std::clamp((distance - body.at[i]) / (body.at[i + 1] - body.at[i]), 0.0, 1.0);
}

/// Whether the regions take more than a sliver of the member from `distance` along it to its far end.
bool cutsBeyond(const StationBody& body, const std::vector<Polygon>& regions, double distance, double touch) {
    for (size_t i = 0; i + 1 < body.at.size(); ++i) {
        if (body.at[i + 1] <= distance) continue;
        for (const Slab& slab : slabsOf(shadowOf(body, i, shareAt(body, i, distance)), regions, nullptr, touch)) {
            for (const Cell& cell : slab.cells) {
                if (!cell.free && cell.widest() > touch) return true;
            }
        }
    }
    return false;
}

/// Points of the station's free parts, one in each: in the slabs of its polygon, or along it where b's section sees
/// it edge on.
std::vector<Point2> freePointsOf(const Polygon& outline, const std::vector<Polygon>& regions, double touch,
                                 double scale) {
    std::vector<Point2> points;
    const Polygon hull = convexHull(outline);
    if (hull.size() < 2) return points;
    size_t from = 0, to = 1;
    for (size_t i = 0; i < hull.size(); ++i) {
        for (size_t j = i + 1; j < hull.size(); ++j) {
            if (length(hull[j] - hull[i]) > length(hull[to] - hull[from])) from = i, to = j;
        }
    }
    const double span = length(hull[to] - hull[from]);
    if (span <= touch) return points;
    if (hull.size() >= 3 && std::abs(signedArea(hull)) > 1e-6 * scale * span) {
        std::vector<int> parents;
        std::vector<Slab> slabs = slabsOf(hull, regions, nullptr, touch);
        numberParts(slabs, parents, touch);
        std::vector<bool> taken(parents.size(), false);
        for (const Slab& slab : slabs) {
            for (const Cell& cell : slab.cells) {
                if (cell.node < 0 || taken[rootOf(parents, cell.node)]) continue;
                taken[rootOf(parents, cell.node)] = true;
                const double left = (cell.lowLeft + cell.highLeft) / 2, right = (cell.lowRight + cell.highRight) / 2;
                points.push_back({(left + right) / 2, (slab.low + slab.high) / 2});
            }
        }
        return points;
    }
    const Point2 start = hull[from], along = (hull[to] - hull[from]) * (1 / span);
    double free = 0.0;
    const auto add = [&](double until) {
        if (until - free > touch) points.push_back(start + along * ((free + until) / 2));
    };
    for (const auto& [enter, leave] : inside(regions, start, along, touch)) {
        if (leave <= 0.0 || enter >= span) continue;
        add(enter);
        free = std::max(free, leave);
    }
    add(span);
    return points;
}

/// The stretches of the segment from p to q inside the regions, as shares of its length in [0, 1].
std::vector<std::pair<double, double>> sharesInside(const std::vector<Polygon>& regions, Point2 p, Point2 q,
                                                    double touch) {
    std::vector<std::pair<double, double>> shares;
    const double span = length(q - p);
    if (span <= touch) {
        for (const auto& [enter, leave] : inside(regions, p, {1, 0}, 0.0)) {
            if (enter <= 0.0 && leave >= 0.0) shares.emplace_back(0.0, 1.0);
        }
        return shares;
    }
    for (const auto& [enter, leave] : inside(regions, p, (q - p) * (1 / span), touch)) {
        const double from = std::max(enter / span, 0.0), to = std::min(leave / span, 1.0);
        if (to > from) shares.emplace_back(from, to);
    }
    return shares;
}

/// The hull of the wall between station i and station i + 1 from spoke k to the next, from the share t of the way
/// on.
Polygon sectorOf(const StationBody& body, size_t i, size_t k, double t) {
    const size_t next = (k + 1) % body.outlines[i].size();
    const auto at = [&](const std::vector<Polygon>& loops, size_t corner) {
        return loops[i][corner] + (loops[i + 1][corner] - loops[i][corner]) * t;
    };
    return convexHull({at(body.outlines, k), at(body.outlines, next), at(body.bores, k), at(body.bores, next),
                       body.outlines[i + 1][k], body.outlines[i + 1][next], body.bores[i + 1][k],
                       body.bores[i + 1][next]});
}

/// Whether what the regions leave of a tube's wall hangs together with its far half, which they do not cut.
bool wallHangsTogether(const StationBody& body, const std::vector<Polygon>& regions, double touch, double near,
                       double scale) {
    const size_t stretches = body.at.size() - 1, spokes = body.outlines.front().size();
    std::vector<std::vector<std::vector<Slab>>> slabs(stretches, std::vector<std::vector<Slab>>(spokes));
    std::vector<int> parents;
    for (size_t i = 0; i < stretches; ++i) {
        for (size_t k = 0; k < spokes; ++k) {
            slabs[i][k] = slabsOf(sectorOf(body, i, k, 0), regions, nullptr, touch);
            numberParts(slabs[i][k], parents, touch);
        }
    }
    // Two pieces that share a face hang together through each free part of it.
    const auto joinThrough = [&](const Polygon& face, const std::vector<Slab>& one, const std::vector<Slab>& other) {
        for (const Point2& point : freePointsOf(face, regions, touch, scale)) {
            const int first = partAt(one, point, near), second = partAt(other, point, near);
            if (first >= 0 && second >= 0) join(parents, first, second);
        }
    };
    const std::vector<Polygon>&outside = body.outlines, &bore = body.bores;
    for (size_t i = 0; i < stretches; ++i) {
        for (size_t k = 0; k < spokes; ++k) {
            const size_t next = (k + 1) % spokes;
            joinThrough({outside[i][next], bore[i][next], bore[i + 1][next], outside[i + 1][next]}, slabs[i][k],
                        slabs[i][next]);
            if (i > 0) {
                joinThrough({outside[i][k], outside[i][next], bore[i][next], bore[i][k]}, slabs[i - 1][k], slabs[i][k]);
            }
        }
    }
    std::vector<bool> whole(parents.size(), false);
    const double middle = body.length / 2;
    for (size_t i = 0; i < stretches; ++i) {
        if (body.at[i + 1] <= middle) continue;
        for (size_t k = 0; k < spokes; ++k) {
            const int part = partAt(slabs[i][k], centroidOf(sectorOf(body, i, k, shareAt(body, i, middle))), near);
            if (part < 0) return false;
            whole[rootOf(parents, part)] = true;
        }
    }
    for (size_t node = 0; node < parents.size(); ++node) {
        if (!whole[rootOf(parents, static_cast<int>(node))]) return false;
    }
    return true;
}

}  // namespace

bool coversCutter(const StationBody& inB, const StationBody& across, const std::vector<Polygon>& cutter,
                  const std::vector<Polygon>& regions, double spacing, double scale) {
    const double touch = 1e-9 * scale, tolerance = 1e-6 * scale;
    for (size_t i = 0; i + 1 < inB.at.size(); ++i) {
        const Polygon &lower = inB.outlines[i], &upper = inB.outlines[i + 1];
        const Polygon &lowerAcross = across.outlines[i], &upperAcross = across.outlines[i + 1];
        for (size_t k = 0; k < lower.size(); ++k) {
            const size_t next = (k + 1) % lower.size();
            const double edge = std::max(length(lower[next] - lower[k]), length(lowerAcross[next] - lowerAcross[k]));
            const int pieces = std::min(64, std::max(1, static_cast<int>(std::ceil(edge / spacing))));
            for (int j = 0; j < pieces; ++j) {
                const double t = static_cast<double>(j) / pieces;
                const auto on = [t, k, next](const Polygon& polygon) {
                    return polygon[k] + (polygon[next] - polygon[k]) * t;
                };
                const Point2 from = on(lower), to = on(upper), fromAcross = on(lowerAcross), toAcross = on(upperAcross);
                const double run = std::max({length(to - from), length(toAcross - fromAcross), touch});
                const auto cut = sharesInside(regions, fromAcross, toAcross, touch);
                for (const std::pair<double, double>& in : sharesInside(cutter, from, to, touch)) {
                    if ((in.second - in.first) * run <= tolerance) continue;
                    const bool held = std::any_of(cut.begin(), cut.end(), [&](const std::pair<double, double>& c) {
                        return c.first * run <= in.first * run + tolerance &&
                               c.second * run >= in.second * run - tolerance;
                    });
                    if (!held) return false;
                }
            }
        }
    }
    return true;
}

std::optional<StationBody> stationBodyOf(const CopeWork& work, const SectionFrame& frame, int end) {
    const int type = work.coped->getSectionType();
    if (type != kTaperedCircular && type != kHaunchCircular) return std::nullopt;
    SteelComponentData* data = work.coped->get_steel_data_for_read();
    if (data == nullptr) return std::nullopt;
    const AcGeMatrix3d toSection = work.startToStation.inverse();
    const AcGePoint3d start = work.coped->getStartPoint(), finish = work.coped->getEndPoint();
    const AcGePoint3d joined = end == 0 ? start : finish, far = end == 0 ? finish : start;
    const double length = joined.distanceTo(far);
    if (length <= 0.0) return std::nullopt;
    const AcGeVector3d axis = (far - joined) / length;
    const AcGeVector3d across = work.coped->getDirection().normal(), up = work.coped->getVVertical().normal();
    struct Station {
        double at;
        Polygon outline, bore;
    };
    const double wall = roundWallOf(data);
    std::vector<Station> stations;
    for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.length() < 3) continue;
        LoopCircle circle;
        if (!circleOf(points, circle)) continue;
        const AcGeVector3d& normal = circle.normal;
        // Corner k of every station lies at one angle from a's own axes, as the loft joins them.
        AcGeVector3d first = across - normal * across.dotProduct(normal);
        if (first.length() < 1e-6) first = up - normal * up.dotProduct(normal);
        first.normalize();
        AcGeVector3d second = normal.crossProduct(first);
        if (second.dotProduct(up) < 0) second = -second;
        const double reach = circle.radius / std::cos(kPi / kRoundCorners);
        Station station{(circle.centre - joined).dotProduct(axis), {}, {}};
        // About the bore's circle, as the outline is about the outside's: a bore polygon inside its circle would judge
        // steel where there is none, which could hold the pieces of a cut wall together.
        const double boreRadius = circle.radius - wall, boreReach = boreRadius / std::cos(kPi / kRoundCorners);
        for (int k = 0; k < kRoundCorners; ++k) {
            const double angle = 2 * kPi * k / kRoundCorners;
            const AcGeVector3d spoke = first * std::cos(angle) + second * std::sin(angle);
            station.outline.push_back(frame.of(toSection * (circle.centre + spoke * reach)));
            if (wall > 0.0 && boreRadius > 0.0)
                station.bore.push_back(frame.of(toSection * (circle.centre + spoke * boreReach)));
        }
        stations.push_back(std::move(station));
    }
    std::sort(stations.begin(), stations.end(), [](const Station& s1, const Station& s2) { return s1.at < s2.at; });
    StationBody body;
    body.length = length;
    // A wall that closes the bore at some station leaves the member no bore to judge.
    const bool hollow = std::all_of(stations.begin(), stations.end(), [](const Station& s) { return !s.bore.empty(); });
    for (Station& station : stations) {
        if (!body.at.empty() && station.at - body.at.back() <= 1e-9 * length) continue;
        body.at.push_back(station.at);
        body.outlines.push_back(std::move(station.outline));
        if (hollow) body.bores.push_back(std::move(station.bore));
    }
    if (body.at.size() < 2) return std::nullopt;
    return body;
}

Verdict judgeStations(const StationBody& body, const std::vector<Polygon>& regions, const std::vector<Polygon>& cutter,
                      double scale) {
    const double touch = 1e-9 * scale, near = 1e-7 * scale;
    Verdict verdict{true, false, false, 0.0};
    const size_t stretches = body.at.size() - 1;
    std::vector<std::vector<Slab>> slabs(stretches);
    std::vector<int> parents;
    // What is left of b's section inside a, more than slivers along the edges that the cuts share with b.
    double left = 0.0;
    for (size_t i = 0; i < stretches; ++i) {
        slabs[i] = slabsOf(shadowOf(body, i, 0), regions, &cutter, touch);
        numberParts(slabs[i], parents, touch);
        for (const Slab& slab : slabs[i]) {
            for (const Cell& cell : slab.cells) {
                if (cell.free && cell.inCutter) {
                    left +=
                        (slab.high - slab.low) * (cell.lowRight - cell.lowLeft + cell.highRight - cell.highLeft) / 2;
                }
            }
        }
    }
    verdict.clear = left <= std::pow(1e-6 * scale, 2);
    // The far half must be left whole, and everything left must hang together with it.
    const double middle = body.length / 2;
    verdict.pastMiddle = cutsBeyond(body, regions, middle, touch);
    if (cutsBeyond(body, regions, 0.0, touch)) {
        double low = verdict.pastMiddle ? middle : 0.0, high = verdict.pastMiddle ? body.at.back() : middle;
        for (int step = 0; step < 40 && high - low > touch; ++step) {
            const double between = (low + high) / 2;
            (cutsBeyond(body, regions, between, touch) ? low : high) = between;
        }
        verdict.reach = low;
    }
    if (verdict.pastMiddle) return verdict;
    std::vector<int> held;
    for (size_t i = 0; i < stretches; ++i) {
        if (body.at[i + 1] <= middle) continue;
        const int part = partAt(slabs[i], centroidOf(shadowOf(body, i, shareAt(body, i, middle))), near);
        if (part < 0) {
            verdict.apart = true;
            return verdict;
        }
        held.push_back(part);
    }
    for (size_t station = 1; station < stretches; ++station) {
        for (const Point2& point : freePointsOf(body.outlines[station], regions, touch, scale)) {
            const int before = partAt(slabs[station - 1], point, near), after = partAt(slabs[station], point, near);
            if (before >= 0 && after >= 0) join(parents, before, after);
        }
    }
    std::vector<bool> whole(parents.size(), false);
    for (const int part : held) whole[rootOf(parents, part)] = true;
    for (size_t node = 0; node < parents.size(); ++node) {
        if (!whole[rootOf(parents, static_cast<int>(node))]) verdict.apart = true;
    }
    if (!verdict.apart && !body.bores.empty()) {
        verdict.apart = !wallHangsTogether(body, regions, touch, near, scale) ||
                        cornerInUnseenWall(regions, body.bores[0], body.bores[1], touch);
    }
    return verdict;
}

}  // namespace cope

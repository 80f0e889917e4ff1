// Which cases a cope cuts with, judged from the coped member's body in the cutter's cross-section.
//
// Every cope solid is a prism along b, so whether a point of a is cut depends only on where it lies in b's
// cross-section. A fibre of a (a line along its axis from a point of its joined end face) crosses that section
// along a straight line. A case is sound when its cut takes in every stretch of every fibre that lies in b, no fibre
// is cut past a's middle, and what is left hangs together: at once when every fibre loses at most one stretch,
// starting at the end face; else as a grid over a's section, stepped along a, finds it. A fibre that leaves the cut
// and meets it again may leave a piece of a standing apart, a corner poking out of b's far side, or the part of a
// slotted under a flange that it reached through.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "joining/CopeWork.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace cope {
namespace {

struct Point2 {
    double x = 0.0, y = 0.0;
};

Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
Point2 operator*(Point2 a, double k) {
    return {a.x * k, a.y * k};
}
double cross(Point2 a, Point2 b) {
    return a.x * b.y - a.y * b.x;
}
double length(Point2 a) {
    return std::hypot(a.x, a.y);
}

using Polygon = std::vector<Point2>;

/// Coordinates along b's direction and vertical, in the section where the chains are drawn.
struct SectionFrame {
    AcGePoint3d origin;
    AcGeVector3d d, v;

    Point2 of(const AcGePoint3d& p) const { return {(p - origin).dotProduct(d), (p - origin).dotProduct(v)}; }
    Point2 of(const AcGeVector3d& u) const { return {u.dotProduct(d), u.dotProduct(v)}; }
};

double signedArea(const Polygon& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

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

/// Where the line from p along the unit vector f crosses the polygon's edges, as distances along it.
void crossings(const Polygon& polygon, Point2 p, Point2 f, std::vector<double>& hits) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2 a = polygon[i] - p, b = polygon[(i + 1) % n] - p;
        // Half-open at the vertices, so that a line through a vertex counts it once.
        const bool aLeft = cross(f, a) > 0, bLeft = cross(f, b) > 0;
        if (aLeft == bLeft) continue;
        const Point2 edge = b - a;
        const double denominator = cross(f, edge);
        if (denominator == 0.0) continue;
        hits.push_back(cross(a, edge) / denominator);
    }
}

/// The stretches of the line inside the union of the regions, in order, those that touch merged.
std::vector<std::pair<double, double>> inside(const std::vector<Polygon>& regions, Point2 p, Point2 f, double touch) {
    std::vector<std::pair<double, double>> stretches;
    std::vector<double> hits;
    for (const Polygon& region : regions) {
        hits.clear();
        crossings(region, p, f, hits);
        std::sort(hits.begin(), hits.end());
        for (size_t i = 0; i + 1 < hits.size(); i += 2) stretches.emplace_back(hits[i], hits[i + 1]);
    }
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& stretch : stretches) {
        if (!merged.empty() && stretch.first <= merged.back().second + touch) {
            merged.back().second = std::max(merged.back().second, stretch.second);
        } else {
            merged.push_back(stretch);
        }
    }
    return merged;
}

/// a's section in its own plane, and where its points lie in b's section at the joined end: the image of (x, y) is
/// origin + x * across + y * up.
struct SectionOfA {
    std::vector<Polygon> loops;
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
    double step = 0.0;
};

/// The fibres of a, from the loops of its section data carried to the joined end; none when a runs along b's axis
/// or has no outline.
std::optional<Fibres> fibresOf(const CopeWork& work, const SectionFrame& frame, int end) {
    SteelComponentData* data = work.coped->get_steel_data_for_read();
    if (data == nullptr) return std::nullopt;
    const AcGeMatrix3d toSection = work.startToStation.inverse();
    const AcGePoint3d start = work.coped->getStartPoint(), finish = work.coped->getEndPoint();
    const AcGePoint3d joined = end == 0 ? start : finish, far = end == 0 ? finish : start;
    const AcGeVector3d shift = joined - start;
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
    // Close enough that no fibre passes a corner of the cut unseen between two neighbours.
    fibres.step = std::max(work.size / 64, 1e-3);
    const int loops = data->getNumberCollectionMesh();
    for (int loop = 0; loop < loops; ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.length() < 3) continue;
        Polygon own;
        for (const AcGePoint3d& point : points) {
            const AcGeVector3d offset = point + shift - joined;
            own.push_back({offset.dotProduct(across), offset.dotProduct(up)});
        }
        for (size_t i = 0; i < own.size(); ++i) {
            const Point2 a = section.imageOf(own[i]), b = section.imageOf(own[(i + 1) % own.size()]);
            const int pieces = std::min(256, std::max(1, static_cast<int>(std::ceil(length(b - a) / fibres.step))));
            for (int k = 0; k < pieces; ++k) fibres.starts.push_back(a + (b - a) * (static_cast<double>(k) / pieces));
        }
        section.loops.push_back(std::move(own));
    }
    if (fibres.starts.empty()) return std::nullopt;
    return fibres;
}

/// How a set of cases leaves a: whether in one piece cut from its joined end only, and how far along a it cuts.
struct Verdict {
    bool clear = false;       // the cut takes all of b out of a
    bool pastMiddle = false;  // it cuts a fibre of a past a's middle
    bool apart = false;       // it leaves a piece of a apart
    double reach = 0.0;       // how far along a from its joined end it cuts

    bool sound() const { return clear && !pastMiddle && !apart; }
};

bool insideLoops(const std::vector<Polygon>& loops, Point2 p) {
    bool in = false;
    for (const Polygon& loop : loops) {
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            if ((loop[i].y > p.y) != (loop[j].y > p.y) &&
                p.x < loop[j].x + (loop[i].x - loop[j].x) * (p.y - loop[j].y) / (loop[i].y - loop[j].y)) {
                in = !in;
            }
        }
    }
    return in;
}

/// Cell walls along one axis of a's section: at every outline coordinate, so that thin walls have cells of their
/// own, and no further apart than the step.
std::vector<double> cellWalls(const std::vector<Polygon>& loops, bool alongX, double step) {
    std::vector<double> marks;
    for (const Polygon& loop : loops) {
        for (const Point2& p : loop) marks.push_back(alongX ? p.x : p.y);
    }
    std::sort(marks.begin(), marks.end());
    std::vector<double> walls;
    for (const double mark : marks) {
        if (!walls.empty() && mark - walls.back() < 1e-9 * (1 + std::abs(mark))) continue;
        if (!walls.empty()) {
            const int pieces = static_cast<int>(std::ceil((mark - walls.back()) / step));
            const double from = walls.back();
            for (int k = 1; k < pieces; ++k) walls.push_back(from + (mark - from) * k / pieces);
        }
        walls.push_back(mark);
    }
    return walls;
}

/// The stretch of distances along f over which the segment from p to q, carried along the unit vector f, crosses
/// the edge from e1 to e2; false when it never does.
bool sweptCrossing(Point2 p, Point2 q, Point2 f, Point2 e1, Point2 e2, std::pair<double, double>& stretch) {
    // p + s (q - p) + t f = e1 + r (e2 - e1) for s, r in [0, 1]: across f this fixes a line in (s, r), along f it
    // gives t.
    const Point2 w = q - p, e = e2 - e1, base = e1 - p;
    const Point2 n{-f.y, f.x};
    const double a = n.x * w.x + n.y * w.y, b = n.x * e.x + n.y * e.y, c = n.x * base.x + n.y * base.y;
    const auto along = [&](double s, double r) {
        return f.x * (base.x - s * w.x + r * e.x) + f.y * (base.y - s * w.y + r * e.y);
    };
    double s0 = 0, s1 = 0, r0 = 0, r1 = 0;
    if (std::abs(a) >= std::abs(b)) {
        if (a == 0.0) return false;
        // s = (c + b r) / a within [0, 1].
        double low = 0, high = 1;
        if (b != 0.0) {
            const double first = -c / b, second = (a - c) / b;
            low = std::max(low, std::min(first, second));
            high = std::min(high, std::max(first, second));
        } else if (c / a < 0 || c / a > 1) {
            return false;
        }
        if (low > high) return false;
        r0 = low, r1 = high, s0 = (c + b * r0) / a, s1 = (c + b * r1) / a;
    } else {
        // r = (a s - c) / b within [0, 1].
        const double first = c / a, second = (b + c) / a;
        double low = 0, high = 1;
        if (a != 0.0) {
            low = std::max(low, std::min(first, second));
            high = std::min(high, std::max(first, second));
        } else if (-c / b < 0 || -c / b > 1) {
            return false;
        }
        if (low > high) return false;
        s0 = low, s1 = high, r0 = (a * s0 - c) / b, r1 = (a * s1 - c) / b;
    }
    const double t0 = along(s0, r0), t1 = along(s1, r1);
    stretch = {std::min(t0, t1), std::max(t0, t1)};
    return true;
}

/// Whether every part of a that the regions leave, up to `upTo` along a, hangs together with its far part: a grid
/// over a's section, stepped along a, flooded from its far layer. Two neighbouring cells that are both kept hang
/// together unless the cut passes between their centres, however thin it is there.
bool keptHangsTogether(const Fibres& fibres, const std::vector<Polygon>& regions, double upTo, double touch) {
    const std::vector<double> xs = cellWalls(fibres.section.loops, true, fibres.step);
    const std::vector<double> ys = cellWalls(fibres.section.loops, false, fibres.step);
    if (xs.size() < 2 || ys.size() < 2) return true;
    const int nx = static_cast<int>(xs.size()) - 1, ny = static_cast<int>(ys.size()) - 1;
    constexpr long kMostCells = 2000000;
    double stepAlong = fibres.step;
    int nz = static_cast<int>(std::ceil(upTo / stepAlong)) + 2;
    if (static_cast<long>(nx) * ny * nz > kMostCells) {
        nz = std::max(3L, kMostCells / (static_cast<long>(nx) * ny));
        stepAlong = upTo / (nz - 2);
    }
    const auto level = [&](int k) { return (k + 0.5) * stepAlong * fibres.perLength; };
    constexpr unsigned char kKept = 1, kReached = 2, kOpenAlong = 4, kOpenAcross = 8, kOpenUp = 16;
    std::vector<unsigned char> cells(static_cast<size_t>(nx) * ny * nz, 0);
    const auto index = [&](int i, int j, int k) { return (static_cast<size_t>(k) * ny + j) * nx + i; };
    std::vector<Point2> centres(static_cast<size_t>(nx) * ny);
    std::vector<bool> material(centres.size());
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const Point2 centre{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            const size_t at = static_cast<size_t>(j) * nx + i;
            centres[at] = fibres.section.imageOf(centre);
            material[at] = insideLoops(fibres.section.loops, centre);
            if (!material[at]) continue;
            const auto stretches = inside(regions, centres[at], fibres.along, touch);
            const auto cutAt = [&](double from, double to) {
                return std::any_of(stretches.begin(), stretches.end(),
                                   [&](const auto& stretch) { return stretch.first <= to && stretch.second >= from; });
            };
            for (int k = 0; k < nz; ++k) {
                if (cutAt(level(k), level(k))) continue;
                cells[index(i, j, k)] |= kKept;
                if (k + 1 < nz && !cutAt(level(k), level(k + 1))) cells[index(i, j, k)] |= kOpenAlong;
            }
        }
    }
    // The links to the next cell across (i + 1) and up (j + 1), closed at the levels where the cut passes between.
    std::vector<std::pair<double, double>> closed;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const size_t at = static_cast<size_t>(j) * nx + i;
            if (!material[at]) continue;
            for (const int direction : {0, 1}) {
                const int ni = i + (direction == 0), nj = j + (direction == 1);
                if (ni >= nx || nj >= ny || !material[static_cast<size_t>(nj) * nx + ni]) continue;
                const Point2 p = centres[at], q = centres[static_cast<size_t>(nj) * nx + ni];
                closed.clear();
                for (const Polygon& region : regions) {
                    for (size_t e = 0; e < region.size(); ++e) {
                        std::pair<double, double> stretch;
                        if (sweptCrossing(p, q, fibres.along, region[e], region[(e + 1) % region.size()], stretch)) {
                            closed.push_back(stretch);
                        }
                    }
                }
                const unsigned char open = direction == 0 ? kOpenAcross : kOpenUp;
                for (int k = 0; k < nz; ++k) {
                    const double t = level(k);
                    const bool shut = std::any_of(closed.begin(), closed.end(), [&](const auto& stretch) {
                        return stretch.first <= t + touch && stretch.second >= t - touch;
                    });
                    if (!shut) cells[index(i, j, k)] |= open;
                }
            }
        }
    }
    std::vector<size_t> queue;
    const auto reach = [&](int i, int j, int k) {
        unsigned char& cell = cells[index(i, j, k)];
        if ((cell & kKept) != 0 && (cell & kReached) == 0) {
            cell |= kReached;
            queue.push_back(index(i, j, k));
        }
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) reach(i, j, nz - 1);
    }
    while (!queue.empty()) {
        const size_t at = queue.back();
        queue.pop_back();
        const int i = static_cast<int>(at % nx), j = static_cast<int>(at / nx % ny), k = static_cast<int>(at / nx / ny);
        const unsigned char cell = cells[at];
        if ((cell & kOpenAcross) != 0) reach(i + 1, j, k);
        if ((cell & kOpenUp) != 0) reach(i, j + 1, k);
        if ((cell & kOpenAlong) != 0) reach(i, j, k + 1);
        if (i > 0 && (cells[index(i - 1, j, k)] & kOpenAcross) != 0) reach(i - 1, j, k);
        if (j > 0 && (cells[index(i, j - 1, k)] & kOpenUp) != 0) reach(i, j - 1, k);
        if (k > 0 && (cells[index(i, j, k - 1)] & kOpenAlong) != 0) reach(i, j, k - 1);
    }
    return std::none_of(cells.begin(), cells.end(),
                        [&](unsigned char cell) { return (cell & kKept) != 0 && (cell & kReached) == 0; });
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
    bool fromTheEnd = true;  // every fibre loses one stretch at most, starting at the end face
    for (const Point2& start : fibres.starts) {
        const auto stretches = inside(regions, start, fibres.along, touch);
        if (!covered(inside(cutter, start, fibres.along, touch), stretches, fibres.run, 1e-6 * scale)) {
            verdict.clear = false;
        }
        int ahead = 0;
        for (const auto& [from, to] : stretches) {
            if (to <= touch) continue;
            if (to >= fibres.run / 2) verdict.pastMiddle = true;
            if (++ahead > 1 || from > touch) fromTheEnd = false;
            verdict.reach = std::max(verdict.reach, to / fibres.perLength);
        }
    }
    if (verdict.sound() && !fromTheEnd) {
        verdict.apart = !keptHangsTogether(fibres, regions, verdict.reach + 2 * fibres.step, touch);
    }
    return verdict;
}

/// The regions that the prisms of the chains built for the flags cover, grown by the gap, as the prism tail makes
/// them. Empty when a chain was fitted to a's flanges: its prism runs along a, not b.
struct Regions {
    std::vector<Polygon> polygons;
    bool fitted = false;
    bool any = false;
};

Polygon regionOf(const AcGePoint3dArray& chain, const AcGeVector3d& e, double across, const SectionFrame& frame,
                 double gap) {
    Polygon polygon;
    polygon.push_back(frame.of(chain.first() - e * across));
    for (const AcGePoint3d& point : chain) polygon.push_back(frame.of(point));
    polygon.push_back(frame.of(chain.last() - e * across));
    return grown(std::move(polygon), gap);
}

void clearOutlines(CopeWork& work) {
    work.minusSideOutline.setLogicalLength(0);
    work.plusSideOutline.setLogicalLength(0);
    work.firstFaceOutline.setLogicalLength(0);
    work.secondFaceOutline.setLogicalLength(0);
    work.sideFitted = work.faceFitted = false;
    work.flags.fitted = work.flags.setbackMoved = false;
}

Regions regionsFor(CopeWork& work, const CopeFlags& flags, const SectionFrame& frame) {
    clearOutlines(work);
    work.flags = flags;
    buildOutlines(work);
    Regions regions;
    regions.fitted = work.flags.fitted;
    const double depth = work.cutterCopy->GetDepthSteel(), width = work.cutterCopy->GetWidthSteel();
    const double across = 2 * std::max(depth > width ? depth : width, work.size);
    const AcGeVector3d &d = work.direction, &v = work.vertical;
    const auto add = [&](const AcGePoint3dArray& chain, const AcGeVector3d& e) {
        if (chain.isEmpty()) return;
        regions.any = true;
        regions.polygons.push_back(regionOf(chain, e, across, frame, work.gap));
    };
    if (!work.minusSideOutline.isEmpty()) {
        add(work.minusSideOutline, -d);
    } else {
        add(work.plusSideOutline, d);
    }
    const bool both = work.flags.faceCut && work.flags.sideCut;
    if (!work.firstFaceOutline.isEmpty()) {
        add(work.firstFaceOutline, both ? -v : v);
    } else {
        add(work.secondFaceOutline, both ? v : -v);
    }
    return regions;
}

/// Whether the chains fitted to a's flanges, grown by the gap, reach from a's joined end to its middle or past it.
/// Such a chain's prism runs along a's width line, square to a's axis, so it takes a's end off as far along the
/// axis as the chain's farthest point.
bool fittedReachesMiddle(const CopeWork& work) {
    const AcGeMatrix3d toSection = work.startToStation.inverse();
    const AcGePoint3d joined = toSection * (work.end == 0 ? work.startA : work.endA);
    const AcGePoint3d far = toSection * (work.end == 0 ? work.endA : work.startA);
    const double length = joined.distanceTo(far);
    if (length <= 0.0) return false;
    const AcGeVector3d axis = (far - joined) / length;
    const auto reaches = [&](const AcGePoint3dArray& chain) {
        return std::any_of(chain.begin(), chain.end(), [&](const AcGePoint3d& point) {
            return (point - joined).dotProduct(axis) + work.gap >= length / 2;
        });
    };
    return (work.sideFitted && (reaches(work.minusSideOutline) || reaches(work.plusSideOutline))) ||
           (work.faceFitted && (reaches(work.firstFaceOutline) || reaches(work.secondFaceOutline)));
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

}  // namespace

void chooseCuts(CopeWork& work) {
    const CopeFlags chosen = work.flags;
    if (!usesPrismTail(work.sectionType) || work.meeting == Meeting::kHinted || work.meeting == Meeting::kAlongAxis) {
        buildOutlines(work);
        return;
    }
    const SectionFrame frame{work.baseB, work.direction.normal(), work.vertical.normal()};
    const std::optional<Fibres> fibres = fibresOf(work, frame, work.end);
    const std::optional<Candidate> own = candidateOf(chosen);
    if (!fibres || !own) {
        work.flags = chosen;
        buildOutlines(work);
        return;
    }
    std::vector<Polygon> cutter;
    SteelComponentData* data = work.cutterCopy->get_steel_data_for_read();
    for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) != 1 || points.length() < 3) continue;
        Polygon outline;
        for (const AcGePoint3d& point : points) outline.push_back(frame.of(point));
        cutter.push_back(std::move(outline));
    }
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
            // The analysis's own choice stands where its chain follows a's flanges, unless it cuts a to its middle.
            if (c == *own) {
                work.flags = chosen;
                clearOutlines(work);
                buildOutlines(work);
                if (fittedReachesMiddle(work)) {
                    clearOutlines(work);
                    work.flags = chosen;
                }
                return;
            }
            continue;
        }
        if (!regions.any) continue;
        judged[c] = true;
        verdicts[c] = judge(*fibres, regions.polygons, cutter, scale);
    }
    const auto sound = [&](int c) { return judged[c] && verdicts[c].sound(); };
    // The analysis's own choice stands where it is sound: a sound cope stays as it was.
    std::optional<Candidate> pick;
    if (sound(*own)) {
        pick = *own;
    } else {
        // The face cut beyond b trims the end of a side cut; where it reaches further along a than a's own size past
        // the side cut, it cuts along a, and the side cut goes alone.
        std::optional<Candidate> side;
        if (sound(kSideAndFarFace) &&
            (!sound(kSideAlone) || verdicts[kSideAndFarFace].reach <= verdicts[kSideAlone].reach + work.size)) {
            side = kSideAndFarFace;
        } else if (sound(kSideAlone)) {
            side = kSideAlone;
        }
        if (sound(kFaceAlone) && (!side || verdicts[kFaceAlone].reach < verdicts[*side].reach)) {
            pick = kFaceAlone;
        } else {
            pick = side;
        }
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

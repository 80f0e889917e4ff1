#include "joining/CopeSection.h"

#include <algorithm>
#include <cmath>

#include "vantrel/datamodel/SectionType.h"
#include "vantrel/profiles/CHaunchCircularSection.h"
#include "vantrel/profiles/CStructuralPipeSection.h"
#include "vantrel/profiles/CTaperedCircularSection.h"

namespace cope {

bool isRoundSection(int type) {
    return type == kRoundBar || type == kStructuralPipe || type == kConcreteCircular || type == kTaperedCircular ||
           type == kHaunchCircular;
}

double roundWallOf(const SteelComponentData* data) {
    if (const auto* pipe = dynamic_cast<const CStructuralPipeSection*>(data))
        return std::max(0.0, pipe->getWallThick());
    if (const auto* cone = dynamic_cast<const CTaperedCircularSection*>(data))
        return std::max(0.0, cone->getConePlateThick());
    if (const auto* haunch = dynamic_cast<const CHaunchCircularSection*>(data))
        return std::max(0.0, haunch->getHaunchConePlateThick());
    return 0.0;
}

bool circleOf(const AcGePoint3dArray& loop, LoopCircle& circle) {
    // The loop closes on a repeat of its first corner, which would pull the centre toward it.
    std::vector<AcGePoint3d> corners;
    for (const AcGePoint3d& q : loop) {
        const bool repeated = std::any_of(corners.begin(), corners.end(), [&](const AcGePoint3d& kept) {
            return q.distanceTo(kept) <= 1e-9 * (1 + q.asVector().length());
        });
        if (!repeated) corners.push_back(q);
    }
    if (corners.size() < 3) return false;
    AcGeVector3d sum;
    for (const AcGePoint3d& q : corners) sum += q.asVector();
    circle.centre = AcGePoint3d::kOrigin + sum / static_cast<double>(corners.size());
    circle.radius = 0.0;
    AcGeVector3d normal;
    for (size_t i = 0; i < corners.size(); ++i) {
        circle.radius = std::max(circle.radius, corners[i].distanceTo(circle.centre));
        normal += (corners[i] - circle.centre).crossProduct(corners[(i + 1) % corners.size()] - circle.centre);
    }
    if (circle.radius <= 0.0 || normal.isZeroLength()) return false;
    circle.normal = normal.normal();
    return true;
}

double signedArea(const Polygon& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return twice / 2;
}

Polygon convexHull(Polygon points) {
    std::sort(points.begin(), points.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    Polygon hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

namespace {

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

/// Whether the point lies inside the polygon farther than `tolerance` from its edges along the line through it.
bool wellInside(const Polygon& polygon, Point2 point, double tolerance) {
    std::vector<double> hits;
    crossings(polygon, point, {1, 0}, hits);
    std::sort(hits.begin(), hits.end());
    for (size_t i = 0; i + 1 < hits.size(); i += 2) {
        if (hits[i] < -tolerance && hits[i + 1] > tolerance) return true;
    }
    return false;
}

/// The corners of what the regions leave free that are narrower than a half turn: the corners of a region that turn
/// away from it, and the points where edges of two regions cross, each outside every other region.
std::vector<Point2> freeCornersOf(const std::vector<Polygon>& regions, double tolerance) {
    std::vector<Point2> corners;
    const auto freeOf = [&](Point2 point, size_t first, size_t second) {
        for (size_t r = 0; r < regions.size(); ++r) {
            if (r != first && r != second && wellInside(regions[r], point, tolerance)) return false;
        }
        return true;
    };
    for (size_t r = 0; r < regions.size(); ++r) {
        const Polygon& region = regions[r];
        const size_t n = region.size();
        if (n < 3) continue;
        const double winding = signedArea(region) > 0 ? 1.0 : -1.0;
        for (size_t i = 0; i < n; ++i) {
            const Point2 before = region[(i + n - 1) % n], corner = region[i], after = region[(i + 1) % n];
            if (winding * cross(corner - before, after - corner) < 0 && freeOf(corner, r, r)) corners.push_back(corner);
        }
    }
    for (size_t r = 0; r < regions.size(); ++r) {
        for (size_t q = r + 1; q < regions.size(); ++q) {
            const Polygon &first = regions[r], &second = regions[q];
            for (size_t i = 0; i < first.size(); ++i) {
                const Point2 a = first[i], along = first[(i + 1) % first.size()] - a;
                for (size_t j = 0; j < second.size(); ++j) {
                    const Point2 b = second[j], other = second[(j + 1) % second.size()] - b;
                    Point2 at;
                    if (segmentsCross(a, along, b, other, at) && freeOf(at, r, q)) corners.push_back(at);
                }
            }
        }
    }
    return corners;
}

/// A bore polygon seen in b's section: its centre and the images of its own two axes, each as long as the distance
/// from the centre to a corner. False where the polygon is not one about a circle or is seen edge on.
struct BoreSeen {
    Point2 centre, first, second;
    double determinant = 0.0;

    /// The point in the bore's own frame, its corners at 1 from the centre.
    Point2 own(Point2 point) const {
        const Point2 offset = point - centre;
        return {cross(offset, second) / determinant, cross(first, offset) / determinant};
    }
};

bool boreSeenOf(const Polygon& bore, BoreSeen& seen) {
    if (bore.size() != static_cast<size_t>(kRoundCorners)) return false;
    seen.centre = Point2{};
    for (const Point2& q : bore) seen.centre = seen.centre + q * (1.0 / kRoundCorners);
    seen.first = bore[0] - seen.centre;
    seen.second = bore[kRoundCorners / 4] - seen.centre;
    seen.determinant = cross(seen.first, seen.second);
    return std::abs(seen.determinant) > 1e-9 * length(seen.first) * length(seen.second);
}

}  // namespace

bool cornerInUnseenWall(const std::vector<Polygon>& regions, const Polygon& bore, const Polygon& boreOn,
                        double tolerance) {
    constexpr double kPi = 3.14159265358979323846;
    BoreSeen atEnd, on;
    if (!boreSeenOf(bore, atEnd) || !boreSeenOf(boreOn, on)) return false;
    const double inscribed = std::cos(kPi / kRoundCorners);  // the circle's radius, the corners' being 1
    // The bore farther on is the end's grown by `grows` about a centre moved by `moves`: in the end's own frame, a
    // point fixed in b's section runs along a straight line through the bore's own frame as the member goes on.
    const double grows = std::sqrt(std::abs(on.determinant / atEnd.determinant));
    const Point2 moves = atEnd.own(on.centre) - atEnd.own(atEnd.centre);
    for (const Point2& corner : freeCornersOf(regions, tolerance)) {
        const Point2 start = atEnd.own(corner);
        const double reach = length(start);
        if (reach <= 0.0) continue;
        // Distances in the bore's own frame, carried to the section along the radius through the corner.
        const double perUnit = length(atEnd.first * (start.x / reach) + atEnd.second * (start.y / reach));
        if ((reach - inscribed) * perUnit < -tolerance) continue;
        bool within = true;
        for (int k = 0; k < kRoundCorners && within; ++k) {
            const double angle = 2 * kPi * (k + 0.5) / kRoundCorners;
            within = (start.x * std::cos(angle) + start.y * std::sin(angle) - inscribed) * perUnit <= tolerance;
        }
        if (!within) continue;
        // The corner runs on along start + tau * run for tau up to `last`, the bore farther on: a splinter at it
        // stands apart where it runs into the bore's circle before it leaves the polygon into the wall judged.
        const Point2 run = moves * -1.0 - start * (grows - 1);
        const double last = 1 / grows;
        double intoBore = 1e300;
        const double a = run.x * run.x + run.y * run.y, b = start.x * run.x + start.y * run.y;
        const double c = reach * reach - inscribed * inscribed;
        if (c <= 0.0) {
            intoBore = 0.0;
        } else if (a > 0.0 && b * b - a * c >= 0.0 && -b - std::sqrt(b * b - a * c) >= 0.0) {
            intoBore = (-b - std::sqrt(b * b - a * c)) / a;
        }
        double intoWall = 1e300;
        for (int k = 0; k < kRoundCorners; ++k) {
            const double angle = 2 * kPi * (k + 0.5) / kRoundCorners;
            const Point2 normal{std::cos(angle), std::sin(angle)};
            const double approach = normal.x * run.x + normal.y * run.y;
            if (approach <= 0.0) continue;
            const double left = inscribed - (normal.x * start.x + normal.y * start.y);
            intoWall = std::min(intoWall, std::max(0.0, left) / approach);
        }
        if (!(intoWall <= last && intoWall < intoBore)) return true;
    }
    return false;
}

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

}  // namespace cope

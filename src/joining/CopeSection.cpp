#include "joining/CopeSection.h"

#include <algorithm>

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

}  // namespace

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

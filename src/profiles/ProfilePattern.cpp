#include "ProfilePattern.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/curves/AcDbLine.h"

namespace profile {

bool placesAboutMiddle(int neutralAxisFlag) {
    return neutralAxisFlag >= 11 && neutralAxisFlag <= 13;
}

AcGeVector3d insertToBase(const SteelComponentData& data, const Box& box) {
    int location = data.get_pick_location();
    if (location < 0 || location > 8) location = box.outsidePick;
    const int column = location % 3, row = location / 3;
    const double along = column == 0 ? box.left : column == 1 ? 0.0 : -(box.width - box.left);
    const double up = row == 0 ? box.bottom : row == 1 ? 0.0 : -(box.depth - box.bottom);
    return data.getDirection() * along + data.getVertical() * up;
}

AcGePoint3d basePoint(const SteelComponentData& data, const Box& box) {
    return data.get_insertion_point() + insertToBase(data, box);
}

AcGePoint3d insertPoint(const SteelComponentData& data, const Box& box, const AcGePoint3d& base) {
    return base - insertToBase(data, box);
}

AcGePoint3dArray placeOutline(const SteelComponentData& data, const AcGePoint3d& base, const Box& box,
                              std::initializer_list<AcGePoint2d> points) {
    const AcGeVector3d x = data.getDirection(), y = data.getVertical();
    AcGePoint3dArray outline;
    for (const AcGePoint2d& point : points)
        outline.append(base + x * (point.x - box.left) + y * (point.y - box.bottom));
    return outline;
}

namespace {

/// The distance between the segments from p1 to q1 and from p2 to q2.
double segmentDistance(const AcGePoint3d& p1, const AcGePoint3d& q1, const AcGePoint3d& p2, const AcGePoint3d& q2) {
    const AcGeVector3d d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = d1.dotProduct(d1), e = d2.dotProduct(d2), f = d2.dotProduct(r), c = d1.dotProduct(r);
    const double b = d1.dotProduct(d2), denominator = a * e - b * b;
    double s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
    double t = e > 0 ? (b * s + f) / e : 0.0;
    if (t < 0 || t > 1) {
        t = std::clamp(t, 0.0, 1.0);
        s = a > 0 ? std::clamp((b * t - c) / a, 0.0, 1.0) : 0.0;
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length();
}

/// Drops the corners where the outline runs out along a line and straight back, a slit that bounds no area, when
/// no other edge meets the slit short of where its two edges part: a flange exactly half the depth leaves one
/// where the web would be, and the outline around it still bounds one face. A slit that another edge meets or
/// crosses parts the outline, or folds it over itself as a channel of no depth does, and is kept.
void removeSlits(std::vector<AcGePoint3d>& corners, double tolerance) {
    const std::size_t count = corners.size();
    if (count < 3) return;
    std::vector<bool> slit(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const AcGePoint3d& tip = corners[i];
        const AcGeVector3d back = corners[(i + count - 1) % count] - tip, on = corners[(i + 1) % count] - tip;
        const double reach = std::max(back.length(), on.length());
        if (back.crossProduct(on).length() > tolerance * reach || back.dotProduct(on) <= 0) continue;
        // The run that the two edges share, less the tolerance at its base, where the outline goes on.
        const double shared = std::min(back.length(), on.length()) - 2 * tolerance;
        const AcGePoint3d base = tip + back.normal() * std::max(shared, 0.0);
        bool free = true;
        for (std::size_t j = 0; j < count && free; ++j) {
            if (j == i || (j + 1) % count == i) continue;  // the slit's own edges
            free = segmentDistance(tip, base, corners[j], corners[(j + 1) % count]) > tolerance;
        }
        slit[i] = free;
    }
    std::vector<AcGePoint3d> kept;
    for (std::size_t i = 0; i < count; ++i) {
        if (!slit[i] && (kept.empty() || kept.back().distanceTo(corners[i]) > tolerance)) kept.push_back(corners[i]);
    }
    while (kept.size() > 1 && kept.back().distanceTo(kept.front()) <= tolerance) kept.pop_back();
    corners = std::move(kept);
}

/// Whether the outline bounds no single face: a point is not finite, fewer than three corners are distinct, or two
/// edges that do not follow one another meet. Dimensions that do not fit each other (a flange thicker than half
/// the depth) give such outlines, and the modeler can spend minutes on the bodies made from them.
bool crossesItself(const AcGePoint3dArray& outline) {
    double extent = 0;
    for (const AcGePoint3d& point : outline) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return true;
        extent = std::max({extent, std::abs(point.x), std::abs(point.y), std::abs(point.z)});
    }
    const double tolerance = 1e-9 * std::max(1.0, extent);
    std::vector<AcGePoint3d> corners;
    for (const AcGePoint3d& point : outline) {
        if (corners.empty() || corners.back().distanceTo(point) > tolerance) corners.push_back(point);
    }
    while (corners.size() > 1 && corners.back().distanceTo(corners.front()) <= tolerance) corners.pop_back();
    removeSlits(corners, tolerance);
    const std::size_t count = corners.size();
    if (count < 3) return true;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) continue;  // the closing edge follows the first
            if (segmentDistance(corners[i], corners[(i + 1) % count], corners[j], corners[(j + 1) % count]) <=
                tolerance) {
                return true;
            }
        }
    }
    return false;
}

/// Calls `use` with the outline's edges, the closing edge included, as a list of lines that live for the call.
/// An outline that crosses itself gives none.
template <class Use>
bool withEdges(const AcGePoint3dArray& outline, Use use) {
    const int count = outline.length();
    if (count == 0 || crossesItself(outline)) return false;
    std::vector<std::unique_ptr<AcDbLine>> edges;
    AcArray<void*> curves;
    for (int i = 0; i < count; ++i) {
        edges.push_back(std::make_unique<AcDbLine>(outline[i], outline[(i + 1) % count]));
        curves.append(edges.back().get());
    }
    return use(curves);
}

}  // namespace

bool regionsFromOutline(SteelComponentData& data, const AcGePoint3dArray& outline, AcArray<void*>* regions) {
    return withEdges(outline, [&](AcArray<void*>& curves) { return data.createRegionFromEntities(&curves, regions); });
}

bool ownedRegions(SteelComponentData& data, AcArray<void*>& curves, OwnedRegions& regions) {
    AcArray<void*> made;
    const bool ok = data.createRegionFromEntities(&curves, &made);
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    return ok;
}

bool ownedOutlineRegions(SteelComponentData& data, const AcGePoint3dArray& outline, OwnedRegions& regions) {
    return withEdges(outline, [&](AcArray<void*>& curves) { return ownedRegions(data, curves, regions); });
}

AcGePoint3dArray circlePolygon(const SteelComponentData& data, const AcGePoint3d& base, double radius) {
    constexpr int kPoints = 16;
    constexpr double kStep = 0.41887902047863906;
    const AcGeVector3d normal = data.get_normal();
    AcGeVector3d spoke = data.getDirection();
    AcGePoint3dArray points;
    for (int k = 0; k < kPoints; ++k) {
        points.append(base + spoke * radius);
        spoke.rotateBy(kStep, normal);
    }
    return points;
}

int appendLoop(const AcGePoint3dArray& outline, int index, AcGePoint3dArray& points) {
    if (index != 0 || outline.isEmpty()) return -1;
    points.append(outline);
    return 1;
}

int centreLineRow(int location, int otherwise) {
    if (location < 0 || location > 8) return otherwise;
    return location < 3 ? 2 : location < 6 ? 1 : 0;
}

AcArray<double> halves(double left, double right) {
    AcArray<double> extents;
    extents.append(left);
    extents.append(right);
    return extents;
}

}  // namespace profile

#include "ProfilePattern.h"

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

/// Calls `use` with the outline's edges, the closing edge included, as a list of lines that live for the call.
template <class Use>
bool withEdges(const AcGePoint3dArray& outline, Use use) {
    const int count = outline.length();
    if (count == 0) return false;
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

#include "sections/foundations/FoundationOutline.h"

#include <cmath>

#include "host/curves/AcDbCircle.h"
#include "profiles/ProfilePattern.h"
#include "sections/Counts.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace foundation {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

AcGePoint3dArray rectangle(const SteelComponentData& data, const AcGePoint3d& centre, double width, double length) {
    const AcGeVector3d d = data.getDirection(), v = data.getVertical();
    AcGePoint3dArray points;
    const AcGePoint3d p1 = centre + v * (length / 2) - d * (width / 2);
    const AcGePoint3d p2 = p1 + d * width;
    const AcGePoint3d p3 = p2 - v * length;
    points.append(p1);
    points.append(p2);
    points.append(p3);
    points.append(p3 - d * width);
    return points;
}

AcGePoint3dArray polygon(const SteelComponentData& data, const AcGePoint3d& centre, int sides, double radius,
                         bool inscribed) {
    AcGePoint3dArray points;
    if (sides < 1 || sides > counts::kMostPolygonSides) return points;
    const double step = 2 * kPi / sides;
    const double reach = inscribed ? radius : radius / std::cos(kPi / sides);
    for (int i = 1; i <= sides; ++i) {
        AcGeVector3d spoke = data.getDirection();
        spoke.rotateBy(step * i, data.get_normal());
        points.append(centre + spoke * reach);
    }
    return points;
}

bool outlineRegion(SteelComponentData& data, const AcGePoint3dArray& outline, AcArray<void*>* regions) {
    if (outline.isEmpty() || regions == nullptr) return false;
    return profile::regionsFromOutline(data, outline, regions);
}

bool circleRegion(SteelComponentData& data, const AcGePoint3d& centre, double radius, AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    AcDbCircle circle(centre, data.get_normal(), radius);
    AcArray<void*> curves;
    curves.append(&circle);
    return data.createRegionFromEntities(&curves, regions);
}

}  // namespace foundation

#include <cmath>

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/CWallTaperedTeeSection.h"
#include "vantrel/sections/CWallTeeSection.h"

namespace {

constexpr int kLevelTop = 0;
constexpr int kCentred = 1;

/// A station's section box: its middle, height, and the frame it stands in.
struct Box {
    AcGePoint3d base;
    double height = 0;
    AcGeVector3d up, across;
};

/// A tee: flange width and thickness, the flange's projections either side of the stem, and how far each side of
/// the stem leans in over its height.
struct Tee {
    double width, flange, left, right, leanLeft, leanRight;
};

/// Clockwise from the flange's bottom right corner, seen along the direction of travel. Empty unless the station
/// is taller than the flange.
AcGePoint3dArray teeOutline(const Box& box, const Tee& tee) {
    if (!(box.height > tee.flange)) return {};
    const double stem = box.height - tee.flange;
    AcGePoint3d corner = box.base - box.up * (box.height / 2) + box.across * (tee.width / 2);
    AcGePoint3dArray points;
    const auto next = [&](const AcGeVector3d& by) {
        points.append(corner);
        corner += by;
    };
    next(box.up * tee.flange);
    next(-box.across * tee.right);
    next(box.up * stem - box.across * tee.leanRight);
    next(-box.across * (tee.width - tee.left - tee.right - tee.leanRight - tee.leanLeft));
    next(-box.up * stem - box.across * tee.leanLeft);
    next(-box.across * tee.left);
    next(-box.up * tee.flange);
    points.append(corner);
    return points;
}

/// The lean of a stem side: over the stored depth above the flange, not the station's height.
double leanOf(double degrees, double depth, double flange) {
    return std::tan(degrees * M_PI / 180) * (depth - flange);
}

}  // namespace

AcGePoint3dArray CWallRectangleSection::GetArrayPointAtSection(int station) {
    Box box;
    if (!sectionBoxAt(station, box.base, box.height, box.up, box.across)) return {};
    const double width = getWallWidth();
    AcGePoint3dArray points;
    const AcGePoint3d topLeft = box.base + box.up * (box.height / 2) - box.across * (width / 2);
    points.append(topLeft);
    points.append(topLeft + box.across * width);
    points.append(points.last() - box.up * box.height);
    points.append(points.last() - box.across * width);
    return points;
}

AcGePoint3dArray CWallTeeSection::GetArrayPointAtSection(int station) {
    Box box;
    if (!sectionBoxAt(station, box.base, box.height, box.up, box.across)) return {};
    return teeOutline(
        box, {getWallWidth(), getWallFlangeThick(), getWallFlangeLeftWidth(), getWallFlangeRightWidth(), 0.0, 0.0});
}

AcGePoint3dArray CWallTaperedTeeSection::GetArrayPointAtSection(int station) {
    Box box;
    if (!sectionBoxAt(station, box.base, box.height, box.up, box.across)) return {};
    const double depth = getWallDepth(), flange = getWallFlangeThick();
    return teeOutline(box, {getWallWidth(), flange, getWallFlangeLeftWidth(), getWallFlangeRightWidth(),
                            leanOf(getWallLeftAngle(), depth, flange), leanOf(getWallRightAngle(), depth, flange)});
}

void CWallRectangleSection::setDepthSteel(double depth) {
    if (getTopOfWall() == kLevelTop) setWallTopElevation(getWallTopElevation() + depth - getWallDepth());
    setWallDepth(depth);
}

void CWallRectangleSection::setSteelWidth(double width, int location) {
    setWallWidth(getPosInsertion() == kCentred ? 2 * width : width);
    if (location < 0) return;
    set_pick_location(location);
    SetIntegerValueAtField(wallkey::kPosition, location);
}

void CWallRectangleSection::GetPlaneCutWhenCoping(const AcGePoint3d&, const AcGePoint3d&, bool&, AcArray<AcGePlane>&) {}

bool CWallRectangleSection::GetPlaneIntersectWithLine(const AcGePoint3d&, const AcGePoint3d&, AcGePlane&,
                                                      AcGePoint3d&) {
    return false;
}

void CWallTeeSection::GetPlaneCutWhenCoping(const AcGePoint3d&, const AcGePoint3d&, bool&, AcArray<AcGePlane>&) {}

bool CWallTeeSection::GetPlaneIntersectWithLine(const AcGePoint3d&, const AcGePoint3d&, AcGePlane&, AcGePoint3d&) {
    return false;
}

void CWallTaperedTeeSection::GetPlaneCutWhenCoping(const AcGePoint3d&, const AcGePoint3d&, bool&, AcArray<AcGePlane>&) {
}

bool CWallTaperedTeeSection::GetPlaneIntersectWithLine(const AcGePoint3d&, const AcGePoint3d&, AcGePlane&,
                                                       AcGePoint3d&) {
    return false;
}

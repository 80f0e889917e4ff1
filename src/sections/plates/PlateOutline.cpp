#include "sections/plates/PlateOutline.h"

#include <cmath>

#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateSection.h"

namespace plate {

namespace {

constexpr double kHalfTurn = 3.141592653589793;

/// The rotation that lays the plane of the curves onto the XY plane, about the line where the two planes meet;
/// the identity when the curves have no plane. A plane facing down is turned half a turn about the X axis.
AcGeMatrix3d layFlat(const Curves& curves) {
    AcGeMatrix3d rotation;
    AcGePlane plane;
    if (!DbxUtils::GetPlaneFromCurves(pointersOf(curves), plane)) return rotation;
    const AcGeVector3d n = plane.normal().normal();
    const double angle = n.angleTo(AcGeVector3d::kZAxis);
    const AcGePlane level(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    AcGeLine3d meet;
    if (!plane.intersectWith(level, meet)) {
        if (angle > kHalfTurn / 2) rotation.setToRotation(kHalfTurn, AcGeVector3d::kXAxis, plane.pointOnPlane());
        return rotation;
    }
    const AcGeVector3d perp = n.perpVector();
    AcGeVector3d axis = DbxUtils::ProjectVectorToVector(meet.direction(), n.crossProduct(perp));
    if (axis.isZeroLength()) axis = DbxUtils::ProjectVectorToVector(meet.direction(), perp);
    if (axis.isZeroLength()) return rotation;
    rotation.setToRotation(-angle, axis.normal(), meet.pointOnLine());
    // Near +Z the signed axis may point the other way; the turn must still bring the normal up.
    if (!AcGeVector3d(n).transformBy(rotation).isCodirectionalTo(AcGeVector3d::kZAxis, DbxUtils::m_tol)) {
        rotation.setToRotation(angle, axis.normal(), meet.pointOnLine());
    }
    return rotation;
}

}  // namespace

AcArray<AcDbCurve*> pointersOf(const Curves& curves) {
    AcArray<AcDbCurve*> pointers;
    for (const auto& curve : curves) pointers.append(curve.get());
    return pointers;
}

Curves linesAround(const AcGePoint3dArray& points) {
    Curves lines;
    const int count = points.length();
    for (int i = 0; i < count; ++i) lines.push_back(std::make_unique<AcDbLine>(points[i], points[(i + 1) % count]));
    return lines;
}

Curves outlineCurves(const PlateSection& plate) {
    if (plate.getTypeCreatePlate() == kPlateFromPoints) return linesAround(plate.getPlatePointList());
    Curves copies;
    if (plate.getTypeCreatePlate() != kPlateFromCurves) return copies;
    for (const AcDbCurve* curve : plate.getPlateCurve()) {
        if (curve == nullptr) continue;
        std::unique_ptr<AcRxObject> copy(curve->clone());
        if (AcDbCurve::cast(copy.get()) != nullptr) copies.emplace_back(AcDbCurve::cast(copy.release()));
    }
    return copies;
}

std::unique_ptr<AcDbPolyline> joinOutline(Curves& curves) {
    if (curves.empty()) return nullptr;
    const AcGeMatrix3d rotation = layFlat(curves);
    for (const auto& curve : curves) curve->transformBy(rotation);
    AcArray<AcDbCurve*> pointers = pointersOf(curves);
    AcDbPolyline* joined = nullptr;
    // A single curve is not joined but still comes back as a polyline.
    DbxUtils::JointEntitiesToPolyline(joined, pointers);
    std::unique_ptr<AcDbPolyline> polyline(joined);
    if (polyline) polyline->transformBy(rotation.inverse());
    return polyline;
}

}  // namespace plate

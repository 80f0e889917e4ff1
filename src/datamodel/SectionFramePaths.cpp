#include <cmath>
#include <memory>

#include "SectionDataShared.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void moveBy(AcDbCurve& curve, const AcGeVector3d& offset) {
    AcGeMatrix3d move;
    curve.transformBy(move.setToTranslation(offset));
}

}  // namespace

void DbxUtils::FindMinMaxZPoint(const AcGePoint3dArray& points, AcGePoint3d& lowest, AcGePoint3d& highest) {
    if (points.isEmpty()) return;
    lowest = highest = points.first();
    for (const AcGePoint3d& point : points) {
        if (point.z < lowest.z) lowest = point;
        if (point.z > highest.z) highest = point;
    }
}

AcDbCurve* SteelComponentData::get_path_at_base_pt() {
    std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
    if (!path) return nullptr;
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    if (AcDbLine::cast(path.get()) != nullptr) {
        moveBy(*path, base - insertion_point);
        return path.release();
    }
    const AcDbArc* arc = AcDbArc::cast(path.get());
    if (arc == nullptr && AcDbPolyline::cast(path.get()) == nullptr && AcDb2dPolyline::cast(path.get()) == nullptr) {
        return path.release();
    }
    const AcGePoint3d foot = DbxUtils::ProjectPointToVector(base, insertion_point, direction);
    double distance = (foot - insertion_point).length();
    AcGeVector3d side = (foot - insertion_point).normal();
    if (arc != nullptr) {
        const AcGeVector3d radial = (insertion_point - arc->center()).normal();
        side = DbxUtils::ProjectVectorToVector(radial, side);
        if (!side.isCodirectionalTo(radial, DbxUtils::m_tol)) distance = -distance;
    } else {
        const double angle = side.crossProduct(normal).normal().angleTo(AcGeVector3d::kZAxis, normal);
        if (angle < 0.0 || angle > kPi / 2) distance = -distance;
    }
    std::unique_ptr<AcDbCurve> offset(DbxUtils::OffsetArc(path.get(), distance));
    if (offset) moveBy(*offset, base - foot);
    return offset.release();
}

namespace {

/// The copy moved by half the height of the points along world z, up or down.
AcDbCurve* movedByHalfHeight(AcDbCurve* copy, const AcGePoint3dArray& points, double sense) {
    if (copy == nullptr) return nullptr;
    AcGePoint3d lowest, highest;
    DbxUtils::FindMinMaxZPoint(points, lowest, highest);
    moveBy(*copy, AcGeVector3d::kZAxis * (sense * (highest.z - lowest.z) / 2.0));
    return copy;
}

}  // namespace

AcDbCurve* SteelComponentData::get_path_extrude_trans_to_bottom() {
    AcGePoint3dArray outline;
    getCollectionMeshAt(0, outline);
    return movedByHalfHeight(get_path_at_base_pt(), outline, -1.0);
}

AcDbCurve* SteelComponentData::get_path_extrude_trans_to_top() {
    AcGePoint3dArray outline;
    getCollectionMeshAt(0, outline);
    return movedByHalfHeight(get_path_at_base_pt(), outline, 1.0);
}

AcDbCurve* SteelComponentData::get_path_extrude_trans_to_top_by_cardinal_point() {
    std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
    if (!path) return nullptr;
    AcGeVector3d up = DbxUtils::ProjectVectorToVector(vertical, AcGeVector3d::kZAxis);
    if (up.isZeroLength(DbxUtils::m_tol)) up = DbxUtils::ProjectVectorToVector(direction, AcGeVector3d::kZAxis);
    const AcGeVector3d across = up.crossProduct(normal).normal();
    AcGePoint3dArray outline;
    getCollectionMeshAt(0, outline);
    double height = 0.0;
    for (const AcGePoint3d& point : outline) {
        const AcGePoint3d onPlane = point - across * (point - insertion_point).dotProduct(across);
        const AcGeVector3d offset = onPlane - insertion_point;
        if (offset.isCodirectionalTo(up, DbxUtils::m_tol)) height = std::max(height, offset.length());
    }
    if (AcDbLine::cast(path.get()) != nullptr) {
        moveBy(*path, up * height);
    } else if (AcDbArc* arc = AcDbArc::cast(path.get())) {
        const AcGePoint3d top = insertion_point + up * height;
        const AcGeVector3d axis = arc->normal().normal();
        const AcGePoint3d centre = arc->center() + axis * (top - arc->center()).dotProduct(axis);
        arc->setCenter(centre);
        arc->setRadius(centre.distanceTo(top));
    }
    return path.release();
}

double SteelComponentData::getHeightComponentOfFooting() {
    return path_extrude != nullptr ? DbxUtils::GetLengthOfAcdbCurve(path_extrude) : 0.0;
}

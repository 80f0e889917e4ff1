// The handrail's geometric and derived answers: side angles, section centres, the sphere node, default
// locations and the offsetting and flattening of point lists.

#include <memory>

#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDbCurve.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kDefaultSphereDiameter = 4.0;
constexpr int kSphereOnTop = 5;
constexpr int kSphereOnRail = 6;
constexpr int kSphereCentreLine = 1;
constexpr int kSpherePickLocation = 4;

/// The stand-off angle of the side from the direction: the plain angle when d x S points up or level, else that
/// angle plus a half turn. 0.0 without a side.
double sideAngle(const AcGeVector3d& direction, const AcGeVector3d& side) {
    if (side.isZeroLength()) return 0.0;
    const AcGeVector3d d = direction.normal();
    const AcGeVector3d c = d.crossProduct(side).normal();
    const double tilt = c.angleTo(AcGeVector3d::kZAxis);
    const double angle = side.angleTo(d);
    return tilt >= 0.0 && tilt <= kHalfPi ? angle : angle + kPi;
}

void deleteCurves(AcDbVoidPtrArray& curves) {
    for (void* curve : curves) delete static_cast<AcDbEntity*>(curve);
    curves.removeAll();
}

}  // namespace

AcGeVector3d SteelHandRailComponent::get_v_dir_first_segment() const {
    return path_ == nullptr ? AcGeVector3d(0, 0, 0) : DbxUtils::getDirVectorAtStartCurve(path_);
}

double SteelHandRailComponent::get_offset_side_angle(const AcGeVector3d& direction) const {
    return sideAngle(direction, side_);
}

double SteelHandRailComponent::get_offset_side_angle_one_segment(AcDbCurve* segment, const AcGeVector3d& side) const {
    if (segment == nullptr) return 0.0;
    return sideAngle(DbxUtils::getDirVectorAtStartCurve(segment), side);
}

double SteelHandRailComponent::get_rotate_angle_end_form_one_segment(AcDbCurve* segment,
                                                                     const AcGeVector3d& side) const {
    const double angle = get_offset_side_angle_one_segment(segment, side);
    return angle >= 0.0 && angle <= kPi ? -kHalfPi : kHalfPi;
}

AcGePoint3d SteelHandRailComponent::GetCenterPointSteel(int sectionType, const AcGePoint3d& point,
                                                        SteelComponentData* data) const {
    if (data == nullptr || sectionType < kWideFlange || sectionType > kAngleLip) return AcGePoint3d::kOrigin;
    if (sectionType != kAngle) return point;
    const AcGeVector3d direction = data->getDirection();
    const AcGeVector3d across = direction.crossProduct(data->get_normal());
    // The second leg is the angle's "WIDTH"; read from the store, since the data need not be of the angle class.
    const double leg2 = data->GetDoubleValueAtField(profilekey::kWidth);
    return point + direction * (leg2 / 2.0) + across * data->getYbarSteel();
}

double SteelHandRailComponent::get_diameter_sphere_connection() const {
    const SteelComponentData* post = get_post_data();
    return post == nullptr ? kDefaultSphereDiameter : 2.0 * post->getDepthSteel();
}

SteelComponentData* SteelHandRailComponent::get_sphere_data() const {
    if (condition_post_top() != kSphereOnTop && condition_post_rail() != kSphereOnRail) return nullptr;
    std::unique_ptr<SteelComponentData> sphere(SteelComponentData::CreateDataFromType(kSphere));
    if (sphere == nullptr) return nullptr;
    sphere->SetDoubleValueAtField(profilekey::kDepth, get_diameter_sphere_connection());
    sphere->set_long_description_format(GetLongAnnotation());
    sphere->set_short_description_format(GetShortAnnotation());
    sphere->set_part_number_format(GetPartNumber());
    sphere->set_tag_description_format(GetTagField());
    const SteelComponentData* post = get_post_data();
    sphere->set_material(post == nullptr ? CString() : post->get_material());
    sphere->set_table_name(CString());
    sphere->set_center_line_pos(kSphereCentreLine);
    sphere->set_pick_location(kSpherePickLocation);
    sphere->set_offset_x(0.0);
    sphere->set_offset_y(0.0);
    sphere->set_is_mirror(false);
    CString name;
    name.Format(L"SP%f", sphere->getWidthSteel());
    sphere->set_member(name);
    return sphere.release();
}

double SteelHandRailComponent::get_top_to_last_mid_rail() const {
    double rest = get_top_to_mid_rail();
    for (double spacing : get_list_distance_rail()) rest -= spacing;
    return rest < 0.0 ? 0.0 : rest;
}

int SteelHandRailComponent::GetDefaultInsertLocation(int sectionType) const {
    switch (sectionType) {
        case kWideFlange: return 6;
        case kTee: return 5;
        case kChannel:
        case kStructuralTubing:
        case kFlatBar: return 4;
        default: return 0;
    }
}

int SteelHandRailComponent::GetDefaultCenterLineLocation(int /*sectionType*/) const {
    return 1;
}

AcGePoint3dArray SteelHandRailComponent::OffsetInsertPointToCenterLinePoint(const AcGePoint3d& insertPoint,
                                                                            const AcGePoint3dArray& points,
                                                                            const AcGeVector3d& direction,
                                                                            bool flip) const {
    if (points.isEmpty()) return points;
    const AcGePoint3d first = points.first();
    const AcGePoint3d foot = DbxUtils::ProjectPointToVector(insertPoint, first, direction);
    const double distance = flip ? -foot.distanceTo(first) : foot.distanceTo(first);
    const bool closed = first.isEqualTo(points.last());
    // A closed list repeats its first point; the outline closes through its flag instead, so that the offset keeps
    // one vertex per point and the heights can be handed back point for point.
    AcGePoint3dArray vertices = points;
    if (closed && vertices.length() > 1) vertices.removeLast();

    const AcDb2dPolyline outline(AcDb::k2dSimplePoly, vertices, 0.0, closed);
    AcDbVoidPtrArray offsets;
    if (outline.getOffsetCurves(distance, offsets) != Acad::eOk || offsets.length() != 1) {
        deleteCurves(offsets);
        return points;
    }
    auto* offset = static_cast<AcDbCurve*>(offsets.first());
    AcGePoint3dArray moved;
    double width = 0.0;
    int offsetClosed = 0;
    DbxUtils::make_vert_list_2(offset, moved, width, offsetClosed);
    if (offset->isClosed() && !moved.isEmpty()) moved.append(moved.first());
    deleteCurves(offsets);

    if (moved.length() == points.length()) {
        for (int i = 0; i < moved.length(); ++i) moved[i].z = points[i].z;
    }
    const AcGeVector3d shift = insertPoint - foot;
    for (AcGePoint3d& point : moved) point += shift;
    return moved;
}

AcGePoint3dArray SteelHandRailComponent::ValidateOffsetPointHandrail(const AcGePoint3dArray& points) const {
    AcGePoint3dArray flattened;
    if (GetIntegerValueAtField(handrailkey::kTransition) == kTransitionBent && points_.length() >= 3) {
        const AcGeVector3d u = (points_[2] - points_[1]).normal();
        const AcGeVector3d v = (points_[0] - points_[1]).normal();
        for (const AcGePoint3d& point : points)
            flattened.append(DbxUtils::ProjectPointToPlane(point, points_[1], v, u));
    }
    return flattened.isEmpty() ? points : flattened;
}

AcGeMatrix3d SteelHandRailComponent::CreateMatrixTransformPointList(const AcGePoint3d& /*point*/) const {
    return AcGeMatrix3d::kIdentity;
}

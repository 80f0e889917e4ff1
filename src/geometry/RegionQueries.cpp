#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbJoinEntityPE.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/ShapeKeys.h"

using geometry_support::copyOf;
using geometry_support::fixedTolerance;
using geometry_support::OwnedEntities;

namespace {

/// Some curve among the pieces of the entity has two of the points at its ends (0.01).
bool someEdgeHoldsTwoPoints(const AcDbEntity& entity, const AcGePoint3dArray& points) {
    if (points.isEmpty()) return false;
    OwnedEntities pieces;
    entity.explode(pieces.list());
    const AcGeTol tol = fixedTolerance(0.01);
    for (int i = 0; i < pieces.length(); ++i) {
        const AcDbCurve* curve = AcDbCurve::cast(pieces.at(i));
        if (curve == nullptr) continue;
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        int count = 0;
        for (const AcGePoint3d& point : points) {
            if (point.isEqualTo(start, tol) || point.isEqualTo(end, tol)) ++count;
        }
        if (count >= 2) return true;
    }
    return false;
}

/// The outer loop's edges of a region, converted to polylines: the first is the base, the rest are to be joined
/// onto it. A round loop first is the answer itself; later round loops are holes and are passed over.
struct BoundaryWalk {
    std::unique_ptr<AcDbPolyline> base;
    OwnedEntities rest;
    AcDbCurve* round = nullptr;
    bool failed = false;
};

void walkBoundary(OwnedEntities& pieces, BoundaryWalk& walk) {
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* piece = pieces.at(i);
        const bool round = piece->isKindOf(AcDbCircle::desc()) || piece->isKindOf(AcDbEllipse::desc());
        if (round) {
            if (walk.base != nullptr) continue;
            walk.round = AcDbCurve::cast(pieces.release(i));
            return;
        }
        AcDbPolyline* converted = nullptr;
        if (AcDbArc* arc = AcDbArc::cast(piece)) {
            converted = DbxUtils::ConvertArcToPolyLine(arc);
        } else if (AcDbLine* line = AcDbLine::cast(piece)) {
            converted = DbxUtils::ConvertLineToPolyLine(line);
        }
        if (converted == nullptr) {
            walk.failed = true;
            return;
        }
        if (walk.base == nullptr) {
            walk.base.reset(converted);
        } else {
            walk.rest.list().append(static_cast<AcDbEntity*>(converted));
        }
    }
}

/// The section frame at the start of a path: Z the start direction, X = -perp(Z) negated when mirrored and
/// turned by the rotation, Y = X x Z negated when mirrored. False when the path has no start direction.
bool sectionFrameAtStart(AcDbCurve& path, const SteelComponentData& data, AcGePoint3d& origin, AcGeVector3d& x,
                         AcGeVector3d& y, AcGeVector3d& z) {
    z = DbxUtils::getDirVectorAtStartCurve(&path);
    if (z.isZeroLength()) return false;
    x = -z.perpVector();
    if (data.get_is_mirror()) x = -x;
    x.rotateBy(data.get_rotate_angle(), z);
    y = x.crossProduct(z);
    if (data.get_is_mirror()) y = -y;
    path.getStartPoint(origin);
    return true;
}

/// The point q moved along v onto the plane through `on` with normal `normal`.
AcGePoint3d alongOnto(const AcGePoint3d& q, const AcGeVector3d& v, const AcGePoint3d& on, const AcGeVector3d& normal) {
    return q + v * ((on - q).dotProduct(normal) / v.dotProduct(normal));
}

/// The reference point of a custom section's box for a pick location: the 3 x 3 grid over the box from the low
/// corner `low` to the high corner `high`, its rows along y and its columns along x; the origin for any other
/// location.
AcGePoint3d pickPointOfBox(int location, const AcGePoint3d& low, const AcGePoint3d& high, const AcGeVector3d& x,
                           const AcGeVector3d& y) {
    const AcGePoint3d mid = high + (low - high) * 0.5;
    switch (location) {
        case 0: return low;
        case 1: return alongOnto(mid, y, low, y);
        case 2: return alongOnto(high, y, low, y);
        case 3: return alongOnto(mid, x, low, x);
        case 4: return mid;
        case 5: return alongOnto(mid, x, high, x);
        case 6: return alongOnto(high, x, low, x);
        case 7: return alongOnto(mid, y, high, y);
        case 8: return high;
        default: return AcGePoint3d::kOrigin;
    }
}

}  // namespace

bool DbxUtils::CheckClosedPathByRegionForCurve(AcDbCurve* curve) {
    if (curve == nullptr) return false;
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(curve));
    OwnedEntities regions;
    return createRegionFromEntities(&curves, &regions.list());
}

bool DbxUtils::GetAreaFromClosedCurve(AcDbCurve* curve, double& area) {
    if (curve == nullptr) return false;
    AcDbRegion* made = nullptr;
    CreateRegionsFormCurves(curve, made);
    const std::unique_ptr<AcDbRegion> region(made);
    double measured = 0;
    if (region == nullptr || region->getArea(measured) != Acad::eOk) return false;
    area = measured;
    return true;
}

AcGeVector3d DbxUtils::GetVectorNormalCloseCurve(const AcDbCurve* curve) {
    const std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr) return AcGeVector3d::kIdentity;
    AcDbRegion* made = nullptr;
    CreateRegionsFormCurves(copy.get(), made);
    const std::unique_ptr<AcDbRegion> region(made);
    AcGeVector3d normal = AcGeVector3d::kIdentity;
    if (region != nullptr) region->getNormal(normal);
    return normal;
}

AcDbCircle* DbxUtils::GetOutreachCircleOfRegion(AcDbCurve* curve) {
    AcDbExtents box;
    if (curve == nullptr || curve->getGeomExtents(box) != Acad::eOk) return nullptr;
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    return new AcDbCircle(low + (high - low) * 0.5, AcGeVector3d::kZAxis, low.distanceTo(high) * 0.5);
}

bool DbxUtils::CheckRegionHasEdgeContainTwoPoints(AcDbRegion* region, AcGePoint3dArray points) {
    return region != nullptr && someEdgeHoldsTwoPoints(*region, points);
}

bool DbxUtils::CheckSurfaceHasEdgeContainTwoPoints(AcDbSurface* surface, AcGePoint3dArray points) {
    return surface != nullptr && someEdgeHoldsTwoPoints(*surface, points);
}

AcDbCurve* DbxUtils::getBoundaryFromRegion(AcDbRegion* region) {
    if (region == nullptr) return nullptr;
    OwnedEntities pieces;
    region->explode(pieces.list());
    BoundaryWalk walk;
    walkBoundary(pieces, walk);
    if (walk.round != nullptr) return walk.round;
    if (walk.failed || walk.base == nullptr || walk.rest.length() == 0) return nullptr;
    auto* join = AcDbJoinEntityPE::cast(walk.base->queryX(AcDbJoinEntityPE::desc()));
    if (join == nullptr) return nullptr;
    AcArray<AcDbEntity*> others;
    for (int i = 0; i < walk.rest.length(); ++i) others.append(walk.rest.at(i));
    AcGeIntArray joined;
    if (join->joinEntities(walk.base.get(), others, joined) != Acad::eOk) return nullptr;
    return copyOf(walk.base.get()).release();
}

void DbxUtils::TranFormRegionToXoYPlane(AcDbRegion* region) {
    AcGePlane plane;
    if (region == nullptr || region->getPlane(plane) != Acad::eOk) return;
    AcGeVector3d normal = plane.normal();
    if (normal.z < 0) normal = ProjectVectorToVector(normal, AcGeVector3d::kZAxis);
    normal.normalize();
    if (normal.isZeroLength()) normal = plane.normal();
    // A level plane never meets the XY plane in a line, so a level region stays as it is.
    AcGeLine3d meeting;
    if (!plane.intersectWith(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), meeting)) return;
    const AcGeVector3d axis = AcGeVector3d::kZAxis.crossProduct(normal).normal();
    if (axis.isZeroLength()) return;
    const double tilt = normal.angleTo(AcGeVector3d::kZAxis);
    region->transformBy(AcGeMatrix3d::rotation(-tilt, axis, meeting.pointOnLine()));
}

AcGeMatrix3d DbxUtils::GetMatrixTransFormRegionToStartCurve(AcGePoint3d base, AcDbCurve* path, AcDbRegion* region,
                                                            SteelComponentData* data) {
    if (path == nullptr || data == nullptr) return AcGeMatrix3d::kIdentity;
    const std::unique_ptr<AcDbRegion> copy = copyOf(region);
    AcGeVector3d normal;
    if (copy == nullptr || copy->getNormal(normal) != Acad::eOk || normal.isZeroLength()) {
        return AcGeMatrix3d::kIdentity;
    }
    // A path too short for its start direction would flatten the section into a line.
    const AcGeVector3d along = getDirVectorAtStartCurve(path);
    if (along.isZeroLength()) return AcGeMatrix3d::kIdentity;
    const AcGeVector3d fromZ = normal.normal();
    const AcGeVector3d fromX = -fromZ.perpVector();
    const AcGeVector3d fromY = fromX.crossProduct(fromZ);
    AcGeVector3d toX = -along.perpVector();
    if (data->get_is_mirror()) toX = -toX;
    toX.rotateBy(data->get_rotate_angle(), along);
    AcGeVector3d toY = toX.crossProduct(along);
    if (data->get_is_mirror()) toY = -toY;
    AcGePoint3d start;
    path->getStartPoint(start);
    AcGeMatrix3d matrix;
    matrix.setToAlignCoordSys(base, fromX, fromY, fromZ, start, toX, toY, along);
    return matrix;
}

void DbxUtils::TransFormCustomSection(VantrelSteelComponent* member) {
    if (member == nullptr || member->GetPathExtrude() == nullptr) return;
    SteelComponentData* data = member->get_steel_data_for_read();
    if (data == nullptr || data->get_section_type() != kCustomSection) return;
    AcDbRegion* region = data->GetRegionAtField(shapekey::kCustomRegion);
    AcGePlane plane;
    AcDbExtents box;
    if (region == nullptr || region->getPlane(plane) != Acad::eOk || region->getGeomExtents(box) != Acad::eOk) return;
    AcGePoint3d to;
    AcGeVector3d toX, toY, toZ;
    if (!sectionFrameAtStart(*member->GetPathExtrude(), *data, to, toX, toY, toZ)) return;
    // The region is taken in its own section frame, as the preview places it, so that placing it again after a
    // stretch only moves it and a box that does not lie in the region's plane cannot skew it.
    const AcGeVector3d z = plane.normal().normal();
    const AcGeVector3d x = -z.perpVector();
    const AcGeVector3d y = x.crossProduct(z);
    const AcGePoint3d picked = pickPointOfBox(member->getInsertLocation(), box.minPoint(), box.maxPoint(), x, y);
    const AcGePoint3d from = alongOnto(picked, z, plane.pointOnPlane(), z);
    member->get_steel_data_for_write();
    region->transformBy(AcGeMatrix3d::alignCoordSys(from, x, y, z, to, toX, toY, toZ));
}

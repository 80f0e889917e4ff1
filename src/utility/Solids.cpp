/*
 * Turns points and curves into lines, regions and solids. An outline of points becomes temporary
 * lines, the lines become a region, and the region is extruded into a solid; the tapered solid is
 * revolved from a triangle and then sliced to length. Functions that are given a solid change that
 * object in place and leave it with the caller. Entities held in void pointer arrays have no owner
 * of their own, so they must be deleted or handed on.
 */
#include <cmath>
#include <numbers>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "utility/Internal.h"

namespace {

constexpr double kBoxHeightFactor = 1.2;
constexpr double kApexOvershoot = 0.1;

void deleteEntities(AcDbVoidPtrArray& entities) {
    for (void* entity : entities) delete static_cast<AcDbEntity*>(entity);
    entities.removeAll();
}

/// One line per edge of the closed outline, the edges without length left out.
AcDbVoidPtrArray outlineLines(const AcGePoint3dArray& points) {
    AcDbVoidPtrArray lines;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& a = points[i];
        // The remainder joins the last point to the first: with 4 points, i = 3 pairs point 3 with
        // point 0. If the outline already repeats its first point at the end, that pair has no
        // length and is dropped.
        const AcGePoint3d& b = points[(i + 1) % points.length()];
        if (a != b) lines.append(new AcDbLine(a, b));
    }
    return lines;
}

/// The region of the outline extruded into the solid by the height; true when the extrusion succeeded.
bool extrudeOutline(AcDb3dSolid* solid, const AcGePoint3dArray& outline, double height) {
    AcDbRegion* region = nullptr;
    if (solid == nullptr || !zorvUtils::CreateRegion(outline, region)) return false;
    const std::unique_ptr<AcDbRegion> owned(region);
    return solid->extrude(region, height, 0.0) == Acad::eOk;
}

}  // namespace

// The id is cleared first and set last, so a null id tells the caller that a step failed. Until
// the append succeeds the unique_ptr owns the line; afterwards the database does, and the line is
// closed instead of deleted.
void zorvUtils::CreateLine(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b) {
    id = AcDbObjectId();
    AcDbDatabase* database = utility::workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (database == nullptr || database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    const utility::Opened<AcDbBlockTable> tableGuard(table);
    AcDbBlockTableRecord* model = nullptr;
    if (table->getAt(L"*Model_Space", model, AcDb::kForWrite) != Acad::eOk) return;
    const utility::Opened<AcDbBlockTableRecord> modelGuard(model);
    auto line = std::make_unique<AcDbLine>(a, b);
    AcDbObjectId appended;
    if (model->appendAcDbEntity(appended, line.get()) != Acad::eOk) return;
    line.release()->close();
    id = appended;
}

void zorvUtils::CreateLineSegment(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b) {
    CreateLine(id, a, b);
}

void zorvUtils::DrawLineSeg(const AcGeLineSeg3d& segment) {
    AcDbObjectId id;
    CreateLineSegment(id, segment.startPoint(), segment.endPoint());
}

// On success the caller owns the region; on failure the reference is left as it was.
bool zorvUtils::CreateRegion(const AcGePoint3dArray& points, AcDbRegion*& region) {
    if (points.length() < 3) return false;
    AcDbVoidPtrArray lines = outlineLines(points);
    AcDbVoidPtrArray regions;
    const Acad::ErrorStatus status = AcDbRegion::createFromCurves(lines, regions);
    deleteEntities(lines);
    AcDbRegion* first = regions.isEmpty() ? nullptr : AcDbRegion::cast(static_cast<AcDbEntity*>(regions[0]));
    if (status != Acad::eOk || first == nullptr) {
        deleteEntities(regions);
        return false;
    }
    // Taken out of the array so that the region handed back survives the deletion of the others.
    regions.removeFirst();
    deleteEntities(regions);
    region = first;
    return true;
}

// Counts only what this call added to the caller's array: 2 regions before and 3 after make 1. New
// regions stay in the array even when the result is false.
bool zorvUtils::CreateRegion(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions) {
    const int before = regions.length();
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk) return false;
    if (regions.length() - before != 1) return false;
    const AcDbRegion* region = AcDbRegion::cast(static_cast<AcDbEntity*>(regions.last()));
    return region != nullptr && !region->isNull();
}

bool zorvUtils::CreateRegion(AcDbVoidPtrArray curves, AcDbRegion*& region) {
    AcDbVoidPtrArray regions;
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk) {
        deleteEntities(regions);
        return false;
    }
    // Exactly one region is accepted; two separate loops give two regions, and both are deleted.
    if (regions.length() != 1) {
        deleteEntities(regions);
        return false;
    }
    region = AcDbRegion::cast(static_cast<AcDbEntity*>(regions[0]));
    return region != nullptr && !region->isNull();
}

// The box matches the reference's extents in x and y, but its height is 1.2 times theirs: a
// reference from z 0 to 10 is extruded by 12.
bool zorvUtils::CreateRectaubgularSolid(AcDb3dSolid*& solid, AcDb3dSolid* reference) {
    AcGePoint3d centroid;
    AcDbExtents extents;
    if (!GetCentroid(reference, centroid, extents)) return false;
    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    AcGePoint3dArray plan = {low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}};
    if (!CheckAntiClockWisePoints(plan)) plan.reverse();
    return extrudeOutline(solid, plan, kBoxHeightFactor * (high.z - low.z));
}

bool zorvUtils::CreateSolidRectaubgular(AcDb3dSolid*& solid, double w, double h, double d) {
    return extrudeOutline(solid, {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}, d);
}

// Empties the solid by subtracting a copy of itself, so the object and the pointers to it stay
// valid.
bool zorvUtils::ResetSolid(AcDb3dSolid*& solid) {
    if (solid == nullptr) return false;
    AcDb3dSolid copy(*solid);
    return solid->booleanOper(AcDb::kBoolSubtract, &copy) == Acad::eOk;
}

// True only when the plane cut something off: the other half must exist and have area.
bool zorvUtils::SliceSolid(const AcGePlane& plane, AcDb3dSolid*& solid) {
    AcDb3dSolid* otherHalf = nullptr;
    if (solid == nullptr || solid->getSlice(plane, true, otherHalf) != Acad::eOk) return false;
    const std::unique_ptr<AcDb3dSolid> discarded(otherHalf);
    double area = 0;
    return discarded != nullptr && discarded->getArea(area) == Acad::eOk && area > 0;
}

// Unlike SliceSolid, this reports the status of the call alone and does not ask whether anything
// was cut off.
bool utility::SliceSolidByPlane(AcDb3dSolid* solid, const AcGePlane& plane) {
    AcDb3dSolid* otherHalf = nullptr;
    if (solid == nullptr) return false;
    const Acad::ErrorStatus status = solid->getSlice(plane, true, otherHalf);
    delete otherHalf;
    return status == Acad::eOk;
}

// p1 and p3 lie on the axis, so a full turn carries p2 around the rim. The corner at p3 is pushed
// 0.1 further along the axis.
bool utility::RevolveTriangleToSolid(AcDb3dSolid* solid, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                     const AcGePoint3d& p3) {
    if (solid == nullptr) return false;
    const AcGeVector3d axis = (p3 - p1).normal();
    AcDb3dPolyline triangle(AcDb::k3dSimplePoly, {p1, p2, p3 + axis * kApexOvershoot}, true);
    // The polyline lives on the stack, so this array must not go through deleteEntities; only the
    // regions do.
    AcDbVoidPtrArray curves = {&triangle}, regions;
    if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.isEmpty()) {
        deleteEntities(regions);
        return false;
    }
    const AcDbRegion* region = AcDbRegion::cast(static_cast<AcDbEntity*>(regions[0]));
    const bool made = region != nullptr && solid->revolve(region, p1, axis, 2 * std::numbers::pi) == Acad::eOk;
    deleteEntities(regions);
    return made;
}

bool utility::CreateSweptSolid(AcDb3dSolid* solid, const AcGePoint3d& e1, const AcGePoint3d& e2, double d1, double d2,
                               const AcGeVector3d& u, const AcGeVector3d& v, double length) {
    // Equal diameters never taper to an apex, and the next line would divide by zero.
    if (d1 == d2) return false;
    const double t = d1 * length / (d1 - d2);
    const double s = std::sqrt(t * t + d1 * d1);
    const AcGePoint3d a = e1 + v * (d1 / 2);
    const AcGePoint3d b = e1 - v * (d1 / 2) - u * (s - t);
    // The v parts of a and b cancel out, which puts c on the axis, (s - t) / 2 behind e1.
    const AcGePoint3d c = b + (a - b) / 2;
    // The apex lies on the axis, where the diameter running from d1 to d2 over the length reaches 0.
    const AcGePoint3d apex = e1 + u * t;
    if (!RevolveTriangleToSolid(solid, c, a, apex)) return false;
    // With u along the world X axis, the first slice removes the cone behind e1 and the second the
    // tip beyond e2.
    SliceSolidByPlane(solid, AcGePlane(e1, AcGeVector3d::kXAxis));
    SliceSolidByPlane(solid, AcGePlane(e2, -AcGeVector3d::kXAxis));
    return true;
}

AcDb3dSolid* utility::BuildSampleSweptSolid() {
    auto solid = std::make_unique<AcDb3dSolid>();
    CreateSweptSolid(solid.get(), {0, 0, 0}, {8, 0, 0}, 12.75, 4.5, {1, 0, 0}, {0, -1, 0}, 8.0);
    return solid.release();
}

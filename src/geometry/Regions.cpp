/*
 * Builds planar regions from curves or from point outlines, and hands them out as a list or as a
 * single region. Most entry points gather their input into an untyped list and go through one
 * shared rule that decides whether the host's result counts. Temporary outline lines and surplus
 * regions belong to OwnedEntities, while a region handed out belongs to the caller. Entities
 * travel as void pointers made from AcDbEntity pointers, and must be read back through that same
 * type.
 */
#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::OwnedEntities;

namespace region_rule {

/// A region made from curves counts when the host succeeds and the list holds more than one region or exactly
/// one that is not null.
bool holds(Acad::ErrorStatus status, const AcDbVoidPtrArray& regions) {
    if (status != Acad::eOk) return false;
    // With several regions the entries are not looked at; takeFirst still checks the type of the
    // one it hands out.
    if (regions.length() > 1) return true;
    if (regions.length() != 1) return false;
    const AcDbRegion* region = AcDbRegion::cast(static_cast<AcDbEntity*>(regions[0]));
    return region != nullptr && !region->isNull();
}

bool fromCurves(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions) {
    // The creation call runs before the body of holds, which therefore sees the filled list
    // through its reference.
    return holds(AcDbRegion::createFromCurves(curves, regions), regions);
}

/// The first region of the list when the rule held, handed out; the other entries are deleted by `owned`.
AcDbRegion* takeFirst(OwnedEntities& owned) {
    // The type is checked before release, so an entry that fails stays with owned and is still
    // deleted.
    if (owned.length() == 0 || AcDbRegion::cast(owned.at(0)) == nullptr) return nullptr;
    return AcDbRegion::cast(owned.release(0));
}

void appendOutline(const AcGePoint3dArray& points, OwnedEntities& lines) {
    for (int i = 0; i < points.length(); ++i) {
        lines.list().append(new AcDbLine(points[i], points[(i + 1) % points.length()]));
    }
}

}  // namespace region_rule

bool DbxUtils::createRegionFromEntities(AcArray<void*>* curves, AcArray<void*>* regions) {
    if (curves == nullptr || regions == nullptr) return false;
    return region_rule::fromCurves(*curves, *regions);
}

bool DbxUtils::CreateRegionsFormListCurves(const AcArray<AcDbCurve*>& curves, AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    AcDbVoidPtrArray untyped;
    // The cast to AcDbEntity comes before the pointer loses its type, because the readers cast
    // back to AcDbEntity.
    for (AcDbCurve* curve : curves) untyped.append(static_cast<AcDbEntity*>(curve));
    return region_rule::fromCurves(untyped, *regions);
}

// The outline lines are deleted on return, but the regions land in the caller's list and are the
// caller's to free.
bool DbxUtils::createRegions(AcArray<void*>* regions, const AcGePoint3dArray& points) {
    if (regions == nullptr) return false;
    OwnedEntities lines;
    region_rule::appendOutline(points, lines);
    return region_rule::fromCurves(lines.list(), *regions);
}

bool DbxUtils::createRegionFromPointList(const AcGePoint3dArray& points, AcDbRegion*& out) {
    if (points.isEmpty()) return false;
    OwnedEntities lines, regions;
    region_rule::appendOutline(points, lines);
    if (!region_rule::fromCurves(lines.list(), regions.list())) return false;
    AcDbRegion* first = region_rule::takeFirst(regions);
    if (first == nullptr) return false;
    out = first;
    return true;
}

// When no region results, out keeps its old value, so a caller should set it to null beforehand to
// recognise failure.
void DbxUtils::CreateRegionsFormCurves(AcDbCurve* curve, AcDbRegion*& out) {
    if (curve == nullptr) return;
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(curve));
    OwnedEntities regions;
    if (!region_rule::fromCurves(curves, regions.list())) return;
    if (AcDbRegion* first = region_rule::takeFirst(regions)) out = first;
}

AcDbRegion* DbxUtils::GetFirstRegionFromEntities(AcArray<void*>* curves) {
    if (curves == nullptr) return nullptr;
    OwnedEntities regions;
    if (!region_rule::fromCurves(*curves, regions.list())) return nullptr;
    return region_rule::takeFirst(regions);
}

AcDbRegion* DbxUtils::GetFirstRegionFromPolyline(AcDb3dPolyline* polyline) {
    if (polyline == nullptr) return nullptr;
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(polyline));
    return GetFirstRegionFromEntities(&curves);
}

AcDbRegion* DbxUtils::createCircleRegion(AcGePoint3d& centre, double radius, AcGeVector3d& normal) {
    // The circle lives on the stack, so its address goes into a plain list; an OwnedEntities list
    // would try to delete it.
    AcDbCircle circle(centre, normal, radius);
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(&circle));
    OwnedEntities regions;
    if (AcDbRegion::createFromCurves(curves, regions.list()) != Acad::eOk) return nullptr;
    return region_rule::takeFirst(regions);
}

void DbxUtils::FreeEntitiesList(AcArray<void*>& entities) {
    for (void* entry : entities) delete static_cast<AcDbEntity*>(entry);
    // The length is reset so that the deleted pointers cannot be reached or freed again. The list
    // must own its entries, each stored as an AcDbEntity pointer.
    entities.setLogicalLength(0);
}

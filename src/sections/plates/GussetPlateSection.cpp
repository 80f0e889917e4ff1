/*
 * Builds the region of a rectangular gusset plate with chamfered corners. The four corners are
 * laid out around the insertion point and turned into a region by the base class; a triangle is
 * then subtracted at each corner to be chamfered. Which corners those are follows from where the
 * gusset origin lies in relation to the insertion point. The plate and its triangles go through
 * the same stored point list and create type, so each outline must be set just before its region
 * is made.
 */
#include "vantrel/sections/GussetPlateSection.h"

#include <cstdlib>
#include <memory>

#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// A chamfer leg of this length or less cuts nothing, so a distance of 0 leaves the corner square.
constexpr double kShortestChamfer = 0.0001;

/// A chamfer at a corner, with the two edge directions that run from it into the plate.
struct Chamfer {
    AcGePoint3d corner;
    AcGeVector3d alongLength, alongWidth;
};

}  // namespace

void GussetPlateSection::SetListIdBracingObject(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids = GetListIdBracingObject();
    // The append changes only the local array; the new id counts once the whole array is written
    // back. An id that is already listed is appended again.
    ids.append(id);
    SetIdArrayAtField(platekey::kGussetBracing, ids);
}

AcGePoint3dArray GussetPlateSection::GetPlateProfilePoints() {
    const double length = getL1(), width = getW1();
    const AcGeVector3d d = getDirection(), v = getVertical();
    // With length 200 and width 100 the corners lie at (-100,-50), (100,-50), (100,50) and
    // (-100,50) along d and v. This running order matters: the chamfers below and the edge stretch
    // pick corners by index.
    const AcGePoint3d p0 = get_insertion_point() - v * (width / 2) - d * (length / 2);
    const AcGePoint3d p1 = p0 + d * length, p2 = p1 + v * width, p3 = p2 - d * length;
    AcGePoint3dArray points;
    points.append(p0);
    points.append(p1);
    points.append(p2);
    points.append(p3);
    return points;
}

bool GussetPlateSection::createRegionsAtCorner(const AcGePoint3d& corner, const AcGeVector3d& firstEdge,
                                               const AcGeVector3d& secondEdge, const double& first,
                                               const double& second, AcArray<void*>* regions) {
    // The negated comparisons also turn away NaN. One leg that is too short is enough to leave the
    // corner uncut.
    if (!(first > kShortestChamfer) || !(second > kShortestChamfer)) return false;
    AcGePoint3dArray triangle;
    triangle.append(corner);
    triangle.append(corner + firstEdge * first);
    triangle.append(corner + secondEdge * second);
    setPlatePointList(triangle);
    setTypeCreatePlate(kPlateFromPoints);
    return PlateSection::createRegions(regions);
}

bool GussetPlateSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    const AcGePoint3dArray corners = GetPlateProfilePoints();
    // The rectangle is stored anew on each call, because the corner triangles further down replace
    // the point list.
    setPlatePointList(corners);
    setTypeCreatePlate(kPlateFromPoints);
    // The caller's array may already hold regions, so the plate is looked up at the old length and
    // not at index 0.
    const int before = regions->length();
    if (!PlateSection::createRegions(regions) || regions->length() <= before) return false;
    AcDbRegion* plate = AcDbRegion::cast(static_cast<AcDbEntity*>((*regions)[before]));
    if (plate == nullptr) return false;

    const double length = getL1(), width = getW1();
    const double chamfer1 = getDistanceChamfer1(), chamfer2 = getDistanceChamfer2();
    const AcGeVector3d n = get_normal(), d = getDirection(), v = getVertical();
    const AcGePoint3d ip = get_insertion_point(), origin = GetOriginPointGusset();
    // Projected along the normal, so that an offset between origin and plate out of the plate's
    // plane does not count in the comparison.
    const AcGePoint3d onPlane = ip.orthoProject(AcGePlane(origin, n));
    const AcGePoint3d plusPlus = ip + d * (length / 2) + v * (width / 2);

    std::vector<Chamfer> chamfers;
    if (onPlane.isEqualTo(origin, DbxUtils::m_tol)) {
        chamfers = {{corners[0], d, v}, {corners[1], -d, v}, {corners[2], -d, -v}, {corners[3], d, -v}};
    } else {
        // The origin is away from the plate's centre: the two corners at the +d end, the two on
        // the +v side or, for a slanting direction, the single +d +v corner are cut.
        const AcGeVector3d u = (onPlane - origin).normal();
        if (u.isParallelTo(d, DbxUtils::m_tol)) {
            chamfers = {{ip + d * (length / 2) - v * (width / 2), -d, v}, {plusPlus, -d, -v}};
        } else if (u.isPerpendicularTo(d, DbxUtils::m_tol)) {
            chamfers = {{ip - d * (length / 2) + v * (width / 2), d, -v}, {plusPlus, -d, -v}};
        } else {
            chamfers = {{plusPlus, -d, -v}};
        }
    }
    for (const Chamfer& chamfer : chamfers) {
        AcArray<void*> triangles;
        createRegionsAtCorner(chamfer.corner, chamfer.alongLength, chamfer.alongWidth, chamfer1, chamfer2, &triangles);
        for (void* entry : triangles) {
            // Each triangle is owned here and freed after the subtraction; a corner without a
            // triangle leaves the loop nothing to do.
            std::unique_ptr<AcDbEntity> triangle(static_cast<AcDbEntity*>(entry));
            if (AcDbRegion* region = AcDbRegion::cast(triangle.get())) plate->booleanOper(AcDb::kBoolSubtract, region);
        }
    }
    return true;
}

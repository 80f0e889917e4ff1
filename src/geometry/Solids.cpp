/*
 * Creates solids from profiles and measures existing ones: volume, centroid, extent along a
 * direction and crossings with a line. Creation turns the profile into a region, then extrudes or
 * sweeps it, with the temporary entities freed on return. A new solid is held by a unique_ptr
 * until it succeeds, then released to the caller. Measurements that need to move the solid work on
 * a copy, so the caller's solid keeps its place.
 */
#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::OwnedEntities;

namespace {

// The pointer is borrowed: the region stays with the list and must be used before that list goes
// out of scope.
AcDbRegion* firstRegion(const OwnedEntities& regions) {
    if (regions.length() == 0) return nullptr;
    AcDbRegion* region = AcDbRegion::cast(regions.at(0));
    return region != nullptr && !region->isNull() ? region : nullptr;
}

/// Sweeps the first region made from the pieces along the path; false only when the sweep itself fails.
bool sweepPieces(AcDb3dSolid& solid, OwnedEntities& pieces, AcDbLine* path) {
    OwnedEntities regions;
    // No region is not treated as a failure, so CreateBoundarySolid then hands out the solid just
    // as it was constructed.
    if (!DbxUtils::createRegionFromEntities(&pieces.list(), &regions.list())) return true;
    AcDbRegion* region = firstRegion(regions);
    if (region == nullptr) return true;
    AcDbSweepOptions options;
    // The profile is swept from where it stands instead of being turned square to the path, so it
    // must already be placed correctly.
    options.setAlign(AcDbSweepOptions::kNoAlignment);
    options.setBank(false);
    return solid.createSweptSolid(region, path, options) == Acad::eOk;
}

/// Extrudes the region of a round or spline profile along the line path; false only when that fails.
bool extrudeProfile(AcDb3dSolid& solid, AcDbCurve* profile, AcDbLine* path) {
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(profile));
    OwnedEntities regions;
    if (AcDbRegion::createFromCurves(curves, regions.list()) != Acad::eOk) return true;
    AcDbRegion* region = firstRegion(regions);
    if (region == nullptr) return true;
    return solid.extrudeAlongPath(region, path, 0.0) == Acad::eOk;
}

}  // namespace

// The base circle lies level at centre, and its region is extruded by height without taper. Any
// failure gives null, and the unfinished solid is deleted.
AcDb3dSolid* DbxUtils::CreateCylinderSolid(AcGePoint3d& centre, double& radius, double& height) {
    AcDbCircle circle(centre, AcGeVector3d::kZAxis, radius);
    AcDbVoidPtrArray curves;
    curves.append(static_cast<AcDbEntity*>(&circle));
    OwnedEntities regions;
    if (!createRegionFromEntities(&curves, &regions.list())) return nullptr;
    const AcDbRegion* region = firstRegion(regions);
    if (region == nullptr) return nullptr;
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->extrude(region, height, 0.0) != Acad::eOk) return nullptr;
    return solid.release();
}

AcDb3dSolid* DbxUtils::CreateBoundarySolid(AcDbCurve* profile, AcDbLine* path) {
    if (profile == nullptr) return nullptr;
    auto solid = std::make_unique<AcDb3dSolid>();
    OwnedEntities pieces;
    profile->explode(pieces.list());
    // Whether explode yields pieces picks the route: a profile that breaks into pieces is swept
    // from them, while one that yields none is extruded whole if it is a circle, ellipse or
    // spline. Another kind without pieces gets the solid as constructed.
    if (pieces.length() > 0) return sweepPieces(*solid, pieces, path) ? solid.release() : nullptr;
    const bool roundOrSpline = profile->isKindOf(AcDbCircle::desc()) || profile->isKindOf(AcDbEllipse::desc()) ||
                               profile->isKindOf(AcDbSpline::desc());
    if (roundOrSpline && !extrudeProfile(*solid, profile, path)) return nullptr;
    return solid.release();
}

double DbxUtils::GetSolidVolume(AcDb3dSolid* solid) {
    if (solid == nullptr) return 0.0;
    double volume = 0, moments[3], products[3], principal[3], gyration[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    // The status is not read, so a failure that leaves volume unwritten comes back as 0, the same
    // as for a null solid.
    solid->getMassProp(volume, centroid, moments, products, principal, axes, gyration, extents);
    return volume;
}

int DbxUtils::getCentroidOfSolid(const AcDb3dSolid* solid, AcGePoint3d& c) {
    if (solid == nullptr || !solid->isReadEnabled()) return kFailure;
    double volume = 0, moments[3], products[3], principal[3], gyration[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid->getMassProp(volume, centroid, moments, products, principal, axes, gyration, extents) != Acad::eOk) {
        return kFailure;
    }
    c = centroid;
    // The centroid is stored before the volume is judged, so a sliver of volume 0.00005 returns
    // kFailure although c has been changed.
    return volume > 0.0001 ? kSuccess : kFailure;
}

// Turns a copy so that v becomes the Z axis, takes its upright box there and turns the two corners
// back. The points are opposite corners of a box aligned with v and need not lie on the solid;
// their difference measured along v is the extent that way.
bool DbxUtils::GetPointsOfSolidByVector(AcDb3dSolid* solid, const AcGeVector3d& v, AcGePoint3d& min, AcGePoint3d& max) {
    const AcGeVector3d z = v.normal();
    if (solid == nullptr || z.isZeroLength()) return false;
    const std::unique_ptr<AcDb3dSolid> copy = copyOf(solid);
    if (copy == nullptr) return false;
    AcGePoint3d centre;
    // The centre is just the pivot, and the inverse transform undoes it, so the result does not
    // depend on the centroid being found.
    getCentroidOfSolid(copy.get(), centre);
    // The caller fixes only v; the sideways axes are whatever perpendicular the library picks, so
    // the corners' sideways positions depend on that choice.
    const AcGeVector3d x = z.perpVector().normal();
    const AcGeVector3d y = z.crossProduct(x);
    const AcGeMatrix3d toWorldAxes = AcGeMatrix3d::alignCoordSys(centre, x, y, z, centre, AcGeVector3d::kXAxis,
                                                                 AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AcDbExtents box;
    if (copy->transformBy(toWorldAxes) != Acad::eOk || copy->getGeomExtents(box) != Acad::eOk) return false;
    const AcGeMatrix3d back = toWorldAxes.inverse();
    min = back * box.minPoint();
    max = back * box.maxPoint();
    return true;
}

// An empty array can mean no crossing, a null solid or a failed query; the caller cannot tell them
// apart.
AcGePoint3dArray DbxUtils::GetPointListIntersectWithSolid(AcDb3dSolid* solid, const AcGeLinearEnt3d& line) {
    AcGePoint3dArray points;
    AcBrBrep brep;
    if (solid == nullptr || brep.set(*solid) != AcBr::eOk) return points;
    Adesk::UInt32 found = 0;
    AcBrHit* hits = nullptr;
    const AcBr::ErrorStatus status = brep.getLineContainment(line, 0, found, hits);
    // Ownership is taken before the status is tested, so the hit array is freed on the early
    // return as well.
    const std::unique_ptr<AcBrHit[]> owned(hits);
    if (status != AcBr::eOk || hits == nullptr) return points;
    for (Adesk::UInt32 i = 0; i < found; ++i) {
        AcGePoint3d point;
        // A hit whose point cannot be read is dropped, so the array may be shorter than found.
        if (hits[i].getPoint(point) == AcBr::eOk) points.append(point);
    }
    return points;
}

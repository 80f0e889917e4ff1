/*
 * Reads and stores regions by key and measures them from their normal and their extents. Both
 * measures share one helper, which falls back to 0 when the region is null or the host gives no
 * normal or no extents.
 */
#include "sections/shapes/ShapeRegion.h"

#include <algorithm>
#include <cmath>

#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace shape {

namespace {

/// The part of the box diagonal of the region that lies across p (the depth) or across q = p x n (the width).
double extentAcross(const AcDbRegion* region, bool acrossPerpendicular) {
    if (region == nullptr) return 0.0;
    AcGeVector3d normal;
    AcDbExtents box;
    if (region->getNormal(normal) != Acad::eOk || region->getGeomExtents(box) != Acad::eOk) return 0.0;
    const AcGeVector3d p = normal.perpVector().normal();
    const AcGeVector3d q = p.crossProduct(normal).normal();
    const AcGeVector3d along = acrossPerpendicular ? p : q;
    const AcGeVector3d diagonal = box.maxPoint() - box.minPoint();
    const double onAxis = diagonal.dotProduct(along);
    // Pythagoras leaves what lies off the axis: a 4 by 3 box has a squared diagonal of 25, and
    // with the axis along the 4 side the result is sqrt(25 - 16) = 3. The clamp keeps a rounding
    // error from putting a negative number under the root.
    return std::sqrt(std::max(0.0, diagonal.lengthSqrd() - onAxis * onAxis));
}

}  // namespace

AcDbRegion* storedRegion(const SteelComponentData& data, const CString& key) {
    return data.GetRegionAtField(key);
}

void storeRegion(SteelComponentData& data, const CString& key, AcDbRegion* region) {
    if (region != nullptr) data.SetRegionAtField(key, region);
}

double regionDepth(const AcDbRegion* region) {
    return extentAcross(region, true);
}

double regionWidth(const AcDbRegion* region) {
    return extentAcross(region, false);
}

}  // namespace shape

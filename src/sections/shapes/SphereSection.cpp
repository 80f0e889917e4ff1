/*
 * Appends a region made from one horizontal circle at the insertion point, its radius half the
 * steel depth.
 */
#include "vantrel/sections/SphereSection.h"

#include "host/curves/AcDbCircle.h"
#include "host/modeler/AcDbRegion.h"

bool SphereSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    AcDbCircle circle(get_insertion_point(), AcGeVector3d::kZAxis, getDepthSteel() / 2);
    AcDbVoidPtrArray curves;
    curves.append(&circle);
    const int before = regions->length();
    AcDbRegion::createFromCurves(curves, *regions);
    // Success is judged by growth, as the array may already hold regions.
    return regions->length() > before;
}

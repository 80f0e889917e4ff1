#include "sections/floors/RibUnits.h"

#include <cmath>
#include <limits>
#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace ribs {

bool wholeUnits(double total, double step, int& units, double& covered) {
    const double count = std::trunc(total / step);
    if (!std::isfinite(count) || count > std::numeric_limits<int>::max() - 1 ||
        count < std::numeric_limits<int>::min()) {
        return false;
    }
    units = static_cast<int>(count);
    covered = total;
    if (total - units * step != 0) {
        ++units;
        covered = units * step;
    }
    return true;
}

bool allFinite(const AcGePoint3dArray& points) {
    for (const AcGePoint3d& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    }
    return true;
}

bool unitedUnits(SteelComponentData& data, const AcGePoint3dArray& outline, const AcArray<AcGeVector3d>& offsets,
                 AcArray<void*>* regions) {
    if (outline.isEmpty() || regions == nullptr) return false;
    AcDb3dPolyline polyline(AcDb::k3dSimplePoly, outline, true);
    AcArray<void*> curves;
    curves.append(&polyline);
    const int before = regions->length();
    if (!data.createRegionFromEntities(&curves, regions) || regions->length() == before) return false;
    auto* first = static_cast<AcDbRegion*>((*regions)[before]);
    if (first == nullptr) return false;
    const AcDbRegion unit(*first);
    for (const AcGeVector3d& offset : offsets) {
        AcDbRegion moved(unit);
        moved.transformBy(AcGeMatrix3d::translation(offset));
        first->booleanOper(AcDb::kBoolUnite, &moved);
    }
    return true;
}

}  // namespace ribs

#include "sections/floors/RibUnits.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/modeler/AcDbRegion.h"
#include "sections/Counts.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace ribs {

bool wholeUnits(double total, double step, int& units, double& covered) {
    const double count = std::trunc(total / step);
    if (!std::isfinite(count) || count > counts::kMostRibs || count < std::numeric_limits<int>::min()) {
        return false;
    }
    units = static_cast<int>(count);
    covered = total;
    if (total - units * step != 0) {
        ++units;
        covered = units * step;
    }
    return units <= counts::kMostRibs;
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
    // The units are united neighbour with neighbour, level by level, so that each union merges two pieces of
    // like size: uniting them one by one into the growing region costs the square of their number.
    std::vector<std::unique_ptr<AcDbRegion>> pieces;
    for (const AcGeVector3d& offset : offsets) {
        pieces.push_back(std::make_unique<AcDbRegion>(*first));
        pieces.back()->transformBy(AcGeMatrix3d::translation(offset));
    }
    while (pieces.size() > 1) {
        std::vector<std::unique_ptr<AcDbRegion>> united;
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
            pieces[i]->booleanOper(AcDb::kBoolUnite, pieces[i + 1].get());
            united.push_back(std::move(pieces[i]));
        }
        if (pieces.size() % 2 != 0) united.push_back(std::move(pieces.back()));
        pieces = std::move(united);
    }
    if (!pieces.empty()) first->booleanOper(AcDb::kBoolUnite, pieces.front().get());
    return true;
}

}  // namespace ribs

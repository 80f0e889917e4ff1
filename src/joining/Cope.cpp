#include "joining/CopeWork.h"

namespace cope {

void CopeWork::addSurface(std::unique_ptr<AcDbSurface> surface, const AcGeVector3d& cutDirection, bool first) {
    if (!surface) return;
    if (first) {
        surfaces.insert(surfaces.begin(), std::move(surface));
        directions.insert(directions.begin(), cutDirection);
    } else {
        surfaces.push_back(std::move(surface));
        directions.push_back(cutDirection);
    }
}

}  // namespace cope

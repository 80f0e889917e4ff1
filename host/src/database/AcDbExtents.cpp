#include "host/database/AcDbExtents.h"

#include <algorithm>

#include "host/geometry/AcGeMatrix3d.h"

AcDbExtents::AcDbExtents(const AcGePoint3d& first, const AcGePoint3d& second) {
    addPoint(first);
    addPoint(second);
}

void AcDbExtents::addPoint(const AcGePoint3d& point) {
    if (empty_) {
        min_ = max_ = point;
        empty_ = false;
        return;
    }
    min_.set(std::min(min_.x, point.x), std::min(min_.y, point.y), std::min(min_.z, point.z));
    max_.set(std::max(max_.x, point.x), std::max(max_.y, point.y), std::max(max_.z, point.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    if (other.empty_) return;
    addPoint(other.min_);
    addPoint(other.max_);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix) {
    if (empty_) return;
    const AcGePoint3d low = min_;
    const AcGePoint3d high = max_;
    empty_ = true;
    for (int corner = 0; corner < 8; ++corner) {
        AcGePoint3d point((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                          (corner & 4) != 0 ? high.z : low.z);
        addPoint(point.transformBy(matrix));
    }
}

#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"

class AcGeMatrix3d;

/// An axis-aligned box. A new box is empty: adding the first point makes it that point.
class HOST_API AcDbExtents {
public:
    AcDbExtents() = default;
    /// The box of the two corners, in either order.
    AcDbExtents(const AcGePoint3d& first, const AcGePoint3d& second);

    bool isEmpty() const { return empty_; }
    const AcGePoint3d& minPoint() const { return min_; }
    const AcGePoint3d& maxPoint() const { return max_; }

    void addPoint(const AcGePoint3d& point);
    void addExt(const AcDbExtents& other);
    /// The box of the eight transformed corners.
    void transformBy(const AcGeMatrix3d& matrix);

private:
    AcGePoint3d min_;
    AcGePoint3d max_;
    bool empty_ = true;
};

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"

const AcGePoint3d AcGePoint3d::kOrigin{0, 0, 0};

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& matrix) {
    return setToProduct(matrix, *this);
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& matrix, const AcGePoint3d& p) {
    const auto& m = matrix.entry;
    return set(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
               m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
               m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]);
}

AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& p) {
    return AcGePoint3d().setToProduct(matrix, p);
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint).rotateBy(angle, axis);
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane) {
    const AcGeVector3d n = plane.normal();
    return *this -= n * (2 * plane.signedDistanceTo(*this));
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const {
    return *this - plane.normal() * plane.signedDistanceTo(*this);
}

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& direction) const {
    const AcGeVector3d n = plane.normal();
    if (n.isZeroLength() || direction.isZeroLength() || direction.isPerpendicularTo(n)) return *this;
    return *this - direction * (plane.signedDistanceTo(*this) / direction.dotProduct(n));
}

#include "host/geometry/AcGeBoundedPlane.h"

#include <cmath>

#include "host/geometry/AcGeLinearEnt3d.h"

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& origin, const AcGePoint3d& uPoint, const AcGePoint3d& vPoint)
    : origin_(origin), u_(uPoint - origin), v_(vPoint - origin) {}

bool AcGeBoundedPlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol) const {
    const double uu = u_.dotProduct(u_), uv = u_.dotProduct(v_), vv = v_.dotProduct(v_);
    const double determinant = uu * vv - uv * uv;
    if (!(determinant > 0.0)) return false;
    AcGePoint3d hit;
    if (!AcGePlane(origin_, u_, v_).intersectWith(line, hit, tol)) return false;
    const AcGeVector3d offset = hit - origin_;
    const double s = (vv * offset.dotProduct(u_) - uv * offset.dotProduct(v_)) / determinant;
    const double t = (uu * offset.dotProduct(v_) - uv * offset.dotProduct(u_)) / determinant;
    const double sSlack = tol.equalPoint() / std::sqrt(uu), tSlack = tol.equalPoint() / std::sqrt(vv);
    if (s < -sSlack || s > 1.0 + sSlack || t < -tSlack || t > 1.0 + tSlack) return false;
    point = hit;
    return true;
}

#pragma once

#include <memory>

#include "curves/Convert.h"
#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

namespace curves {

/// A new entity of class T with the layer, colour and other common properties of `source`.
template <class T>
std::unique_ptr<T> like(const AcDbEntity& source) {
    auto result = std::make_unique<T>();
    result->setPropertiesFrom(&source);
    return result;
}

inline Vec transformPoint(const AcGeMatrix3d& matrix, const Vec& p) { return toVec(matrix * toPoint(p)); }
inline Vec transformVector(const AcGeMatrix3d& matrix, const Vec& v) { return toVec(matrix * toVector(v)); }

/// The scale of a matrix that keeps shapes (a rigid motion, a mirror and a uniform scale); empty for any other.
std::optional<double> uniformScale(const AcGeMatrix3d& matrix);

/// Projection along a direction onto a plane; empty when the direction runs in the plane.
struct Projector {
    Vec origin, normal, direction;
    Projector(const AcGePlane& plane, const AcGeVector3d& along)
        : origin(toVec(plane.pointOnPlane())), normal(unit(toVec(plane.normal()))), direction(unit(toVec(along))) {}
    bool valid() const { return std::fabs(dot(direction, normal)) > 1e-9 && norm(normal) > kZero; }
    Vec point(const Vec& p) const { return p + direction * (dot(origin - p, normal) / dot(direction, normal)); }
    Vec vector(const Vec& v) const { return v - direction * (dot(v, normal) / dot(direction, normal)); }
};

/// Hands the new curves out to the caller's array.
template <class T>
void handOut(std::vector<std::unique_ptr<T>>& curves, AcDbVoidPtrArray& out) {
    for (auto& curve : curves) out.append(curve.release());
}

}  // namespace curves

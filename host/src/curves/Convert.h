#pragma once

#include "curves/CurveMath.h"
#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

namespace curves {

inline Vec toVec(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
inline Vec toVec(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }
inline AcGePoint3d toPoint(const Vec& v) { return {v.x, v.y, v.z}; }
inline AcGeVector3d toVector(const Vec& v) { return {v.x, v.y, v.z}; }

/// The own frame of a planar curve with this normal: x along the normal's perpendicular, y = normal x x.
struct Frame {
    Vec xAxis, yAxis, normal;
    explicit Frame(const Vec& n) : xAxis(perpendicular(n)), normal(unit(n)) { yAxis = cross(normal, xAxis); }
    Vec toWorld(double x, double y, double height) const { return xAxis * x + yAxis * y + normal * height; }
    /// The in-plane coordinates and the height of a world point.
    Vec toLocal(const Vec& p) const { return {dot(p, xAxis), dot(p, yAxis), dot(p, normal)}; }
    /// The angle of a direction in the plane, from the x axis anticlockwise about the normal, in [0, 2 pi).
    double angleOf(const Vec& direction) const {
        return positiveAngle(std::atan2(dot(direction, yAxis), dot(direction, xAxis)));
    }
};

}  // namespace curves

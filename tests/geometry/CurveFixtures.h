/*
 * Gives the curve tests a compact way to build lightweight polylines and to state expected
 * geometry. The matchers compare points, vectors and vertices within a tolerance, so rounding in
 * trigonometry does not fail a test. A polyline built from a list of vertices can be read back
 * into plain structs, which the vertex matcher then checks.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"

namespace fixtures {

constexpr double kPi = std::numbers::pi;

MATCHER_P2(IsNear, expected, tolerance, "") {
    return arg.distanceTo(expected) <= tolerance;
}

MATCHER_P2(IsNearVector, expected, tolerance, "") {
    return (arg - expected).length() <= tolerance;
}

inline testing::Matcher<AcGePoint3d> At(double x, double y, double z = 0, double tolerance = 1e-9) {
    return IsNear(AcGePoint3d(x, y, z), tolerance);
}

inline testing::Matcher<AcGeVector3d> Along(double x, double y, double z, double tolerance = 1e-9) {
    return IsNearVector(AcGeVector3d(x, y, z), tolerance);
}

inline AcGeTol fixedTolerance(double value) {
    AcGeTol tol;
    tol.setEqualPoint(value);
    tol.setEqualVector(value);
    return tol;
}

MATCHER(IsEmpty, "") {
    return arg.isEmpty();
}

struct Vertex {
    // A bulge is the tangent of a quarter of the segment's included angle, so leaving it out gives
    // a straight segment and 1 gives a half circle.
    double x, y, bulge = 0;
};

/// A lightweight polyline through the vertices, in the plane of the normal at the elevation.
inline std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<Vertex> vertices, bool closed = false,
                                              const AcGeVector3d& normal = AcGeVector3d::kZAxis, double elevation = 0) {
    auto result = std::make_unique<AcDbPolyline>();
    result->setNormal(normal);
    result->setElevation(elevation);
    unsigned int index = 0;
    // Coordinates go in as the polyline's own plane coordinates; the normal and elevation set
    // above decide where they lie in the world.
    for (const Vertex& vertex : vertices) result->addVertexAt(index++, {vertex.x, vertex.y}, vertex.bulge);
    result->setClosed(closed);
    return result;
}

/// The vertices of a lightweight polyline in its own plane, with their bulges.
struct PlanarVertex {
    AcGePoint2d point;
    double bulge;
};

inline std::vector<PlanarVertex> verticesOf(const AcDbPolyline& polyline) {
    std::vector<PlanarVertex> result;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        PlanarVertex vertex{};
        polyline.getPointAt(i, vertex.point);
        polyline.getBulgeAt(i, vertex.bulge);
        result.push_back(vertex);
    }
    return result;
}

MATCHER_P3(IsVertex, x, y, bulge, "") {
    // Position and bulge must all agree, so a straight segment never matches a curved one between
    // the same points.
    return std::abs(arg.point.x - x) < 1e-9 && std::abs(arg.point.y - y) < 1e-9 && std::abs(arg.bulge - bulge) < 1e-9;
}

}  // namespace fixtures

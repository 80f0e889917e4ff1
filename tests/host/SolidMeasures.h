#pragma once

#include <cmath>

#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcBr.h"
#include "host/modeler/AcDb3dSolid.h"

/// The body's volume, -1 when the modeler cannot measure it.
inline double volumeOf(const AcDb3dSolid& solid) {
    double volume = -1;
    AcGePoint3d centroid;
    double moments[3], products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != Acad::eOk) return -1;
    return volume;
}

/// The centre of the body's volume.
inline AcGePoint3d centroidOf(const AcDb3dSolid& solid) {
    double volume = 0;
    AcGePoint3d centroid;
    double moments[3], products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents extents;
    solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    return centroid;
}

/// The vector turned right-handedly about the unit axis by the angle.
inline AcGeVector3d turned(const AcGeVector3d& v, const AcGeVector3d& axis, double angle) {
    return v * std::cos(angle) + axis.crossProduct(v) * std::sin(angle) +
           axis * (axis.dotProduct(v) * (1 - std::cos(angle)));
}

/// The number of faces of the entity's body, 0 when it has none.
inline int faceCount(const AcDbEntity& entity) {
    AcBrBrep brep;
    if (brep.set(entity) != AcBr::eOk) return 0;
    AcBrBrepFaceTraverser faces;
    faces.setBrep(brep);
    int count = 0;
    for (; !faces.done(); faces.next()) ++count;
    return count;
}
